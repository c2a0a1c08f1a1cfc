// AviFormatPage.h: CSettingAtvCfgRecordPageIIm, the details of the AVI and WAV recording formats.
#pragma once

#include <vector>

#include "app/config/RecordFormatProfile.h"
#include "platform/media/WmSdk.h"
#include "ui/pages/record/FormatDetails.h"
#include "ui/pages/record/SizeRows.h"
#include "ui/pages/settings/SettingsPage.h"

// CSettingAtvCfgRecordPageIIm (pages 44 and 157, the latter for the HD input): the AVI profile's
// video codec, picture size, audio codec and audio format, or the WAV profile's audio codec and
// format, within what the current device offers. The opener hands the format (OpenFormat); OK
// writes the profile, Cancel and Back drop, Home asks. Owned by the page linker; UI thread.
class CSettingAtvCfgRecordPageIIm : public CSettingsPage, public CFormatDetailsPage {
 public:
  static constexpr int kPageId = 44, kHdPageId = 157;
  static constexpr UINT kSizeCombo = 3402, kVideoCodecCombo = 3410, kAudioCodecCombo = 3412, kAudioFormatCombo = 3414,
                        kCancel = 3397, kOk = 3399;

  CSettingAtvCfgRecordPageIIm(int pageId, CPageLinker* linker, BOOL hd);

  BOOL Activated() override;
  void Deactivated() override;
  void ReadControls() override;
  void SaveSettings() override;
  bool StoredDiffers() override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OpenFormat(const Request& request) override;

  // The format the page edits: 8 AVI or 128 WAV; any other code edits nothing.
  UINT m_nFormatCode = 0;
  // TRUE when the device key opened.
  BOOL LoadFormat(BOOL fromDevice);
  // TRUE when the profile was written; nothing is written without an AVI or WAV code.
  BOOL SaveFormat();
  // The profile value the page reads and writes.
  CString ProfileName() const;

 private:
  void ShowFormat();
  void FillVideoCodecList();
  void FillResolutionList();
  void FillAudioCodecList();
  void FillAudioFormatList();
  bool IsAvi() const { return m_nFormatCode == 8; }
  bool IsWav() const { return m_nFormatCode == 128; }
  // The controls' choices as the profile stores them, into profile.
  void ChoicesInto(zanti::config::RecordFormatProfile& profile);

  BOOL m_bHd;
  BOOL m_bNtsc = FALSE;
  zanti::config::RecordFormatProfile m_Profile;
  CString m_FormatName;
  int m_Width = 0, m_Height = 0;
  CString m_VideoCodec, m_AudioCodec, m_AudioFormatText;
  std::vector<zanti::record::SizeRow> m_SizeRows;
  std::vector<WAVEFORMATEX> m_AudioFormats;
};
