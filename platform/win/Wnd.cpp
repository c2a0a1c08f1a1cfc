// Wnd.cpp: CWnd, its handle map, the typed message dispatch, modal loops and the window DCs.
#include "platform/win/Wnd.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "platform/win/ModalHook.h"
#include "platform/win/WinApp.h"
#include "platform/win/Window_private.h"

IMPLEMENT_DYNAMIC(CWnd, CObject)

struct CWndAccess {
  static bool& Temporary(CWnd* w) { return w->m_bTemporary; }
  static WNDPROC& Super(CWnd* w) { return w->m_pfnSuper; }
};

namespace {

std::mutex g_mapMu;
std::map<HWND, CWnd*>& Permanent() {
  static auto* m = new std::map<HWND, CWnd*>();
  return *m;
}

thread_local CWnd* t_wndInit = nullptr;
thread_local MSG t_current{};

// Attaches the object being created before WM_NCCREATE reaches the window.
void OnCreateWindow(HWND hwnd) {
  CWnd* w = t_wndInit;
  if (!w) return;
  t_wndInit = nullptr;
  w->Attach(hwnd);
  CWndAccess::Super(w) = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
}

struct HookInstaller {
  HookInstaller() { zplatform::win::detail::SetCreateHook(&OnCreateWindow); }
} g_hookInstaller;

LPCTSTR DefaultClass() {
  static std::once_flag once;
  std::call_once(once, [] { AfxRegisterWndClass(CS_DBLCLKS); });
  return AfxRegisterWndClass(CS_DBLCLKS);
}

CPoint PointOf(LPARAM lp) { return CPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)); }

}  // namespace

LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* w = CWnd::FromHandlePermanent(hwnd);
  if (!w) return ::DefWindowProcW(hwnd, message, wParam, lParam);
  MSG saved = t_current;
  t_current = MSG{hwnd, message, wParam, lParam, 0, {}};
  LRESULT r = w->WindowProc(message, wParam, lParam);
  t_current = saved;
  return r;
}

BOOL AfxPreTranslateMessage(MSG* msg) {
  for (HWND h = msg->hwnd; h; h = ::GetAncestor(h, GA_PARENT)) {
    CWnd* w = CWnd::FromHandlePermanent(h);
    if (w && w->PreTranslateMessage(msg)) return TRUE;
  }
  return FALSE;
}

LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
  static std::mutex mu;
  static std::set<std::wstring> names;
  CString name;
  name.Format(L"Afx:%x:%llx:%llx:%llx", classStyle, static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(cursor)),
              static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(background)),
              static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(icon)));
  std::lock_guard lk(mu);
  auto [it, added] = names.insert(std::wstring(name.GetString()));
  if (added) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = classStyle;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.lpszClassName = it->c_str();
    ::RegisterClassExW(&wc);
  }
  return it->c_str();
}

// --- CWnd: handle map ---

CWnd::CWnd() = default;

CWnd::~CWnd() {
  if (m_hWnd && !m_bTemporary && m_bCreatedHere && ::IsWindow(m_hWnd)) DestroyWindow();
  if (m_hWnd && !m_bTemporary) Detach();
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
  std::lock_guard lk(g_mapMu);
  auto it = Permanent().find(hwnd);
  return it == Permanent().end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  if (CWnd* w = FromHandlePermanent(hwnd)) return w;
  thread_local std::map<HWND, std::unique_ptr<CWnd>> temps;
  auto& t = temps[hwnd];
  if (!t) {
    t = std::make_unique<CWnd>();
    t->m_hWnd = hwnd;
    t->m_bTemporary = true;
  }
  return t.get();
}

BOOL CWnd::Attach(HWND hwnd) {
  if (!hwnd) return FALSE;
  std::lock_guard lk(g_mapMu);
  if (Permanent().count(hwnd)) return FALSE;
  Permanent()[hwnd] = this;
  m_hWnd = hwnd;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (h) {
    std::lock_guard lk(g_mapMu);
    auto it = Permanent().find(h);
    if (it != Permanent().end() && it->second == this) Permanent().erase(it);
  }
  m_hWnd = nullptr;
  return h;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
  if (!Attach(hwnd)) return FALSE;
  m_pfnSuper = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  HWND h = parent ? ::GetDlgItem(parent->m_hWnd, static_cast<int>(id)) : nullptr;
  return h ? SubclassWindow(h) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  if (m_pfnSuper) ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  return Detach();
}

