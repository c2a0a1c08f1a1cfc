// Caret.cpp: the one caret of the process: owner, size, position and hide count. The screen
// draws it inverted over its owner while it is shown.
#include "platform/win/WinUser.h"

#include "platform/win/Window_private.h"

using namespace zplatform::win::detail;

namespace {
// The screen redraws where the caret is; called before and after each change.
void CaretDamageLocked() {
  const Caret& c = S().caret;
  WindowRec* w = FindLocked(c.hwnd);
  if (!w) return;
  POINT o = ClientOriginLocked(*w);
  ScreenDamagedLocked(RECT{o.x + c.pos.x, o.y + c.pos.y, o.x + c.pos.x + c.width, o.y + c.pos.y + c.height});
}
}  // namespace

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
  std::lock_guard lk(S().mu);
  if (!FindLocked(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  CaretDamageLocked();
  S().caret = Caret{hwnd, width > 0 ? width : 1, height > 0 ? height : 1, POINT{0, 0}, 1};
  return TRUE;
}

BOOL DestroyCaret() {
  std::lock_guard lk(S().mu);
  if (!S().caret.hwnd) return FALSE;
  CaretDamageLocked();
  S().caret = Caret{};
  return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
  std::lock_guard lk(S().mu);
  Caret& c = S().caret;
  if (!c.hwnd || (hwnd && hwnd != c.hwnd) || c.hideCount == 0) return FALSE;
  --c.hideCount;
  CaretDamageLocked();
  return TRUE;
}

BOOL HideCaret(HWND hwnd) {
  std::lock_guard lk(S().mu);
  Caret& c = S().caret;
  if (!c.hwnd || (hwnd && hwnd != c.hwnd)) return FALSE;
  ++c.hideCount;
  CaretDamageLocked();
  return TRUE;
}

BOOL SetCaretPos(int x, int y) {
  std::lock_guard lk(S().mu);
  Caret& c = S().caret;
  if (!c.hwnd) return FALSE;
  CaretDamageLocked();
  c.pos = POINT{x, y};
  CaretDamageLocked();
  return TRUE;
}

BOOL GetCaretPos(LPPOINT pt) {
  std::lock_guard lk(S().mu);
  if (!pt || !S().caret.hwnd) return FALSE;
  *pt = S().caret.pos;
  return TRUE;
}

UINT GetCaretBlinkTime() { return 530; }
