// MainFramePower_test.cpp: the frame's close, power and session reactions: under the shell
// harness with the simulated engine for what reaches the devices, on the plain frame for the
// order of the steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/shell/MainFrame.h"
#include "app/shell/testing/FrameFixture.h"
#include "app/shell/testing/ShellHarness.h"
#include "outside/engine/core/Engine.h"
#include "platform/win/SystemNotify.h"
#include "platform/win/SystemPower.h"
#include "platform/win/testing/SystemPowerTestSource.h"

namespace {

namespace fr = zanti::shell::frame;
using zanti::shell::testing::FrameTest;
using zanti::shell::testing::ShellHarness;
using zoutside::engine::Engine;

// Journal lines of the engine's calls whose text holds `what`.
int CallsWith(const std::string& what) {
  int n = 0;
  for (const auto& e : Engine::Get().journal().Entries()) n += e.Text().find(what) != std::string::npos ? 1 : 0;
  return n;
}

class FrameOnAir : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(harness.StartFrame());
    harness.WaitForDevices();
    frame = harness.Frame();
    ASSERT_GT(frame->GetVideoWindowCount(), 0);
    // The current device previews, as a page would have it.
    const RECT rc{0, 0, 320, 240};
    ASSERT_TRUE(frame->GetMorlControl()->StartPreview(frame->GetCurrentDeviceId(), &rc, TRUE));
    Engine::Get().journal().SetEnabled(true);
    Engine::Get().journal().Clear();
  }
  void TearDown() override { Engine::Get().journal().SetEnabled(false); }
  ShellHarness harness;
  CMainFrame* frame = nullptr;
};

TEST_F(FrameOnAir, SuspendSuspendsTheDevicesAndOnlyTheFirstResumeResumesThem) {
  frame->SendMessage(WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
  EXPECT_TRUE(frame->IsSuspended());
  const int suspends = CallsWith("Suspend(");
  EXPECT_GT(suspends, 0);
  frame->SendMessage(WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0);
  frame->SendMessage(WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
  EXPECT_FALSE(frame->IsSuspended());
  EXPECT_EQ(CallsWith("Resume("), suspends);
}

TEST_F(FrameOnAir, OurOwnStandbyAsksTheSystemOnceAndItsSuspendNoticeSuspendsNothingMore) {
  auto* power = zplatform::win::testing::InstallTestPowerSource();
  harness.DriveClockWhile([&] { frame->PowerAction(0); });
  ASSERT_EQ(power->Requests(), std::vector<zplatform::win::PowerRequest>{zplatform::win::PowerRequest::kSuspend});
  EXPECT_TRUE(frame->IsSuspended());
  const int suspends = CallsWith("Suspend(");
  EXPECT_GT(suspends, 0);
  frame->SendMessage(WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
  EXPECT_EQ(CallsWith("Suspend("), suspends);
  frame->SendMessage(WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
  EXPECT_FALSE(frame->IsSuspended());
  EXPECT_EQ(CallsWith("Resume("), suspends);
}

TEST_F(FrameOnAir, ARefusedStandbyLeavesTheDevicesRunning) {
  auto* power = zplatform::win::testing::InstallTestPowerSource();
  power->refuse = true;
  harness.DriveClockWhile([&] { frame->PowerAction(1); });
  EXPECT_FALSE(frame->IsSuspended());
  EXPECT_EQ(CallsWith("Resume("), CallsWith("Suspend("));
  // The next notice of a suspend by the system is ours to follow again.
  frame->SendMessage(WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
  EXPECT_TRUE(frame->IsSuspended());
}

TEST_F(FrameOnAir, LockMutesTheCurrentViewAndUnlockUnmutesItUnlessDisconnectedOrMainMuted) {
  CVideoWnd* view = frame->GetCurrentVideoWindow();
  ASSERT_NE(view, nullptr);
  auto muted = [&] {
    BOOL on = 2;
    view->GetMute(&on);
    return on;
  };
  struct Step {
    WPARAM event;
    BOOL mainMute;
    BOOL expected;
  } steps[] = {
      {WTS_SESSION_LOCK, FALSE, TRUE},  {WTS_SESSION_UNLOCK, FALSE, FALSE},
      {WTS_SESSION_LOCK, FALSE, TRUE},  {WTS_CONSOLE_DISCONNECT, FALSE, TRUE},
      {WTS_SESSION_UNLOCK, FALSE, TRUE}, {WTS_CONSOLE_CONNECT, FALSE, FALSE},
      {WTS_SESSION_LOCK, TRUE, FALSE},
  };
  for (const Step& s : steps) {
    frame->SetMainMute(0, s.mainMute);
    if (s.mainMute) {
      // The output's mute is the frame's once the engine took it.
      ASSERT_TRUE(frame->GetMainMute());
    }
    frame->SendMessage(WM_WTSSESSION_CHANGE, s.event, 0);
    EXPECT_EQ(muted(), s.expected) << s.event;
  }
  frame->SetMainMute(0, FALSE);
}

}  // namespace

namespace {

TEST(PlacementRecord, WritesTheElevenLittleEndianFieldsParsePlacementReads) {
  WINDOWPLACEMENT wp{};
  wp.length = 44;
  wp.flags = 0;
  wp.showCmd = 3;
  wp.ptMinPosition = POINT{-1, -1};
  wp.ptMaxPosition = POINT{-8, -8};
  wp.rcNormalPosition = RECT{100, 50, 900, 0x01020304};
  const auto bytes = fr::PlacementRecord(wp);
  const std::vector<BYTE> expected = {
      0x2c, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xf8, 0xff, 0xff, 0xff,
      0xf8, 0xff, 0xff, 0xff, 100, 0, 0, 0, 50, 0, 0, 0, 0x84, 3, 0, 0, 4, 3, 2, 1};
  EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.end()), expected);
  WINDOWPLACEMENT back{};
  ASSERT_TRUE(fr::ParsePlacement(bytes.data(), 44, &back));
  EXPECT_EQ(back.rcNormalPosition.bottom, 0x01020304);
  EXPECT_EQ(back.ptMaxPosition.x, -8);
}

TEST_F(FrameTest, CloseDeletesEveryViewAndAViewWithoutWindowIsNotStopped) {
  Create();
  AddView(video_state::kBlank);
  AddView(video_state::kBlank);
  frame->SendMessage(WM_CLOSE, 0, 0);
  EXPECT_EQ(frame->closes.size(), 1u);
  EXPECT_EQ(page->deactivations, 1);
  EXPECT_TRUE(frame->m_VideoWnds.empty());
  EXPECT_EQ(frame->m_nCurrentIndex, -1);
  EXPECT_EQ(frame->m_nKeepAwakeTimer, 0u);
}

TEST_F(FrameTest, ASuspendIn3DRestartsPreviewOnlyAtTheResume) {
  Create();
  frame->m_b3DFullScreen = TRUE;
  frame->SendMessage(WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
  EXPECT_FALSE(frame->m_b3DFullScreen);
  EXPECT_TRUE(frame->m_bRestartPreview);
  EXPECT_TRUE(frame->m_bSuspended);
  frame->SendMessage(WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
  EXPECT_FALSE(frame->m_bRestartPreview);
  EXPECT_FALSE(frame->m_bSuspended);
}

}  // namespace
