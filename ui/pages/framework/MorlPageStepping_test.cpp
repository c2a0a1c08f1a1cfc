// MorlPageStepping_test.cpp: the channel step on the headless frame (the programme moves and the
// retune follows on a worker under the frame's mutex; synchronous and refusable while recording;
// sub-views follow; nothing in state 7 or 3D mode) and the next-source search.
#include "ui/pages/framework/MorlPageStepping.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The window layer comes first: its names must precede the engine classes that use them.
#include "platform/sys/testing/TestClock.h"
#include "ui/pages/framework/VideoWnd.h"

#include "engine/program/ProgramInfos.h"
#include "platform/sys/Clock.h"
#include "platform/sys/SyncObject.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/OsdItems.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/testing/PageHarness.h"
#include "ui/pages/framework/testing/RetuneHost.h"

namespace {

using zanti::pages::ChannelStepContext;
using zanti::pages::NextSourceIndex;
using zanti::pages::testing::PageHarness;
using zanti::pages::testing::RetuneHost;
using ZANTITV::DEVICE::InSourceEntry;

class StepPage : public CMorlPage {
 public:
  using CMorlPage::CMorlPage;
  void Set3D(int on) { m_b3DMode = on; }
  // The channel display's number, empty when none is shown.
  CString ShownChannel() const {
    const auto* item = m_OsdInfos.empty() ? nullptr : dynamic_cast<const CChOsd*>(m_OsdInfos[0].get());
    return item != nullptr ? item->m_strText : CString();
  }
};

// What the workers and the frame were asked to tune, and on which thread, and whether the
// frame's mutex was held then.
struct RetuneLog {
  std::mutex lock;
  std::vector<int> uids;  // the current view's uid when the retune ran
  std::vector<bool> onUiThread;
  std::vector<bool> mutexHeld;
};

class StepTest : public zplatform::win::testing::WinTest {
 protected:
  PageHarness harness{2};
  RetuneHost host{harness, [this](IPageTuning* tuning, BYTE) { return Retune(tuning); }};
  StepPage page{3, &host.Linker()};
  ZANTITV::PROGRAM::ProgramInfos list{CString(L"unused.xml")};
  RetuneLog log;
  std::thread::id uiThread = std::this_thread::get_id();
  std::atomic<int> answer{1};  // what the retune returns

  int Retune(IPageTuning* tuning) {
    // Another thread holding the mutex makes the try fail; the worker holds it here.
    std::atomic<bool> held{false};
    std::thread probe([&] {
      CMutex* mutex = tuning->GetChannelChangeMutex();
      if (mutex->Lock(0)) {
        mutex->Unlock();
      } else {
        held = true;
      }
    });
    probe.join();
    std::lock_guard<std::mutex> guard(log.lock);
    log.uids.push_back(harness.Frame().GetCurrentVideoWindow()->m_nProgramUid);
    log.onUiThread.push_back(std::this_thread::get_id() == uiThread);
    log.mutexHeld.push_back(held);
    return answer;
  }

