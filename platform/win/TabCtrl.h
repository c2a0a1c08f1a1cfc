// TabCtrl.h: the system tab control ("SysTabControl32") and the class library's CTabCtrl.
// Stands in for the tab control part of commctrl.h and CTabCtrl of afxcmn.h. Backed by the
// window class of TabCtrl.cpp, with an up-down child ("msctls_updown32") that scrolls the tabs
// when they do not fit.
// Differs from Windows: one row of tabs only (no TCS_MULTILINE, buttons, images or tooltips);
// the default painting is plain (grey tabs, the selected one lighter); TCS_OWNERDRAWFIXED is
// not offered (owners that draw their tabs paint the whole control themselves).
#pragma once

#include "platform/win/Wnd.h"

#define WC_TABCONTROLW L"SysTabControl32"
#define WC_TABCONTROL WC_TABCONTROLW
#define UPDOWN_CLASSW L"msctls_updown32"
#define UPDOWN_CLASS UPDOWN_CLASSW

#define TCS_FIXEDWIDTH 0x0400

#define TCM_FIRST 0x1300
#define TCM_GETITEMCOUNT (TCM_FIRST + 4)
#define TCM_DELETEITEM (TCM_FIRST + 8)
#define TCM_DELETEALLITEMS (TCM_FIRST + 9)
#define TCM_GETITEMRECT (TCM_FIRST + 10)
#define TCM_GETCURSEL (TCM_FIRST + 11)
#define TCM_SETCURSEL (TCM_FIRST + 12)
#define TCM_HITTEST (TCM_FIRST + 13)
#define TCM_SETITEMSIZE (TCM_FIRST + 41)
#define TCM_GETITEMW (TCM_FIRST + 60)
#define TCM_SETITEMW (TCM_FIRST + 61)
#define TCM_INSERTITEMW (TCM_FIRST + 62)
#define TCM_GETITEM TCM_GETITEMW
#define TCM_SETITEM TCM_SETITEMW
#define TCM_INSERTITEM TCM_INSERTITEMW

#define TCIF_TEXT 0x0001
#define TCIF_IMAGE 0x0002
#define TCIF_PARAM 0x0008

#define TCHT_NOWHERE 0x0001
#define TCHT_ONITEMICON 0x0002
#define TCHT_ONITEMLABEL 0x0004
#define TCHT_ONITEM (TCHT_ONITEMICON | TCHT_ONITEMLABEL)

#define TCN_FIRST (0u - 550u)
#define TCN_SELCHANGE (TCN_FIRST - 1)
#define TCN_SELCHANGING (TCN_FIRST - 2)

struct TCITEMW {
  UINT mask;
  DWORD dwState;
  DWORD dwStateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};
typedef TCITEMW TCITEM;
typedef TCITEMW* LPTCITEMW;

struct TCHITTESTINFO {
  POINT pt;
  UINT flags;
};
typedef TCHITTESTINFO* LPTCHITTESTINFO;

// CTabCtrl: a window object over the tab control; lives on the thread that created it.
class CTabCtrl : public CWnd {
 public:
  DECLARE_DYNAMIC(CTabCtrl)

  CTabCtrl() = default;
  // A child tab control; style holds the TCS_ bits (WS_CHILD is added).
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  using CWnd::Create;  // the window form stays visible; it takes more arguments, so no call changes

  // The new item's index, or -1.
  LONG InsertItem(int item, LPCWSTR text);
  LONG InsertItem(int item, TCITEMW* tab);
  BOOL GetItem(int item, TCITEMW* tab) const;
  BOOL DeleteItem(int item);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  BOOL GetItemRect(int item, LPRECT rect) const;
  int GetCurSel() const;
  // The previous selection, or -1; no notification.
  int SetCurSel(int item);
  // The item under the point (client coordinates) or -1; info->flags says where.
  int HitTest(TCHITTESTINFO* info) const;
  // The previous size (cx in the low word, cy in the high word).
  CSize SetItemSize(CSize size);

  // An owner-drawn tab control draws its items here. Default draws nothing.
  virtual void DrawItem(LPDRAWITEMSTRUCT dis);
};
