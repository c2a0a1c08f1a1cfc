// ControlMessages.h: the toolkit's control ids and notification codes; its message numbers sit
// with the program's other messages in AppMessages.h, so numbers shared with the frame's
// application range are seen in one place.
#pragma once

#include "engine/core/AppMessages.h"
#include "platform/win/WinUser.h"

// The combo box's children: its drop-down list and its edit field.
#define IDC_COMBO_DROPDOWN 10000
#define IDC_COMBO_EDIT 10001
// WM_COMMAND code of one scroll step of the drop-down (relayed by the combo box to its parent).
#define CBN_DROPDOWN_SCROLLED 10
