// MessageQueue_test.cpp: posting, sending across threads, retrieval order and filters,
// quitting and timers, and the pump's boundary that no handler's exception crosses.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cwchar>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/sys/testing/TestClock.h"
#include "platform/win/testing/MessageJournal.h"
#include "platform/win/WinUser.h"
#include "platform/win/testing/WinFixture.h"

using namespace zplatform::win::testing;

namespace {

using MessageQueue = WinTest;
using SendMessageTest = WinTest;
using Timers = WinTest;

// Moves the test clock by `ms` once the calling test's thread sleeps in a wait.
std::thread AdvanceOnceBlocked(DWORD ms) {
  return std::thread([ms] {
    // If the clock moved before the wait began, a test would only show that an elapsed deadline is
    // noticed, not that a sleeping wait is woken. A failed assertion leaves the lambda with the
    // clock unmoved.
    ASSERT_TRUE(WaitForBlockedThreadsForTesting(1));
    AdvanceTestClockForTesting(ms);
  });
}

// A thread that owns one window and pumps its queue until WM_QUIT.
class UiThread {
 public:
  // The window is created on the new thread, which therefore owns it and receives its messages.
  // The lock is held until the wait begins, so the notification cannot be missed, and once the
  // constructor returns both ids are set and the accessors can read them without locking.
  explicit UiThread(Handler h) {
    std::unique_lock lk(mu_);
    thread_ = std::thread([this, h] {
      HWND w = MakeWindow(WS_POPUP, nullptr, {0, 0, 10, 10}, 0, 0, h);
      {
        std::lock_guard g(mu_);
        hwnd_ = w;
        tid_ = GetWindowThreadProcessId(w, nullptr);
      }
      cv_.notify_all();
      MSG m;
      while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
      DestroyWindow(w);
    });
    cv_.wait(lk, [&] { return hwnd_ != nullptr; });
  }
  // After the join the handler can no longer run. Tests rely on it: they declare the locals a
  // handler captures by reference before the UiThread, so those are destroyed after the join.
  ~UiThread() {
    PostThreadMessageW(tid_, WM_QUIT, 0, 0);
    thread_.join();
  }
  HWND hwnd() const { return hwnd_; }
  DWORD tid() const { return tid_; }

 private:
  std::mutex mu_;
  std::condition_variable cv_;
  HWND hwnd_ = nullptr;
  DWORD tid_ = 0;
  std::thread thread_;
};

TEST_F(MessageQueue, PostedComeBeforePaintAndPaintBeforeTimers) {
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 50, 50});
  // Clears the paint owed for showing the window, so the one WM_PAINT below comes from
  // InvalidateRect.
  Pump();
  SetTimer(h, 7, 10, nullptr);
  AdvanceTestClockForTesting(10);
  // The timer is due and the window invalid before anything is posted, so the expected order can
  // only come from the retrieval priority, not from the order of these calls.
  InvalidateRect(h, nullptr, FALSE);
  PostMessageW(h, WM_USER + 1, 1, 0);
  PostMessageW(h, WM_USER + 2, 2, 0);
  std::vector<UINT> got;
  MSG m;
  while (got.size() < 4 && PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    got.push_back(m.message);
    DispatchMessageW(&m);
  }
  KillTimer(h, 7);
  EXPECT_EQ(got, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_PAINT, WM_TIMER}));
}

TEST_F(MessageQueue, PeekFiltersByWindowRangeAndThreadMessages) {
  HWND a = MakeWindow(WS_POPUP, nullptr, {0, 0, 5, 5});
  HWND b = MakeWindow(WS_POPUP, nullptr, {0, 0, 5, 5});
  Pump();
  PostMessageW(a, WM_USER + 10, 0, 0);
  PostMessageW(b, WM_USER + 20, 0, 0);
  PostThreadMessageW(GetWindowThreadProcessId(a, nullptr), WM_USER + 30, 0, 0);
  MSG m{};
  EXPECT_TRUE(PeekMessageW(&m, b, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 20));
  // The range 15 to 40 above WM_USER admits both +20 and +30; the window message was posted first
  // and is the one taken.
  EXPECT_TRUE(PeekMessageW(&m, nullptr, WM_USER + 15, WM_USER + 40, PM_REMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 20));
  // A window filter of -1 selects only messages without a window, so it passes over the one still
  // queued for a.
  EXPECT_TRUE(PeekMessageW(&m, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 30));
  EXPECT_EQ(m.hwnd, nullptr);
  EXPECT_FALSE(PeekMessageW(&m, b, 0, 0, PM_REMOVE));
  EXPECT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.hwnd, a);
}

