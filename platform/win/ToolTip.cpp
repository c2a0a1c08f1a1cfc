// ToolTip.cpp: the tooltip window class and CToolTipCtrl.
#include "platform/win/ToolTip.h"

#include <map>
#include <mutex>
#include <vector>
#include "platform/sys/ThreadSafety.h"

namespace {

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT kInitialDelay = 500;

struct Tool {
  UINT flags;
  HWND hwnd;
  UINT_PTR id;
  RECT rect;
  std::wstring text;
};

struct Tip {
  std::vector<Tool> tools;
  bool active = true;
  int pending = -1;  // the tool under the pointer
  POINT at{0, 0};    // screen point of the last relayed move
};

zplatform::sys::Mutex g_tipsMu;
std::map<HWND, Tip> g_tips GUARDED_BY(g_tipsMu);

Tool* Find(Tip& tip, HWND hwnd, UINT_PTR id) {
  for (Tool& t : tip.tools)
    if (t.hwnd == hwnd && t.id == id) return &t;
  return nullptr;
}

int ToolAt(const Tip& tip, const MSG& msg) {
  for (size_t i = 0; i < tip.tools.size(); ++i) {
    const Tool& t = tip.tools[i];
    if (t.flags & TTF_IDISHWND) {
      if (reinterpret_cast<HWND>(t.id) == msg.hwnd) return static_cast<int>(i);
    } else if (t.hwnd == msg.hwnd && PtInRect(&t.rect, POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)})) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void Hide(HWND h) { ShowWindow(h, SW_HIDE); }

void Show(HWND h, const Tip& tip) {
  const std::wstring& text = tip.tools[static_cast<size_t>(tip.pending)].text;
  HDC dc = GetDC(h);
  SIZE s{0, 0};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &s);
  ReleaseDC(h, dc);
  SetWindowPos(h, nullptr, tip.at.x + 12, tip.at.y + 20, s.cx + 8, s.cy + 4, SWP_NOACTIVATE | SWP_NOZORDER);
  ShowWindow(h, SW_SHOWNA);
  InvalidateRect(h, nullptr, TRUE);
}

LRESULT Relay(HWND h, Tip& tip, const MSG& msg) {
  if (msg.message != WM_MOUSEMOVE) {
    KillTimer(h, kShowTimer);
    Hide(h);
    return 0;
  }
  const int tool = tip.active ? ToolAt(tip, msg) : -1;
  POINT p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  ClientToScreen(msg.hwnd, &p);
  tip.at = p;
  if (tool < 0) {
    tip.pending = -1;
    KillTimer(h, kShowTimer);
    Hide(h);
  } else if (tool != tip.pending || !IsWindowVisible(h)) {
    tip.pending = tool;
    SetTimer(h, kShowTimer, kInitialDelay, nullptr);
  }
  return 0;
}

void Paint(HWND h, const std::wstring& text) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT r;
  GetClientRect(h, &r);
  HBRUSH back = CreateSolidBrush(RGB(255, 255, 225));
  FillRect(dc, &r, back);
  DeleteObject(back);
  HBRUSH frame = CreateSolidBrush(RGB(0, 0, 0));
  FrameRect(dc, &r, frame);
  DeleteObject(frame);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  EndPaint(h, &ps);
}

LRESULT CALLBACK TipProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  zplatform::sys::MutexLock lk(g_tipsMu);
  switch (m) {
    case WM_CREATE:
      g_tips[h] = Tip{};
      return 0;
    case WM_NCDESTROY:
      g_tips.erase(h);
      break;
    case TTM_ADDTOOLW:
    case TTM_UPDATETIPTEXTW:
    case TTM_GETTEXTW: {
      auto* ti = reinterpret_cast<TOOLINFOW*>(lp);
      if (!ti) return FALSE;
      Tip& tip = g_tips[h];
      Tool* t = Find(tip, ti->hwnd, ti->uId);
      if (m == TTM_ADDTOOLW) {
        if (t) return FALSE;
        tip.tools.push_back(Tool{ti->uFlags, ti->hwnd, ti->uId, ti->rect, ti->lpszText ? ti->lpszText : L""});
        return TRUE;
      }
      if (!t) return 0;
      if (m == TTM_GETTEXTW) {
        if (ti->lpszText) {
          size_t n = std::min<size_t>(t->text.size(), 79);
          t->text.copy(ti->lpszText, n);
          ti->lpszText[n] = 0;
        }
        return 0;
      }
      t->text = ti->lpszText ? ti->lpszText : L"";
      lk.unlock();
      if (IsWindowVisible(h)) InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case TTM_ACTIVATE:
      g_tips[h].active = wp != 0;
      if (!wp) {
        lk.unlock();
        Hide(h);
      }
      return 0;
    case TTM_RELAYEVENT: {
      auto* msg = reinterpret_cast<MSG*>(lp);
      if (!msg) return 0;
      Tip& tip = g_tips[h];
      lk.unlock();
      return Relay(h, tip, *msg);
    }
    case WM_TIMER:
      if (wp == kShowTimer) {
        KillTimer(h, kShowTimer);
        Tip& tip = g_tips[h];
        if (tip.active && tip.pending >= 0 && static_cast<size_t>(tip.pending) < tip.tools.size()) {
          Tip copy = tip;
          lk.unlock();
          Show(h, copy);
        }
        return 0;
      }
      break;
    case WM_PAINT: {
      Tip& tip = g_tips[h];
      std::wstring text = tip.pending >= 0 && static_cast<size_t>(tip.pending) < tip.tools.size()
                              ? tip.tools[static_cast<size_t>(tip.pending)].text
                              : std::wstring();
      lk.unlock();
      Paint(h, text);
      return 0;
    }
    case WM_ERASEBKGND:
      return TRUE;
    default:
      break;
  }
  lk.unlock();
  return DefWindowProcW(h, m, wp, lp);
}

struct Registration {
  Registration() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = TipProc;
    wc.lpszClassName = TOOLTIPS_CLASSW;
    RegisterClassExW(&wc);
  }
} g_registration;

}  // namespace

// --- CToolTipCtrl ---

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
  return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | style, 0, 0, 0, 0,
                  parent ? parent->m_hWnd : nullptr, nullptr);
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCTSTR text, LPCRECT rect, UINT_PTR id) {
  if (!wnd) return FALSE;
  TOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = wnd->m_hWnd;
  ti.uFlags = rect ? 0 : TTF_IDISHWND;
  ti.uId = rect ? id : reinterpret_cast<UINT_PTR>(wnd->m_hWnd);
  if (rect) ti.rect = *rect;
  ti.lpszText = const_cast<LPWSTR>(text);
  return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR id) {
  if (!wnd) return;
  TOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = wnd->m_hWnd;
  ti.uId = id ? id : reinterpret_cast<UINT_PTR>(wnd->m_hWnd);
  ti.lpszText = const_cast<LPWSTR>(text);
  SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::GetText(CString& text, CWnd* wnd, UINT_PTR id) const {
  WCHAR buffer[80] = {};
  TOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = wnd ? wnd->m_hWnd : nullptr;
  ti.uId = id ? id : reinterpret_cast<UINT_PTR>(ti.hwnd);
  ti.lpszText = buffer;
  SendMessage(TTM_GETTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
  text = buffer;
}
