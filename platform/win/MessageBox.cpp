// MessageBox.cpp: the system message box, drawn by us: a popup with the caption, the text and
// the buttons of its type, run in its own modal loop on the calling thread. Enter or Space
// picks the default button, arrows and Tab move it, Escape (or closing) cancels where the
// type has a way out, a button's first letter picks it, and the mouse clicks buttons.
#include "platform/win/WinUser.h"

#include "platform/win/ModalHook.h"
#include "platform/win/WinTrace_private.h"

#include <algorithm>
#include <cwctype>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kClass[] = L"ZantiMessageBox";
constexpr int kButtonW = 88;
constexpr int kButtonH = 26;
constexpr int kGap = 10;
constexpr int kCaptionH = 28;

// The label points to a string literal and is not freed. Layout() fills the rectangle in
// coordinates relative to the box, which Paint() and the mouse test both use.
struct Button {
  int id;
  const wchar_t* label;
  RECT rect{};
};

// State of one shown box. It lives on the stack of MessageBoxW, and the window reaches it through
// GWLP_USERDATA, so that pointer must be cleared before the function returns.
struct Box {
  std::wstring text;
  std::wstring caption;
  std::vector<Button> buttons;
  // Index into `buttons`. It stays valid because MessageBoxW refuses an empty list and Move()
  // wraps around.
  size_t current = 0;
  int escape = 0;  // 0: Escape does nothing
  int result = 0;
  bool done = false;
};

// The order is both the order on screen, left to right, and the one the default button number
// counts in. Only the type bits are looked at, so icon flags do not matter. An unknown type such
// as 7 gives an empty list, which the caller reports as an error.
std::vector<Button> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OK: return {{IDOK, L"OK"}};
    case MB_OKCANCEL: return {{IDOK, L"OK"}, {IDCANCEL, L"Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, L"Abort"}, {IDRETRY, L"Retry"}, {IDIGNORE, L"Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, L"Yes"}, {IDNO, L"No"}, {IDCANCEL, L"Cancel"}};
    case MB_YESNO: return {{IDYES, L"Yes"}, {IDNO, L"No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, L"Retry"}, {IDCANCEL, L"Cancel"}};
    case MB_CANCELTRYCONTINUE: return {{IDCANCEL, L"Cancel"}, {IDTRYAGAIN, L"Try Again"}, {IDCONTINUE, L"Continue"}};
  }
  return {};
}

// Null while the window is being created and again once MessageBoxW has cleared the pointer.
Box* BoxOf(HWND h) { return reinterpret_cast<Box*>(GetWindowLongPtrW(h, GWLP_USERDATA)); }

// Only records the answer. The window stays until the loop in MessageBoxW sees `done` after the
// current message and destroys it.
void Finish(Box* b, int id) {
  b->result = id;
  b->done = true;
}