TEST_F(MessageQueue, QuitComesAfterWaitingMessagesWithItsCode) {
  HWND h = MakeWindow(WS_POPUP, nullptr, {0, 0, 5, 5});
  Pump();
  PostQuitMessage(3);
  PostMessageW(h, WM_USER, 0, 0);
  MSG m;
  EXPECT_EQ(GetMessageW(&m, nullptr, 0, 0), TRUE);
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER));
  EXPECT_EQ(GetMessageW(&m, nullptr, WM_USER + 5, WM_USER + 5), FALSE);  // quit ignores the filter
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(m.wParam, 3u);
}

TEST_F(MessageQueue, BroadcastReachesEveryTopLevelWindow) {
  // Static because the handler captures nothing; set to 0 again on entry so a repeated run in the
  // same process starts afresh.
  static int sends = 0;
  sends = 0;
  Handler count = [](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == WM_USER + 40) ++sends;
    return false;
  };
  HWND a = MakeWindow(WS_POPUP, nullptr, {0, 0, 5, 5}, 0, 0, count);
  MakeWindow(WS_POPUP, nullptr, {0, 0, 5, 5}, 0, 0, count);
  MakeWindow(WS_CHILD, a, {0, 0, 5, 5}, 1, 0, count);  // not a top-level window
  SendMessageW(HWND_BROADCAST, WM_USER + 40, 0, 0);
  EXPECT_EQ(sends, 2);
  PostMessageW(HWND_BROADCAST, WM_USER + 40, 0, 0);
  Pump();
  EXPECT_EQ(sends, 4);
}

TEST_F(MessageQueue, BadTargetsFail) {
  SetLastError(0);
  EXPECT_FALSE(PostMessageW(reinterpret_cast<HWND>(0x7ffffff0), WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_FALSE(PostThreadMessageW(0x7fffffff, WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_THREAD_ID));
  MSG m;
  // The error result is -1, not 0, which is why a pump loop must test for a value above 0, as
  // UiThread does.
  EXPECT_EQ(GetMessageW(&m, reinterpret_cast<HWND>(0x7ffffff0), 0, 0), -1);
}

TEST_F(SendMessageTest, OtherThreadHandlesItWhileTheSenderWaits) {
  // 0 means the handler never ran, 1 that it found its own posted message, 2 that it did not. A
  // peek sees just the calling thread's queue, so 1 shows that the window's owner ran the handler.
  std::atomic<DWORD> handledOn{0};
  UiThread ui([&](HWND h, UINT m, WPARAM w, LPARAM, LRESULT* r) {
    if (m != WM_USER + 1) return false;
    PostMessageW(h, WM_USER + 9, 0, 0);
    MSG own;
    handledOn = PeekMessageW(&own, h, WM_USER + 9, WM_USER + 9, PM_REMOVE) ? 1 : 2;  // only the owner sees its queue
    *r = static_cast<LRESULT>(w * 2);
    return true;
  });
  EXPECT_EQ(SendMessageW(ui.hwnd(), WM_USER + 1, 21, 0), 42);
  EXPECT_EQ(handledOn, 1u);
}

TEST_F(SendMessageTest, SenderHandlesSendsToItselfWhileWaiting) {
  HWND mine = MakeWindow(WS_POPUP, nullptr, {0, 0, 5, 5}, 0, 0, [](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m != WM_USER + 2) return false;
    *r = 5;
    return true;
  });
  UiThread ui([&](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m != WM_USER + 1) return false;
    *r = SendMessageW(mine, WM_USER + 2, 0, 0) + 1;  // back to the waiting thread
    return true;
  });
  // The test thread sleeps in this send while the other thread sends back to its window. Unless
  // the waiting side handles incoming sends, both would wait for ever; here the inner call gives 5
  // and the outer 5 + 1 = 6.
  EXPECT_EQ(SendMessageW(ui.hwnd(), WM_USER + 1, 0, 0), 6);
}

