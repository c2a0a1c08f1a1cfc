// MainFrameStereo_test.cpp: the engine's fall-back from 3D to 2D: only in 3D full-screen, it
// brings the renderer's popup back into its view, tells the pages and restarts the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/shell/MainFrame.h"
#include "app/shell/VideoWnd.h"
#include "app/shell/testing/ViewHarness.h"
#include "platform/win/testing/WinFixture.h"

namespace {

constexpr LONG kFallback = static_cast<LONG>(0xF0000001u);
constexpr UINT kLeft3D = 1596;

class StereoFallbackTest : public zanti::shell::testing::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    view_ = frame_.AddView(0);
    frame_.SetCurrentIndex(0);
    frame_.CreateVideoWindow(&kRect);
    view_->m_nState = video_state::kPreview;
    ASSERT_EQ(control_->StartPreview(0, &kRect, TRUE), 1);
    view_->UpdateVideoPosition();
    ASSERT_TRUE(control_->GetVideoWindow(0, &renderer_));
    // Full screen: the renderer is a popup of its own.
    ::SetParent(renderer_, nullptr);
    ::SetWindowLongW(renderer_, GWL_STYLE, (::GetWindowLongW(renderer_, GWL_STYLE) & ~WS_CHILD) | WS_POPUP);
  }
  void DeliverFallback() {
    ASSERT_GT(h_.QueueEvent(zoutside::engine::testing::Dev(0).Digital(), kFallback, 0, 0), 0u);
    frame_.received.clear();
    SendMessageW(view_->m_hWnd, CVideoWnd::kGraphEventMessage, 0, 0);
    zplatform::win::testing::Pump();
  }
  bool Posted(UINT message) const {
    return std::any_of(frame_.received.begin(), frame_.received.end(),
                       [message](const MSG& m) { return m.message == message; });
  }

  static constexpr RECT kRect{10, 10, 650, 370};
  CVideoWnd* view_ = nullptr;
  HWND renderer_ = nullptr;
};

TEST_F(StereoFallbackTest, OutsideThe3DFullScreenTheEventIsIgnored) {
  DeliverFallback();
  EXPECT_FALSE(Posted(kLeft3D));
  EXPECT_NE(::GetParent(renderer_), view_->m_hWnd);
}

TEST_F(StereoFallbackTest, In3DFullScreenTheRendererReturnsToItsViewAndThePictureRunsOn) {
  frame_.m_b3DFullScreen = 1;
  DeliverFallback();
  EXPECT_EQ(frame_.m_b3DFullScreen, 0);
  EXPECT_TRUE(Posted(kLeft3D));
  HWND now = nullptr;
  ASSERT_TRUE(control_->GetVideoWindow(0, &now));
  EXPECT_EQ(::GetParent(now), view_->m_hWnd);
  const LONG style = ::GetWindowLongW(now, GWL_STYLE);
  EXPECT_TRUE(style & WS_CHILD);
  EXPECT_FALSE(style & WS_POPUP);
  int action = -1;
  ASSERT_EQ(control_->GetCurrentAction(0, &action), 1);
  EXPECT_EQ(action, 2);
  EXPECT_EQ(view_->m_nState, video_state::kPreview);
}

// The frame's own leave of the 3D mode (suspend, timer recordings), which only the frame calls.
struct Leave3D : CMainFrame {
  // As at a suspend: the preview restarts only at the resume.
  static void Run(CMainFrame& frame) { (frame.*(&Leave3D::LeaveStereoMode))(false); }
};

TEST_F(StereoFallbackTest, TheFramesOwnLeaveOf3DBringsTheRendererBackBeforeAnyRestart) {
  frame_.m_b3DFullScreen = 1;
  frame_.received.clear();
  Leave3D::Run(frame_);
  zplatform::win::testing::Pump();
  EXPECT_EQ(frame_.m_b3DFullScreen, 0);
  EXPECT_TRUE(Posted(kLeft3D));
  HWND now = nullptr;
  ASSERT_TRUE(control_->GetVideoWindow(0, &now));
  EXPECT_EQ(::GetParent(now), view_->m_hWnd);
}

}  // namespace