void Paint(HWND h, Box* b) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  if (!dc) {
    EndPaint(h, &ps);
    return;
  }
  RECT rc{};
  GetClientRect(h, &rc);
  HBRUSH face = CreateSolidBrush(RGB(240, 240, 240));
  HBRUSH band = CreateSolidBrush(RGB(40, 60, 100));
  HBRUSH edge = CreateSolidBrush(RGB(90, 90, 90));
  HBRUSH focus = CreateSolidBrush(RGB(0, 90, 200));
  FillRect(dc, &rc, face);
  RECT cap{0, 0, rc.right, kCaptionH};
  FillRect(dc, &cap, band);
  FrameRect(dc, &rc, edge);
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  RECT capText{kGap, 0, rc.right - kGap, kCaptionH};
  DrawTextW(dc, b->caption.c_str(), -1, &capText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  SetTextColor(dc, RGB(0, 0, 0));
  // The side margins add up to the 4 * kGap that Layout() added to the measured width, so the text
  // wraps here as it did when measured.
  RECT body{2 * kGap, kCaptionH + kGap, rc.right - 2 * kGap, rc.bottom - kButtonH - 2 * kGap};
  DrawTextW(dc, b->text.c_str(), -1, &body, DT_WORDBREAK | DT_NOPREFIX);
  for (size_t i = 0; i < b->buttons.size(); ++i) {
    const Button& bt = b->buttons[i];
    // DrawTextW takes a rectangle it may write to, so it gets a copy.
    RECT r = bt.rect;
    FillRect(dc, &r, face);
    FrameRect(dc, &r, i == b->current ? focus : edge);
    // A second frame one pixel further in makes the border of the current button two pixels thick.
    if (i == b->current) {
      RECT in{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
      FrameRect(dc, &in, focus);
    }
    DrawTextW(dc, bt.label, -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  }
  // The old font goes back before the DC is released. The brushes were only passed as arguments
  // and never selected, so they can be deleted directly.
  SelectObject(dc, oldFont);
  for (HBRUSH br : {face, band, edge, focus}) DeleteObject(br);
  EndPaint(h, &ps);
}

void Move(HWND h, Box* b, int step) {
  const size_t n = b->buttons.size();
  // Adding n keeps the sum from going below zero before it becomes unsigned. With 3 buttons,
  // current 0 and step -1 this is (0 + 3 + 2) % 3 = 2, the last button.
  b->current = (b->current + n + static_cast<size_t>(step + static_cast<int>(n))) % n;
  InvalidateRect(h, nullptr, FALSE);
}

LRESULT CALLBACK BoxProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  Box* b = BoxOf(h);
  // Creation messages arrive before the pointer is set, and destruction messages after it is
  // cleared; both take the default path.
  if (!b) return DefWindowProcW(h, m, wp, lp);
  switch (m) {
    case WM_PAINT:
      Paint(h, b);
      return 0;
    case WM_ERASEBKGND:
      // Paint() fills the whole client area, so erasing first would only add flicker.
      return 1;
    case WM_KEYDOWN:
      switch (wp) {
        case VK_RETURN:
        case VK_SPACE: Finish(b, b->buttons[b->current].id); return 0;
        case VK_ESCAPE: if (b->escape) Finish(b, b->escape); return 0;
        case VK_LEFT:
        case VK_UP: Move(h, b, -1); return 0;
        case VK_RIGHT:
        case VK_DOWN: Move(h, b, 1); return 0;
        case VK_TAB: Move(h, b, GetKeyState(VK_SHIFT) < 0 ? -1 : 1); return 0;
      }
      // Letters are not handled here; TranslateMessage turns them into the WM_CHAR handled below.
      return 0;
    case WM_CHAR:
    case WM_SYSCHAR:
      // The first matching label wins: with Cancel, Try Again and Continue, the letter C picks
      // Cancel.
      for (auto& bt : b->buttons)
        if (std::towupper(static_cast<wint_t>(wp)) == static_cast<wint_t>(bt.label[0])) {
          Finish(b, bt.id);
          break;
        }
      return 0;
    case WM_LBUTTONUP: {
      POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      for (auto& bt : b->buttons)
        if (p.x >= bt.rect.left && p.x < bt.rect.right && p.y >= bt.rect.top && p.y < bt.rect.bottom) {
          Finish(b, bt.id);
          break;
        }
      return 0;
    }
    // Closing counts as Escape and is ignored for types without a way out. DefWindowProcW is not
    // called, as it would destroy the window without an answer.
    case WM_CLOSE:
      if (b->escape) Finish(b, b->escape);
      return 0;
  }
  return DefWindowProcW(h, m, wp, lp);
}

void Register() {
  // Boxes may be opened on several threads, but the class must be registered only once.
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = BoxProc;
    wc.lpszClassName = kClass;
    RegisterClassExW(&wc);
  });
}

