// MainFrameTimers_test.cpp: which timers the frame handles, which end the handler before the
// page and the bars, and which re-arm, on the test clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "app/shell/testing/FrameFixture.h"
#include "platform/sys/Clock.h"
#include "platform/sys/testing/TestClock.h"

using zanti::shell::testing::FrameTest;
using zplatform::win::testing::Pump;
namespace fr = zanti::shell::frame;

namespace {

// Advance() moves the test clock and then handles the ticks that fell due, so no test really
// waits. PageGot() tells whether an id came through OnTimer() to the page.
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

// The first half has no view, so the handler returns before the page's turn. With a view the same
// tick re-arms the timer and is handed on.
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
  // Forgets the first tick, so that the check below speaks for the second period alone.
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

// The view is running both times, so the source kind alone decides here. In the kind 1 case the
// field must stay at 0.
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

// These two ids match none of the frame's own timers. They fall through the whole chain and must
// still arrive at the page.
TEST_F(FrameTimers, TheBarsTimersAndThePagesOwnReachThePage) {
  Create();
  frame->SetTimer(1001, 10, nullptr);
  frame->SetTimer(258, 10, nullptr);
  Advance(10);
  EXPECT_TRUE(PageGot(1001));
  EXPECT_TRUE(PageGot(258));
}

// "A" is too short to lose a tail, and "Box 12" keeps its trailing space because exactly two
// characters go.
TEST(StbPowerDeviceName, DropsTheTwoCharacterTailUnlessTheNameEndsWithAHash) {
  struct Case {
    LPCWSTR in, out;
  } cases[] = {{L"Tuner#01", L"Tuner#"}, {L"Tuner#", L"Tuner#"}, {L"A", L"A"}, {L"Box 12", L"Box "}};
  for (const Case& c : cases) EXPECT_EQ(fr::StbPowerDeviceName(c.in), CString(c.out)) << c.in;
}

}  // namespace

namespace {

// The counts 125 and 255 must both fill 128 texts, while the count field in the block still shows
// the record's own number.
TEST(FillPavoBlock, CopiesTheTextsTheRecordCountsAndNeverMoreThanTheBlockHolds) {
  namespace mmi = zanti::controls::mmi;
  struct Case {
    BYTE items;
    size_t lastFilled;  // texts copied: title, subtitle, bottom and the items, at most 125
  } cases[] = {{0, 3}, {2, 5}, {125, 128}, {255, 128}};
  for (const Case& c : cases) {
    std::vector<BYTE> display(FrameCaInfo::kDisplaySize, 0);
    display[17] = 2;  // a menu
    display[18] = c.items;
    display[19] = 1;
    // Text k is 127 times one letter, 'a' for 0 and 'b' for 1, starting over after 26. The 128th
    // byte stays 0 and ends it.
    for (size_t k = 0; k < 128; ++k) std::memset(display.data() + 28 + 128 * k, 'a' + static_cast<int>(k % 26), 127);
    // The fill value makes untouched fields visible: behind the last copied text the first byte
    // must still be 0xEE.
    std::vector<BYTE> block(mmi::kPavoBlockSize, 0xEE);
    fr::FillPavoBlock(display.data(), block.data());
    EXPECT_EQ(block[mmi::kPavoKind], 2);
    EXPECT_EQ(block[mmi::kPavoCount], c.items);
    EXPECT_EQ(block[mmi::kPavoExpected], 1);
    EXPECT_EQ(block[mmi::kPavoBlockSize - 4], 1) << "valid flag";
    for (size_t k = 0; k < 128; ++k) {
      const BYTE* field = block.data() + mmi::kPavoTitle + 256 * k;
      if (k < c.lastFilled) {
        EXPECT_EQ(field[0], 'a' + k % 26) << int(c.items) << " text " << k;
        EXPECT_EQ(field[255], 0) << "every copied field ends";
      } else {
        EXPECT_EQ(field[0], 0xEE) << int(c.items) << " text " << k;
      }
    }
  }
}

}  // namespace
