// CaptureAudioPages.h: the twin pages that choose the sound-card input (wave-in device) of the
// HD (page 176) and SD (page 177) external video inputs.
#pragma once

#include <vector>

#include "ui/pages/settings/SettingsPage.h"

class CMorlConfigure;
class CRegKey;

// What tells the twins apart: ids, texts, settings and the source kinds they affect.
struct CaptureAudioTwin {
  bool hd;
  int subtitle;
  UINT ok, cancel, combo, secondCombo, labels[2];
  // The other twin's controls, which the shared layout also holds.
  UINT foreign[6];
  LONG (CMorlConfigure::*getUseDefault)(CRegKey*, DWORD*);
  LONG (CMorlConfigure::*setUseDefault)(CRegKey*, DWORD);
  LONG (CMorlConfigure::*getUseWaveIn)(CRegKey*, DWORD*);
  LONG (CMorlConfigure::*setUseWaveIn)(CRegKey*, DWORD);
  LONG (CMorlConfigure::*getDevice)(CRegKey*, CString&);
  LONG (CMorlConfigure::*setDevice)(CRegKey*, LPCWSTR);
  LONG (CMorlConfigure::*deleteDevice)(CRegKey*);
};

// CCaptureAudioPage: "Default" (the card's own audio path) or one wave-in device, stored in the
// current device's key. OK asks before a recording of an affected source ends, stores, and
// restarts a live affected source so it takes the new input; Cancel and Back drop; Home asks.
// Without a device key the page does not open. Owned by the page linker; UI thread only.
class CCaptureAudioPage : public CSettingsPage {
 public:
  static constexpr UINT kMenuButton = 4131;  // the analog TV menu's entry; no role here

  CCaptureAudioPage(int pageId, CPageLinker* linker, const CaptureAudioTwin& twin);

  BOOL Activated() override;
  void Deactivated() override;
  void ReadControls() override {}
  void SaveSettings() override;
  bool StoredDiffers() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // The selected item becomes the stored device; use default when it is "Default".
  void UpdateUseDefault();
  // The choice into the device key; then, with restart, a live affected source starts again.
  void SaveAudioInput(bool restart);

  bool UsesDefault() const { return m_bUseDefault != 0; }
  const CString& ChosenDevice() const { return m_StoredDevice; }
  const CaptureAudioTwin& Twin() const { return m_Twin; }

 private:
  // The stored choice: use default and the device name ("Default" with use default).
  struct Choice {
    bool useDefault = true;
    CString device;
  };
  Choice ReadStored(CRegKey* key) const;
  // The current source is one of the twin's and records or time-shifts.
  bool RecordsAffectedSource() const;
  void RestartAffectedSource();

  const CaptureAudioTwin& m_Twin;
  CString m_DeviceName;
  CString m_StoredDevice;
  int m_bUseDefault = 1;
};

// Page 176: the HD inputs (component, HDMI, D-Sub).
class CSettingHDAudioPage : public CCaptureAudioPage {
 public:
  static constexpr int kPageId = 176;
  static constexpr UINT kOk = 4115, kCancel = 4116, kCombo = 4118;
  static const CaptureAudioTwin kTwin;
  CSettingHDAudioPage(int pageId, CPageLinker* linker) : CCaptureAudioPage(pageId, linker, kTwin) {}
};

// Page 177: the SD inputs (composite, S-Video).
class CSettingSDAudioPage : public CCaptureAudioPage {
 public:
  static constexpr int kPageId = 177;
  static constexpr UINT kOk = 4123, kCancel = 4124, kCombo = 4126;
  static const CaptureAudioTwin kTwin;
  CSettingSDAudioPage(int pageId, CPageLinker* linker) : CCaptureAudioPage(pageId, linker, kTwin) {}
};
