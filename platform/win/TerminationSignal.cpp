// TerminationSignal.cpp: the self-pipe between the signal handlers and the watcher thread.
#include "platform/win/TerminationSignal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <thread>

#include "platform/sys/ThreadSafety.h"
#include "platform/win/WinTrace_private.h"

namespace zplatform::win {
namespace {

int g_pipe[2] = {-1, -1};  // written by the handler only; set once before the handlers exist

struct Target {
  zplatform::sys::Mutex mutex;
  HWND window GUARDED_BY(mutex) = nullptr;
  UINT message GUARDED_BY(mutex) = 0;
  int pending GUARDED_BY(mutex) = 0;  // a signal that came while no window was given
};

Target& TheTarget() {
  static Target* target = new Target;  // lives as long as the watcher, which never ends
  return *target;
}

void OnSignal(int sig) {
  const int saved = errno;
  const char byte = static_cast<char>(sig);
  [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
  errno = saved;
}

void Watch() {
  unsigned char bytes[16];  // signal numbers, one a byte
  for (;;) {
    const ssize_t n = ::read(g_pipe[0], bytes, sizeof bytes);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    Target& t = TheTarget();
    zplatform::sys::MutexLock hold(t.mutex);
    for (ssize_t i = 0; i < n; ++i) {
      WIN_TRACE("signal %d to window %p", bytes[i], static_cast<void*>(t.window));
      if (t.window == nullptr || !::PostMessageW(t.window, t.message, 0, bytes[i])) t.pending = bytes[i];
    }
  }
}

void Install() {
  if (::pipe2(g_pipe, O_CLOEXEC) != 0) return;
  // A burst of signals must never block the handler: one byte waiting is enough.
  ::fcntl(g_pipe[1], F_SETFL, ::fcntl(g_pipe[1], F_GETFL) | O_NONBLOCK);
  std::thread(Watch).detach();
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

}  // namespace

void PostMessageOnTerminationSignal(HWND target, UINT message) {
  static std::once_flag installed;
  std::call_once(installed, Install);
  Target& t = TheTarget();
  zplatform::sys::MutexLock hold(t.mutex);
  t.window = target;
  t.message = message;
  if (target != nullptr && t.pending != 0 && ::PostMessageW(target, message, 0, t.pending)) t.pending = 0;
}

}  // namespace zplatform::win
