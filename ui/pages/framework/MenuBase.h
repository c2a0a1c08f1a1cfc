// MenuBase.h: CMenuBase, the base of the settings menu pages.
#pragma once

#include "ui/pages/framework/MorlPage.h"

// CMenuBase: while the current device shows a picture, the arrow keys move the keyboard focus
// through the frame's tab order and to or from the small video window instead of the page
// base's key handling. Owned by the page linker; UI thread only.
class CMenuBase : public CMorlPage {
 public:
  CMenuBase(int pageId, CPageLinker* linker);
  ~CMenuBase() override;

  // Up and Down step the tab order, never onto the video window, and do nothing while the video
  // window has the focus; Left and Right move between the video window and the controls. With
  // the device blank, or for any other key, the base handles it.
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
};

namespace zanti::pages {

// The frame child after (previous 0) or before (previous 1) from in the frame's tab order,
// passing over skip; null when the order holds nothing else.
CWnd* NextTabItemSkipping(CWnd* frame, CWnd* from, CWnd* skip, BOOL previous);

}  // namespace zanti::pages
