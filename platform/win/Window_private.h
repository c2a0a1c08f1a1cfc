// Window_private.h: the window model behind WinUser.h: the handle table, class table, per-thread
// queues and the shared input state. Only platform/win's .cpp files include it.
// Threads: every record here is guarded by State::mu. Window procedures, hooks and backends are
// never called with it held; code that must call out copies what it needs and unlocks first.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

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

// A pixel surface: 32-bit BGRA, top-down, stride = width * 4.
struct Surface {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

struct ThreadQueue;

struct WindowRec {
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
  // painting, in client coordinates
  bool hasUpdate = false;
  RECT update{};
  bool erase = false;
  bool internalPaint = false;
  // layered and shaped
  bool layeredSet = false;
  COLORREF colorKey = 0;
  BYTE alpha = 255;
  DWORD layeredFlags = 0;
  bool perPixelAlpha = false;  // content came from UpdateLayeredWindow with ULW_ALPHA
  bool updatedLayered = false;  // content comes from UpdateLayeredWindow, never from WM_PAINT
  HRGN region = nullptr;        // owned; window coordinates
  // AnimateWindow's current frame: opacity and size from the centre, in 1/255 and 1/1000
  int animAlpha = 255;
  int animScale = 1000;
  // input
  bool trackLeave = false;
  bool trackHover = false;  // WM_MOUSEHOVER is due at hoverDue unless the mouse moves away
  uint64_t hoverDue = 0;
  UINT hoverTime = 0;
  POINT hoverPt{};
  // top-level windows own the surface their tree paints into
  std::shared_ptr<Surface> surface;
  WINDOWPLACEMENT normal{};  // rectangle before a maximize
};

struct Timer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  UINT elapse = 0;
  TIMERPROC proc = nullptr;
  uint64_t due = 0;
};

struct SentItem {
  MSG msg{};
  LRESULT result = 0;
  bool done = false;
  bool abandoned = false;
  std::shared_ptr<ThreadQueue> sender;
};

// An input message with the key state as it was when the input happened; retrieving it makes
// that the state GetKeyState reports, as Windows keeps key state in step with the queue.
struct InputMsg {
  MSG msg;
  std::array<BYTE, 256> keys;
  bool desktopKey = false;  // a key from the desktop: its characters are `text`, see TranslateMessage
  std::wstring text;
};

struct ThreadQueue {
  DWORD threadId = 0;
  bool alive = true;
  std::condition_variable cv;
  std::deque<MSG> posted;
  std::deque<InputMsg> input;
  std::deque<std::shared_ptr<SentItem>> sent;
  std::deque<std::function<void()>> tasks;  // work for this thread, run like sent messages
  std::vector<Timer> timers;
  std::vector<HWND> hovers;  // windows of this thread with hover tracking armed
  bool quit = false;
  int quitCode = 0;
  int inSend = 0;       // depth of sent messages being handled on this thread
  DWORD lastMessageTime = 0;
  POINT lastMessagePos{};
  InputMsg lastKey{};  // the last key message taken, for TranslateMessage
  uint64_t wakeups = 0;  // bumped whenever something arrives
  bool screenWaiting = false;  // the main thread sleeps in the screen's wait (WakeScreen ends it)
};

struct Caret {
  HWND hwnd = nullptr;
  int width = 0;
  int height = 0;
  POINT pos{};
  int hideCount = 1;
};

struct State {
  std::mutex mu;
  DWORD nextHandle = 0x10010;
  std::map<DWORD, std::unique_ptr<WindowRec>> windows;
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
  // remote windows seen through FindWindow: our handle -> (process id, its handle there)
  std::map<DWORD, std::pair<DWORD, DWORD>> remotes;
  std::map<DWORD, DWORD> remoteThreads;  // our handle -> the thread id there
};

State& S();

