// PageCtrls.h: which skinned control and which image slot each part of a control description
// gives; CMorlPage::CreateCtrls builds the controls with them.
#pragma once

#include "app/skin/UiCtrlList.h"

namespace zanti::pages {

// The state codes a control type accepts: buttons and slide buttons, radios and check boxes,
// combo boxes; edit fields and labels take none and ignore what they hold.
enum class CtrlFamily { kNone, kButton, kCheck, kCombo };
CtrlFamily FamilyOfType(int type);
bool CodeInFamily(CtrlFamily family, int code);
// False when the description holds a state code of another family (the control is left out).
bool DescFitsFamily(const UiCtrlDesc& desc);

// Where a state's image goes in the control's image table: slot -1 keeps it in the description
// only. bAlpha: loaded as a premultiplied 32-bit image; bAlphaFirst: tried so, then plain.
struct ImageSlot {
  int nSlot = -1;
  bool bAlpha = false;
  bool bAlphaFirst = false;
};
// language: the user-interface language (1025 mirrors the combo box's drop-down pieces).
ImageSlot SlotOfCode(const UiCtrlDesc& desc, int code, int language);

}  // namespace zanti::pages
