// MessageQueue.cpp: the message queue of each thread: posting, sending (also between threads),
// retrieval with its priorities (sent, posted, input, quit, paint, timer), dispatch, timers,
// the waits that follow the tick count (and its clock source) and the message observer.
#include "platform/win/WinUser.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>

#include "platform/sys/Clock.h"
#include "platform/sys/ClockWait.h"
#include "platform/win/MessageObserver.h"
#include "platform/win/WinTrace_private.h"
#include "platform/win/Window_private.h"

using namespace zplatform::win::detail;

namespace zplatform::win::detail {
namespace {

using zplatform::sys::detail::BlockedWaitScope;
using zplatform::sys::ClockIsVirtual;

// The test clock moved: every waiting queue looks again at what is due.
void OnClockMoved() {
  // Nothing is taken from a queue here. Each sleeper leaves its wait, and its own loop compares
  // timers, hovers and send deadlines with the new time.
  std::lock_guard lk(S().mu);
  WakeAllLocked();
}

// Ends a thread's queue when the thread ends: senders waiting on it are released with 0 and
// the thread's windows disappear without messages, as their thread cannot handle any more.
struct QueueHolder {
  // S().queues holds weak references, but a window's record or a sent item can keep the queue
  // alive after its thread. That is why `alive` is cleared below and tested by the calls that
  // post.
  std::shared_ptr<ThreadQueue> q;
  ~QueueHolder() {
    if (!q) return;
    auto& s = S();
    std::lock_guard lk(s.mu);
    q->alive = false;
    // A released item keeps its initial result of 0. Items from SendNotifyMessageW have no sender,
    // so there is nobody to wake for them.
    for (auto& item : q->sent) {
      item->done = true;
      if (item->sender) WakeLocked(*item->sender);
    }
    q->sent.clear();
    // The thread's windows go with every window inside them, whatever thread made those.
    std::vector<HWND> gone;
    // Walks down the children and skips handles already listed, so a window reached both through
    // its parent and as one of this thread's own is erased once.
    std::function<void(HWND)> collect = [&](HWND h) {
      if (std::find(gone.begin(), gone.end(), h) != gone.end()) return;
      gone.push_back(h);
      for (HWND c : FindLocked(h)->children) collect(c);
    };
    for (WindowRec* w : AllWindowsLocked())
      if (w->queue == q) collect(w->hwnd);
    std::vector<bool> unlink;
    // All unlink flags are worked out before the first erase, while every record and parent can
    // still be looked up. The flag is true where the parent stays or there is none: if P and its
    // child C both go and P's parent stays, P gets true and C false.
    for (HWND h : gone) {
      WindowRec* w = FindLocked(h);
      ForgetWindowInputLocked(h);
      unlink.push_back(!w->parent || std::find(gone.begin(), gone.end(), w->parent) == gone.end());
    }
    for (size_t i = 0; i < gone.size(); ++i) EraseWindowLocked(gone[i], unlink[i]);
    s.queues.erase(q->threadId);
    ScreenChangedLocked();
  }
};
// Filled by CurrentQueueLocked on the thread's first use of a queue; its destructor runs when that
// thread ends.
thread_local QueueHolder t_queue;

// Atomic because CallProc reads it on whichever thread delivers, without S().mu.
std::atomic<zplatform::win::MessageObserver*> g_observer{nullptr};

// Two zero bounds mean no limit at all. Otherwise both ends count: 0x100 to 0x109 takes 0x100 and
// 0x109 but not 0x10A.
bool InRange(UINT m, UINT lo, UINT hi) { return (lo == 0 && hi == 0) || (m >= lo && m <= hi); }

bool Matches(const MSG& m, HWND filter, UINT lo, UINT hi) {
  // A filter of -1 takes only thread messages, those with a null window. A null filter takes both
  // kinds.
  if (filter == reinterpret_cast<HWND>(-1)) {
    if (m.hwnd) return false;
  } else if (filter && m.hwnd != filter) {
    return false;
  }
  return InRange(m.message, lo, hi);
}

// The pump's boundary: an exception that a handler lets out is logged and the message counts as
// handled with 0, so that no input reaching a handler ends the program. Sends within one thread
// pass exceptions to their caller, whose own message ends here.
template <class Call>
LRESULT Guarded(HWND hwnd, UINT msg, Call&& call) {
  // The text is copied inside the handler: the exception object is gone after it.
  std::string what = "an unknown exception";
  try {
    return call();
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  std::fprintf(stderr, "zanti win: the handler of message %#x (window %#x) threw: %s; the program goes on\n", msg,
               static_cast<unsigned>(FromHwnd(hwnd)), what.c_str());
  return 0;
}

// Called and left with the lock held, but the lock is open while the procedure runs, so the
// procedure may itself send, post or destroy windows. The item leaves the list first, so a nested
// retrieval cannot run it twice, and `w` is not touched after the unlock because its record may be
// gone by then.
void HandleSentLocked(std::unique_lock<std::mutex>& lk, ThreadQueue& q) {
  auto item = q.sent.front();
  q.sent.pop_front();
  WindowRec* w = FindLocked(item->msg.hwnd);
  WNDPROC proc = w ? w->proc : nullptr;
  // A depth and not a flag: a procedure that handles one sent message may pump and handle another,
  // and the outer one must still count when the inner one returns.
  ++q.inSend;
  lk.unlock();
  const MSG& m = item->msg;
  // A window destroyed between the send and this point has no procedure any more, and the sender
  // gets 0.
  LRESULT r = proc ? Guarded(m.hwnd, m.message, [&] { return CallProc(proc, m.hwnd, m.message, m.wParam, m.lParam, Delivery::Sent); })
                   : 0;
  lk.lock();
  --q.inSend;
  item->result = r;
  item->done = true;
  if (item->sender) WakeLocked(*item->sender);
}

MSG MakeMsg(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  auto& s = S();
  // The 64-bit tick count is cut to 32 bits, so message times wrap after about 49.7 days.
  return MSG{h, m, wp, lp, static_cast<DWORD>(NowMs()), s.cursor};
}

// A due WM_MOUSEHOVER of the queue's windows; otherwise lowers *nextDue to the next one due.
bool TakeHoverLocked(ThreadQueue& q, HWND filter, UINT lo, UINT hi, UINT remove, uint64_t now, uint64_t* nextDue,
                     MSG* out) {
  for (auto it = q.hovers.begin(); it != q.hovers.end();) {
    // Entries are cleaned up lazily: a window that was destroyed or stopped tracking leaves the
    // list when the next look comes past it.
    WindowRec* w = FindLocked(*it);
    if (!w || !w->trackHover) {
      it = q.hovers.erase(it);
      continue;
    }
    if (!Matches(MakeMsg(w->hwnd, WM_MOUSEHOVER, 0, 0), filter, lo, hi)) {
      ++it;  // filtered out: it neither comes now nor shortens the wait
      continue;
    }
    if (w->hoverDue <= now) {
      // The position goes out in client coordinates: with the cursor at (250, 140) and the client
      // origin at (200, 100), lParam holds (50, 40).
      POINT o = ClientOriginLocked(*w);
      *out = MakeMsg(w->hwnd, WM_MOUSEHOVER, MouseKeysLocked(), MAKELPARAM(S().cursor.x - o.x, S().cursor.y - o.y));
      if (remove & PM_REMOVE) {
        w->trackHover = false;  // one notice per TrackMouseEvent, as on Windows
        q.hovers.erase(it);
      }
      return true;
    }
    *nextDue = std::min(*nextDue, w->hoverDue);
    ++it;
  }
  return false;
}

// A due WM_TIMER (taking it restarts the timer); otherwise lowers *nextDue to the next one due.
bool TakeTimerLocked(ThreadQueue& q, HWND filter, UINT lo, UINT hi, UINT remove, uint64_t now, uint64_t* nextDue,
                     MSG* out) {
  if (!InRange(WM_TIMER, lo, hi)) return false;
  // The first due timer in list order wins, even if a later one has been due for longer.
  for (auto& t : q.timers) {
    if (filter == reinterpret_cast<HWND>(-1) ? t.hwnd != nullptr : (filter && t.hwnd != filter)) continue;
    if (t.due <= now) {
      *out = MakeMsg(t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc));
      // The next period counts from now and not from the old due time, so missed periods are not
      // made up. A 100 ms timer due at 1000 but taken at 1350 gives one message and is next due at
      // 1450.
      if (remove & PM_REMOVE) t.due = now + t.elapse;
      return true;
    }
    *nextDue = std::min(*nextDue, t.due);
  }
  return false;
}

// Sleeps until something arrives or the next timer or hover is due; under the test clock only
// a move of the clock makes anything due. The main thread sleeps in the screen's own wait, so
// desktop input wakes it too.
void WaitLocked(std::unique_lock<std::mutex>& lk, ThreadQueue& q, uint64_t now, uint64_t nextDue) {
  // Noted while the lock is held. Whatever arrives from here on raises the counter, so a wake
  // between this look and the sleep is not lost.
  const uint64_t seen = q.wakeups;
  const bool untimed = nextDue == UINT64_MAX || ClockIsVirtual();
  // The min keeps the unsigned difference from wrapping: a time already past gives 0.
  const uint64_t ahead = untimed ? 0 : nextDue - std::min(nextDue, now);
  if (IsMainThread() && ScreenNeedsPump()) {
    lk.unlock();
    PumpScreen();
    lk.lock();
    // Pumping ran without the lock and may have queued something, so the caller looks again before
    // it sleeps.
    if (q.wakeups != seen) return;
    BlockedWaitScope blocked;
    // Set under the lock before sleeping, because this thread does not wait on `cv` now:
    // WakeLocked reads the flag and calls WakeScreen instead.
    q.screenWaiting = true;
    lk.unlock();
    // A wait longer than INT32_MAX milliseconds is cut short. That does no harm, as the caller
    // loops, finds nothing due and waits again.
    WaitForScreen(untimed ? -1 : static_cast<int>(std::min<uint64_t>(ahead, INT32_MAX)));
    lk.lock();
    q.screenWaiting = false;
    return;
  }
  BlockedWaitScope blocked;
  if (untimed) q.cv.wait(lk, [&] { return q.wakeups != seen; });
  else q.cv.wait_for(lk, std::chrono::milliseconds(ahead), [&] { return q.wakeups != seen; });
}

// The heart of GetMessage and PeekMessage. Returns false when nothing matched and !wait.
bool NextMessage(MSG* out, HWND filter, UINT lo, UINT hi, UINT remove, bool wait) {
  auto& s = S();
  std::unique_lock lk(s.mu);
  auto q = CurrentQueueLocked();
  for (;;) {
    // Sent messages and tasks run before any retrieval, whatever the filter and even for a peek
    // that takes nothing. The lists are tested again after each one, because handlers run unlocked
    // and may bring more.
    while (!q->sent.empty() || !q->tasks.empty()) {
      if (!q->sent.empty()) {
        HandleSentLocked(lk, *q);
        continue;
      }
      // The task is moved out and popped before it runs, as it may pump messages itself and must
      // not find itself still at the front.
      auto task = std::move(q->tasks.front());
      q->tasks.pop_front();
      lk.unlock();
      Guarded(nullptr, 0, [&] {
        task();
        return LRESULT{0};
      });
      lk.lock();
    }
    // Takes the oldest match and leaves those it skips in their order. The posted list comes
    // before input, so a message posted after a keystroke is still retrieved first.
    for (auto it = q->posted.begin(); it != q->posted.end(); ++it) {
      if (!Matches(*it, filter, lo, hi)) continue;
      *out = *it;
      if (remove & PM_REMOVE) q->posted.erase(it);
      q->lastMessageTime = out->time;
      q->lastMessagePos = out->pt;
      return true;
    }
    bool eaten = false;
    for (auto it = q->input.begin(); it != q->input.end(); ++it) {
      if (!Matches(it->msg, filter, lo, hi)) continue;
      *out = it->msg;
      q->lastMessageTime = out->time;
      q->lastMessagePos = out->pt;
      if (remove & PM_REMOVE) {
        // The key state changes when the message is retrieved, not when it arrives. If Shift is
        // released before the thread gets to a key typed with it, that key still sees Shift down.
        std::copy(it->keys.begin(), it->keys.end(), std::begin(S().syncedKeys));
        if (out->message >= WM_KEYFIRST && out->message <= WM_KEYLAST) q->lastKey = std::move(*it);
        q->input.erase(it);
        lk.unlock();
        // Runs without the lock, so the list may have changed and `it` cannot be used any further.
        // True means the message was used up there, and the search starts over, sent messages
        // first.
        if (OnInputRetrieved(*out)) {
          lk.lock();
          eaten = true;  // look again from the start
          break;
        }
      }
      return true;
    }
    if (eaten) continue;
    // Quit is a flag and not a list entry, so WM_QUIT comes only when no posted or input message
    // matches, even one posted after PostQuitMessage. The filter does not hold it back.
    if (q->quit) {
      *out = MakeMsg(nullptr, WM_QUIT, static_cast<WPARAM>(q->quitCode), 0);
      if (remove & PM_REMOVE) q->quit = false;
      return true;
    }
    HWND paint = nullptr;
    // WM_PAINT is made up from the state of the windows and stored in no list. PM_REMOVE therefore
    // removes nothing here, and the message comes again as long as a window is found to need
    // painting.
    if (InRange(WM_PAINT, lo, hi) && FindPaintWindowLocked(q->threadId, filter, &paint)) {
      *out = MakeMsg(paint, WM_PAINT, 0, 0);
      return true;
    }
    // One reading serves both hovers and timers. Each call lowers nextDue, which ends up as the
    // earliest moment the wait has to end.
    const uint64_t now = NowMs();
    uint64_t nextDue = UINT64_MAX;
    if (TakeHoverLocked(*q, filter, lo, hi, remove, now, &nextDue, out)) return true;
    if (TakeTimerLocked(*q, filter, lo, hi, remove, now, &nextDue, out)) return true;
    if (!wait) return false;
    WaitLocked(lk, *q, now, nextDue);
  }
}

}  // namespace

uint64_t NowMs() { return GetTickCount64(); }

DWORD CurrentThreadId() { return static_cast<DWORD>(syscall(SYS_gettid)); }

// On Linux the main thread's id equals the process id, which IsMainThread relies on.
DWORD MainThreadId() { return static_cast<DWORD>(getpid()); }

bool IsMainThread() { return CurrentThreadId() == MainThreadId(); }

std::shared_ptr<ThreadQueue> QueueOfThreadLocked(DWORD threadId) {
  auto& s = S();
  auto it = s.queues.find(threadId);
  if (it == s.queues.end()) return nullptr;
  auto q = it->second.lock();
  // The null answer covers a thread that has no queue yet as well as one that has ended.
  return q && q->alive ? q : nullptr;
}

std::shared_ptr<ThreadQueue> CurrentQueueLocked() {
  static const bool listening = [] {
    zplatform::sys::AddClockListener(OnClockMoved);
    return true;
  }();
  (void)listening;
  // A queue exists only once its thread has asked for one. Until then PostThreadMessageW from
  // another thread fails with ERROR_INVALID_THREAD_ID.
  if (!t_queue.q) {
    t_queue.q = std::make_shared<ThreadQueue>();
    t_queue.q->threadId = CurrentThreadId();
    S().queues[t_queue.q->threadId] = t_queue.q;
  }
  return t_queue.q;
}

void WakeLocked(ThreadQueue& q) {
  // The counter rises before the notify, as the waiters' conditions compare it with the value they
  // noted and would otherwise sleep on.
  ++q.wakeups;
  q.cv.notify_all();
  if (q.screenWaiting) {
    // Cleared at once, so a burst of arrivals wakes the screen's wait a single time.
    q.screenWaiting = false;
    WakeScreen();
  }
}

void WakeAllLocked() {
  for (auto& [id, wq] : S().queues)
    if (auto q = wq.lock()) WakeLocked(*q);
}

bool RunOnWindowThread(HWND hwnd, std::function<void()> task) {
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  // A window's record can outlast its thread's queue for a moment; a task put there would never
  // run, so the caller is told.
  if (!w || !w->queue->alive) return false;
  w->queue->tasks.push_back(std::move(task));
  WakeLocked(*w->queue);
  return true;
}

bool PostLocked(WindowRec* w, UINT msg, WPARAM wp, LPARAM lp, bool input) {
  auto& q = *w->queue;
  if (!q.alive) return false;
  if (input) {
    InputMsg in{MakeMsg(w->hwnd, msg, wp, lp), {}, false, {}};
    // Copies the key state of this moment into the message; NextMessage publishes it when the
    // message is taken.
    std::copy(std::begin(S().keys), std::end(S().keys), in.keys.begin());
    q.input.push_back(in);
  } else {
    q.posted.push_back(MakeMsg(w->hwnd, msg, wp, lp));
  }
  WakeLocked(q);
  return true;
}

LRESULT CallProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, Delivery how) {
  // Acquire pairs with the release in SetMessageObserver, so a delivering thread sees the observer
  // fully built.
  if (auto* observer = g_observer.load(std::memory_order_acquire))
    observer->Delivered({hwnd, msg, wp, lp, how == Delivery::Posted});
  return proc(hwnd, msg, wp, lp);
}

