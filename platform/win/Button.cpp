// Button.cpp: the process-wide "Button" class (push buttons, check boxes, radio buttons and
// owner-drawn buttons) and the class library's CButton over it. Clicks by mouse (released
// inside) or Space notify the parent with BN_CLICKED; owner-drawn buttons ask their parent to
// draw through WM_DRAWITEM, which a parent CWnd reflects back to a CButton's DrawItem.
#include "platform/win/Button.h"

#include "platform/win/SystemClass_private.h"

#include <string>

namespace {

// The button's state word lives in the window's extra bytes.
constexpr int kStateIndex = 0;

UINT Kind(HWND h) { return static_cast<UINT>(GetWindowLongW(h, GWL_STYLE)) & BS_TYPEMASK; }
LONG_PTR State(HWND h) { return GetWindowLongPtrW(h, kStateIndex); }

void SetState(HWND h, LONG_PTR st) {
  if (st == State(h)) return;
  SetWindowLongPtrW(h, kStateIndex, st);
  InvalidateRect(h, nullptr, FALSE);
}

void SetBit(HWND h, LONG_PTR bit, bool on) { SetState(h, on ? (State(h) | bit) : (State(h) & ~bit)); }

bool IsRadio(UINT kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }

void Click(HWND h) {
  const UINT kind = Kind(h);
  const LONG_PTR check = State(h) & 3;
  if (kind == BS_AUTOCHECKBOX) SetState(h, (State(h) & ~3) | (check ? BST_UNCHECKED : BST_CHECKED));
  if (kind == BS_AUTO3STATE) SetState(h, (State(h) & ~3) | ((check + 1) % 3));
  if (kind == BS_AUTORADIOBUTTON) {
    // The checked one in its group of automatic radio buttons: every sibling of the kind.
    HWND parent = GetParent(h);
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      WCHAR cls[16] = {};
      GetClassNameW(c, cls, 16);
      if (c != h && std::wstring(cls) == L"Button" && Kind(c) == BS_AUTORADIOBUTTON)
        SendMessageW(c, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    SetState(h, (State(h) & ~3) | BST_CHECKED);
  }
  SendMessageW(GetParent(h), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), BN_CLICKED), reinterpret_cast<LPARAM>(h));
}

