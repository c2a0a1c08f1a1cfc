// Sync.cpp: events, mutexes, semaphores and the wait functions.
#include "platform/sys/Sync.h"

#include <algorithm>
#include <vector>

#include "platform/sys/CodePage_private.h"
#include "platform/sys/NamedObject_private.h"
#include "platform/sys/Sync_private.h"
#include "platform/sys/Thread.h"
#include "platform/sys/Trace_private.h"

namespace zplatform::sys::detail {
namespace {

// The mutexes the thread owns, abandoned when the thread ends however it ends.
struct OwnedMutexes {
  // Weak references, so being owned doesn't keep a mutex alive once its last strong reference is
  // gone.
  std::vector<std::weak_ptr<MutexObject>> list;
  ~OwnedMutexes() { AbandonMutexesOfCurrentThread(); }
};
// Acquire and Release edit this list without naming a thread, so they must run on the thread whose
// id they are given.
thread_local OwnedMutexes t_owned;

std::wstring Widen(LPCSTR s) { return s ? FromUtf8(s) : std::wstring(); }

}  // namespace

// --- MutexObject ---

bool MutexObject::IsSignalled(DWORD tid) {
  // The owner always passes, which lets it take the mutex again without blocking on itself.
  if (owner_ == tid) return true;
  if (owner_ != 0) return false;
  // For a mutex with a process lock, asking is not free of effects: TryLock really takes the lock,
  // and probed_ remembers that. Each successful probe must therefore be followed by Acquire, which
  // keeps the lock, or Unprobe, which gives it back.
  if (!processLock_ || probed_) return true;
  probed_ = processLock_->TryLock();
  return probed_;
}

// Called under the wait lock after IsSignalled said yes. Returns true when the previous owner
// ended without releasing. Taking it again only raises the count and reports false, so the
// abandonment is told once.
bool MutexObject::Acquire(DWORD tid) {
  if (owner_ == tid) {
    ++count_;
    return false;
  }
  owner_ = tid;
  count_ = 1;
  bool abandoned = abandoned_;
  abandoned_ = false;
  if (processLock_) {
    // The probe has turned into ownership; clearing the flag leaves the unlocking to Release or
    // Abandon.
    probed_ = false;
    // TakeOwnership stands left of the || so that it runs even when abandoned is already true.
    abandoned = processLock_->TakeOwnership() || abandoned;
  }
  t_owned.list.push_back(weak_from_this());
  return abandoned;
}

// Returns a process lock taken only by asking, when the wait didn't go through. Otherwise other
// processes would be shut out by a mutex nobody here owns.
void MutexObject::Unprobe() {
  if (probed_ && owner_ == 0) {
    processLock_->Unlock();
    probed_ = false;
  }
}

// Frees the mutex only when the count reaches zero: after three successful waits by the owner, the
// first two releases just count down. A thread that isn't the owner gets false and changes
// nothing.
bool MutexObject::Release(DWORD tid) {
  if (owner_ != tid || count_ == 0) return false;
  if (--count_ == 0) {
    owner_ = 0;
    if (processLock_) processLock_->ReleaseOwnership();
    auto& list = t_owned.list;
    // Weak pointers have no ==; two that don't order before each other share the same object. This
    // needs no lock() and also works on expired entries.
    auto self = weak_from_this();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::weak_ptr<MutexObject>& w) { return !w.owner_before(self) && !self.owner_before(w); }),
               list.end());
  }
  return true;
}

void MutexObject::Abandon(DWORD tid) {
  if (owner_ != tid) return;
  owner_ = 0;
  count_ = 0;
  abandoned_ = true;
  if (processLock_) processLock_->Unlock();  // the marker stays "owned": the next owner sees it
}

// Marks each mutex still held by the ending thread as abandoned, whatever its count, so the next
// Acquire reports it. Waiters are woken after the wait lock is dropped, and only if something was
// freed.
void AbandonMutexesOfCurrentThread() {
  const DWORD tid = GetCurrentThreadId();
  std::vector<std::shared_ptr<MutexObject>> owned;
  {
    std::lock_guard<std::mutex> lock(WaitMutex());
    for (auto& w : t_owned.list)
      if (auto m = w.lock()) {
        m->Abandon(tid);
        owned.push_back(std::move(m));
      }
    t_owned.list.clear();
  }
  if (!owned.empty()) WakeWaiters();
  // owned released here, outside the wait lock: a last reference closes files.
}

// --- SemaphoreObject ---

bool SemaphoreObject::Release(LONG n, LONG* previous) {
  // Comparing with the room left avoids overflow in count_ + n. With a maximum of 5 and a count of
  // 3, n = 3 exceeds the room of 2 and is refused, leaving both the count and *previous untouched.
  if (n <= 0 || n > max_ - count_) return false;
  if (previous) *previous = count_;
  count_ += n;
  return true;
}

// --- the wait ---