// Used in two places: PostMessageW refuses these for another process, where the address would mean
// nothing, and SendToOtherThread will not give one up once the receiver has begun on it.
bool MessageCarriesPointer(UINT msg) {
  switch (msg) {
    case WM_CREATE: case WM_NCCREATE: case WM_SETTEXT: case WM_GETTEXT: case WM_NOTIFY:
    case WM_DRAWITEM: case WM_MEASUREITEM: case WM_DELETEITEM: case WM_COMPAREITEM: case WM_COPYDATA:
    case WM_WINDOWPOSCHANGING: case WM_WINDOWPOSCHANGED: case WM_GETMINMAXINFO: case WM_NCCALCSIZE:
    case WM_STYLECHANGING: case WM_STYLECHANGED: case WM_SIZING: case WM_MOVING: case WM_DEVICECHANGE:
    case WM_SETTINGCHANGE: case WM_HELP:
      return true;
  }
  return false;
}

}  // namespace zplatform::win::detail

// --- posting ---

BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  WIN_TRACE("PostMessage(%#x, %#x, %#lx, %#lx)", static_cast<unsigned>(FromHwnd(hwnd)), msg, static_cast<unsigned long>(wParam), static_cast<unsigned long>(lParam));
  // Must come before the lock is taken: PostThreadMessageW locks the same mutex, which is not
  // recursive.
  if (!hwnd) return PostThreadMessageW(CurrentThreadId(), msg, wParam, lParam);
  auto& s = S();
  std::unique_lock lk(s.mu);
  if (hwnd == HWND_BROADCAST) {  // this process's top-level windows
    for (HWND h : s.topLevels) PostLocked(FindLocked(h), msg, wParam, lParam, false);
    return TRUE;
  }
  if (WindowRec* w = FindLocked(hwnd)) {
    if (!PostLocked(w, msg, wParam, lParam, false)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    return TRUE;
  }
  const RemoteWindow* r = FindRemoteLocked(hwnd);
  if (!r) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Copied because the record may change once the lock is released, and the post to the other
  // process runs without it.
  const RemoteWindow remote = *r;
  lk.unlock();
  if (MessageCarriesPointer(msg)) {
    SetLastError(ERROR_MESSAGE_SYNC_ONLY);
    return FALSE;
  }
  return PostRemote(remote.pid, remote.hwnd, msg, wParam, lParam) ? TRUE : FALSE;
}

