// SettingDtvProgInfoPage.h: CSettingDtvProgInfoPage, the digital service properties (page 61):
// the current service's number (ATSC's "major.minor" form on ATSC), name, overscan, audio mode
// and picture values. Overscan and picture values reach the device at once; the record changes
// only on OK.
#pragma once

// The window layer first: its names shape the classes the engine headers declare.
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/channels/DtvProgEdit.h"

namespace ZANTITV::PROGRAM {
class ProgramInfos;
}  // namespace ZANTITV::PROGRAM

// User-interface thread only.
class CSettingDtvProgInfoPage : public CMorlPage {
 public:
  static constexpr int kPageId = 61;
  enum ButtonId : UINT {
    kDefaultButton = 3514, kOkButton = 3515, kCancelButton = 3516,
    kNumberField = 3518, kNameField = 3520, kAudioCombo = 3727,
    kOverscanCheck = 3749, kOverscanField = 3529, kOverscanUp = 3546, kOverscanDown = 3552,
    kColorField = 3530, kColorUp = 3547, kColorDown = 3553,
    kScrollDownButton = 3558, kScrollUpButton = 3559, kRowLabel = 3758,
  };
  enum ApplyMode { kApplyDefaults = 0, kApplyToRecord = 1, kApplyNothing = 2 };

  CSettingDtvProgInfoPage(int pageId, CPageLinker* linker);

  BOOL Activated() override;
  void Deactivated() override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnCommand(UINT id) override;
  // Arrow keys move the focus among the buttons, the video and the scrolling rows.
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  virtual void ApplyChannelSettings(int mode);

  // The record being edited (owned by its list) and what the page holds for it.
  ZANTITV::PROGRAM::BaseProgramInfo* GetRecord() const { return m_pRecord; }
  const zanti::channels::AtvChannelEdit& GetEdit() const { return m_Edit; }
  const zanti::channels::ColorRange& GetColorRange(int i) const { return m_Ranges[i]; }

 private:
  ZANTITV::PROGRAM::ProgramInfos* CurrentList();
  void LoadChannel();
  void ShowValues();
  void FillAudioModes();
  void ApplyOverscan();
  void CommitField(UINT id);
  void RefuseNumber();
  bool IsAtsc() const;
  // The nearest tab stop of the rows before (after) the control, scrolled into the band first.
  void FocusRowStop(UINT from, bool before);

  ZANTITV::PROGRAM::BaseProgramInfo* m_pRecord = nullptr;
  int m_nRecordUid = 0;
  int m_nDevice = 0;
  bool m_bResetNumbers = false;
  zanti::channels::AtvChannelEdit m_Edit;
  zanti::channels::NumberSwap m_Swap;
  zanti::channels::ColorRange m_Ranges[zanti::channels::kColorControls];
  // A control whose range the device does not report is left alone.
  bool m_bRangeKnown[zanti::channels::kColorControls] = {};
};
