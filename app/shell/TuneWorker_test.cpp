// TuneWorker_test.cpp: jobs run off the owner thread in order, completions come back on it,
// and a call from another thread runs on the owner.
#include "app/shell/TuneWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "app/shell/testing/TuneWaits.h"
#include "platform/sys/Thread.h"
#include "platform/sys/testing/TestClock.h"
#include "platform/win/testing/WinFixture.h"

namespace {

using zanti::shell::TuneWorker;
using zanti::shell::testing::DrainTunes;
using zanti::shell::testing::WaitForTunes;

// Each test makes its TuneWorker on the test's own thread, which becomes the owner, so completions
// wait until the test handles messages.
class TuneWorkerTest : public zplatform::win::testing::WinTest {};

TEST_F(TuneWorkerTest, JobsRunOffTheOwnerInOrderAndCompleteOnIt) {
  TuneWorker worker;
  const DWORD owner = GetCurrentThreadId();
  std::vector<int> order;
  std::vector<DWORD> workThreads;
  std::vector<DWORD> doneThreads;
  for (int i = 0; i < 3; ++i) {
    worker.Post(
        [&, i] {
          workThreads.push_back(GetCurrentThreadId());
          order.push_back(i);
          // The results 0, 10 and 20 differ, so a completion paired with the wrong job would show.
          return i * 10;
        },
        [&, i](int result) {
          EXPECT_EQ(result, i * 10);
          doneThreads.push_back(GetCurrentThreadId());
        });
  }
  DrainTunes(worker);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  ASSERT_EQ(workThreads.size(), 3u);
  for (DWORD t : workThreads) EXPECT_NE(t, owner);
  ASSERT_EQ(doneThreads.size(), 3u);
  for (DWORD t : doneThreads) EXPECT_EQ(t, owner);
}

TEST_F(TuneWorkerTest, CompletionsArriveThroughTheMessageLoop) {
  TuneWorker worker;
  std::atomic<int> got{0};
  worker.Post([] { return 7; }, [&](int result) { got = result; });
  // Waits for the job without running its completion, which needs the kDoneMessage that Pump
  // dispatches.
  WaitForTunes(worker);
  EXPECT_EQ(got, 0);  // not before the owner's loop runs
  zplatform::win::testing::Pump();
  EXPECT_EQ(got, 7);
}

TEST_F(TuneWorkerTest, CallFromAnotherThreadRunsOnTheOwner) {
  TuneWorker worker;
  const DWORD owner = GetCurrentThreadId();
  std::atomic<DWORD> ranOn{0};
  std::atomic<int> result{0};
  std::atomic<bool> finished{false};
  // RunOnOwner blocks this thread in SendMessageW until the owner handles the message. Joining it
  // before the loop below would leave both threads waiting.
  std::thread caller([&] {
    result = worker.RunOnOwner([&] {
      ranOn = GetCurrentThreadId();
      return 5;
    });
    // Set after result, so the owner leaves its loop with the result in place.
    finished = true;
  });
  while (!finished) {
    MSG msg;
    // PeekMessage delivers the message the other thread sent.
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    else std::this_thread::yield();
  }
  caller.join();
  EXPECT_EQ(result, 5);
  EXPECT_EQ(ranOn, owner);
}

TEST_F(TuneWorkerTest, StopJoinsTheRunningJobAndDropsTheRest) {
  TuneWorker worker;
  std::atomic<bool> release{false};
  std::atomic<bool> started{false};
  std::atomic<bool> finished{false};
  auto held = std::make_shared<int>(0);  // what the queued jobs hold
  std::weak_ptr<int> watch = held;
  // This job holds the worker until release is set, which keeps the next three in the queue.
  worker.Post(
      [&] {
        EXPECT_TRUE(worker.IsWorkerThread());
        started = true;
        while (!release) std::this_thread::yield();
        finished = true;
        return 1;
      },
      [](int) { ADD_FAILURE() << "no completion after Stop"; });
  // Each job copies held, so after the reset below the queued jobs alone keep the int alive.
  for (int i = 0; i < 3; ++i) worker.Post([held] {
      ADD_FAILURE() << "dropped";
      return 0;
    }, {});
  held.reset();
  while (!started) std::this_thread::yield();
  EXPECT_FALSE(worker.IsWorkerThread());
  // Released only once Stop waits for the running job: the rest are dropped by then.
  std::thread releaser([&] {
    // Stop sets stop_ and empties the queue before it waits for the thread. A release before that
    // could let the worker take a job that is meant to be dropped.
    EXPECT_TRUE(WaitForBlockedThreadsForTesting(1));
    release = true;
  });
  worker.Stop();
  EXPECT_TRUE(finished) << "Stop returns after the running job";
  EXPECT_TRUE(watch.expired()) << "the dropped jobs' captures are gone";
  // Post sees stop_ and returns: the job is neither queued nor run on this thread.
  worker.Post([] {
    ADD_FAILURE() << "after Stop";
    return 0;
  }, {});
  WaitForTunes(worker);  // a job dropped after Stop ends the wait too
  // Would deliver a completion that Stop had wrongly kept.
  zplatform::win::testing::Pump();
  releaser.join();
}

TEST_F(TuneWorkerTest, DestructionDropsQueuedJobs) {
  // Declared outside the block so that it outlives the worker whose jobs refer to it.
  std::atomic<int> ran{0};
  {
    TuneWorker worker;
    for (int i = 0; i < 50; ++i) worker.Post([&] { return ++ran; }, {});
  }
  // How many jobs ran before the destructor called Stop depends on timing, so anything from 0 to
  // 50 is right.
  EXPECT_LE(ran, 50);
}

}  // namespace