  void SetUp() override {
    // uids 11 to 15; 13 is disabled.
    for (int uid = 11; uid <= 15; ++uid) {
      auto* p = new ZANTITV::PROGRAM::BaseProgramInfo();
      p->SetUid(uid);
      p->SetServiceType(1);
      p->SetEnable(uid == 13 ? 0 : 1);
      p->SetChNo(uid + 10);
      list.AddProgram(p);
    }
    list.ClearModified();  // so the list writes no file when it goes
  }
  void TearDown() override {
    EXPECT_TRUE(CMorlPage::WaitForChannelStepWorkers(10000));
    WinTest::TearDown();
  }
  CVideoWnd* View(int state, int uid) {
    CVideoWnd* view = harness.AddView(state);
    view->m_pProgramList = &list;
    view->m_nProgramUid = uid;
    return view;
  }
};

TEST_F(StepTest, PreviewMovesAtOnceAndRetunesOnAWorkerUnderTheMutex) {
  CVideoWnd* view = View(2, 11);
  // A burst while the mutex is taken: the uid moves with each press; no worker tunes yet.
  CMutex* mutex = harness.Frame().GetChannelChangeMutex();
  ASSERT_TRUE(mutex->Lock(0));
  page.StepChannel(TRUE);
  EXPECT_EQ(view->m_nProgramUid, 12);
  page.StepChannel(TRUE);
  EXPECT_EQ(view->m_nProgramUid, 14) << "the disabled programme is skipped";
  page.StepChannel(TRUE);
  EXPECT_EQ(view->m_nProgramUid, 15);
  EXPECT_EQ(view->m_nPrevProgramUid, 14);
  EXPECT_EQ(page.GetChannelStepDirection(), 1);
  {
    std::lock_guard<std::mutex> guard(log.lock);
    EXPECT_TRUE(log.uids.empty()) << "no retune while the mutex is held elsewhere";
  }
  mutex->Unlock();
  ASSERT_TRUE(CMorlPage::WaitForChannelStepWorkers(10000));
  std::lock_guard<std::mutex> guard(log.lock);
  ASSERT_EQ(log.uids.size(), 3u) << "one retune per press";
  for (size_t i = 0; i < log.uids.size(); ++i) {
    EXPECT_EQ(log.uids[i], 15) << "every worker tunes the programme shown last";
    EXPECT_FALSE(log.onUiThread[i]);
    EXPECT_TRUE(log.mutexHeld[i]);
  }
}

// The step is handed to the frame before the display is drawn, and the display names the
// programme stepped to; a typed number the step overrides is not shown.
TEST_F(StepTest, TheChannelDisplayShowsTheProgrammeSteppedTo) {
  CVideoWnd* view = View(2, 11);
  view->m_nSourceKind = 5;  // digital: a typed number is kept until complete
  struct Case {
    const char* name;
    bool typing;  // a number being typed when the key comes
    BOOL up;
    int uid;
    const wchar_t* shown;
  } cases[] = {
      {"up", false, TRUE, 12, L"22"},
      {"up past the disabled one", false, TRUE, 14, L"24"},
      {"down while typing", true, FALSE, 12, L"22"},
      {"up while typing", true, TRUE, 14, L"24"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.typing) {
      harness.Frame().AddChannelDigit(L'2');
      CString number, name;
      ASSERT_TRUE(harness.Frame().GetCurrentProgramName(&number, &name));
      ASSERT_STREQ(number, L"2") << "the typed digit is pending";
    }
    page.StepChannel(c.up);
    EXPECT_EQ(view->m_nProgramUid, c.uid);
    EXPECT_STREQ(page.ShownChannel(), c.shown);
    ASSERT_TRUE(CMorlPage::WaitForChannelStepWorkers(10000));
  }
}

TEST_F(StepTest, StepsWrapAtBothEnds) {
  CVideoWnd* view = View(2, 15);
  page.StepChannel(TRUE);
  EXPECT_EQ(view->m_nProgramUid, 11);
  page.StepChannel(FALSE);
  EXPECT_EQ(view->m_nProgramUid, 15);
  EXPECT_EQ(page.GetChannelStepDirection(), 0);
}

TEST_F(StepTest, WhileRecordingTheFrameRetunesFirstAndMayRefuse) {
  CVideoWnd* view = View(3, 12);
  answer = 0;
  page.StepChannel(TRUE);
  EXPECT_EQ(view->m_nProgramUid, 12) << "declined: nothing moves";
  EXPECT_EQ(page.GetChannelStepDirection(), 0);
  answer = 1;
  page.StepChannel(TRUE);
  EXPECT_EQ(view->m_nProgramUid, 14);
  ASSERT_TRUE(CMorlPage::WaitForChannelStepWorkers(10000));
  std::lock_guard<std::mutex> guard(log.lock);
  EXPECT_EQ(log.uids, (std::vector<int>{12, 12})) << "tuned before the uid moved";
  EXPECT_EQ(log.onUiThread, (std::vector<bool>{true, true}));
  EXPECT_EQ(log.mutexHeld, (std::vector<bool>{false, false})) << "the synchronous path takes no mutex";
}

TEST_F(StepTest, SubViewsOfTheSameProgrammeFollow) {
  CVideoWnd* same1 = View(7, 12);
  CVideoWnd* other = View(7, 14);
  CVideoWnd* same2 = View(7, 12);
  CVideoWnd* view = View(2, 12);
  page.FastChChange();  // direction 0 from construction: back to 11
  EXPECT_EQ(view->m_nProgramUid, 11);
  EXPECT_EQ(same1->m_nProgramUid, 11);
  EXPECT_EQ(same2->m_nProgramUid, 11);
  EXPECT_EQ(other->m_nProgramUid, 14);
}

TEST_F(StepTest, NothingMovesInTheSubViewIn3DOrWithoutAList) {
  CVideoWnd* sub = View(7, 12);
  page.FastChChange();
  EXPECT_EQ(sub->m_nProgramUid, 12);

  CVideoWnd* view = View(2, 12);
  page.Set3D(1);
  page.StepChannel(TRUE);
  EXPECT_EQ(view->m_nProgramUid, 12);
  page.Set3D(0);

  view->m_pProgramList = nullptr;
  page.FastChChange();
  EXPECT_EQ(view->m_nProgramUid, 12);
  ZANTITV::PROGRAM::ProgramInfos empty{CString(L"unused.xml")};
  view->m_pProgramList = &empty;
  page.FastChChange();  // the list's search throws; the uid stays
  EXPECT_EQ(view->m_nProgramUid, 12);
}

TEST_F(StepTest, AWorkerThatCannotGetTheMutexDropsItsRetune) {
  View(2, 11);
  CMutex* mutex = harness.Frame().GetChannelChangeMutex();
  ASSERT_TRUE(mutex->Lock(0));
  page.StepChannel(TRUE);
  // The worker's 5000 ms wait runs on the test clock; move it on until the worker gives up.
  bool ended = false;
  for (int i = 0; i < 200 && !ended; ++i) {
    AdvanceTestClockForTesting(5000);
    ended = CMorlPage::WaitForChannelStepWorkers(20) != FALSE;
  }
  EXPECT_TRUE(ended);
  mutex->Unlock();
  std::lock_guard<std::mutex> guard(log.lock);
  EXPECT_TRUE(log.uids.empty());
}

class StepTeardownTest : public zplatform::win::testing::WinTest {};

TEST_F(StepTeardownTest, AStepInFlightWhenTheFrameGoesIsJoinedAndAQueuedOneDropped) {
  auto harness = std::make_unique<PageHarness>(2);
  std::atomic<int> runs{0};
  std::atomic<bool> started{false}, release{false}, finished{false};
  auto host = std::make_unique<RetuneHost>(*harness, [&](IPageTuning*, BYTE) {
    if (runs++ == 0) {
      started = true;
      while (!release) std::this_thread::yield();
    }
    finished = true;
    return 1;
  });
  auto page = std::make_unique<StepPage>(3, &host->Linker());
  ZANTITV::PROGRAM::ProgramInfos list{CString(L"unused.xml")};
  for (int uid = 11; uid <= 13; ++uid) {
    auto* p = new ZANTITV::PROGRAM::BaseProgramInfo();
    p->SetUid(uid);
    p->SetServiceType(1);
    p->SetEnable(1);
    list.AddProgram(p);
  }
  list.ClearModified();
  CVideoWnd* view = harness->AddView(2);
  view->m_pProgramList = &list;
  view->m_nProgramUid = 11;
  page->StepChannel(TRUE);
  page->StepChannel(TRUE);
  while (!started) std::this_thread::yield();
  // Let go once the frame is most likely inside its destructor; the checks hold either way.
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    release = true;
  });
  page.reset();
  // The frame goes while its tune worker runs the first step; the retune's host goes after it.
  harness.reset();
  EXPECT_TRUE(finished) << "the running step ended before the frame was gone";
  EXPECT_EQ(runs, 1) << "the queued step was dropped with the frame";
  EXPECT_TRUE(CMorlPage::WaitForChannelStepWorkers(0));
  releaser.join();
  host.reset();
}

