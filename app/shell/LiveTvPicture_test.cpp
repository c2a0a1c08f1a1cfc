// LiveTvPicture_test.cpp: what the live page shows on the headless screen: the tuned channel's
// picture under the page, a new channel's picture after a channel key, the on-screen display
// over it for its timeout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <thread>
#include <vector>

#include "app/config/MorlConfigure.h"
#include "app/shell/MainFrame.h"
#include "app/shell/testing/AirChannels.h"
#include "app/shell/testing/FrameFixture.h"
#include "app/shell/testing/ShellHarness.h"
#include "app/shell/testing/TuneWaits.h"
#include "engine/control/MorlControl.h"
#include "engine/program/ProgramCollector.h"
#include "engine/program/ProgramInfos.h"
#include "outside/engine/media/MediaBackend.h"
#include "platform/gdi/Gdi.h"
#include "platform/sys/Clock.h"
#include "platform/sys/testing/TestClock.h"
#include "platform/win/testing/ScreenCapture.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"

namespace {

using zanti::shell::testing::ShellHarness;
using zplatform::win::testing::CaptureScreenRect;
using zplatform::win::testing::PixelOf;

constexpr int kFineCols = 40, kFineRows = 24;  // fine enough to meet the OSD's text
constexpr DWORD kOsdStep = 500;  // the test clock moves on by this while waiting for the OSD to hide
constexpr int kOsdSteps = 120;
constexpr int kRemoteDown = 16;  // the remote's Down key: the previous channel on a single view

// The view's client area on the screen.
CRect ScreenRectOf(HWND wnd) {
  RECT client{};
  ::GetClientRect(wnd, &client);
  POINT origin{0, 0};
  ::ClientToScreen(wnd, &origin);
  return CRect(origin.x, origin.y, origin.x + client.right, origin.y + client.bottom);
}

// Pixels on a grid of cols x rows inside `area`, away from its edges.
std::vector<COLORREF> Samples(const CRect& area, int cols = 5, int rows = 4) {
  std::vector<COLORREF> out;
  HBITMAP shot = CaptureScreenRect(area);
  if (!shot) return out;
  for (int row = 1; row <= rows; ++row)
    for (int col = 1; col <= cols; ++col)
      out.push_back(PixelOf(shot, area.Width() * col / (cols + 1), area.Height() * row / (rows + 1)));
  ::DeleteObject(shot);
  return out;
}

bool Near(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= 8 && std::abs(GetGValue(a) - GetGValue(b)) <= 8 &&
         std::abs(GetBValue(a) - GetBValue(b)) <= 8;
}

COLORREF AsColorRef(uint32_t rgb) { return RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF); }

// The channels' own colours (the carrier palette of the simulated card).
std::set<COLORREF> ChannelColours() {
  std::set<COLORREF> colours;
  for (int i = 0; i < 8; ++i) colours.insert(AsColorRef(zoutside::engine::LookOfCarrier("", i).colour));
  return colours;
}

// The colour most samples have, and how many have it.
COLORREF Dominant(const std::vector<COLORREF>& samples, int* count) {
  COLORREF best = 0;
  *count = 0;
  for (COLORREF c : samples) {
    int n = 0;
    for (COLORREF d : samples) n += Near(c, d) ? 1 : 0;
    if (n > *count) best = c, *count = n;
  }
  return best;
}

class LiveTvPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first start asks whether to run the set-up: not now.
    harness_.SetSkinnedBoxAnswer(IDNO);
    ASSERT_TRUE(harness_.StartFrame());
    harness_.WaitForDevices();
    frame_ = harness_.Frame();
    ASSERT_GT(frame_->GetVideoWindowCount(), 0) << ::testing::PrintToString(harness_.ErrorLines());
    GiveTheViewChannels();
    // The output's mute outlives a frame (the sound endpoints are the process's): a test that
    // ran before may have left it on.
    frame_->GetMorlControl()->SetMainMute(FALSE);
    ASSERT_TRUE(frame_->GetPageLinker()->ActivatePage(kLivePage, 0));
    harness_.PumpUntilIdle();
    ASSERT_EQ(frame_->GetPageLinker()->GetActivePageId(), kLivePage);
    view_ = frame_->GetCurrentVideoWindow();
    ASSERT_NE(view_, nullptr);
    ASSERT_NE(view_->m_hWnd, nullptr);
  }

  // The analog tuner's channel list, as the set-up's scan would leave it: the air's channels.
  // The view has no input yet: the live page takes the device's stored one (the tuner).
  void GiveTheViewChannels() {
    auto list = zanti::shell::testing::SaveAirChannels(frame_->GetConfigure(), frame_->GetCurrentDeviceName());
    ASSERT_NE(list, nullptr);
    frame_->GetProgramCollector()->AddProgramInfos(list.release());
    harness_.PumpUntilIdle();
  }

  // A key of the keyboard, as the screen delivers it to the frame.
  void PressKey(UINT vk) {
    frame_->PostMessage(WM_KEYDOWN, vk, 1);
    frame_->PostMessage(WM_KEYUP, vk, 0xC0000001);
    harness_.PumpUntilIdle();
  }

  // The page hands the step to the frame's tune worker, which tunes it; its completion comes back
  // through this thread's messages.
  void WaitForTheStep() {
    for (int i = 0; i < 100000 && !CMorlPage::WaitForChannelStepWorkers(0); ++i) {
      harness_.PumpUntilIdle();
      std::this_thread::yield();
    }
    ASSERT_TRUE(CMorlPage::WaitForChannelStepWorkers(0)) << "the step ended";
    harness_.DriveClockWhile([&] { zanti::shell::testing::WaitForTunes(frame_->GetTuneWorker()); });
    harness_.PumpUntilIdle();
  }

  // The picture the view shows: the colour all samples share (none when they differ).
  bool Picture(COLORREF* colour) {
    harness_.PumpUntilIdle();
    int count = 0;
    const std::vector<COLORREF> samples = Samples(ScreenRectOf(view_->m_hWnd));
    *colour = Dominant(samples, &count);
    return !samples.empty() && count == static_cast<int>(samples.size());
  }

  // Virtual time even after a test of this program that ended on the real clock: the OSD's
  // timeout passes by the test clock.
  struct ClockOn {
    ClockOn() { zanti::shell::testing::ResumeTestClock(); }
  } clock_;
  ShellHarness harness_;
  CMainFrame* frame_ = nullptr;
  CVideoWnd* view_ = nullptr;
};

TEST_F(LiveTvPictureTest, TheBarsButtonsFollowTheInputTheLivePageTookSoTheirKeysAct) {
  // Channel down and up, mute, volume down and up: the buttons the channel, volume and mute
  // keys replay.
  for (int id : {3007, 3008, 3014, 3015, 3016}) EXPECT_NE(frame_->GetToolButtonState(id) & 2, 0) << id;
}

TEST_F(LiveTvPictureTest, TheTunedChannelsPictureFillsThePageAndAChannelKeyChangesIt) {
  const CRect shown = ScreenRectOf(view_->m_hWnd);
  CRect client;
  frame_->GetClientRect(&client);
  EXPECT_GE(shown.Width(), client.Width() / 2) << "the picture fills the page";
  EXPECT_GE(shown.Height(), client.Height() / 2);

  const std::set<COLORREF> channels = ChannelColours();
  COLORREF first = 0;
  ASSERT_TRUE(Picture(&first)) << "one picture over the whole view";
  EXPECT_NE(first, RGB(0, 0, 0)) << "not black";
  EXPECT_EQ(channels.count(first), 1u) << std::hex << first << " is a channel's own colour";

  struct Step {
    const char* how;
    std::function<void()> press;
  } steps[] = {
      {"Page Up", [&] { PressKey(VK_PRIOR); }},
      {"the remote's Down key", [&] { harness_.PressRemoteKey(kRemoteDown); }},
  };
  COLORREF before = first;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.how);
    step.press();
    COLORREF now = 0;
    WaitForTheStep();
    // The channel's number and name over the new picture, until the OSD's timeout.
    int count = 0;
    const std::vector<COLORREF> withOsd = Samples(ScreenRectOf(view_->m_hWnd), kFineCols, kFineRows);
    now = Dominant(withOsd, &count);
    EXPECT_LT(count, static_cast<int>(withOsd.size())) << "the OSD covers part of the picture";
    EXPECT_GT(count, static_cast<int>(withOsd.size()) / 2);
    EXPECT_NE(now, before) << "the new channel's picture";
    EXPECT_EQ(channels.count(now), 1u) << std::hex << now;
    // Where the channel's item covered the picture, the picture shows again after its timeout
    // (the audio mode's item may follow elsewhere once the new channel's sound is known).
    std::vector<size_t> covered;
    for (size_t i = 0; i < withOsd.size(); ++i)
      if (!Near(withOsd[i], now)) covered.push_back(i);
    const auto uncovered = [&] {
      const std::vector<COLORREF> after = Samples(ScreenRectOf(view_->m_hWnd), kFineCols, kFineRows);
      for (size_t i : covered)
        if (i >= after.size() || !Near(after[i], now)) return false;
      return true;
    };
    bool hidden = false;
    for (int step = 0; step < kOsdSteps && !hidden; ++step) {
      ::AdvanceTestClockForTesting(kOsdStep);
      harness_.PumpUntilIdle();
      hidden = uncovered();
    }
    EXPECT_TRUE(hidden) << "the channel's item hid after its timeout";
    before = now;
  }
}

}  // namespace