BOOL PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
  WIN_TRACE("PostThreadMessage(%u, %#x, %#lx, %#lx)", threadId, msg, static_cast<unsigned long>(wParam), static_cast<unsigned long>(lParam));
  std::lock_guard lk(S().mu);
  auto q = threadId == CurrentThreadId() ? CurrentQueueLocked() : QueueOfThreadLocked(threadId);
  if (!q) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  q->posted.push_back(MakeMsg(nullptr, msg, wParam, lParam));
  WakeLocked(*q);
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  std::lock_guard lk(S().mu);
  auto q = CurrentQueueLocked();
  // A second call before the quit is retrieved replaces the exit code; there is still one WM_QUIT.
  q->quit = true;
  q->quitCode = exitCode;
  WakeLocked(*q);
}

// --- sending ---

namespace {
// Sends to a window of another thread; waits (handling sends to this thread) until it is
// handled, the receiver's thread ends or the deadline passes.
LRESULT SendToOtherThread(std::unique_lock<std::mutex>& lk, WindowRec* w, UINT msg, WPARAM wp, LPARAM lp,
                          uint64_t timeoutMs, bool* timedOut) {
  WIN_TRACE("SendMessage to thread %u (%#x, %#x)", w->threadId, static_cast<unsigned>(FromHwnd(w->hwnd)), msg);
  // These shared pointers keep both queues through the unlocked stretches. `w` is not used once
  // the waiting starts, since the window may be destroyed meanwhile.
  auto target = w->queue;
  auto me = CurrentQueueLocked();
  auto item = std::make_shared<SentItem>();
  item->msg = MSG{w->hwnd, msg, wp, lp, static_cast<DWORD>(NowMs()), S().cursor};
  item->sender = me;
  target->sent.push_back(item);
  WakeLocked(*target);
  // UINT64_MAX stands for no limit and is kept apart, as adding the present time to it would wrap
  // to a deadline already past.
  uint64_t deadline = timeoutMs == UINT64_MAX ? UINT64_MAX : NowMs() + timeoutMs;
  while (!item->done) {
    // Without this, two threads sending to each other would both wait for ever. Posted messages
    // are not handled here, so their order is untouched.
    if (!me->sent.empty()) {
      HandleSentLocked(lk, *me);
      continue;
    }
    const uint64_t now = NowMs();
    if (now >= deadline) {
      // HandleSentLocked pops an item before running it, so an item missing from the list is
      // already with the receiver.
      const bool taken = std::find(target->sent.begin(), target->sent.end(), item) == target->sent.end();
      if (taken && MessageCarriesPointer(msg)) {
        deadline = UINT64_MAX;  // the receiver is using our memory: wait for its answer
        continue;
      }
      item->abandoned = true;
      // If the item was still waiting, it now never runs. If a message without a pointer was
      // already taken, the receiver finishes it and writes the result into the shared item, where
      // nobody reads it.
      std::erase(target->sent, item);
      *timedOut = true;
      return 0;
    }
    const uint64_t seen = me->wakeups;
    BlockedWaitScope blocked;
    auto woken = [&] { return me->wakeups != seen || item->done; };
    // Under the test clock real time must not end the wait: a clock move raises `wakeups` through
    // OnClockMoved, and the loop then checks the deadline again.
    if (deadline == UINT64_MAX || ClockIsVirtual()) me->cv.wait(lk, woken);
    else me->cv.wait_for(lk, std::chrono::milliseconds(deadline - now), woken);
  }
  return item->result;
}
}  // namespace

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto& s = S();
  if (hwnd == HWND_BROADCAST) {  // to each of this process's top-level windows in turn
    std::vector<HWND> tops;
    {
      std::lock_guard lk(s.mu);
      // Works on a copy, as the procedures run without the lock and may open or close windows;
      // IsWindow then skips those that have gone.
      tops = s.topLevels;
    }
    for (HWND h : tops)
      if (IsWindow(h)) SendMessageW(h, msg, wParam, lParam);
    return 0;
  }
  std::unique_lock lk(s.mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w) {
    // A window of another process does exist, but sends do not cross processes, so it gets a
    // different error from an unknown handle.
    SetLastError(FindRemoteLocked(hwnd) ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (w->threadId == CurrentThreadId()) {
    // Within one thread the procedure is called directly, ahead of anything queued. No Guarded
    // stands here, so an exception goes on to the caller of SendMessageW.
    WNDPROC proc = w->proc;
    lk.unlock();
    return CallProc(proc, hwnd, msg, wParam, lParam, Delivery::Sent);
  }
  if (!w->queue->alive) return 0;
  bool timedOut = false;
  return SendToOtherThread(lk, w, msg, wParam, lParam, UINT64_MAX, &timedOut);
}

LRESULT SendMessageTimeoutW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT, UINT timeout, DWORD_PTR* result) {
  auto& s = S();
  std::unique_lock lk(s.mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w) {
    SetLastError(FindRemoteLocked(hwnd) ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  LRESULT r = 0;
  if (w->threadId == CurrentThreadId()) {
    WNDPROC proc = w->proc;
    lk.unlock();
    r = CallProc(proc, hwnd, msg, wParam, lParam, Delivery::Sent);
  } else {
    bool timedOut = false;
    r = SendToOtherThread(lk, w, msg, wParam, lParam, timeout, &timedOut);
    if (timedOut) {
      SetLastError(ERROR_TIMEOUT);
      return 0;
    }
  }
  // The procedure's answer goes out through `result`, because the return value only says whether
  // the message was handled: an answer of 0 still returns 1.
  if (result) *result = static_cast<DWORD_PTR>(r);
  return 1;
}

BOOL SendNotifyMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto& s = S();
  std::unique_lock lk(s.mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (w->threadId == CurrentThreadId()) {
    WNDPROC proc = w->proc;
    lk.unlock();
    CallProc(proc, hwnd, msg, wParam, lParam, Delivery::Sent);
    return TRUE;
  }
  // The item has no sender, so the call returns once it is queued and the procedure's result is
  // dropped.
  auto item = std::make_shared<SentItem>();
  item->msg = MSG{hwnd, msg, wParam, lParam, static_cast<DWORD>(NowMs()), s.cursor};
  w->queue->sent.push_back(item);
  WakeLocked(*w->queue);
  return TRUE;
}

BOOL InSendMessage() {
  std::lock_guard lk(S().mu);
  // Only messages handled through HandleSentLocked count. A send within the thread is a plain call
  // and leaves this FALSE.
  return CurrentQueueLocked()->inSend > 0 ? TRUE : FALSE;
}

// --- retrieval and dispatch ---

BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (!msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    // An error gives -1, which is neither FALSE nor TRUE, so a loop that tests only for non-zero
    // would go on after it.
    return -1;
  }
  if (hwnd && hwnd != reinterpret_cast<HWND>(-1)) {
    std::lock_guard lk(S().mu);
    WindowRec* w = FindLocked(hwnd);
    if (!w || w->threadId != CurrentThreadId()) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return -1;
    }
  }
  NextMessage(msg, hwnd, filterMin, filterMax, PM_REMOVE, true);
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg) {
  if (!msg) return FALSE;
  // A peek does not reach WaitLocked, where the waiting calls pump the screen, so it pumps here;
  // otherwise a loop built on PeekMessage would see no fresh desktop input.
  if (IsMainThread() && ScreenNeedsPump()) PumpScreen();
  return NextMessage(msg, hwnd, filterMin, filterMax, removeMsg, false) ? TRUE : FALSE;
}