// Lookups; callers hold S().mu.
WindowRec* FindLocked(HWND hwnd);
std::shared_ptr<ThreadQueue> QueueOfThreadLocked(DWORD threadId);
std::shared_ptr<ThreadQueue> CurrentQueueLocked();
void WakeLocked(ThreadQueue& q);
void WakeAllLocked();
HWND TopLevelOfLocked(HWND hwnd);
bool IsVisibleLocked(const WindowRec& w);  // itself and every ancestor
bool IsEnabledTreeLocked(const WindowRec& w);
POINT ClientOriginLocked(const WindowRec& w);  // screen position of the client origin
std::vector<HWND>& SiblingsLocked(const WindowRec& w);
void ScreenChangedLocked();  // something visible moved or changed anywhere on the screen
void ScreenDamagedLocked(const RECT& screenRect);  // ... or only inside this rectangle
RECT ScreenRectLocked();

// Queues a message for its window's thread (posted or input list).
bool PostLocked(WindowRec* w, UINT msg, WPARAM wp, LPARAM lp, bool input);

// Calls a window procedure with the journal noting it.
enum class Delivery { Sent, Posted };
LRESULT CallProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, Delivery how);

// Runs `task` on the thread of the window's queue, when that thread next takes messages;
// false when the window is gone.
bool RunOnWindowThread(HWND hwnd, std::function<void()> task);

// A pointer-carrying message never crosses a process boundary.
bool MessageCarriesPointer(UINT msg);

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

// Paint helpers, Paint.cpp.
void InvalidateLocked(WindowRec& w, const RECT* rect, bool erase, bool children);
bool FindPaintWindowLocked(DWORD threadId, HWND filter, HWND* out);

// Input, Input.cpp: called from GetMessage when an input message is retrieved; true when the
// message is eaten (WM_MOUSEACTIVATE answered ...ANDEAT).
bool OnInputRetrieved(const MSG& msg);
// SetActiveWindow with the WM_ACTIVATE code to report (WA_ACTIVE or WA_CLICKACTIVE).
HWND ActivateWindow(HWND hwnd, WORD how);
// The window that gets the focus as `top` is activated: the one that had it when the
// application was deactivated, if it lies inside `top`, else `top` itself.
HWND TakeFocusToRestore(HWND top);
// The application gains or loses the desktop's activation (WM_ACTIVATEAPP to every top level).
void SetApplicationActive(bool active);
void ForgetWindowInputLocked(HWND hwnd);
// The MK_* flags of the buttons and shift keys held now, as mouse messages carry them.
WPARAM MouseKeysLocked();

// Cross-process, Remote.cpp.
void StartRemoteServer();
HWND FindRemoteWindow(LPCWSTR className, LPCWSTR windowName);
bool PostRemote(DWORD pid, DWORD remoteHwnd, UINT msg, WPARAM wp, LPARAM lp);
bool IsRemoteAlive(DWORD pid, DWORD remoteHwnd);
// ShowWindow (or, with foreground, SetForegroundWindow) on a top-level window of another
// process, which also raises that process's screen.
bool ShowRemote(DWORD pid, DWORD remoteHwnd, int cmdShow, bool foreground);
// The (process id, handle there) of a window found in another process; false for others.
bool RemoteOf(HWND hwnd, DWORD* pid, DWORD* remote);

// Screen, Screen.cpp: the main thread pumps the screen backend while it waits for messages.
void PumpScreen();
bool ScreenNeedsPump();
// The main thread's sleep in the screen backend (-1: until woken), and its end from any thread.
void WaitForScreen(int timeoutMs);
void WakeScreen();
// Gives a top-level window's surface the window's size (its content is lost on a change).
Surface& EnsureSurfaceLocked(WindowRec& top);
// Composes every visible top-level window, bottom first, into `out` (screen-sized).
void ComposeLocked(std::vector<uint32_t>& out);
// The same for one area of `frame`, which is screen-sized already; the rest stays as it is.
void ComposeAreaLocked(std::vector<uint32_t>& frame, const RECT& area);
// Only top-level windows: true while the screen is shown somewhere a user can see it.
bool ScreenIsShown();
// Windows found in this process only (FindWindow's first half).
HWND FindLocalWindow(LPCWSTR className, LPCWSTR windowName);

}  // namespace zplatform::win::detail

namespace zplatform::win::detail {
// Device contexts over a window's part of its top-level surface, clipped to what of the window
// is visible (and to `clipClient`, in client coordinates, when given). SurfaceDc.cpp.
HDC AcquireWindowDc(HWND hwnd, const RECT* clipClient);
void ReleaseWindowDc(HDC hdc);
}  // namespace zplatform::win::detail
