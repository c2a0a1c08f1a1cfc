// KeyboardHook.h: the low-level keyboard hook (SetWindowsHookEx with WH_KEYBOARD_LL,
// UnhookWindowsHookEx, CallNextHookEx), which sees every key before any window does.
// Stands in for that part of winuser.h. Backed by a chain of hook procedures that the window
// layer runs for each key event it takes in, from the screen or from SendInput.
// Differs from Windows:
// - only WH_KEYBOARD_LL exists; other kinds fail with ERROR_INVALID_HOOK_FILTER;
// - a procedure runs on the thread that feeds the input (the main thread's pump, or the thread
//   calling SendInput or keybd_event), not in the installing thread's message loop, so it must
//   be quick and lock what it shares; there is no time-out;
// - wParam is WM_KEYDOWN or WM_KEYUP (never the WM_SYS forms); flags carry LLKHF_UP and
//   LLKHF_INJECTED (keys from SendInput), nothing else; time is the tick count;
// - UnhookWindowsHookEx from another thread returns only when no call into that procedure is
//   running (the procedure's data may be freed right after); from inside the procedure it only
//   stops further calls.
#pragma once

#include "platform/base/WinTypes.h"

DECLARE_HANDLE(HHOOK);
typedef LRESULT (*HOOKPROC)(int code, WPARAM wParam, LPARAM lParam);

#define WH_KEYBOARD_LL 13
#define HC_ACTION 0
#define LLKHF_EXTENDED 0x01
#define LLKHF_INJECTED 0x10
#define LLKHF_ALTDOWN 0x20
#define LLKHF_UP 0x80

#ifndef ERROR_INVALID_HOOK_FILTER
#define ERROR_INVALID_HOOK_FILTER 1426L
#define ERROR_INVALID_FILTER_PROC 1427L
#define ERROR_GLOBAL_ONLY_HOOK 1429L
#define ERROR_INVALID_HOOK_HANDLE 1404L
#endif

// What lParam points at for HC_ACTION; valid only during the call.
typedef struct tagKBDLLHOOKSTRUCT {
  DWORD vkCode;
  DWORD scanCode;
  DWORD flags;
  DWORD time;
  ULONG_PTR dwExtraInfo;
} KBDLLHOOKSTRUCT, *PKBDLLHOOKSTRUCT, *LPKBDLLHOOKSTRUCT;

// Installs lpfn at the head of the chain (it runs before the hooks installed earlier). NULL
// with ERROR_INVALID_HOOK_FILTER for another kind, ERROR_INVALID_FILTER_PROC for a null
// procedure, ERROR_GLOBAL_ONLY_HOOK for a thread id other than 0. hmod is not used.
HHOOK SetWindowsHookExW(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId);
// FALSE with ERROR_INVALID_HOOK_HANDLE for a handle that is not installed (or no longer).
BOOL UnhookWindowsHookEx(HHOOK hhk);
// Runs the next procedure of the chain after hhk and answers its result; 0 past the last one.
// A procedure that returns non-zero without calling it swallows the key.
LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam);