void Paint(HWND h) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT rc{};
  GetClientRect(h, &rc);
  const LONG_PTR st = State(h);
  if (Kind(h) == BS_OWNERDRAW) {
    UINT state = ((st & BST_PUSHED) ? ODS_SELECTED : 0) | ((st & BST_FOCUS) ? ODS_FOCUS : 0) |
                 (IsWindowEnabled(h) ? 0 : ODS_DISABLED) | ((st & BST_CHECKED) ? ODS_CHECKED : 0);
    DRAWITEMSTRUCT dis{ODT_BUTTON, static_cast<UINT>(GetDlgCtrlID(h)), 0, ODA_DRAWENTIRE, state, h, dc, rc, 0};
    SendMessageW(GetParent(h), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
  } else if (dc) {
    HBRUSH face = CreateSolidBrush((st & BST_PUSHED) ? RGB(200, 200, 200) : RGB(225, 225, 225));
    HBRUSH edge = CreateSolidBrush((st & BST_FOCUS) ? RGB(0, 90, 200) : RGB(110, 110, 110));
    FillRect(dc, &rc, face);
    FrameRect(dc, &rc, edge);
    WCHAR text[256];
    GetWindowTextW(h, text, 256);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, IsWindowEnabled(h) ? RGB(0, 0, 0) : RGB(128, 128, 128));
    const UINT kind = Kind(h);
    RECT tr = rc;
    if (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE || IsRadio(kind)) {
      RECT box{rc.left + 4, (rc.top + rc.bottom) / 2 - 6, rc.left + 16, (rc.top + rc.bottom) / 2 + 6};
      FrameRect(dc, &box, edge);
      if (st & 3) {
        RECT mark{box.left + 3, box.top + 3, box.right - 3, box.bottom - 3};
        FillRect(dc, &mark, edge);
      }
      tr.left = box.right + 6;
      DrawTextW(dc, text, -1, &tr, DT_SINGLELINE | DT_VCENTER);
    } else {
      DrawTextW(dc, text, -1, &tr, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    SelectObject(dc, old);
    DeleteObject(face);
    DeleteObject(edge);
  }
  EndPaint(h, &ps);
}

bool Inside(HWND h, LPARAM lp) {
  RECT rc{};
  GetClientRect(h, &rc);
  const int x = GET_X_LPARAM(lp);
  const int y = GET_Y_LPARAM(lp);
  return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
}

// A press takes the mouse and the focus and shows the button pushed.
void OnButtonDown(HWND h) {
  SetCapture(h);
  SetFocus(h);
  SetBit(h, BST_PUSHED, true);
}

// A release over the pushed button that held the mouse is a click.
void OnButtonUp(HWND h, LPARAM lp) {
  const bool wasCaptured = GetCapture() == h;
  const bool click = wasCaptured && Inside(h, lp) && (State(h) & BST_PUSHED);
  if (wasCaptured) ReleaseCapture();
  SetBit(h, BST_PUSHED, false);
  if (click) Click(h);
}

void OnSpaceUp(HWND h) {
  if (!(State(h) & BST_PUSHED)) return;
  SetBit(h, BST_PUSHED, false);
  Click(h);
}

void OnSetStyle(HWND h, DWORD type, bool redraw) {
  const DWORD style = static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE));
  SetWindowLongW(h, GWL_STYLE, static_cast<LONG>((style & ~BS_TYPEMASK) | (type & BS_TYPEMASK)));
  if (redraw) InvalidateRect(h, nullptr, FALSE);
}

LRESULT CALLBACK ButtonProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    case WM_PAINT:
      Paint(h);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnButtonDown(h);
      return 0;
    case WM_MOUSEMOVE:
      if (GetCapture() == h) SetBit(h, BST_PUSHED, Inside(h, lp));
      return 0;
    case WM_LBUTTONUP:
      OnButtonUp(h, lp);
      return 0;
    case WM_CAPTURECHANGED:
      SetBit(h, BST_PUSHED, false);
      return 0;
    case WM_KEYDOWN:
      if (wp == VK_SPACE) SetBit(h, BST_PUSHED, true);
      return 0;
    case WM_KEYUP:
      if (wp == VK_SPACE) OnSpaceUp(h);
      return 0;
    case WM_SETFOCUS:
      SetBit(h, BST_FOCUS, true);
      return 0;
    case WM_KILLFOCUS:
      SetBit(h, BST_FOCUS | BST_PUSHED, false);
      return 0;
    case WM_ENABLE:
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_BUTTON | (Kind(h) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case BM_GETCHECK:
      return State(h) & 3;
    case BM_SETCHECK:
      SetState(h, (State(h) & ~3) | static_cast<LONG_PTR>(wp & 3));
      return 0;
    case BM_GETSTATE:
      return State(h);
    case BM_SETSTATE:
      SetBit(h, BST_PUSHED, wp != 0);
      return 0;
    case BM_SETSTYLE:
      OnSetStyle(h, static_cast<DWORD>(wp), lp != 0);
      return 0;
    case BM_CLICK:
      Click(h);
      return 0;
  }
  return DefWindowProcW(h, m, wp, lp);
}

struct Registration {
  Registration() { zplatform::win::detail::RegisterSystemClass(L"Button", ButtonProc, sizeof(LONG_PTR)); }
} g_registration;

}  // namespace

// --- CButton ---

IMPLEMENT_DYNAMIC(CButton, CWnd)

BOOL CButton::Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(L"Button", caption, style, rect, parent, id);
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, result);
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  *result = TRUE;
  return TRUE;
}
