// Wnd.h: the class library's window object CWnd: a C++ object attached to a window, its message
// dispatch to typed handlers, and its modal loop.
// Stands in for CWnd of the class library's afxwin.h. Backed by WinUser.h.
// Differs from the class library: no message-map macros; WindowProc dispatches each message to
// a virtual handler (OnPaint, OnTimer ...) whose default calls Default(). A derived class
// overrides the handlers it needs, or WindowProc itself for messages without a handler (call
// the base for the rest). Modal loops nest: EndModalLoop ends the innermost one only, and also
// wakes a loop run on another thread (a box shown from a worker). Destroying the window ends
// all of its loops, each returning -1.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Object.h"
#include "platform/gdi/AfxGdi.h"
#include "platform/gdi/Geometry.h"
#include "platform/win/WinUser.h"

#include <mutex>
#include <vector>

// m_nFlags bits.
#define WF_CONTINUEMODAL 0x0004
#define WF_MODALLOOP 0x0008
// RunModalLoop flags.
#define MLF_NOIDLEMSG 0x0001
#define MLF_NOKICKIDLE 0x0002
#define MLF_SHOWONIDLE 0x0004

// CWnd: a window object. Lives on the thread that created its window; the object owns the
// window it created (the destructor destroys it) but not one it only Attach-ed. Objects from
// FromHandle for windows without one are temporary wrappers, valid while the window lives.
class CWnd : public CObject {
 public:
  DECLARE_DYNAMIC(CWnd)

  CWnd();
  ~CWnd() override;

  HWND m_hWnd = nullptr;
  UINT m_nFlags = 0;
  operator HWND() const { return m_hWnd; }  // NOLINT: as the class library
  HWND GetSafeHwnd() const { return m_hWnd; }

  // --- handle map ---
  static CWnd* FromHandle(HWND hwnd);           // a temporary wrapper for a window without object
  static CWnd* FromHandlePermanent(HWND hwnd);  // only an attached object, else null
  BOOL Attach(HWND hwnd);                       // FALSE when hwnd already has an object
  HWND Detach();
  // Routes an existing window's messages through this object (and back with Unsubclass).
  BOOL SubclassWindow(HWND hwnd);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();

