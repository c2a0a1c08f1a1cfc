// LoopbackAudioPage.h: CSettingLoopbackAudioPage, the audio loopback of the current device.
#pragma once

#include "ui/pages/settings/SettingsPage.h"

// CSettingLoopbackAudioPage (page 87): the sound output (wave-out device, its line, volume) the
// card's sound plays through and the sound input (wave-in device, its line, volume) it is taken
// from, stored in the current device's key; the device layer reads them when it starts the
// loopback. OK stores, Cancel and Back drop, Home asks; as a wizard step Next stores and moves on.
// Owned by the page linker; UI thread only.
class CSettingLoopbackAudioPage : public CSettingsPage {
 public:
  static constexpr int kPageId = 87;
  static constexpr UINT kOk = 3760, kCancel = 3761, kPlaybackDevice = 3763, kPlaybackInput = 3765,
                        kRecordDevice = 3767, kRecordInput = 3769, kRecordVolume = 3771, kRecordDown = 3772,
                        kRecordUp = 3773, kPlaybackVolume = 3775, kPlaybackDown = 3776, kPlaybackUp = 3777,
                        kScrollUp = 3778, kScrollDown = 3779, kPosition = 3780;
  static constexpr UINT kMenuButton = 3759;  // the analog TV menu's entry; no role here

  CSettingLoopbackAudioPage(int pageId, CPageLinker* linker);

  void LoadSettings() override;
  BOOL Activated() override;
  void Deactivated() override;
  void ReadControls() override {}
  void SaveSettings() override;
  bool StoredDiffers() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // One direction of the loopback: device, line and volume 0 to 100.
  struct Line {
    CString device;
    CString input;
    int volume = 0;
    bool operator==(const Line&) const = default;
  };
  const Line& Playback() const { return m_Playback; }
  const Line& Record() const { return m_Record; }

  // The selected device becomes the line's; its inputs refill the input list, the stored input
  // selected when the device has it.
  void FillPlaybackInputs() { FillInputs(true); }
  void FillRecordInputs() { FillInputs(false); }
  // The selected input becomes the line's and its volume is read and shown.
  void ReadPlaybackVolume() { ReadVolume(true); }
  void ReadRecordVolume() { ReadVolume(false); }
  // The typed volume: 0 to 100 is taken; anything else is refused with a message and put back.
  void CheckPlaybackVolume() { CheckVolume(true); }
  void CheckRecordVolume() { CheckVolume(false); }

 private:
  Line ReadStored(bool playback) const;
  void FillInputs(bool playback);
  void ReadVolume(bool playback);
  void CheckVolume(bool playback);
  void ShowVolume(bool playback);
  void ShowPosition(HWND wnd);

  CString m_DeviceName;
  Line m_Playback;
  Line m_Record;
};