// Waits as GetMessage does (sent messages handled, due timers and paints count) and takes nothing.
BOOL WaitMessage() {
  MSG m{};
  NextMessage(&m, nullptr, 0, 0, PM_NOREMOVE, true);
  return TRUE;
}

DWORD GetQueueStatus(UINT flags) {
  auto& s = S();
  std::lock_guard lk(s.mu);
  auto q = CurrentQueueLocked();
  DWORD st = 0;
  if (!q->posted.empty() || q->quit) st |= QS_POSTMESSAGE;
  if (!q->sent.empty()) st |= QS_SENDMESSAGE;
  for (auto& in : q->input) st |= (in.msg.message >= WM_KEYFIRST && in.msg.message <= WM_KEYLAST) ? QS_KEY
                                  : in.msg.message == WM_MOUSEMOVE ? QS_MOUSEMOVE : QS_MOUSEBUTTON;
  HWND p = nullptr;
  if (FindPaintWindowLocked(q->threadId, nullptr, &p)) st |= QS_PAINT;
  const uint64_t now = NowMs();
  for (auto& t : q->timers)
    if (t.due <= now) st |= QS_TIMER;
  st &= flags;
  // Both halves carry the same bits, with no separate record of what is new since the last call: a
  // waiting key alone gives 0x00010001.
  return MAKELONG(st, st);
}

