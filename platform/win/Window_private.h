// Window_private.h: the window model behind WinUser.h: the handle table, the class table, the
// window tree and the shared input state; with it come the headers of each facility (queue,
// input, paint, screen, remote). Only platform/win's .cpp files include it.
// Threads: every record here is guarded by State::mu. Window procedures, hooks and backends are
// never called with it held; code that must call out copies what it needs and unlocks first.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/HandleTable.h"
#include "platform/win/Input_private.h"
#include "platform/win/Paint_private.h"
#include "platform/win/Screen_private.h"
#include "platform/win/WinUser.h"

namespace zplatform::win::detail {

// The tick count in milliseconds (GetTickCount64, so it follows the test clock).
uint64_t NowMs();
DWORD CurrentThreadId();
DWORD MainThreadId();  // the thread that shows the screen
bool IsMainThread();

inline HWND ToHwnd(DWORD v) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(v)); }
inline DWORD FromHwnd(HWND h) { return static_cast<DWORD>(reinterpret_cast<uintptr_t>(h)); }

struct ClassRec {
  std::wstring name;
  WNDCLASSEXW wc{};
  ATOM atom = 0;
};

struct ThreadQueue;

// A window's record: its place in the tree here, and one part per facility (Paint_private.h,
// Screen_private.h, Input_private.h), so that a facility's state stays with its code.
struct WindowRec : WindowPaintPart, WindowScreenPart, WindowInputPart {
  HWND hwnd = nullptr;
  std::shared_ptr<ClassRec> cls;
  std::wstring text;
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT rect{};               // in the parent's client coordinates; screen ones for a top level
  HWND parent = nullptr;     // child windows only
  HWND owner = nullptr;      // popups and top-level windows only
  std::vector<HWND> children;  // z-order, topmost first
  WNDPROC proc = nullptr;
  HINSTANCE instance = nullptr;
  LONG_PTR userData = 0;
  LONG_PTR id = 0;
  std::vector<LONG_PTR> extra;
  DWORD threadId = 0;
  std::shared_ptr<ThreadQueue> queue;
  bool destroying = false;
  WINDOWPLACEMENT normal{};  // rectangle before a maximize
};

// A window of another process found through FindWindow: its process, its handle there and
// the thread there that owns it.
struct RemoteWindow {
  DWORD pid = 0;
  DWORD hwnd = 0;
  DWORD threadId = 0;
};

// What a window handle names: a window of this process, or a window of another process. The
// latter are kept for the process's life, so a handle FindWindow gave keeps its meaning.
struct WindowHandleEntry {
  std::unique_ptr<WindowRec> local;
  RemoteWindow remote;  // when local is null
};

struct State {
  std::mutex mu;
  // Every window handle of the process; the table has its own (leaf) lock, but its entries
  // change and are read only with mu held.
  zplatform::base::HandleTable<WindowHandleEntry> windows;
  std::map<std::wstring, std::shared_ptr<ClassRec>> classes;  // key: upper-case name
  ATOM nextAtom = 0xC000;
  std::vector<HWND> topLevels;  // z-order, topmost first
  std::map<DWORD, std::weak_ptr<ThreadQueue>> queues;
  // input state, shared by every thread of the process
  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
  HWND hover = nullptr;
  bool appActive = false;        // WM_ACTIVATEAPP(TRUE) went out and no FALSE since
  HWND lastActive = nullptr;     // active when the application was deactivated
  HWND lastFocus = nullptr;      // had the focus then; it gets it back on reactivation
  POINT cursor{};
  BYTE keys[256] = {};        // live state (GetAsyncKeyState)
  BYTE syncedKeys[256] = {};  // as of the last input message taken (GetKeyState)
  Caret caret;
  // double clicks
  HWND lastClickWnd = nullptr;
  UINT lastClickMsg = 0;
  uint64_t lastClickTime = 0;
  POINT lastClickPt{};
};

State& S();

// Lookups; callers hold S().mu.
WindowRec* FindLocked(HWND hwnd);  // null for a handle of no window here, or a closed one
const RemoteWindow* FindRemoteLocked(HWND hwnd);  // a window of another process, or null
std::vector<WindowRec*> AllWindowsLocked();  // in no particular order
HWND TopLevelOfLocked(HWND hwnd);
bool IsVisibleLocked(const WindowRec& w);  // itself and every ancestor
bool IsEnabledTreeLocked(const WindowRec& w);
POINT ClientOriginLocked(const WindowRec& w);  // screen position of the client origin
std::vector<HWND>& SiblingsLocked(const WindowRec& w);
RECT ScreenRectLocked();

// Drops a window's record with its queued messages, input and timers; `unlink` takes it out of
// its siblings' list (false when its parent goes in the same sweep). Window.cpp.
void EraseWindowLocked(HWND hwnd, bool unlink);

// Destroys every window of the calling thread (roots first: top levels and children of other
// threads' windows), with their messages, as a thread with windows ends.
void DestroyThreadWindows();

// Window.cpp and WindowClass.cpp: class lookup (by name without case, or by atom) and z-order.
std::wstring UpperName(LPCWSTR s);
bool IsAtom(LPCWSTR name);
std::shared_ptr<ClassRec> FindClassLocked(LPCWSTR name);
bool IsTopmost(HWND h);
// Places the window among its siblings after `after` (or HWND_TOP ...); topmost top-level
// windows stay above the rest.
void LinkLocked(WindowRec& w, HWND after);

// Set by the class library: sees each window before WM_NCCREATE to attach its object.
using CreateHook = void (*)(HWND hwnd);
void SetCreateHook(CreateHook hook);

// Windows found in this process only (FindWindow's first half).
HWND FindLocalWindow(LPCWSTR className, LPCWSTR windowName);

}  // namespace zplatform::win::detail

// The facilities that need the whole record.
#include "platform/win/MessageQueue_private.h"
#include "platform/win/Remote_private.h"

