// WindowClass.cpp: window classes: registration, lookup and the class longs.
#include "platform/win/WinUser.h"

#include <algorithm>
#include <cstring>

#include "platform/win/Window_private.h"

using namespace zplatform::win::detail;

// --- classes ---

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
  // The procedure is required up front, so a null one is refused here with ERROR_INVALID_PARAMETER
  // instead of being stored in the class.
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto& s = S();
  std::lock_guard lk(s.mu);
  std::wstring key = UpperName(wc->lpszClassName);
  // The key is the upper-case name, so "dupclass" collides with a registered "DupClass" and the
  // first registration stays as it was.
  if (s.classes.count(key)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  auto c = std::make_shared<ClassRec>();
  c->name = wc->lpszClassName;
  c->wc = *wc;
  // Both strings belong to the caller and may be gone after this call, so the record drops the
  // pointers; the name lives on in c->name.
  c->wc.lpszClassName = nullptr;
  c->wc.lpszMenuName = nullptr;
  c->atom = s.nextAtom++;
  s.classes[key] = c;
  return c->atom;
}

ATOM RegisterClassW(const WNDCLASSW* wc) {
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  WNDCLASSEXW ex{sizeof(WNDCLASSEXW), wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra, wc->hInstance,
                 wc->hIcon, wc->hCursor, wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName, nullptr};
  return RegisterClassExW(&ex);
}

// Takes a name or an atom; the instance is ignored, so classes are told apart by name alone.
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
  auto& s = S();
  std::lock_guard lk(s.mu);
  auto c = FindClassLocked(className);
  if (!c) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // Windows hold the ClassRec by shared_ptr, so comparing pointers finds the users of exactly this
  // record.
  for (WindowRec* w : AllWindowsLocked())
    if (w->cls == c) {
      SetLastError(ERROR_CLASS_HAS_WINDOWS);
      return FALSE;
    }
  // The key is rebuilt from the stored name because className may be an atom, which has no text to
  // look up.
  s.classes.erase(UpperName(c->name.c_str()));
  return TRUE;
}

BOOL GetClassInfoExW(HINSTANCE, LPCWSTR className, WNDCLASSEXW* wc) {
  std::lock_guard lk(S().mu);
  auto c = FindClassLocked(className);
  if (!c || !wc) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  *wc = c->wc;
  wc->cbSize = sizeof(WNDCLASSEXW);
  // The stored pointer is null, so the caller gets back what it passed in, which is an atom if it
  // asked by atom.
  wc->lpszClassName = className;
  return TRUE;
}

BOOL GetClassInfoW(HINSTANCE inst, LPCWSTR className, WNDCLASSW* wc) {
  WNDCLASSEXW ex{};
  if (!wc || !GetClassInfoExW(inst, className, &ex)) return FALSE;
  *wc = WNDCLASSW{ex.style, ex.lpfnWndProc, ex.cbClsExtra, ex.cbWndExtra, ex.hInstance, ex.hIcon, ex.hCursor,
                  ex.hbrBackground, nullptr, className};
  return TRUE;
}

int GetClassNameW(HWND hwnd, LPWSTR name, int maxCount) {
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w || !name || maxCount <= 0) {
    SetLastError(w ? ERROR_INSUFFICIENT_BUFFER : ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // One place is kept for the terminator: "DupClass" with maxCount 5 gives "DupC" and returns 4,
  // with maxCount 32 it returns 8.
  int n = std::min<int>(static_cast<int>(w->cls->name.size()), maxCount - 1);
  std::wmemcpy(name, w->cls->name.c_str(), static_cast<size_t>(n));
  name[n] = 0;
  return n;
}

// Zero is both the failure result and a possible value, and success leaves the last error alone,
// so a caller clears it first to tell them apart.
ULONG_PTR GetClassLongPtrW(HWND hwnd, int index) {
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  switch (index) {
    case GCL_STYLE: return w->cls->wc.style;
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(w->cls->wc.hbrBackground);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(w->cls->wc.hCursor);
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(w->cls->wc.lpfnWndProc);
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

// A class change reaches every window of the class, as the class is shared.
ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  auto& wc = w->cls->wc;
  ULONG_PTR old = 0;
  switch (index) {
    case GCL_STYLE: old = wc.style; wc.style = static_cast<UINT>(value); break;
    case GCLP_HBRBACKGROUND: old = reinterpret_cast<ULONG_PTR>(wc.hbrBackground); wc.hbrBackground = reinterpret_cast<HBRUSH>(value); break;
    case GCLP_HCURSOR: old = reinterpret_cast<ULONG_PTR>(wc.hCursor); wc.hCursor = reinterpret_cast<HCURSOR>(value); break;
    // Only the class record changes here; WindowRec::proc is a separate field that this call does
    // not touch.
    case GCLP_WNDPROC: old = reinterpret_cast<ULONG_PTR>(wc.lpfnWndProc); wc.lpfnWndProc = reinterpret_cast<WNDPROC>(value); break;
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
  return old;
}

// Keeps the low 32 bits, enough for GCL_STYLE; pointer-sized values need GetClassLongPtrW.
DWORD GetClassLongW(HWND hwnd, int index) { return static_cast<DWORD>(GetClassLongPtrW(hwnd, index)); }
DWORD SetClassLongW(HWND hwnd, int index, LONG value) { return static_cast<DWORD>(SetClassLongPtrW(hwnd, index, value)); }
