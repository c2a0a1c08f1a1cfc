// CommCtrl.h: scroll codes and the common controls' messages and notification codes that the
// skinned toolkit sends or answers (scroll bars, list and tree notifications).
// Stands in for the scroll part of winuser.h and for commctrl.h. Backed by nothing: numbers only;
// the toolkit's own controls send and answer them.
// Differs from Windows: no system list, tree or track-bar window classes are offered.
#pragma once

#include "platform/win/WinUser.h"

// --- WM_HSCROLL / WM_VSCROLL codes (LOWORD(wParam)) ---
#define SB_LINEUP 0
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8

// --- list view notifications (WM_NOTIFY codes) ---
#define LVN_FIRST (0u - 100u)
#define LVN_ITEMCHANGED (LVN_FIRST - 1)

// --- tree view insertion points ---
#define TVI_ROOT (reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x10000)))
#define TVI_FIRST (reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x0FFFF)))
#define TVI_LAST (reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x0FFFE)))
struct _TREEITEM;
typedef _TREEITEM* HTREEITEM;
