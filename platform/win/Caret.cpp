// Caret.cpp: the one caret of the process: owner, size, position and hide count. The screen
// draws it inverted over its owner while it is shown.
#include "platform/win/WinUser.h"

#include "platform/win/Window_private.h"

using namespace zplatform::win::detail;

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
  std::lock_guard lk(S().mu);
  if (!FindLocked(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  S().caret = Caret{hwnd, width > 0 ? width : 1, height > 0 ? height : 1, POINT{0, 0}, 1};
  ScreenChangedLocked();
  return TRUE;
}

BOOL DestroyCaret() {
  std::lock_guard lk(S().mu);
  if (!S().caret.hwnd) return FALSE;
  S().caret = Caret{};
  ScreenChangedLocked();
  return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
  std::lock_guard lk(S().mu);
  Caret& c = S().caret;
  if (!c.hwnd || (hwnd && hwnd != c.hwnd) || c.hideCount == 0) return FALSE;
  --c.hideCount;
  ScreenChangedLocked();
  return TRUE;
}

BOOL HideCaret(HWND hwnd) {
  std::lock_guard lk(S().mu);
  Caret& c = S().caret;
  if (!c.hwnd || (hwnd && hwnd != c.hwnd)) return FALSE;
  ++c.hideCount;
  ScreenChangedLocked();
  return TRUE;
}

BOOL SetCaretPos(int x, int y) {
  std::lock_guard lk(S().mu);
  Caret& c = S().caret;
  if (!c.hwnd) return FALSE;
  c.pos = POINT{x, y};
  ScreenChangedLocked();
  return TRUE;
}

BOOL GetCaretPos(LPPOINT pt) {
  std::lock_guard lk(S().mu);
  if (!pt || !S().caret.hwnd) return FALSE;
  *pt = S().caret.pos;
  return TRUE;
}

UINT GetCaretBlinkTime() { return 530; }