// --- the next-source search ---

struct SourceCase {
  const char* name;
  std::vector<int> kinds;
  size_t current;
  bool radio, removeDigitalRadio;
  size_t expected;
};

TEST(NextSource, SearchesForwardWrappingByMode) {
  const SourceCase cases[] = {
      {"tv: the next that is not FM", {1, 4, 2}, 0, false, false, 2},
      {"tv: wraps", {1, 4, 2}, 2, false, false, 0},
      {"tv: analog TV and FM only stays", {1, 4}, 0, false, false, 0},
      {"radio: FM to digital", {1, 4, 5}, 1, true, false, 2},
      {"radio: skips analog inputs", {4, 1, 2, 6}, 0, true, false, 3},
      {"radio: ATSC with digital radio removed stays", {4, 8}, 0, true, true, 0},
      {"radio: ATSC kept", {4, 8}, 0, true, false, 1},
      {"no current entry: from the first", {1, 2}, 2, false, false, 0},
      {"empty list", {}, 0, false, false, 0},
  };
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<InSourceEntry> sources;
    for (size_t i = 0; i < c.kinds.size(); ++i) sources.emplace_back(CString(L"in"), c.kinds[i], static_cast<int>(i));
    EXPECT_EQ(NextSourceIndex(sources, c.current, c.radio, c.removeDigitalRadio), c.expected);
  }
}

}  // namespace