DWORD WaitImpl(DWORD nCount, const HANDLE* handles, bool waitAll, DWORD ms) {
  // The one wait behind the public calls. It resolves the handles, then loops under the wait lock:
  // test, take if satisfied, otherwise sleep until a change or a wake time and test afresh.
  if (nCount == 0 || nCount > MAXIMUM_WAIT_OBJECTS || !handles) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  std::vector<std::shared_ptr<KernelObject>> objs(nCount);
  for (DWORD i = 0; i < nCount; ++i) {
    // The shared pointers keep the objects alive for the whole wait, even if another thread closes
    // a handle meanwhile.
    objs[i] = LookupHandle(handles[i]);
    if (!objs[i] || !objs[i]->IsWaitable()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    // Only a wait for all refuses the same object twice, and it compares objects, so two different
    // handles to one object count as a duplicate too.
    if (waitAll)
      for (DWORD j = 0; j < i; ++j)
        if (objs[j] == objs[i]) {
          SetLastError(ERROR_INVALID_PARAMETER);
          return WAIT_FAILED;
        }
  }
  ThreadCheckpoint();
  const DWORD tid = GetCurrentThreadId();
  const bool poll = std::any_of(objs.begin(), objs.end(), [](auto& o) { return o->NeedsPolling(); });
  DWORD result = WAIT_TIMEOUT;
  {
    std::unique_lock<std::mutex> lock(WaitMutex());
    std::optional<int64_t> deadline;
    // The clock counts in units of 100 ns, 10000 to the millisecond: a wait of 50 ms ends 500000
    // units from now. Widening before the multiplication keeps large timeouts from overflowing 32
    // bits.
    if (ms != INFINITE) deadline = ClockNow() + static_cast<int64_t>(ms) * 10000;
    for (;;) {
      if (ThreadStopPending()) {
        // A suspended thread completes no wait: park outside the lock, then look again.
        lock.unlock();
        ThreadCheckpoint();
        lock.lock();
        continue;
      }
      if (waitAll) {
        bool all = true;
        // IsSignalled comes first in the && so every object is asked even after one said no.
        // Nothing is acquired until all agree, so a partly satisfied wait holds none of them.
        for (auto& o : objs) all = o->IsSignalled(tid) && all;
        if (all) {
          // WAIT_FAILED means "none abandoned yet" here. Acquire must stay left of the && so that
          // every object is taken; only the lowest abandoned index is reported. If 1 and 2 were
          // abandoned, the result is 0x81.
          DWORD abandoned = WAIT_FAILED;
          for (DWORD i = 0; i < nCount; ++i)
            if (objs[i]->Acquire(tid) && abandoned == WAIT_FAILED) abandoned = i;
          result = abandoned == WAIT_FAILED ? WAIT_OBJECT_0 : WAIT_ABANDONED_0 + abandoned;
          break;
        }
        for (auto& o : objs) o->Unprobe();
      } else {
        bool done = false;
        // Stops at the first signalled object and takes only that one, so later objects keep their
        // signal and are not probed.
        for (DWORD i = 0; i < nCount && !done; ++i)
          if (objs[i]->IsSignalled(tid)) {
            result = (objs[i]->Acquire(tid) ? WAIT_ABANDONED_0 : WAIT_OBJECT_0) + i;
            done = true;
          }
        if (done) break;
      }
      // Checked after the test, so a timeout of 0 still gets one full look at the objects.
      if (deadline && ClockNow() >= *deadline) break;
      // Sleeps until the earliest of the deadline and the objects' own wake times. With INFINITE
      // and no such time, wake stays empty.
      std::optional<int64_t> wake = deadline;
      for (auto& o : objs)
        if (auto t = o->WakeTime(); t && (!wake || *t < *wake)) wake = t;
      WaitForChange(lock, wake, poll);
    }
  }
  // Taking a signal only ever makes others wait longer, so nobody needs waking here.
  return result;
}

}  // namespace zplatform::sys::detail

using namespace zplatform::sys::detail;

// --- events ---

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES, BOOL bManualReset, BOOL bInitialState, LPCWSTR lpName) {
  ZSYS_TRACE("CreateEvent(manual %d, initial %d, %ls)", bManualReset, bInitialState, lpName ? lpName : L"(none)");
  return CreateNamed<EventObject>(lpName, [&](const std::wstring&, bool* = nullptr) {
    return std::make_shared<EventObject>(bManualReset != FALSE, bInitialState != FALSE);
  });
}

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES sa, BOOL bManualReset, BOOL bInitialState, LPCSTR lpName) {
  const std::wstring name = Widen(lpName);
  // Widen turns both null and "" into an empty string, so lpName is checked again to pass null on
  // as null.
  return CreateEventW(sa, bManualReset, bInitialState, lpName ? name.c_str() : nullptr);
}

HANDLE OpenEventW(DWORD, BOOL, LPCWSTR lpName) { return OpenNamed<EventObject>(lpName); }