// A WM_TIMER's lParam is called only when it is the procedure SetTimer registered for that
// timer on this thread: anyone may post a WM_TIMER, and its lParam is just a number then.
bool IsRegisteredTimerProc(const MSG* msg) {
  std::lock_guard lk(S().mu);
  auto q = CurrentQueueLocked();
  for (const Timer& t : q->timers)
    if (t.hwnd == msg->hwnd && t.id == msg->wParam && reinterpret_cast<LPARAM>(t.proc) == msg->lParam) return true;
  return false;
}

LRESULT DispatchMessageW(const MSG* msg) {
  if (!msg) return 0;
  // Comes before the test for a null window, because thread timers have none and would otherwise
  // never reach their procedure. A WM_TIMER that fails the check goes on to the window procedure
  // like any other message.
  if (msg->message == WM_TIMER && msg->lParam && IsRegisteredTimerProc(msg)) {
    return Guarded(msg->hwnd, WM_TIMER, [msg] {
      reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
      return LRESULT{0};
    });
  }
  if (!msg->hwnd) return 0;
  WNDPROC proc = nullptr;
  {
    std::lock_guard lk(S().mu);
    WindowRec* w = FindLocked(msg->hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    // A window procedure runs only on its window's own thread, so a message handed over from
    // another thread is refused.
    if (w->threadId != CurrentThreadId()) {
      SetLastError(ERROR_MESSAGE_SYNC_ONLY);
      return 0;
    }
    proc = w->proc;
  }
  return Guarded(msg->hwnd, msg->message,
                 [&] { return CallProc(proc, msg->hwnd, msg->message, msg->wParam, msg->lParam, Delivery::Posted); });
}

DWORD GetMessagePos() {
  std::lock_guard lk(S().mu);
  POINT p = CurrentQueueLocked()->lastMessagePos;
  // Each coordinate is cut to 16 bits, so -5 on a screen left of the main one becomes 0xFFFB and
  // must be read back as signed. Paint, timer, hover and quit messages do not update the position.
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

DWORD GetMessageTime() {
  std::lock_guard lk(S().mu);
  return CurrentQueueLocked()->lastMessageTime;
}

LPARAM GetMessageExtraInfo() { return 0; }

UINT RegisterWindowMessageW(LPCWSTR name) {
  static std::mutex mu;
  static std::map<std::wstring, UINT> ids;
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::wstring key(name);
  for (auto& c : key) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  std::lock_guard lk(mu);
  // Ids are given out in order from 0xC000. emplace leaves an existing entry alone, so a name
  // registered twice, in whatever case, gets its first id again.
  auto [it, added] = ids.emplace(key, 0xC000u + static_cast<UINT>(ids.size()));
  return it->second;
}

// --- timers ---

namespace {
// The queue holding the timers of `hwnd` (the calling thread's for thread timers); null with the
// last error set when the window is gone or, with `ownThreadOnly`, another thread's.
std::shared_ptr<ThreadQueue> TimerQueueLocked(HWND hwnd, bool ownThreadOnly) {
  if (!hwnd) return CurrentQueueLocked();
  WindowRec* w = FindLocked(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // SetTimer asks for this check and KillTimer does not, so any thread of the process may stop a
  // window's timer but only the window's own may start one.
  if (ownThreadOnly && w->threadId != CurrentThreadId()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return w->queue;
}
}  // namespace

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  WIN_TRACE("SetTimer(%#x, %lu, %u)", static_cast<unsigned>(FromHwnd(hwnd)), static_cast<unsigned long>(id), elapse);
  std::lock_guard lk(S().mu);
  auto q = TimerQueueLocked(hwnd, true);
  if (!q) return 0;
  if (!hwnd) {
    static UINT_PTR nextThreadTimer = 0x7FF0;
    // A thread timer's id is chosen here and the caller's is ignored; the first is 0x7FF1. The
    // counter is guarded by S().mu.
    id = ++nextThreadTimer;
  }
  elapse = std::clamp<UINT>(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  Timer t{hwnd, id, elapse, proc, NowMs() + elapse};
  // Setting a timer with the same window and id replaces it and starts its period afresh, so there
  // are never two of them.
  auto it = std::find_if(q->timers.begin(), q->timers.end(), [&](const Timer& x) { return x.hwnd == hwnd && x.id == id; });
  if (it != q->timers.end()) *it = t;
  else q->timers.push_back(t);
  WakeLocked(*q);
  // Zero means failure, so a window timer set with id 0 returns 1 instead.
  return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  WIN_TRACE("KillTimer(%#x, %lu)", static_cast<unsigned>(FromHwnd(hwnd)), static_cast<unsigned long>(id));
  std::lock_guard lk(S().mu);
  auto q = TimerQueueLocked(hwnd, false);
  if (!q) return FALSE;
  auto n = std::erase_if(q->timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  // Any WM_TIMER with this id still in the posted list goes too, so none is retrieved after the
  // kill. Only timers count towards success.
  std::erase_if(q->posted, [&](const MSG& m) { return m.hwnd == hwnd && m.message == WM_TIMER && m.wParam == id; });
  if (!n) SetLastError(ERROR_INVALID_PARAMETER);
  return n ? TRUE : FALSE;
}

// --- observer ---

void zplatform::win::SetMessageObserver(MessageObserver* observer) {
  g_observer.store(observer, std::memory_order_release);
}