TEST_F(SendMessageTest, TimeoutWhenTheOtherThreadDoesNotPump) {
  std::mutex gate;
  // Taken before the thread starts, so that thread is sure to stop at the gate after making its
  // window.
  std::unique_lock hold(gate);
  HWND target = nullptr;
  std::atomic<bool> made{false};
  std::thread t([&] {
    target = MakeWindow(WS_POPUP, nullptr, {0, 0, 5, 5});
    // Setting the atomic after target publishes the handle: the test reads target only once it has
    // seen true.
    made = true;
    std::lock_guard wait(gate);  // busy: no loop runs while the test holds the gate
    Pump();
    DestroyWindow(target);
  });
  while (!made) std::this_thread::yield();
  std::thread clock = AdvanceOnceBlocked(20);
  // Starts at 99 to show that a timeout leaves the caller's result untouched.
  DWORD_PTR result = 99;
  SetLastError(0);
  EXPECT_EQ(SendMessageTimeoutW(target, WM_USER, 0, 0, SMTO_NORMAL, 20, &result), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
  EXPECT_EQ(result, 99u);
  hold.unlock();
  t.join();
  clock.join();
}

// The receiver writes into the sender's buffer, so a send it has begun to handle is never
// abandoned: the timeout only covers a receiver that has not taken the message yet.
TEST_F(SendMessageTest, TimeoutDoesNotAbandonAPointerMessageBeingHandled) {
  std::atomic<bool> started{false};
  std::atomic<bool> release{false};
  UiThread ui([&](HWND, UINT m, WPARAM w, LPARAM l, LRESULT* r) {
    if (m != WM_GETTEXT) return false;
    started = true;
    while (!release) std::this_thread::yield();
    if (w >= 5) std::wcscpy(reinterpret_cast<LPWSTR>(l), L"late");
    *r = 4;
    return true;
  });
  std::thread releaser([&] {
    while (!started) std::this_thread::yield();
    ASSERT_TRUE(WaitForBlockedThreadsForTesting(1));  // the sender waits for the answer
    AdvanceTestClockForTesting(300);                   // well past the timeout
    // Asks again for a blocked sender once the clock is 100 ms past its 200 ms limit: a sender
    // that had given up would no longer be waiting. Only then may the handler answer.
    ASSERT_TRUE(WaitForBlockedThreadsForTesting(1));
    release = true;
  });
  auto buffer = std::make_unique<WCHAR[]>(16);
  DWORD_PTR result = 0;
  EXPECT_EQ(SendMessageTimeoutW(ui.hwnd(), WM_GETTEXT, 16, reinterpret_cast<LPARAM>(buffer.get()), SMTO_NORMAL, 200,
                                &result),
            1);
  EXPECT_EQ(result, 4u);
  EXPECT_STREQ(buffer.get(), L"late");
  // Frees the buffer as soon as the send has returned, as a caller might; a handler still writing
  // to it would then touch freed memory.
  buffer.reset();
  releaser.join();
}

TEST_F(SendMessageTest, WindowDestroyedWhileASendWaitsAnswersZero) {
  std::atomic<int> handled{0};
  HWND target = MakeWindow(WS_POPUP, nullptr, {0, 0, 5, 5}, 0, 0, [&](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m != WM_USER + 4) return false;
    ++handled;
    *r = 7;
    return true;
  });
  std::atomic<LRESULT> got{-1};
  // The window belongs to the test's thread, so the send queues here. The loop below polls the
  // queue status until it has arrived; destroying the window sooner could make the send fail for a
  // bad handle and miss the case under test.
  std::thread sender([&] { got = SendMessageW(target, WM_USER + 4, 0, 0); });
  while (!(HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE)) std::this_thread::yield();
  ASSERT_TRUE(DestroyWindow(target));
  Pump();  // takes the waiting send for a window that is gone
  sender.join();
  EXPECT_EQ(got, 0);
  EXPECT_EQ(handled, 0);
}

