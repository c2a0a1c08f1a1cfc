// ModalHook.cpp: the one hook the modal loops tell.
#include "platform/win/ModalHook.h"

#include <mutex>
#include "platform/sys/ThreadSafety.h"

namespace zplatform::win {
namespace {

zplatform::sys::Mutex g_mutex;
ModalLoopHook g_hook GUARDED_BY(g_mutex);

}  // namespace

void SetModalLoopHook(ModalLoopHook hook) {
  zplatform::sys::MutexLock hold(g_mutex);
  g_hook = std::move(hook);
}

namespace detail {
void NotifyModalLoopStart(HWND loopWindow) {
  ModalLoopHook hook;
  {
    zplatform::sys::MutexLock hold(g_mutex);
    hook = g_hook;
  }
  if (hook) hook(loopWindow);
}
}  // namespace detail

}  // namespace zplatform::win