// --- creation ---

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  LPVOID param) {
  return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, param);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id, LPVOID param) {
  return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), param);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU idOrMenu, LPVOID param) {
  CREATESTRUCT cs{param, nullptr, idOrMenu, parent, height, width, y, x, static_cast<LONG>(style), windowName,
                  className, exStyle};
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  if (!cs.lpszClass) cs.lpszClass = DefaultClass();
  t_wndInit = this;
  HWND h = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx,
                             cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  t_wndInit = nullptr;
  if (!h) return FALSE;
  m_bCreatedHere = true;
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }
void CWnd::PostNcDestroy() {}

// --- messages ---

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() { return DefWindowProc(t_current.message, t_current.wParam, t_current.lParam); }

const MSG* CWnd::GetCurrentMessage() { return &t_current; }

namespace {
// The child control a notice to its parent comes from, or null.
HWND NotifyingChild(UINT message, WPARAM wp, LPARAM lp) {
  switch (message) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
      return reinterpret_cast<HWND>(lp);
    case WM_NOTIFY:
      return lp ? reinterpret_cast<const NMHDR*>(lp)->hwndFrom : nullptr;
    case WM_DRAWITEM:
      return wp && lp ? reinterpret_cast<const DRAWITEMSTRUCT*>(lp)->hwndItem : nullptr;
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
      return reinterpret_cast<HWND>(lp);
  }
  return nullptr;
}
}  // namespace

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wp, LPARAM lp) {
  if (HWND child = NotifyingChild(message, wp, lp); child && child != m_hWnd) {
    if (CWnd* c = FromHandlePermanent(child)) {
      LRESULT r = 0;
      if (c->OnChildNotify(message, wp, lp, &r)) return r;
    }
  }
  if (message == WM_MEASUREITEM && wp) {
    // A control's measure request names only its id: the child with that id answers first.
    if (CWnd* c = FromHandlePermanent(::GetDlgItem(m_hWnd, static_cast<int>(wp)))) {
      LRESULT r = 0;
      if (c->OnChildNotify(message, wp, lp, &r)) return r;
    }
  }
  switch (message) {
    case WM_CREATE: return OnCreate(reinterpret_cast<LPCREATESTRUCT>(lp));
    case WM_DESTROY: OnDestroy(); return 0;
    case WM_NCDESTROY:
      EndModalLoopsOfDestroyedWindow();
      OnNcDestroy();
      return 0;
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wp)));
    case WM_TIMER: OnTimer(wp); return 0;
    case WM_SIZE: OnSize(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp)); return 0;
    case WM_MOVE: OnMove(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)); return 0;
    case WM_CLOSE: OnClose(); return 0;
    case WM_SHOWWINDOW: OnShowWindow(static_cast<BOOL>(wp), static_cast<UINT>(lp)); return 0;
    case WM_SETFOCUS: OnSetFocus(FromHandle(reinterpret_cast<HWND>(wp))); return 0;
    case WM_KILLFOCUS: OnKillFocus(FromHandle(reinterpret_cast<HWND>(wp))); return 0;
    case WM_ACTIVATE: OnActivate(LOWORD(wp), FromHandle(reinterpret_cast<HWND>(lp)), HIWORD(wp)); return 0;
    case WM_ENABLE: OnEnable(static_cast<BOOL>(wp)); return 0;
    case WM_KEYDOWN: OnKeyDown(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp)); return 0;
    case WM_KEYUP: OnKeyUp(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp)); return 0;
    case WM_SYSKEYDOWN: OnSysKeyDown(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp)); return 0;
    case WM_SYSKEYUP: OnSysKeyUp(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp)); return 0;
    case WM_CHAR: OnChar(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp)); return 0;
    case WM_MOUSEMOVE: OnMouseMove(static_cast<UINT>(wp), PointOf(lp)); return 0;
    case WM_LBUTTONDOWN: OnLButtonDown(static_cast<UINT>(wp), PointOf(lp)); return 0;
    case WM_LBUTTONUP: OnLButtonUp(static_cast<UINT>(wp), PointOf(lp)); return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(static_cast<UINT>(wp), PointOf(lp)); return 0;
    case WM_RBUTTONDOWN: OnRButtonDown(static_cast<UINT>(wp), PointOf(lp)); return 0;
    case WM_RBUTTONUP: OnRButtonUp(static_cast<UINT>(wp), PointOf(lp)); return 0;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(static_cast<UINT>(wp), PointOf(lp)); return 0;
    case WM_MOUSEWHEEL: return OnMouseWheel(LOWORD(wp), GET_WHEEL_DELTA_WPARAM(wp), PointOf(lp));
    case WM_MOUSELEAVE: OnMouseLeave(); return 0;
    case WM_SETCURSOR: return OnSetCursor(FromHandle(reinterpret_cast<HWND>(wp)), LOWORD(lp), HIWORD(lp));
    case WM_CAPTURECHANGED: OnCaptureChanged(FromHandle(reinterpret_cast<HWND>(lp))); return 0;
    case WM_CONTEXTMENU: OnContextMenu(FromHandle(reinterpret_cast<HWND>(wp)), PointOf(lp)); return 0;
    case WM_HSCROLL: OnHScroll(LOWORD(wp), HIWORD(wp), FromHandle(reinterpret_cast<HWND>(lp))); return 0;
    case WM_VSCROLL: OnVScroll(LOWORD(wp), HIWORD(wp), FromHandle(reinterpret_cast<HWND>(lp))); return 0;
    case WM_SYSCOMMAND: OnSysCommand(static_cast<UINT>(wp), lp); return 0;
    case WM_SIZING: OnSizing(static_cast<UINT>(wp), reinterpret_cast<LPRECT>(lp)); return TRUE;
    case WM_NCLBUTTONDOWN: OnNcLButtonDown(static_cast<UINT>(wp), PointOf(lp)); return 0;
    case WM_ACTIVATEAPP: OnActivateApp(static_cast<BOOL>(wp), static_cast<DWORD>(lp)); return 0;
    case WM_SETTINGCHANGE: OnSettingChange(static_cast<UINT>(wp), reinterpret_cast<LPCTSTR>(lp)); return 0;
    case WM_ENDSESSION: OnEndSession(static_cast<BOOL>(wp)); return 0;
    case WM_DEVICECHANGE: return OnDeviceChange(static_cast<UINT>(wp), static_cast<DWORD_PTR>(lp));
    case WM_POWERBROADCAST: return OnPowerBroadcast(static_cast<UINT>(wp), lp);
    case WM_DRAWITEM: OnDrawItem(static_cast<int>(wp), reinterpret_cast<LPDRAWITEMSTRUCT>(lp)); return TRUE;
    case WM_MEASUREITEM: OnMeasureItem(static_cast<int>(wp), reinterpret_cast<LPMEASUREITEMSTRUCT>(lp)); return TRUE;
    case WM_COMMAND: return OnCommand(wp, lp) ? 0 : Default();
    case WM_NOTIFY: {
      LRESULT r = 0;
      return OnNotify(wp, lp, &r) ? r : Default();
    }
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
      return reinterpret_cast<LRESULT>(OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wp)),
                                                  FromHandle(reinterpret_cast<HWND>(lp)), message - WM_CTLCOLORMSGBOX));
  }
  return DefWindowProc(message, wp, lp);
}

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() {
  // The application's main window ends its message loop, whatever class it is.
  CWinApp* app = AfxGetApp();
  if (app && app->m_pMainWnd == this) {
    app->m_pMainWnd = nullptr;
    ::PostQuitMessage(0);
  }
  Default();
  Detach();
  PostNcDestroy();
}
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseLeave() { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CWnd*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CWnd*) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
void CWnd::OnSettingChange(UINT, LPCTSTR) { Default(); }
void CWnd::OnEndSession(BOOL) { Default(); }
BOOL CWnd::OnDeviceChange(UINT, DWORD_PTR) { return static_cast<BOOL>(Default()); }
UINT CWnd::OnPowerBroadcast(UINT, LPARAM) { return static_cast<UINT>(Default()); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) { Default(); }
BOOL CWnd::OnCommand(WPARAM, LPARAM) { return FALSE; }
BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*) { return FALSE; }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep) const {
  for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    ::SendMessageW(c, message, wParam, lParam);
    if (deep) FromHandle(c)->SendMessageToDescendants(message, wParam, lParam, TRUE);
  }
}