static BOOL ChangeEvent(HANDLE h, bool set) {
  auto ev = LookupHandleAs<EventObject>(h);
  if (!ev) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  {
    // Changing the state under the wait lock means a waiter can't miss it between its test and its
    // sleep.
    std::lock_guard<std::mutex> lock(WaitMutex());
    if (set) ev->Set();
    else ev->Reset();
  }
  // A reset can't satisfy any wait, so only a set wakes the waiters.
  if (set) WakeWaiters();
  return TRUE;
}

BOOL SetEvent(HANDLE hEvent) { return ChangeEvent(hEvent, true); }
BOOL ResetEvent(HANDLE hEvent) { return ChangeEvent(hEvent, false); }

// --- mutexes ---

HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES, BOOL bInitialOwner, LPCWSTR lpName) {
  ZSYS_TRACE("CreateMutex(owner %d, %ls)", bInitialOwner, lpName ? lpName : L"(none)");
  HANDLE h = CreateNamed<MutexObject>(lpName, [&](const std::wstring& name, bool* existedElsewhere = nullptr) {
    std::unique_ptr<ProcessLock> pl;
    // An empty name leaves pl null, and such a mutex works within this process only.
    if (!name.empty()) {
      DWORD error = ERROR_SUCCESS;
      pl = ProcessLock::Open(name, false, existedElsewhere, &error);
      if (!pl) {
        SetLastError(error);
        return std::shared_ptr<MutexObject>();
      }
    }
    return std::make_shared<MutexObject>(std::move(pl));
  });
  // The initial owner takes it as a wait would, so a mutex held by another process is waited for.
  if (h && bInitialOwner && GetLastError() != ERROR_ALREADY_EXISTS) {
    // The wait may overwrite the last error, so the value left by the creation is put back for the
    // caller.
    const DWORD error = GetLastError();
    WaitImpl(1, &h, false, INFINITE);
    SetLastError(error);
  }
  return h;
}

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES sa, BOOL bInitialOwner, LPCSTR lpName) {
  const std::wstring name = Widen(lpName);
  return CreateMutexW(sa, bInitialOwner, lpName ? name.c_str() : nullptr);
}

HANDLE OpenMutexW(DWORD, BOOL, LPCWSTR lpName) {
  ZSYS_TRACE("OpenMutex(%ls)", lpName ? lpName : L"(none)");
  if (!lpName || !*lpName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::wstring name = NormaliseObjectName(lpName);
  // Held from the lookup to the registration, so two threads opening the same name can't each
  // register an object for it.
  std::lock_guard<std::mutex> named(NamedObjectsMutex());
  if (auto existing = FindNamedObject(name)) {
    auto typed = std::dynamic_pointer_cast<MutexObject>(existing);
    if (!typed) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
    return InsertHandle(typed);
  }
  bool existed = false;
  DWORD error = ERROR_SUCCESS;
  auto pl = ProcessLock::Open(name, true, &existed, &error);
  if (!pl) {
    SetLastError(error);
    return nullptr;
  }
  auto obj = std::make_shared<MutexObject>(std::move(pl));
  RegisterNamedObject(name, obj);
  return InsertHandle(obj);
}

BOOL ReleaseMutex(HANDLE hMutex) {
  auto m = LookupHandleAs<MutexObject>(hMutex);
  if (!m) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  bool ok;
  {
    std::lock_guard<std::mutex> lock(WaitMutex());
    ok = m->Release(GetCurrentThreadId());
  }
  if (!ok) {
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
  }
  // Also runs after a release that only lowered the count; the waiters then test again and go back
  // to sleep.
  WakeWaiters();
  return TRUE;
}

// --- semaphores ---

HANDLE CreateSemaphoreW(LPSECURITY_ATTRIBUTES, LONG lInitialCount, LONG lMaximumCount, LPCWSTR lpName) {
  if (lMaximumCount <= 0 || lInitialCount < 0 || lInitialCount > lMaximumCount) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateNamed<SemaphoreObject>(lpName, [&](const std::wstring&, bool* = nullptr) {
    return std::make_shared<SemaphoreObject>(lInitialCount, lMaximumCount);
  });
}

BOOL ReleaseSemaphore(HANDLE hSemaphore, LONG lReleaseCount, LPLONG lpPreviousCount) {
  auto s = LookupHandleAs<SemaphoreObject>(hSemaphore);
  if (!s) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  bool ok;
  {
    std::lock_guard<std::mutex> lock(WaitMutex());
    ok = s->Release(lReleaseCount, lpPreviousCount);
  }
  if (!ok) {
    // Release reports only failure, so the cause is worked out here: a count of zero or less is a
    // bad argument, anything else would have passed the maximum.
    SetLastError(lReleaseCount <= 0 ? ERROR_INVALID_PARAMETER : ERROR_TOO_MANY_POSTS);
    return FALSE;
  }
  WakeWaiters();
  return TRUE;
}

// --- waits ---

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) { return WaitImpl(1, &hHandle, false, dwMilliseconds); }

DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds) {
  return WaitImpl(nCount, lpHandles, bWaitAll != FALSE, dwMilliseconds);
}
