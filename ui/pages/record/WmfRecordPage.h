// WmfRecordPage.h: CSettingRecordWmfPage, the Windows Media profile a record format records with.
#pragma once

#include <vector>

#include "app/config/RecordFormatProfile.h"
#include "engine/program/WmfProfileManager.h"
#include "ui/pages/record/FormatDetails.h"
#include "ui/pages/settings/SettingsPage.h"

// CSettingRecordWmfPage (page 107): the engine's system profiles and the custom profiles of the
// profile manager that suit the format (audio only, or video and audio), a description of the
// selected one, new, edit and delete of custom profiles. OK stores the profile's kind (8 system,
// 10 custom) and id in the format's recording profile; Cancel and Back drop, Home asks. Owned by
// the page linker; UI thread.
class CSettingRecordWmfPage : public CSettingsPage, public CFormatDetailsPage {
 public:
  static constexpr int kPageId = 107, kEditorPageId = 174;
  static constexpr UINT kOk = 3844, kCancel = 3845, kProfileCombo = 3847, kDescription = 3849, kNewOrEdit = 4205,
                        kDelete = 4206;
  static constexpr int kDeleteQuestion = 1090;

  CSettingRecordWmfPage(int pageId, CPageLinker* linker);

  BOOL Activated() override;
  void Deactivated() override;
  void ReadControls() override;
  void SaveSettings() override;
  bool StoredDiffers() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // The format pages' hand-over: audio only for "WMA" and "WMA_HD", the name, then ShowProfiles.
  void OpenFormat(const Request& request) override;

  // 1: profiles with audio and no video, the editor as page 175; 0: video and audio, page 174.
  int m_bAudioOnly = 1;
  void SetFormatName(const CString& name) { m_FormatName = name; }
  void ShowProfiles(int sourceKind, int radio);
  void SelectProfileByName(const CString& name);
  // The selected profile's description; null without a valid selection.
  const ZANTITV::PROGRAM::WmfProfileInfo* GetSelectedProfile() const;
  bool IsCustomProfileSelected() const;
  // The kind and id of the selected profile into the format's profile; false when nothing was
  // written.
  bool SaveSelection();
  const CString& GetDescription() const { return m_Description; }

 private:
  void OnProfileChanged();
  void ShowDescription();
  void DeleteSelected();
  void OpenEditor();
  bool Suits(const ZANTITV::PROGRAM::WmfProfileInfo& info) const;

  std::vector<ZANTITV::PROGRAM::WmfProfileInfo> m_Profiles;
  zanti::config::RecordFormatProfile m_Stored;
  int m_SourceKind = 1;
  CString m_FormatName;
  CString m_Description;
};