// --- modal loop ---

int CWnd::RunModalLoop(DWORD) {
  size_t depth = 0;
  {
    std::lock_guard lk(m_modalMutex);
    m_modalLoops.push_back(ModalState{true, -1, zplatform::win::detail::CurrentThreadId()});
    depth = m_modalLoops.size();
    m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
  }
  auto going = [&] {
    std::lock_guard lk(m_modalMutex);
    return m_modalLoops.size() >= depth && m_modalLoops[depth - 1].continueModal;
  };
  zplatform::win::detail::NotifyModalLoopStart(m_hWnd);
  MSG msg;
  while (going()) {
    BOOL r = ::GetMessageW(&msg, nullptr, 0, 0);
    if (r <= 0) {
      if (r == 0) ::PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop outside
      break;
    }
    if (!AfxPreTranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }
  std::lock_guard lk(m_modalMutex);
  int result = m_modalLoops[depth - 1].result;
  m_modalLoops.resize(depth - 1);
  m_nModalResult = result;
  if (m_modalLoops.empty()) m_nFlags &= ~static_cast<UINT>(WF_MODALLOOP | WF_CONTINUEMODAL);
  return result;
}

BOOL CWnd::ContinueModal() {
  std::lock_guard lk(m_modalMutex);
  return !m_modalLoops.empty() && m_modalLoops.back().continueModal;
}

void CWnd::EndModalLoop(int result) {
  DWORD thread = 0;
  {
    std::lock_guard lk(m_modalMutex);
    m_nModalResult = result;
    if (m_modalLoops.empty() || !m_modalLoops.back().continueModal) return;
    m_modalLoops.back().continueModal = false;
    m_modalLoops.back().result = result;
    if (m_modalLoops.size() == 1) m_nFlags &= ~static_cast<UINT>(WF_CONTINUEMODAL);
    thread = m_modalLoops.back().threadId;
  }
  ::PostThreadMessageW(thread, WM_NULL, 0, 0);  // wake the loop, wherever it runs
}

void CWnd::EndModalLoopsOfDestroyedWindow() {
  std::vector<DWORD> threads;
  {
    std::lock_guard lk(m_modalMutex);
    for (ModalState& loop : m_modalLoops) {
      if (!loop.continueModal) continue;
      loop.continueModal = false;
      threads.push_back(loop.threadId);
    }
    m_nFlags &= ~static_cast<UINT>(WF_CONTINUEMODAL);
  }
  for (DWORD t : threads) ::PostThreadMessageW(t, WM_NULL, 0, 0);
}

// --- tree and state ---

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::SetParent(CWnd* newParent) { return FromHandle(::SetParent(m_hWnd, newParent ? newParent->m_hWnd : nullptr)); }
CWnd* CWnd::GetOwner() const { return FromHandle(::GetWindow(m_hWnd, GW_OWNER)); }
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
CWnd* CWnd::GetWindow(UINT cmd) const { return FromHandle(::GetWindow(m_hWnd, cmd)); }
CWnd* CWnd::GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
CWnd* CWnd::GetNextDlgTabItem(CWnd* control, BOOL previous) const {
  return FromHandle(::GetNextDlgTabItem(m_hWnd, control ? control->m_hWnd : nullptr, previous));
}
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE)); }

