// DvbsLnbPage.h: CSettingDvbsLNBPage (page 74), the LNB editor of one switch input, the single
// LNB or one positioner position of the current device.
#pragma once

// The window layer first: its names shape the classes the engine headers declare.
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/satellite/DvbsAntenna.h"

class CBitmapComboBox;

// CSettingDvbsLNBPage: owned by the page linker; UI thread only. The opener activates it, then
// sets the number and connect type and calls LoadLnbInfo. Leaving keeps what the controls show
// as the restore copy, shown again as it was by the next activation of the same page.
class CSettingDvbsLNBPage : public CMorlPage {
 public:
  static constexpr int kPageId = 74;
  static constexpr UINT kOk = 3650, kCancel = 3651, kBand = 3655, kLower = 3657, kUpper = 3658, kSeparator = 3659;
  static constexpr UINT kLowLo = 3662, kHighLo = 3664, kSwitch = 3666, kPolarisation = 3668;

  CSettingDvbsLNBPage(int pageId, CPageLinker* linker);

  void SetNumber(int number) { m_nNumber = number; }
  // 2 a positioner position, 1 and 3 to 10 an input; any other loads and stores nothing.
  void SetConnectType(int connectType) { m_nConnectType = connectType; }
  // The stored record of the number (the default record when none), shown.
  void LoadLnbInfo();
  // The controls into the page's record; TRUE.
  BOOL CollectLnbInfo();
  // The selected band's edges, low oscillator and lists.
  void ApplyBandDefaults();
  const zanti::satellite::LnbInfo& GetLnbInfo() const { return m_Lnb; }

  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;

 protected:
  // Shared with the wizard's LNB page.
  CBitmapComboBox* Combo(UINT id) const;
  void SetText(UINT id, const CString& text);
  CString GetText(UINT id) const;
  void FillList(UINT id, const std::vector<int>& values);
  // The record's values into the controls, the band's lists filled, values kept as they are.
  void Show(const zanti::satellite::LnbInfo& lnb);
  void Collect(zanti::satellite::LnbInfo* lnb);
  bool IsVideoShown() const;

 private:

  int m_nNumber = 0;
  int m_nConnectType = 0;
  zanti::satellite::LnbInfo m_Lnb;
  zanti::satellite::LnbInfo m_Restore;
  bool m_bActivatedBefore = false;
};
