// SettingCCPages.h: the closed-caption pages: the caption service (155) and the look of digital
// captions (156).
#pragma once

#include <vector>

#include "ui/pages/settings/CaptionSettings.h"
#include "ui/pages/settings/SettingsPage.h"

// CSettingCCPage: the analog service (combo 3923) and, for an ATSC card, the digital service
// (3928) with the advanced button 3929 for a digital service. OK stores "ClosedCaptionMode",
// "ServiceType" and "CCMode" and tells the current device when it has captions on. Owned by
// the page linker; UI thread only.
class CSettingCCPage : public CSettingsPage {
 public:
  static constexpr int kPageId = 155;
  static constexpr UINT kOk = 3920, kCancel = 3921, kAnalogCombo = 3923, kFileCheck = 3924, kFileField = 3890,
                        kFileButton = 3926, kDigitalLabel = 3927, kDigitalCombo = 3928, kAdvanced = 3929;

  CSettingCCPage(int pageId, CPageLinker* linker);

  void LoadSettings() override;
  BOOL Activated() override;
  void Deactivated() override;
  void ReadControls() override;
  void SaveSettings() override;
  // Only the analog service asks on Home.
  bool StoredDiffers() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;

  DWORD GetClosedCaptionMode() const { return m_nClosedCaptionMode; }
  DWORD GetServiceType() const { return m_nServiceType; }
  DWORD GetCCMode() const { return m_nCCMode; }

 private:
  void EnableAdvanced();
  bool Visible(UINT id) const;

  DWORD m_nClosedCaptionMode = 1;
  DWORD m_nServiceType = 0;
  DWORD m_nCCMode = 0;
};

// CSettingCCAdvPage: eight lists of the digital caption look (font size and style, colours,
// opacities, edge), in three scroll rows; OK stores them under "DtvCC" and hands each to the
// current device when it has captions on. Owned by the page linker; UI thread only.
class CSettingCCAdvPage : public CSettingsPage {
 public:
  static constexpr int kPageId = 156;
  static constexpr UINT kOk = 3930, kCancel = 3931, kRowText = 3948, kScrollUp = 3949, kScrollDown = 3950;
  // The lists in the order of the values (and of kCaptionAttributeOrder).
  static constexpr UINT kLists[zanti::settings::kCaptionLookValues] = {3933, 3935, 3937, 3939, 3941, 3943, 3945, 3947};

  CSettingCCAdvPage(int pageId, CPageLinker* linker);

  void LoadSettings() override;
  BOOL Activated() override;
  void Deactivated() override;
  void ReadControls() override;
  void SaveSettings() override;
  bool StoredDiffers() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;

  DWORD GetValue(int index) const { return m_Values[index]; }

 private:
  struct Entry {
    CString text;
    DWORD value;
  };
  void BuildEntries();
  void ReadStored(DWORD (&values)[zanti::settings::kCaptionLookValues]);

  DWORD m_Values[zanti::settings::kCaptionLookValues] = {};
  std::vector<Entry> m_Entries[zanti::settings::kCaptionLookValues];
};