namespace {
// Changes one style long; FALSE when nothing changed. `swpFlags` then asks SetWindowPos to
// apply the change (SWP_FRAMECHANGED, ...).
BOOL ModifyStyleLong(HWND hwnd, int index, DWORD remove, DWORD add, UINT swpFlags) {
  DWORD old = static_cast<DWORD>(::GetWindowLongW(hwnd, index));
  DWORD now = (old & ~remove) | add;
  if (now == old) return FALSE;
  ::SetWindowLongW(hwnd, index, static_cast<LONG>(now));
  if (swpFlags) ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, swpFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}
}  // namespace

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags) {
  return ModifyStyleLong(m_hWnd, GWL_STYLE, remove, add, swpFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags) {
  return ModifyStyleLong(m_hWnd, GWL_EXSTYLE, remove, add, swpFlags);
}

BOOL CWnd::ShowWindow(int cmdShow) { return ::ShowWindow(m_hWnd, cmdShow); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
void CWnd::SetWindowText(LPCTSTR text) { ::SetWindowTextW(m_hWnd, text); }
int CWnd::GetWindowText(LPTSTR text, int maxCount) const { return ::GetWindowTextW(m_hWnd, text, maxCount); }
void CWnd::GetWindowText(CString& text) const {
  int n = ::GetWindowTextLengthW(m_hWnd);
  std::wstring buf(static_cast<size_t>(n) + 1, L'\0');
  ::GetWindowTextW(m_hWnd, buf.data(), n + 1);
  text = buf.c_str();
}
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
void CWnd::SetFont(CFont* font, BOOL redraw) {
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), redraw);
}
CFont* CWnd::GetFont() const { return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))); }

