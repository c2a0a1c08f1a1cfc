// SettingRadioPages.h: the radio settings pages: the radio settings page (108), the radio
// settings menu (51), the FM radio page (109), the digital radio page (110) and the FM audio
// mode page (53). The menus store nothing; the audio mode page edits one found FM station.
#pragma once

#include "ui/pages/framework/MenuBase.h"
#include "ui/pages/framework/MorlPage.h"

namespace ZANTITV::PROGRAM {
class ProgramInfos;
}  // namespace ZANTITV::PROGRAM

// CSettingRadioMainPage: FM radio (3851) and digital radio (3852) by the current device's
// capabilities; a hidden FM entry gives its place to the digital one. UI thread only.
class CSettingRadioMainPage : public CMorlPage {
 public:
  static constexpr int kPageId = 108;
  static constexpr UINT kFmEntry = 3851, kDigitalEntry = 3852;
  CSettingRadioMainPage(int pageId, CPageLinker* linker);
  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnBtnClicked(UINT id) override;
};

// CSettingRadioPage: the FM scan (3121) and the digital radio scan (3122) of the current device.
class CSettingRadioPage : public CMenuBase {
 public:
  static constexpr int kPageId = 51;
  static constexpr UINT kFmEntry = 3121, kDigitalEntry = 3122;
  CSettingRadioPage(int pageId, CPageLinker* linker);
  BOOL Activated() override;
  BOOL OnBtnClicked(UINT id) override;
  // The digital radio scan page the device gets; 0 for none.
  int DigitalScanPage();
};

// CSettingCfgFMPage: the FM scan (3853) and FM recording settings (3854).
class CSettingCfgFMPage : public CMorlPage {
 public:
  static constexpr int kPageId = 109;
  CSettingCfgFMPage(int pageId, CPageLinker* linker);
  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnBtnClicked(UINT id) override;
};

// CSettingCfgDigitalRadioPage: the digital radio scan of the device's digital source type
// (3855) and digital radio recording settings (3856).
class CSettingCfgDigitalRadioPage : public CMorlPage {
 public:
  static constexpr int kPageId = 110;
  CSettingCfgDigitalRadioPage(int pageId, CPageLinker* linker);
  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnBtnClicked(UINT id) override;
};

// CSettingFmAuModePage: mono (3392) or stereo (3393) for one station of a channel list that the
// FM scan page hands over (not owned; the scan page's list saves the change). OK 3389 sets the
// checked mode on the station, Cancel 3390 leaves it. UI thread only.
class CSettingFmAuModePage : public CMorlPage {
 public:
  static constexpr int kPageId = 53;
  static constexpr UINT kOk = 3389, kCancel = 3390, kMono = 3392, kStereo = 3393;
  CSettingFmAuModePage(int pageId, CPageLinker* linker);
  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnBtnClicked(UINT id) override;

  void SetProgram(ZANTITV::PROGRAM::ProgramInfos* list, int index) {
    m_pList = list;
    m_nIndex = index;
  }
  // Checks the button of the station's audio mode; FALSE without a station.
  BOOL LoadProgramAudioMode();

 private:
  ZANTITV::PROGRAM::ProgramInfos* m_pList = nullptr;
  int m_nIndex = -1;
  BOOL m_bLastChoice = FALSE;
};