TEST_F(Timers, FireOnTheClockAndStopWhenKilled) {
  HWND h = MakeWindow(WS_POPUP, nullptr, {0, 0, 5, 5});
  Pump();
  EXPECT_EQ(SetTimer(h, 260, 800, nullptr), 260u);
  MSG m;
  EXPECT_FALSE(PeekMessageW(&m, h, WM_TIMER, WM_TIMER, PM_REMOVE));
  AdvanceTestClockForTesting(800);
  ASSERT_TRUE(PeekMessageW(&m, h, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_EQ(m.wParam, 260u);
  EXPECT_FALSE(PeekMessageW(&m, h, WM_TIMER, WM_TIMER, PM_REMOVE));  // rescheduled from now
  SetTimer(h, 260, 100, nullptr);  // same id: replaced
  // The clock now stands at 900. The old 800 ms period would next fire at 1600, so a message here
  // proves that the new period took over.
  AdvanceTestClockForTesting(100);
  EXPECT_TRUE(PeekMessageW(&m, h, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_TRUE(KillTimer(h, 260));
  EXPECT_FALSE(KillTimer(h, 260));
  AdvanceTestClockForTesting(1000);
  EXPECT_FALSE(PeekMessageW(&m, h, WM_TIMER, WM_TIMER, PM_REMOVE));
}

TEST_F(Timers, ThreadTimerCallsItsProcThroughDispatch) {
  static int calls = 0;
  calls = 0;
  // With no window the given id is ignored and the call picks one, so the test keeps the returned
  // id for matching and killing. The procedure is a plain function pointer, hence the static
  // counter.
  UINT_PTR id = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) { ++calls; });
  ASSERT_NE(id, 0u);
  AdvanceTestClockForTesting(50);
  MSG m;
  ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_EQ(m.hwnd, nullptr);
  EXPECT_EQ(m.wParam, id);
  DispatchMessageW(&m);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(KillTimer(nullptr, id));
}

TEST_F(Timers, APostedTimerMessageNeverCallsItsLParam) {
  static int calls = 0;
  static int seen = 0;
  calls = seen = 0;
  HWND h = MakeWindow(WS_POPUP, nullptr, {0, 0, 5, 5}, 0, 0, [](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == WM_TIMER) ++seen;
    return false;
  });
  TIMERPROC proc = [](HWND, UINT, UINT_PTR, DWORD) { ++calls; };
  // Someone posts what looks like a timer with a procedure: it reaches the window as a number.
  PostMessageW(h, WM_TIMER, 5, reinterpret_cast<LPARAM>(proc));
  Pump();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(seen, 1);
  SetTimer(h, 5, 10, proc);  // registered: now the procedure runs
  AdvanceTestClockForTesting(10);
  Pump();
  EXPECT_EQ(calls, 1);
  KillTimer(h, 5);
}

TEST_F(Timers, GetMessageWakesForADueTimer) {
  HWND h = MakeWindow(WS_POPUP, nullptr, {0, 0, 5, 5});
  Pump();
  SetTimer(h, 1, 10, nullptr);
  std::thread clock = AdvanceOnceBlocked(10);
  MSG m;
  ASSERT_EQ(GetMessageW(&m, h, WM_TIMER, WM_TIMER), TRUE);  // sleeps until the clock moves
  EXPECT_EQ(m.wParam, 1u);
  KillTimer(h, 1);
  clock.join();
}

TEST_F(Timers, WaitMessageWakesForADueTimer) {
  HWND h = MakeWindow(WS_POPUP, nullptr, {0, 0, 5, 5});
  Pump();
  SetTimer(h, 1, 10, nullptr);
  // Only a guard: without the timer waking it, WaitMessage would wait for this post.
  const DWORD me = GetWindowThreadProcessId(h, nullptr);
  std::atomic<bool> returned{false};
  std::atomic<bool> guardPosted{false};
  std::thread clock = AdvanceOnceBlocked(10);
  std::thread guard([&] {
    // Up to 500 naps of 10 ms, about five real seconds, cut short once the wait has returned.
    for (int i = 0; i < 500 && !returned; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Set before the post, so a WaitMessage woken by that post is certain to find the flag true.
    guardPosted = true;
    PostThreadMessageW(me, WM_USER + 9, 0, 0);
  });
  EXPECT_TRUE(WaitMessage());
  EXPECT_FALSE(guardPosted) << "woke only for the guard's post";
  returned = true;
  guard.join();
  clock.join();
  MSG m{};
  ASSERT_TRUE(PeekMessageW(&m, h, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_EQ(m.wParam, 1u);
  KillTimer(h, 1);
  // Drains the guard's post, which is made even when the timer did the waking.
  Pump();
}

// A handler that throws ends its message with 0 wherever the pump delivered it (posted, sent
// from another thread, a timer procedure), and the queue goes on with the next message.
TEST_F(MessageQueue, AHandlersExceptionEndsOnlyItsMessage) {
  constexpr UINT kThrow = WM_USER + 40, kAfter = WM_USER + 41;
  std::atomic<int> after{0};
  // Both windows share this handler, one on the test's thread and one on the UiThread's, so the
  // counter is atomic. It stands at 1 after the posted round, 2 after the cross-thread send and 3
  // after the timer round.
  auto handler = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT* result) {
    if (msg == kThrow) throw std::invalid_argument("a bad request");
    if (msg != kAfter) return false;
    ++after;
    *result = 7;
    return true;
  };
  HWND h = MakeWindow(WS_POPUP, nullptr, {0, 0, 5, 5}, 0, 0, handler);
  Pump();
  PostMessageW(h, kThrow, 0, 0);
  PostMessageW(h, kAfter, 0, 0);
  Pump();
  EXPECT_EQ(after.load(), 1) << "posted";

  UiThread other(handler);
  EXPECT_EQ(SendMessageW(other.hwnd(), kThrow, 0, 0), 0) << "sent from another thread";
  EXPECT_EQ(SendMessageW(other.hwnd(), kAfter, 0, 0), 7);

  static bool timerThrew = false;
  timerThrew = false;
  SetTimer(h, 9, 10, [](HWND, UINT, UINT_PTR, DWORD) {
    timerThrew = true;
    throw std::runtime_error("a timer's fault");
  });
  AdvanceTestClockForTesting(10);
  Pump();
  KillTimer(h, 9);
  EXPECT_TRUE(timerThrew);
  PostMessageW(h, kAfter, 0, 0);
  Pump();
  EXPECT_EQ(after.load(), 3) << "the queue still delivers";
}

}  // namespace