  // --- creation ---
  // A null class name uses a plain class of our own (double clicks, no background).
  virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                      LPVOID param = nullptr);
  BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width, int height,
                HWND parent, HMENU idOrMenu, LPVOID param = nullptr);
  BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, LPVOID param = nullptr);
  virtual BOOL DestroyWindow();
  // Default leaves cs as it is; return FALSE to refuse creation. cs.lpszClass is null when
  // Create named no class (the default class is filled in afterwards).
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  // Called after the window is gone and the object detached; default does nothing (a class
  // whose objects are made with new and owned by their window deletes itself here).
  virtual void PostNcDestroy();

  // --- messages ---
  // Default returns FALSE; return TRUE to stop the message before TranslateMessage/Dispatch.
  virtual BOOL PreTranslateMessage(MSG* msg);
  // Dispatches to the handlers below; others go to DefWindowProc.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The window's original procedure (the class's), or ::DefWindowProc.
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // DefWindowProc with the message being handled.
  LRESULT Default();
  const MSG* GetCurrentMessage();
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE) const;

  // --- modal loop ---
  // Pumps this thread's messages until EndModalLoop; returns its result. A WM_QUIT ends the
  // loop and is posted again for the outer loop.
  virtual int RunModalLoop(DWORD flags = 0);
  virtual BOOL ContinueModal();
  virtual void EndModalLoop(int result);
  int m_nModalResult = -1;

  // --- tree and state ---
  CWnd* GetParent() const;
  CWnd* SetParent(CWnd* newParent);
  CWnd* GetOwner() const;
  CWnd* GetDlgItem(int id) const;
  int GetDlgCtrlID() const;
  CWnd* GetWindow(UINT cmd) const;
  CWnd* GetTopWindow() const;
  CWnd* GetNextDlgTabItem(CWnd* control, BOOL previous = FALSE) const;
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags = 0);
  BOOL ShowWindow(int cmdShow);
  BOOL IsWindowVisible() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL IsZoomed() const;
  BOOL IsIconic() const;
  void SetWindowText(LPCTSTR text);
  int GetWindowText(LPTSTR text, int maxCount) const;
  void GetWindowText(CString& text) const;
  int GetWindowTextLength() const;
  void SetFont(CFont* font, BOOL redraw = TRUE);
  CFont* GetFont() const;

  // --- geometry ---
  void GetWindowRect(LPRECT rect) const;
  void GetClientRect(LPRECT rect) const;
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  void BringWindowToTop();
  void ClientToScreen(LPPOINT pt) const;
  void ClientToScreen(LPRECT rect) const;
  void ScreenToClient(LPPOINT pt) const;
  void ScreenToClient(LPRECT rect) const;
  void CenterWindow(CWnd* alternateOwner = nullptr);

  // --- painting ---
  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
  void ValidateRect(LPCRECT rect);
  void UpdateWindow();
  BOOL RedrawWindow(LPCRECT update = nullptr, CRgn* region = nullptr, UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  CDC* GetDC();
  CDC* GetWindowDC();
  int ReleaseDC(CDC* dc);

  // --- input and timers ---
  CWnd* SetFocus();
  static CWnd* GetFocus();
  CWnd* SetCapture();
  static CWnd* GetCapture();
  CWnd* SetActiveWindow();
  static CWnd* GetActiveWindow();
  BOOL SetForegroundWindow();
  static CWnd* GetForegroundWindow();
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc);
  BOOL KillTimer(UINT_PTR id);
  void CheckRadioButton(int first, int last, int check);
  int GetCheckedRadioButton(int first, int last);
  int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);
  // --- caret ---
  void CreateSolidCaret(int width, int height) { ::CreateCaret(m_hWnd, nullptr, width, height); }
  void ShowCaret() { ::ShowCaret(m_hWnd); }
  void HideCaret() { ::HideCaret(m_hWnd); }
  static void SetCaretPos(POINT pt) { ::SetCaretPos(pt.x, pt.y); }
  static CPoint GetCaretPos() {
    POINT p{};
    ::GetCaretPos(&p);
    return CPoint(p.x, p.y);
  }

  // --- handlers; each default calls Default() ---
  virtual int OnCreate(LPCREATESTRUCT cs);
  virtual void OnDestroy();
  // Default: the application's main window ends the message loop (PostQuitMessage(0)); then
  // Default(), the object is detached and PostNcDestroy runs.
  virtual void OnNcDestroy();
  virtual void OnPaint();
  virtual BOOL OnEraseBkgnd(CDC* dc);
  virtual void OnTimer(UINT_PTR id);
  virtual void OnSize(UINT type, int cx, int cy);
  virtual void OnMove(int x, int y);
  virtual void OnClose();
  virtual void OnShowWindow(BOOL show, UINT status);
  virtual void OnSetFocus(CWnd* oldWnd);
  virtual void OnKillFocus(CWnd* newWnd);
  virtual void OnActivate(UINT state, CWnd* other, BOOL minimized);
  virtual void OnEnable(BOOL enable);
  virtual void OnKeyDown(UINT ch, UINT repeat, UINT flags);
  virtual void OnKeyUp(UINT ch, UINT repeat, UINT flags);
  virtual void OnSysKeyDown(UINT ch, UINT repeat, UINT flags);
  virtual void OnSysKeyUp(UINT ch, UINT repeat, UINT flags);
  virtual void OnChar(UINT ch, UINT repeat, UINT flags);
  virtual void OnMouseMove(UINT flags, CPoint pt);
  virtual void OnLButtonDown(UINT flags, CPoint pt);
  virtual void OnLButtonUp(UINT flags, CPoint pt);
  virtual void OnLButtonDblClk(UINT flags, CPoint pt);
  virtual void OnRButtonDown(UINT flags, CPoint pt);
  virtual void OnRButtonUp(UINT flags, CPoint pt);
  virtual void OnRButtonDblClk(UINT flags, CPoint pt);
  virtual BOOL OnMouseWheel(UINT flags, short delta, CPoint pt);
  virtual void OnMouseLeave();
  virtual BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  virtual void OnCaptureChanged(CWnd* wnd);
  virtual void OnContextMenu(CWnd* wnd, CPoint pt);
  virtual void OnHScroll(UINT code, UINT pos, CWnd* scrollBar);
  virtual void OnVScroll(UINT code, UINT pos, CWnd* scrollBar);
  virtual void OnSysCommand(UINT id, LPARAM lParam);
  virtual void OnSizing(UINT edge, LPRECT rect);
  virtual void OnNcLButtonDown(UINT hitTest, CPoint pt);
  virtual void OnActivateApp(BOOL active, DWORD threadId);
  virtual void OnSettingChange(UINT flags, LPCTSTR section);
  virtual void OnEndSession(BOOL ending);
  // WM_DEVICECHANGE; data points at the DEV_BROADCAST record, when there is one.
  virtual BOOL OnDeviceChange(UINT event, DWORD_PTR data);
  virtual UINT OnPowerBroadcast(UINT event, LPARAM data);
  // Owner-drawn items whose control did not draw itself (and menu items, id 0).
  virtual void OnDrawItem(int id, LPDRAWITEMSTRUCT dis);
  virtual void OnMeasureItem(int id, LPMEASUREITEMSTRUCT mis);
  // WM_COMMAND; default returns FALSE (not handled), which goes to Default().
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  // WM_NOTIFY; default returns FALSE (not handled).
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  // WM_CTLCOLOR*; ctlType is CTLCOLOR_EDIT ... CTLCOLOR_STATIC; default brush from Default().
  virtual HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlType);
  // A message a child control sent its parent (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM,
  // WM_MEASUREITEM, WM_CTLCOLOR*, WM_HSCROLL, WM_VSCROLL), offered to the child's object first
  // (the class library's reflection). Default FALSE: the parent handles it. A control that
  // handles its own notice (an owner-drawn button drawing itself) sets *result, returns TRUE.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

 protected:
  WNDPROC m_pfnSuper = nullptr;  // the window's procedure before this object took it

 private:
  struct ModalState {
    bool continueModal = true;
    int result = -1;
    DWORD threadId = 0;
  };
  // A window that goes away ends every loop it runs (each returns -1), so a box whose owner is
  // destroyed never leaves a loop waiting for an answer that cannot come.
  void EndModalLoopsOfDestroyedWindow();
  mutable std::mutex m_modalMutex;
  std::vector<ModalState> m_modalLoops;  // innermost last; guarded by m_modalMutex (painting asks from other threads)
  bool m_bTemporary = false;
  bool m_bCreatedHere = false;
  friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
  friend struct CWndAccess;
};

#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

// The procedure every CWnd-attached window runs.
LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Walks from the message's window up to its top-level window, offering it to each object's
// PreTranslateMessage; TRUE when one of them took it.
BOOL AfxPreTranslateMessage(MSG* msg);

// A window class of our own with these settings (registered once); the name stays valid.
LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr, HICON icon = nullptr);

// --- DCs of a window ---
// CPaintDC: BeginPaint in the constructor, EndPaint in the destructor; m_ps holds the paint info.
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* wnd);
  ~CPaintDC() override;
  PAINTSTRUCT m_ps{};

 protected:
  HWND m_hWnd;
};

// CClientDC: GetDC / ReleaseDC of a window (null: the screen).
class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* wnd);
  ~CClientDC() override;

 protected:
  HWND m_hWnd;
};

// CWindowDC: GetWindowDC / ReleaseDC; the same area as CClientDC here.
class CWindowDC : public CClientDC {
 public:
  explicit CWindowDC(CWnd* wnd) : CClientDC(wnd) {}
};
