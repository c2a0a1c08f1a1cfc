// PageCtrls.h: which skinned control and which image slot each part of a control description
// gives; CMorlPage::CreateCtrls builds the controls with them.
#pragma once

#include "app/skin/UiCtrlList.h"

namespace zanti::pages {

// Where a state's image goes in the control's image table: slot -1 keeps it in the description
// only. bAlpha: loaded as a premultiplied 32-bit image; bAlphaFirst: tried so, then plain.
struct ImageSlot {
  int nSlot = -1;
  bool bAlpha = false;
  bool bAlphaFirst = false;
};
// type and mode: the control's; language: the user-interface language (1025 mirrors the
// combo box's drop-down pieces).
ImageSlot SlotOfCode(int type, int mode, int code, int language);

}  // namespace zanti::pages
