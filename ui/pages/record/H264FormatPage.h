// H264FormatPage.h: CSettingAtvCfgH264RecordPage, the details of an H.264 recording profile.
#pragma once

#include "app/config/RecordFormatProfile.h"
#include "ui/pages/record/FormatDetails.h"
#include "ui/pages/settings/SettingsPage.h"

class CBitmapComboBox;

// CSettingAtvCfgH264RecordPage (pages 86 analog, 119 digital TV, 129 HD input): H.264 profile
// and level, picture size, audio channels, video bit rate and audio rates within what the
// device reports for the profile and level, in scroll rows. OK writes the profile, Cancel and
// Back drop, Home asks. Owned by the page linker; UI thread.
class CSettingAtvCfgH264RecordPage : public CSettingsPage, public CFormatDetailsPage {
 public:
  static constexpr int kPageId = 86, kDigitalPageId = 119, kHdPageId = 129;
  static constexpr UINT kOk = 3730, kCancel = 3731, kProfileCombo = 3733, kLevelCombo = 3735, kSizeCombo = 3737,
                        kBitrateEdit = 3739, kSampleRateCombo = 3742, kChannelCombo = 3744, kAudioBitrateCombo = 3746,
                        kScrollUp = 3754, kScrollDown = 3755, kRowLabel = 3756;

  CSettingAtvCfgH264RecordPage(int pageId, CPageLinker* linker, BOOL digital, BOOL hd);

  BOOL Activated() override;
  void Deactivated() override;
  void ReadControls() override;
  void SaveSettings() override;
  bool StoredDiffers() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // The opener's hand-over: LoadFormat with the format name, then ShowFormat.
  void OpenFormat(const Request& request) override;

  // Reads the named profile (the HD page copies "H.264_ATV" to a missing "H.264_HD").
  void LoadFormat(const CString& name);
  void ShowFormat();
  const CString& GetFormatName() const { return m_FormatName; }
  const zanti::config::RecordFormatProfile& GetProfile() const { return m_Profile; }

 private:
  void FillProfileList(LONG mask);
  void FillLevelList(LONG mask);
  void FillFormatLists();
  void SelectFormatValues();
  void UpdateProfile();
  void CheckVideoBitrate();
  void SetDefaultBitrate();
  void ShowRowOf(CWnd* wnd);
  LONG TvSystem() const { return m_nTvSystem; }
  CBitmapComboBox* Combo(UINT id) const;

  BOOL m_bDigital, m_bHd;
  LONG m_nTvSystem = 2;
  int m_MinBitrate = 0, m_MaxBitrate = 0;
  zanti::config::RecordFormatProfile m_Profile;
  bool m_bLoaded = false;
  CString m_FormatName;
};
