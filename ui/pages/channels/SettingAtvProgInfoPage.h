// SettingAtvProgInfoPage.h: CSettingAtvProgInfoPage, the analog channel properties (page 60):
// the current channel's number, name, video standard, audio mode, overscan, fine tuning, picture
// values and noise reduction. The picture changes reach the device at once; the channel record
// changes only on OK.
#pragma once

// The window layer first: its names shape the classes the engine headers declare.
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/channels/AtvProgEdit.h"

namespace ZANTITV::PROGRAM {
class ProgramInfos;
}  // namespace ZANTITV::PROGRAM

// User-interface thread only.
class CSettingAtvProgInfoPage : public CMorlPage {
 public:
  static constexpr int kPageId = 60;
  enum ButtonId : UINT {
    kDefaultButton = 3473, kOkButton = 3474, kCancelButton = 3475,
    kNumberField = 3477, kNameField = 3479, kStandardCombo = 3481, kAudioCombo = 3725,
    kOverscanCheck = 3748, kOverscanField = 3488, kOverscanUp = 3494, kOverscanDown = 3500,
    kColorField = 3489, kColorUp = 3495, kColorDown = 3501,
    kFineTuneField = 3507, kFineTuneUp = 3508, kFineTuneDown = 3509, kAutoFineTune = 3510,
    kNoiseCheck = 3511, kScrollDownButton = 3512, kScrollUpButton = 3513, kRowLabel = 3757,
  };
  enum ApplyMode { kApplyDefaults = 0, kApplyToRecord = 1, kApplyNothing = 2 };

  CSettingAtvProgInfoPage(int pageId, CPageLinker* linker);

  BOOL Activated() override;
  void Deactivated() override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnCommand(UINT id) override;
  virtual void ApplyChannelSettings(int mode);

  // The record being edited (owned by its list) and what the page holds for it.
  ZANTITV::PROGRAM::BaseProgramInfo* GetRecord() const { return m_pRecord; }
  const zanti::channels::AtvChannelEdit& GetEdit() const { return m_Edit; }
  const zanti::channels::ColorRange& GetColorRange(int i) const { return m_Ranges[i]; }

 private:
  ZANTITV::PROGRAM::ProgramInfos* CurrentList();
  void LoadChannel();
  void ShowValues();
  void FillStandards();
  void FillAudioModes();
  void ApplyOverscan();
  void TuneFineStep(int step);
  void AutoFineTune();
  void ApplyNoiseReduction();
  void CommitField(UINT id);
  void OnComboChoice(UINT id);

  ZANTITV::PROGRAM::BaseProgramInfo* m_pRecord = nullptr;
  int m_nRecordUid = 0;
  int m_nDevice = 0;
  int m_nBaseFrequency = 0;
  int m_bNoiseSupported = 0;
  bool m_bResetNumbers = false;
  zanti::channels::AtvChannelEdit m_Edit;
  zanti::channels::NumberSwap m_Swap;
  zanti::channels::ColorRange m_Ranges[zanti::channels::kColorControls];
  // A control whose range the device does not report is left alone.
  bool m_bRangeKnown[zanti::channels::kColorControls] = {};
};