// --- geometry ---

void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) { ::MoveWindow(m_hWnd, x, y, width, height, repaint); }
void CWnd::MoveWindow(LPCRECT r, BOOL repaint) { ::MoveWindow(m_hWnd, r->left, r->top, r->right - r->left, r->bottom - r->top, repaint); }
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  // The class library's wndTop, wndBottom... are CWnd objects holding HWND_TOP...; a null
  // pointer means HWND_TOP as well.
  return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : HWND_TOP, x, y, cx, cy, flags);
}
void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
void CWnd::ClientToScreen(LPPOINT pt) const { ::ClientToScreen(m_hWnd, pt); }
void CWnd::ClientToScreen(LPRECT r) const { ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(r), 2); }
void CWnd::ScreenToClient(LPPOINT pt) const { ::ScreenToClient(m_hWnd, pt); }
void CWnd::ScreenToClient(LPRECT r) const { ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(r), 2); }

void CWnd::CenterWindow(CWnd* alternateOwner) {
  RECT me{};
  GetWindowRect(&me);
  RECT area{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  HWND around = alternateOwner ? alternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
  if (GetStyle() & WS_CHILD) around = ::GetParent(m_hWnd);
  if (around) {
    ::GetWindowRect(around, &area);
  }
  int w = me.right - me.left;
  int h = me.bottom - me.top;
  POINT at{area.left + (area.right - area.left - w) / 2, area.top + (area.bottom - area.top - h) / 2};
  if (GetStyle() & WS_CHILD) ::ScreenToClient(::GetParent(m_hWnd), &at);
  ::SetWindowPos(m_hWnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- painting ---

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::ValidateRect(LPCRECT rect) { ::ValidateRect(m_hWnd, rect); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(LPCRECT update, CRgn* region, UINT flags) {
  return ::RedrawWindow(m_hWnd, update, region ? static_cast<HRGN>(region->m_hObject) : nullptr, flags);
}
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
int CWnd::ReleaseDC(CDC* dc) { return dc ? ::ReleaseDC(m_hWnd, dc->m_hDC) : 0; }

// --- input and timers ---

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
CWnd* CWnd::GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc) { return ::SetTimer(m_hWnd, id, elapse, proc); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

void CWnd::CheckRadioButton(int first, int last, int check) {
  for (int id = first; id <= last; ++id)
    if (HWND h = ::GetDlgItem(m_hWnd, id)) ::SendMessageW(h, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
}

int CWnd::GetCheckedRadioButton(int first, int last) {
  for (int id = first; id <= last; ++id)
    if (HWND h = ::GetDlgItem(m_hWnd, id); h && ::SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED) return id;
  return 0;
}

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) { return ::MessageBoxW(m_hWnd, text, caption, type); }

// --- DCs ---

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd) { Attach(::BeginPaint(m_hWnd, &m_ps)); }
CPaintDC::~CPaintDC() {
  ::EndPaint(m_hWnd, &m_ps);
  Detach();
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }
