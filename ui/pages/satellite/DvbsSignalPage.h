// DvbsSignalPage.h: CSettingDvbsSignalPage (page 69), how the dish reaches the tuner (one LNB,
// a positioner or a switch kind) and the overscan of digital programmes, applied live while it
// changes and undone on leaving unless stored.
#pragma once

// The window layer first: its names shape the classes the engine headers declare.
#include "ui/pages/framework/MorlPage.h"

class CBitmapComboBox;
class CCheckBox;

// CSettingDvbsSignalPage: owned by the page linker; UI thread only. Nothing is stored before
// 3611 (the connect type) or 3260 (everything); leaving any other way stores nothing and puts
// the stored overscan back on a digital source.
class CSettingDvbsSignalPage : public CMorlPage {
 public:
  static constexpr int kPageId = 69;
  static constexpr UINT kSingle = 4120, kMotor = 4121, kSwitch = 4122, kSwitchList = 3613, kInputs = 3611,
                        kOk = 3260, kCancel = 3261, kShared = 3565, kOverscanOn = 3262, kOverscan = 3263,
                        kUp = 3264, kDown = 3265;
  static constexpr int kOverscanMin = 1, kOverscanMax = 20, kOverscanDefault = 10;
  static constexpr int kRangeText = 1008, kRangeCaption = 174;

  CSettingDvbsSignalPage(int pageId, CPageLinker* linker);

  void SaveSettings();
  void UpdateConnectControls();
  void OnSwitchListChanged();
  void UpdateOverscanControls();
  void UpdateOverscanStepControls();
  void ValidateOverscanText();
  void ApplyLiveOverscan();
  // The overscan a leaving page puts back: the stored one when one value applies to all
  // digital programmes (the default when none is stored), else the programme's own.
  static int OverscanToRestore(bool shared, int stored, int programs);

  BOOL Activated() override;
  void Deactivated() override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;

  int GetConnectType() const { return m_nConnectType; }
  int GetOverscan() const { return m_nOverscan; }

 private:
  CCheckBox* Check(UINT id) const;
  CBitmapComboBox* SwitchList() const;
  bool IsChecked(UINT id) const;
  void ShowOverscan();
  int SelectedSwitchType() const;
  bool ShowsDigital() const;

  int m_nConnectType = 0;
  int m_nOverscan = kOverscanDefault;
  CString m_strDevice;
};
