// CfgColorPage.h: CCfgColorPage, the base of the picture-colour pages.
#pragma once

#include "ui/pages/framework/MorlPage.h"

// Colour controls by index: 0 brightness, 1 contrast, 2 hue, 3 saturation, 4 sharpness. Index i
// has slider 3326 + i, step-up button 3331 + i and step-down button 3336 + i.
constexpr int kColorControlCount = 5;
constexpr UINT kColorSliderFirst = 3326, kColorStepUpFirst = 3331, kColorStepDownFirst = 3336;
// The button row under the sliders.
constexpr UINT kColorRowFirst = 3318, kColorRowMiddle = 3319, kColorRowLast = 3320;

// One colour control's range as the device reports it.
struct ColorPageRange {
  int nMax = 0;
  int nMin = 0;
  int nStep = 0;
  int nDefault = 0;
  int nFlags = 0;
};

// CCfgColorPage: holds the five colour values and the device's ranges for the pages built on
// it, which read the ranges and write the values through the control object. The base shows
// the backdrop, keeps the sliders' buttons away from the base page's commands and moves the
// focus between the slider column, the button row and the video. Values survive deactivation.
// Owned by the page linker; UI thread only.
class CCfgColorPage : public CMorlPage {
 public:
  CCfgColorPage(int pageId, CPageLinker* linker);
  ~CCfgColorPage() override;

  // Arrow keys move the focus (wrapping between the top and bottom control ids and through the
  // video when it has a picture); nothing happens when no window has the focus.
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL Activated() override;
  void Deactivated() override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // 3318 to 3320 and 3331 to 3340 are the derived page's (ignored here, TRUE).
  BOOL OnBtnClicked(UINT id) override;
  // Command 32815 is ignored on colour pages (TRUE); others go to the base.
  BOOL OnCommand(UINT id) override;

  // A value kept within the control's range (a range whose maximum is below its minimum keeps
  // the value as given).
  int ClampToRange(int index, int value) const;

 protected:
  int m_nCurValue[kColorControlCount] = {};
  int m_nOrgValue[kColorControlCount] = {};
  ColorPageRange m_Range[kColorControlCount] = {};
  int m_nTopCtrlId = 0;
  int m_nBottomCtrlId = 0;

 private:
  bool VideoHasPicture() const;
};
