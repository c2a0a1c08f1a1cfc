// ToolTip.h: the tooltip control ("tooltips_class32"): the TTM_* messages the skinned tree uses
// and the class library's CToolTipCtrl over them.
// Stands in for the tooltip part of commctrl.h and afxcmn.h. Backed by a window class of our own.
// Differs from Windows: tools are whole windows (TTF_IDISHWND) or rectangles of one window; the
// tip shows after the initial delay (500 ms on the tick count) over a relayed pointer and hides
// on a relayed button or when the pointer leaves the tool; no balloons, no multiline, no
// tracking, no TTN_* notifications.
#pragma once

#include <string>

#include "platform/win/Wnd.h"

#define TOOLTIPS_CLASSW L"tooltips_class32"
#define TTS_ALWAYSTIP 0x01
#define TTS_NOPREFIX 0x02
#define TTF_IDISHWND 0x0001
#define TTM_ACTIVATE (WM_USER + 1)
#define TTM_RELAYEVENT (WM_USER + 7)
#define TTM_GETTEXTW (WM_USER + 56)
#define TTM_ADDTOOLW (WM_USER + 50)
#define TTM_UPDATETIPTEXTW (WM_USER + 57)

struct TOOLINFOW {
  UINT cbSize;
  UINT uFlags;
  HWND hwnd;
  UINT_PTR uId;
  RECT rect;
  HINSTANCE hinst;
  LPWSTR lpszText;
  LPARAM lParam;
};

// CToolTipCtrl: a tooltip window owned by `parent`; lives on its thread. Text buffers given to
// GetText must hold 80 characters, as on Windows.
class CToolTipCtrl : public CWnd {
 public:
  BOOL Create(CWnd* parent, DWORD style = 0);
  using CWnd::Create;  // the window form stays visible; it takes more arguments, so no call changes
  // A tool for the whole window (rect null) or one rectangle of it.
  BOOL AddTool(CWnd* wnd, LPCTSTR text, LPCRECT rect = nullptr, UINT_PTR id = 0);
  void Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, static_cast<WPARAM>(activate)); }
  void UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR id = 0);
  void GetText(CString& text, CWnd* wnd, UINT_PTR id = 0) const;
  void RelayEvent(LPMSG msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }
};