// Sizes the box to its text (word-wrapped within a third of the screen width, at least wide
// enough for the buttons) and centres it on the screen.
RECT Layout(Box& b) {
  const int screenW = GetSystemMetrics(SM_CXSCREEN);
  const int screenH = GetSystemMetrics(SM_CYSCREEN);
  // Three buttons take 3 * 98 - 10 = 284 pixels, as there is no gap after the last. On a screen
  // 1920 wide the text width is then 640 and the box 680.
  const int buttonsW = static_cast<int>(b.buttons.size()) * (kButtonW + kGap) - kGap;
  int width = std::max(buttonsW, std::max(240, screenW / 3));
  RECT text{0, 0, width, 0};
  HDC dc = CreateCompatibleDC(nullptr);
  if (dc) {
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    // DT_CALCRECT draws nothing: it wraps at the given width and sets the height. A single word
    // wider than that can push `right` out, which is why the box width looks at it again.
    DrawTextW(dc, b.text.c_str(), -1, &text, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  const int boxW = std::max(width, static_cast<int>(text.right)) + 4 * kGap;
  // Text of 20 pixels or less gives 28 + 10 + 20 + 30 + 26 = 114. The minimum also covers the case
  // where no DC was available and the height stayed 0.
  const int boxH = kCaptionH + kGap + std::max(20, static_cast<int>(text.bottom)) + 3 * kGap + kButtonH;
  int x = (boxW - buttonsW) / 2;
  for (auto& bt : b.buttons) {
    bt.rect = RECT{x, boxH - kGap - kButtonH, x + kButtonW, boxH - kGap};
    x += kButtonW + kGap;
  }
  // A box larger than the screen starts at 0, so its caption stays visible.
  const int left = std::max(0, (screenW - boxW) / 2);
  const int top = std::max(0, (screenH - boxH) / 2);
  return RECT{left, top, left + boxW, top + boxH};
}

}  // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  WIN_TRACE("MessageBox(%ls, %#x)", text ? text : L"", type);
  Box box;
  box.buttons = ButtonsOf(type);
  if (box.buttons.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  box.text = text ? text : L"";
  box.caption = caption ? caption : L"Error";
  // Shifts the default button flag down to an index: MB_DEFBUTTON2 is 0x100 and gives 1. An index
  // past the last button falls back to the first.
  const size_t def = ((type & MB_DEFMASK) >> 8);
  box.current = def < box.buttons.size() ? def : 0;
  for (auto& bt : box.buttons)
    if (bt.id == IDCANCEL) box.escape = IDCANCEL;
  // A box with only OK has no Cancel, yet Escape may close it with IDOK. Yes/No and
  // Abort/Retry/Ignore keep 0 and must be answered.
  if ((type & MB_TYPEMASK) == MB_OK) box.escape = IDOK;
  Register();

  HWND top = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
  // Remembers whether this call does the disabling, so an owner that was already disabled, say by
  // an outer box, is not enabled too early.
  const bool disabledOwner = top && IsWindowEnabled(top);
  HWND focusBefore = GetFocus();
  RECT r = Layout(box);
  HWND h = CreateWindowExW(WS_EX_TOPMOST | WS_EX_DLGMODALFRAME, kClass, box.caption.c_str(), WS_POPUP, r.left, r.top,
                           r.right - r.left, r.bottom - r.top, top, nullptr, nullptr, nullptr);
  // The owner has not been disabled yet, so there is nothing to undo.
  if (!h) return 0;
  // Must come before ShowWindow, as the first paint needs the box.
  SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&box));
  SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  if (disabledOwner) EnableWindow(top, FALSE);
  ShowWindow(h, SW_SHOW);
  SetFocus(h);
  zplatform::win::detail::NotifyModalLoopStart(h);
  MSG msg;
  // The box goes with its owner; then nothing was chosen and the answer is 0.
  while (!box.done && IsWindow(h)) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // This loop has swallowed WM_QUIT, so it is posted again with the same exit code.
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));  // the outer loop ends too
      Finish(&box, box.escape ? box.escape : box.buttons[box.current].id);
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // The owner is enabled before the box is destroyed; while disabled it could not be activated,
  // and another window would come to the front.
  if (disabledOwner) EnableWindow(top, TRUE);
  // Messages sent during destruction then no longer reach the box state.
  SetWindowLongPtrW(h, GWLP_USERDATA, 0);
  DestroyWindow(h);
  if (focusBefore && IsWindow(focusBefore)) SetFocus(focusBefore);
  return box.result;
}

// Makes no sound and reports success.
BOOL MessageBeep(UINT) { return TRUE; }
