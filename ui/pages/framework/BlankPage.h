// BlankPage.h: CBlankPage, the base of the full-video pages.
#pragma once

#include "ui/pages/framework/MorlPage.h"

// CBlankPage: the video fills the frame's whole client area and, while the page is current,
// the frame's title and function bars go at once instead of fading. The frame's fade flag is
// saved on activation and put back on deactivation. Owned by the page linker; UI thread only.
class CBlankPage : public CMorlPage {
 public:
  CBlankPage(int pageId, CPageLinker* linker);
  ~CBlankPage() override;

  // Always TRUE: the base's result is not used.
  BOOL Activated() override;
  void Deactivated() override;

 protected:
  BOOL m_bSavedFadeBars = 1;  // the frame's fade switch while the page is current
  bool m_bFadeSaved = false;  // a deactivation without activation leaves the frame alone
};
