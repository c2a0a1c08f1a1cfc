// WizardKeys.h: the arrow keys and radio buttons the DVB-S wizard pages share. Each page names its first pair of
// controls A and B and where Left and Right from the picture go; Up and Down move between the
// pair, the wizard's buttons and the picture.
#pragma once

#include <initializer_list>

#include "platform/base/WinTypes.h"

class CMorlPage;

namespace zanti::satellite {

struct WizardKeyRow {
  UINT a, b;
  UINT videoTarget;  // a control the layout lacks takes no focus
};

// True for Left, Up, Right and Down.
bool IsArrowKey(UINT key);
// Handles an arrow key on page by row; false when the base page's handling applies (Up from a
// control outside the table). Any other key is not handled.
bool WizardArrowKey(CMorlPage& page, UINT key, const WizardKeyRow& row);
// The picture takes the focus from the buttons only while the device shows one and the frame is
// not in radio mode.
bool IsWizardVideoShown(const CMorlPage& page);

// --- the wizard pages' radio buttons ---
bool IsRadioChecked(const CMorlPage& page, UINT id);
// Checks chosen and clears the others of the group.
void CheckRadio(CMorlPage& page, std::initializer_list<UINT> group, UINT chosen);

}  // namespace zanti::satellite
