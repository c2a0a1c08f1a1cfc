// FrameWnd.h: the class library's frame window CFrameWnd, what the program's main frame builds
// on: creation with a default frame class, the accelerator table in PreTranslateMessage, and
// the end of the message loop when the application's main window closes.
// Stands in for CFrameWnd of afxwin.h. Backed by Wnd.h.
// Differs from the class library: no menus, toolbars, views or documents; the object is not
// deleted when its window is destroyed unless m_bAutoDelete is set (the application owns it).
#pragma once

#include "platform/win/Wnd.h"

// CFrameWnd: a top-level frame. Lives on the thread that created it.
class CFrameWnd : public CWnd {
 public:
  DECLARE_DYNAMIC(CFrameWnd)

  CFrameWnd() = default;
  ~CFrameWnd() override;

  static const RECT rectDefault;  // CW_USEDEFAULT position and size

  // A null class uses "ZantiFrameWnd" (CS_DBLCLKS, black background).
  virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style = WS_OVERLAPPEDWINDOW,
                      const RECT& rect = rectDefault, CWnd* parent = nullptr, LPCTSTR menuName = nullptr,
                      DWORD exStyle = 0, LPVOID context = nullptr);
  // The child-window form stays callable; a call of six or seven arguments must say which.
  using CWnd::Create;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // Default: TRUE when the accelerator table (if any) turned the message into a command.
  BOOL PreTranslateMessage(MSG* msg) override;
  // Default destroys the window.
  void OnClose() override;
  void PostNcDestroy() override;

  HACCEL m_hAccelTable = nullptr;  // borrowed; the creator destroys the table
  BOOL m_bAutoDelete = FALSE;
};
