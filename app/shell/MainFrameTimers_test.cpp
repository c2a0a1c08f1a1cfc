// MainFrameTimers_test.cpp: which timers the frame handles, which end the handler before the
// page and the bars, and which re-arm, on the test clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/shell/testing/FrameFixture.h"
#include "platform/sys/Clock.h"

using zanti::shell::testing::FrameTest;
using zplatform::win::testing::Pump;
namespace fr = zanti::shell::frame;

namespace {

struct FrameTimers : FrameTest {
  void Advance(DWORD ms) {
    AdvanceTestClockForTesting(ms);
    Pump();
  }
  bool PageGot(UINT_PTR id) const {
    return std::find(page->timers.begin(), page->timers.end(), id) != page->timers.end();
  }
};

TEST_F(FrameTimers, KeepAwakeEndsTheHandlerAndIsNotHandedOnEvenWhileSuspended) {
  Create();
  for (BOOL suspended : {FALSE, TRUE}) {
    frame->m_bSuspended = suspended;
    page->timers.clear();
    Advance(30000);
    EXPECT_FALSE(PageGot(261)) << suspended;
  }
}

TEST_F(FrameTimers, TheParentalTimerStopsWithoutViewsAndReArmsWithOne) {
  Create();
  frame->SetParentalTimer(TRUE);
  Advance(1000);
  EXPECT_EQ(frame->m_nParentalTimer, 0u);
  EXPECT_FALSE(PageGot(273));

  AddView(video_state::kPreview);
  frame->SetParentalTimer(TRUE);
  Advance(1000);
  EXPECT_EQ(frame->m_nParentalTimer, 273u);
  EXPECT_TRUE(PageGot(273));

  frame->m_bParentalUnlocked = TRUE;  // the password was given: no more re-checks
  Advance(1000);
  EXPECT_EQ(frame->m_nParentalTimer, 0u);
}

TEST_F(FrameTimers, TheAudioModeTimerFiresOnceAndGoesOnToThePage) {
  Create();
  AddView(video_state::kPreview);
  frame->StartAudioModeTimer();
  Advance(1000);
  EXPECT_EQ(frame->m_nAudioModeTimer, 0u);
  EXPECT_TRUE(PageGot(264));
  page->timers.clear();
  Advance(1000);
  EXPECT_FALSE(PageGot(264));
}

TEST_F(FrameTimers, WhileSuspendedTheFramesOwnTimersWaitButThePageStillGetsThem) {
  Create();
  frame->m_bSuspended = TRUE;
  frame->StartAudioModeTimer();
  Advance(1000);
  EXPECT_EQ(frame->m_nAudioModeTimer, 264u);  // not handled, so not stopped
  EXPECT_TRUE(PageGot(264));
}

TEST_F(FrameTimers, TheHdWatchArmsOnlyForARunningHdInput) {
  Create();
  CVideoWnd* view = AddView(video_state::kPreview);
  view->m_nSourceKind = 1;  // analog television
  frame->StartHdFormatWatch(1000);
  EXPECT_EQ(frame->m_nHdFormatTimer, 0u);
  view->m_nSourceKind = 12;
  frame->StartHdFormatWatch(1000);
  EXPECT_EQ(frame->m_nHdFormatTimer, 272u);
  frame->StopHdFormatWatch();
  EXPECT_EQ(frame->m_nHdFormatTimer, 0u);
}

TEST_F(FrameTimers, TheBarsTimersAndThePagesOwnReachThePage) {
  Create();
  frame->SetTimer(1001, 10, nullptr);
  frame->SetTimer(258, 10, nullptr);
  Advance(10);
  EXPECT_TRUE(PageGot(1001));
  EXPECT_TRUE(PageGot(258));
}

TEST(StbPowerDeviceName, DropsTheTwoCharacterTailUnlessTheNameEndsWithAHash) {
  struct Case {
    LPCWSTR in, out;
  } cases[] = {{L"Tuner#01", L"Tuner#"}, {L"Tuner#", L"Tuner#"}, {L"A", L"A"}, {L"Box 12", L"Box "}};
  for (const Case& c : cases) EXPECT_EQ(fr::StbPowerDeviceName(c.in), CString(c.out)) << c.in;
}

}  // namespace
