// MpegFormatPage.h: CSettingAtvCfgRecordPageIIs, the details of the MPEG family of recording
// formats.
#pragma once

#include <vector>

#include "app/config/RecordFormatProfile.h"
#include "ui/pages/record/FormatDetails.h"
#include "ui/pages/record/SizeRows.h"
#include "ui/pages/settings/SettingsPage.h"

// CSettingAtvCfgRecordPageIIs (pages 43 and 128, the latter for the HD input's MPEG-2): picture
// size, video bit rate, audio sample rate and audio bit rate of MPEG-1, MPEG-2, VCD, SVCD or DVD,
// within the device's range for the format. OK writes the profile, Cancel and Back drop, Home
// asks. Owned by the page linker; UI thread.
class CSettingAtvCfgRecordPageIIs : public CSettingsPage, public CFormatDetailsPage {
 public:
  static constexpr int kPageId = 43, kHdPageId = 128;
  static constexpr UINT kSizeCombo = 3402, kBitrateEdit = 3404, kAudioRateCombo = 3406, kAudioBitrateCombo = 3408,
                        kUp = 3419, kDown = 3420, kCancel = 3397, kOk = 3399;
  static constexpr int kStep = 50;

  CSettingAtvCfgRecordPageIIs(int pageId, CPageLinker* linker, BOOL hd);

  BOOL Activated() override;
  void Deactivated() override;
  void ReadControls() override;
  void SaveSettings() override;
  bool StoredDiffers() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OpenFormat(const Request& request) override;

  // 1 MPEG-1, 2 MPEG-2, 16 VCD, 32 SVCD or 64 DVD; 0 until an opener sets it.
  UINT m_nFormatCode = 0;
  // From the device: the stored format and values, one row each; else the device's full lists.
  // FALSE when the from-device load finds no device key.
  BOOL LoadFormat(BOOL fromDevice);
  BOOL SaveFormat();
  CString ProfileName() const;
  int GetCurrentBitrate() const { return m_CurBitrate; }
  int GetMinBitrate() const { return m_MinBitrate; }
  int GetMaxBitrate() const { return m_MaxBitrate; }

 private:
  void FillFormatLists();
  void FillResolutionList(LONG mask);
  void FillAudioRateList(LONG mask);
  void FillAudioBitrateList(LONG mask);
  void SetVideoBitrateText(int kbps);
  void CheckVideoBitrate();
  void SetDefaultBitrate();
  void Step(bool up);
  void Refuse();
  bool HasRange() const { return m_MaxBitrate > 0; }
  // The controls' choices as the profile stores them, into profile.
  void ChoicesInto(zanti::config::RecordFormatProfile& profile);

  BOOL m_bHd;
  BOOL m_bNtsc = FALSE;
  int m_MinBitrate = 0, m_MaxBitrate = 0;
  int m_Width = 0, m_Height = 0, m_AudioRate = 0, m_AudioBitrate = 0, m_CurBitrate = 0;
  zanti::config::RecordFormatProfile m_Profile;
  CString m_FormatName;
  std::vector<zanti::record::SizeRow> m_SizeRows;
};
