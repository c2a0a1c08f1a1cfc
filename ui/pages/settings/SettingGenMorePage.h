// SettingGenMorePage.h: the general options page (37): interface language, logo, sleep states
// and kind, status marks, the sleep timer on closing and the video renderer.
#pragma once

#include "ui/pages/settings/SettingsPage.h"

// CSettingGenMorePage: the user's program-wide options. A renderer choice that needs a new
// start asks at once and, on Yes, saves every option and closes the program to start again.
// Owned by the page linker; UI thread only.
class CSettingGenMorePage : public CSettingsPage {
 public:
  static constexpr int kPageId = 37;
  static constexpr UINT kDefaults = 3308, kOk = 3309, kCancel = 3310, kLogo = 3311, kSleepStates = 3312,
                        kSleepHead = 3313, kHardwareDecoding = 3362, kRowText = 3545, kLanguageHead = 3609,
                        kLanguage = 3610, kStatusMarks = 3705, kRendererLabel = 3876, kRenderer = 3877,
                        kSleepAfterClose = 3879, kScrollUp = 3880, kScrollDown = 3881;
  static constexpr int kRestartText = 1045, kNoticeText = 1044;

  CSettingGenMorePage(int pageId, CPageLinker* linker);

  void LoadSettings() override;
  BOOL Activated() override;
  void Deactivated() override;
  void ReadControls() override;
  void SaveSettings() override;
  bool StoredDiffers() override;
  void SetDefaults() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;

  // Unticking the sleep states moves a selected 3315 or 3316 to 3314 and disables both.
  void OnSleepStatesClicked();
  // The renderer choice changed: the restart question or the notice where the change needs one.
  void OnRendererChanged();

  struct Values {
    int language = 0;
    int logo = 0;
    int sleepStates = 0;
    int statusMarks = 0;
    int sleepKind = 0;
    int sleepAfterClose = 1;
    int renderer = 0;
  };
  const Values& GetValues() const { return m_Values; }

 private:
  // The stored values over *values; a missing one leaves its field.
  void ReadStored(Values* values);
  int MachineRenderer();
  void FillRenderers();
  void FillLanguages();
  void ShowValues();
  void EnableSleepKinds(bool on);
  void ShowStatusMarks();
  UINT SelectedSleepRadio() const;
  void SelectSleepRadio(UINT radio);

  Values m_Values;
  int m_nLoadedRenderer = 0;
};
