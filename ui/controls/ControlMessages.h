// ControlMessages.h: the one registry of the toolkit's own message numbers and control ids, so
// that numbers shared with the frame's application range are seen in one place.
#pragma once

#include "platform/win/WinUser.h"

// A box or calendar reports its result (wParam low word = control id, lParam = result).
#define WM_CONTROL_RESULT (WM_USER + 1000)
// The CI menu box's answer.
#define WM_CICA_COMMAND (WM_USER + 2000)
// Sent to an open CI menu box from another thread: copy and show the MMI block at lParam.
#define WM_CICA_MMI_DATA (WM_USER + 2001)
// Focus changes of skinned buttons (wParam = id, lParam = NMHDR*, code NM_SETFOCUS/NM_KILLFOCUS).
#define WM_BUTTON_FOCUS (WM_USER + 560)
// A settings-panel choice.
#define WM_PANEL_CHANGED (WM_USER + 543)
// The tree's own messages.
#define WM_TREE_SHOW_VALUE (WM_USER + 569)
#define WM_TREE_UPDATE (WM_USER + 570)
#define WM_TREE_CHOICE (WM_USER + 600)

// The combo box's drop-down list tells it that a click ended the list.
#define WM_POPUPLIST_CLOSED (WM_USER + 100)
// The combo box tells its parent that its drop-down was ended by a click (wParam = its id).
#define WM_COMBO_CHOSEN (WM_USER + 101)
// The combo box's children: its drop-down list and its edit field.
#define IDC_COMBO_DROPDOWN 10000
#define IDC_COMBO_EDIT 10001
// WM_COMMAND code of one scroll step of the drop-down (relayed by the combo box to its parent).
#define CBN_DROPDOWN_SCROLLED 10
