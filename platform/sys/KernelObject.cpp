// KernelObject.cpp: the handle table, the wait lock and the named-object registry.
#include "platform/sys/KernelObject.h"

#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>
#include <vector>

#include "platform/base/HandleTable.h"
#include "platform/sys/ClockSource.h"
#include "platform/sys/KernelObject_private.h"

namespace zplatform::sys::detail {
namespace {

using zplatform::base::HandleValue;

// Up to 256K handles; a closed handle's value comes back only after millions of others, so a
// handle used after its close fails with ERROR_INVALID_HANDLE instead of reaching another object.
using HandleTable = zplatform::base::HandleTable<KernelObject>;

HandleTable& Table() {
  static auto* table = new HandleTable({18, 1024});  // never destroyed: threads may close handles at exit
  return *table;
}

struct WaitState {
  std::mutex mutex;
  std::condition_variable cv;
};

WaitState& Waits() {
  static auto* state = new WaitState;
  return *state;
}

struct NamedObjects {
  std::mutex mutex;
  std::map<std::wstring, std::weak_ptr<KernelObject>> byName;
};

NamedObjects& Named() {
  static auto* named = new NamedObjects;
  return *named;
}

bool StartsWith(const std::wstring& s, const wchar_t* prefix) {
  return s.rfind(prefix, 0) == 0;
}

// One thread for the whole process turns descriptor readiness into WakeWaiters.
int Epoll() {
  static const int fd = [] {
    const int e = epoll_create1(EPOLL_CLOEXEC);
    if (e >= 0) {
      std::thread([e] {
        epoll_event events[16];
        for (;;) {
          const int n = epoll_wait(e, events, 16, -1);
          if (n <= 0) continue;
          // Taking the lock first means no waiter is between its check and its sleep.
          { std::lock_guard<std::mutex> lock(WaitMutex()); }
          WakeWaiters();
        }
      }).detach();
    }
    return e;
  }();
  return fd;
}

}  // namespace

void WatchDescriptor(int fd) {
  epoll_event ev{};
  ev.events = EPOLLIN | EPOLLET;  // edge-triggered: each new notice wakes once
  ev.data.fd = fd;
  epoll_ctl(Epoll(), EPOLL_CTL_ADD, fd, &ev);
}

void UnwatchDescriptor(int fd) { epoll_ctl(Epoll(), EPOLL_CTL_DEL, fd, nullptr); }

HANDLE InsertHandle(std::shared_ptr<KernelObject> obj) {
  const uint32_t v = Table().Insert(std::move(obj));
  if (!v) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return zplatform::base::HandleOfValue<HANDLE>(v);
}

std::shared_ptr<KernelObject> LookupHandle(HANDLE h) { return Table().Find(HandleValue(h)); }

}  // namespace zplatform::sys::detail

namespace zplatform::sys {

using namespace detail;  // the file's own helpers

size_t OpenHandleCount() { return Table().Size(); }

}  // namespace zplatform::sys

namespace zplatform::sys::detail {

std::mutex& WaitMutex() { return Waits().mutex; }

void WakeWaiters() { Waits().cv.notify_all(); }

void WaitForChange(std::unique_lock<std::mutex>& lock, std::optional<int64_t> wakeAt, bool poll) {
  using namespace std::chrono;
  constexpr auto kPoll = milliseconds(2);
  WaitState& w = Waits();
  ClockSource& source = CurrentClockSource();
  source.WaitStarts();
  struct Leave {
    ClockSource& source;
    ~Leave() { source.WaitEnds(); }
  } leave{source};
  if (source.Stepped()) {
    // A stepped source's time moves only by its own steps, which wake every waiter.
    if (poll) w.cv.wait_for(lock, kPoll);
    else w.cv.wait(lock);
    return;
  }
  if (!wakeAt) {
    if (poll) w.cv.wait_for(lock, kPoll);
    else w.cv.wait(lock);
    return;
  }
  const int64_t ahead = *wakeAt - ClockNow();
  if (ahead <= 0) return;
  // Far wake times are waited for in steps, so the duration neither overflows nor matters.
  constexpr int64_t kLongestStep = 3600LL * 10000000;
  auto delta = nanoseconds(std::min(ahead, kLongestStep) * 100);
  if (poll && delta > kPoll) delta = kPoll;
  w.cv.wait_for(lock, delta);
}

BlockedWaitScope::BlockedWaitScope() {
  // Read with the lock held, as SetClockSource switches it: both calls go to the same source.
  std::lock_guard<std::mutex> lock(WaitMutex());
  source_ = &CurrentClockSource();
  source_->WaitStarts();
}

BlockedWaitScope::~BlockedWaitScope() {
  std::lock_guard<std::mutex> lock(WaitMutex());
  source_->WaitEnds();
}

std::wstring NormaliseObjectName(const wchar_t* name) {
  std::wstring n = name ? name : L"";
  if (StartsWith(n, L"Global\\")) n.erase(0, 7);
  else if (StartsWith(n, L"Local\\")) n.erase(0, 6);
  return n;
}

std::mutex& NamedObjectsMutex() { return Named().mutex; }

std::shared_ptr<KernelObject> FindNamedObject(const std::wstring& name) {
  auto& map = Named().byName;
  auto it = map.find(name);
  if (it == map.end()) return nullptr;
  auto obj = it->second.lock();
  if (!obj) map.erase(it);
  return obj;
}

void RegisterNamedObject(const std::wstring& name, const std::shared_ptr<KernelObject>& obj) {
  Named().byName[name] = obj;
}

}  // namespace zplatform::sys::detail

using namespace zplatform::sys;
using namespace zplatform::sys::detail;

BOOL CloseHandle(HANDLE hObject) {
  // The object goes after the table's lock is released: destructors may lock.
  if (!Table().Remove(HandleValue(hObject))) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
