// KeyboardHook.cpp: the chain of low-level keyboard hooks and its run for each key event.
#include "platform/win/KeyboardHook.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/base/HandleTable.h"
#include "platform/sys/ThreadSafety.h"
#include "platform/win/KeyboardHook_private.h"
#include "platform/win/WinTrace_private.h"
#include "platform/win/WinUser.h"
#include "platform/win/Window_private.h"

namespace {

// Keeps a chain of keyboard hooks and passes each key event to the newest, which may pass it on to
// older ones through CallNextHookEx. A non-zero result from the chain swallows the key. Hook
// procedures run without the chain's mutex, so each hook records the threads now inside it, and
// removing a hook waits for those calls to end. Shared ownership keeps a hook's record alive
// during a call even after it has left the chain.
struct Hook {
  uint32_t handle = 0;
  HOOKPROC proc = nullptr;
  bool gone = false;                     // GUARDED_BY(Chain::mutex)
  std::vector<std::thread::id> callers;  // GUARDED_BY(Chain::mutex): threads inside proc now
};

// The vector gives the calling order and the handle table finds a hook by its handle. Both are
// changed under the one mutex, so a hook is in both or in neither.
struct Chain {
  zplatform::sys::Mutex mutex;
  std::condition_variable callDone;
  std::vector<std::shared_ptr<Hook>> hooks GUARDED_BY(mutex);  // newest first
  zplatform::base::HandleTable<Hook> handles{zplatform::base::HandleLayout{14, 64}};
};

Chain& C() {
  static auto* chain = new Chain;  // never destroyed: a hook may be removed at exit
  return *chain;
}

// Calls the first live hook at or after position `from` of the chain as it is now.
LRESULT CallFrom(size_t from, int code, WPARAM wp, LPARAM lp) {
  auto& c = C();
  std::shared_ptr<Hook> hook;
  const auto self = std::this_thread::get_id();
  {
    zplatform::sys::MutexLock lk(c.mutex);
    for (size_t i = from; i < c.hooks.size() && !hook; ++i) {
      if (!c.hooks[i]->gone) hook = c.hooks[i];
    }
    // Past the oldest hook the answer is 0, which lets the key through.
    if (!hook) return 0;
    hook->callers.push_back(self);  // an Unhook from elsewhere now waits for this call
  }
  // Called without the mutex, because the procedure may call CallNextHookEx or
  // UnhookWindowsHookEx, and both lock it.
  const LRESULT result = hook->proc(code, wp, lp);
  {
    zplatform::sys::MutexLock lk(c.mutex);
    // Removes a single entry: a thread that is inside the procedure twice is listed twice.
    hook->callers.erase(std::find(hook->callers.begin(), hook->callers.end(), self));
  }
  c.callDone.notify_all();
  return result;
}

}  // namespace

HHOOK SetWindowsHookExW(int idHook, HOOKPROC lpfn, HINSTANCE, DWORD dwThreadId) {
  WIN_TRACE("SetWindowsHookExW(%d, %p, thread %u)", idHook, reinterpret_cast<void*>(lpfn),
            static_cast<unsigned>(dwThreadId));
  if (idHook != WH_KEYBOARD_LL) {
    SetLastError(ERROR_INVALID_HOOK_FILTER);
    return nullptr;
  }
  if (!lpfn) {
    SetLastError(ERROR_INVALID_FILTER_PROC);
    return nullptr;
  }
  // Only hooks for the whole desktop are accepted; a thread id is refused.
  if (dwThreadId != 0) {
    SetLastError(ERROR_GLOBAL_ONLY_HOOK);
    return nullptr;
  }
  auto hook = std::make_shared<Hook>();
  hook->proc = lpfn;
  auto& c = C();
  zplatform::sys::MutexLock lk(c.mutex);
  hook->handle = c.handles.Insert(hook);
  if (!hook->handle) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // Goes to the front, so the latest hook sees a key first and decides whether older ones see it.
  c.hooks.insert(c.hooks.begin(), hook);
  return zplatform::base::HandleOfValue<HHOOK>(hook->handle);
}

BOOL UnhookWindowsHookEx(HHOOK hhk) {
  WIN_TRACE("UnhookWindowsHookEx(%#x)", static_cast<unsigned>(zplatform::base::HandleValue(hhk)));
  auto& c = C();
  zplatform::sys::MutexLock lk(c.mutex);
  std::shared_ptr<Hook> hook = c.handles.Remove(zplatform::base::HandleValue(hhk));
  if (!hook) {
    SetLastError(ERROR_INVALID_HOOK_HANDLE);
    return FALSE;
  }
  hook->gone = true;
  c.hooks.erase(std::find(c.hooks.begin(), c.hooks.end(), hook));
  const auto self = std::this_thread::get_id();
  // A hook that removes itself from its own procedure must not wait, as its own call could never
  // end.
  if (std::find(hook->callers.begin(), hook->callers.end(), self) == hook->callers.end()) {
    // The wait gives up the mutex, which the running calls need to sign off. When it is over, no
    // thread is inside the procedure.
    c.callDone.wait(lk.Native(), [&]() REQUIRES(c.mutex) { return hook->callers.empty(); });
  }
  return TRUE;
}

LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam) {
  auto& c = C();
  size_t next = 0;
  {
    zplatform::sys::MutexLock lk(c.mutex);
    const uint32_t value = zplatform::base::HandleValue(hhk);
    auto it = std::find_if(c.hooks.begin(), c.hooks.end(), [&](const auto& h) { return h->handle == value; });
    // A hook that unhooked itself mid-call is out of the chain; nothing after it is known.
    if (it == c.hooks.end()) return 0;
    // Older hooks come later in the vector, so the hook at index 0 passes the key to index 1.
    next = static_cast<size_t>(it - c.hooks.begin()) + 1;
  }
  return CallFrom(next, nCode, wParam, lParam);
}

namespace zplatform::win::detail {

bool KeyboardHooksSwallow(const InputEvent& e) {
  {
    zplatform::sys::MutexLock lk(C().mutex);
    // Ends early without hooks. The lock is dropped with this block, before CallFrom takes it.
    if (C().hooks.empty()) return false;
  }
  const bool up = e.kind == InputKind::KeyUp;
  KBDLLHOOKSTRUCT info{};
  info.vkCode = e.vk & 0xFF;
  // An event without a scan code gets one from the key table, for example 0x1E for A.
  info.scanCode = e.scan ? e.scan : MapVirtualKeyW(info.vkCode, MAPVK_VK_TO_VSC);
  info.flags = (up ? LLKHF_UP : 0) | (e.injected ? LLKHF_INJECTED : 0);
  info.time = static_cast<DWORD>(NowMs());
  // The structure lives on this stack frame, so its address is valid only until the chain returns.
  return CallFrom(0, HC_ACTION, up ? WM_KEYUP : WM_KEYDOWN, reinterpret_cast<LPARAM>(&info)) != 0;
}

}  // namespace zplatform::win::detail
