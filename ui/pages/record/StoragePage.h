// StoragePage.h: CSettingStoragePage, where recordings go and how long and large their files get.
#pragma once

#include "ui/pages/settings/SettingsPage.h"

// CSettingStoragePage (page 34): the record folder (typed or chosen on the folder chooser), a
// time limit of 1 to 525600 minutes and a split size from 10 MB to the largest file of the
// folder's file system. Works on copies: OK stores, Cancel and Back drop, Home asks. Owned by the
// page linker; UI thread only.
class CSettingStoragePage : public CSettingsPage {
 public:
  static constexpr int kPageId = 34;
  static constexpr UINT kDefaults = 3293, kOk = 3294, kCancel = 3295, kFolder = 3297, kBrowse = 3298,
                        kTimeCheck = 3299, kTimeEdit = 3300, kSplitCheck = 3301, kSplitCombo = 3302,
                        kSplitEdit = 3303;
  static constexpr int kMinSplitMb = 10;

  CSettingStoragePage(int pageId, CPageLinker* linker);

  void LoadSettings() override;
  BOOL Activated() override;
  void Deactivated() override;
  void ReadControls() override;
  void SaveSettings() override;
  bool StoredDiffers() override;
  void SetDefaults() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  int GetSplitSize() const { return m_SplitSize; }
  int GetRecordTime() const { return m_RecordTime; }
  int GetMaxFileSize() const { return m_MaxFileSize; }

 private:
  void ShowValues();
  void TakeMaxFileSize();
  void OnTimeEdited();
  void OnSplitEdited();
  void OnFolderEdited();
  void OnSplitChoice();
  void SetNumber(UINT id, int value);
  CString Text(UINT id);
  void Refuse(int low, int high, int caption);

  int m_MaxFileSize = 4096;
  int m_SplitSize = 0;
  int m_RecordTime = 0;
  CString m_SavePath;
};
