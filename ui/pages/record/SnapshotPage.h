// SnapshotPage.h: CSettingSnapshotPage, how a snapshot of the video is taken.
#pragma once

#include "ui/pages/settings/SettingsPage.h"

// CSettingSnapshotPage (page 35): picture format, pictures per snapshot (1 to 100), seconds
// between them (1 to 60) and the folder. Works on copies: save stores, back drops, Home asks.
// Owned by the page linker; UI thread only.
class CSettingSnapshotPage : public CSettingsPage {
 public:
  static constexpr int kPageId = 35;
  static constexpr UINT kDefaults = 3245, kSave = 3246, kBack = 3247, kCount = 3249, kInterval = 3251, kFolder = 3254,
                        kBrowse = 3255, kFormat = 3873;
  static constexpr int kFormats = 5, kDefaultFormat = 2;

  CSettingSnapshotPage(int pageId, CPageLinker* linker);

  void LoadSettings() override;
  BOOL Activated() override;
  void Deactivated() override;
  void ReadControls() override;
  void SaveSettings() override;
  bool StoredDiffers() override;
  void SetDefaults() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  int GetSnapshotFormat() const { return m_SnapshotFormat; }
  int GetSnapshotTimes() const { return m_SnapshotTimes; }
  int GetSnapshotIntervals() const { return m_SnapshotIntervals; }

 private:
  void ShowValues();
  void OnNumberEdited(UINT id);
  void OnFolderEdited();
  // The combo's format, the first when it shows none.
  int ChosenFormat() const;

  int m_SnapshotFormat = kDefaultFormat;
  int m_SnapshotTimes = 1;
  int m_SnapshotIntervals = 1000;
  CString m_SnapshotPath;
};
