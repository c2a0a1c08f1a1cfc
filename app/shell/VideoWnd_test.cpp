// VideoWnd_test.cpp: the device video window on the headless screen over the simulated engine.
#include "app/shell/VideoWnd.h"

#include <gtest/gtest.h>

#include "app/shell/testing/ViewHarness.h"
#include "platform/win/testing/WinFixture.h"

namespace {

using zanti::shell::testing::ViewFrame;
using zoutside::engine::testing::Harness;

class VideoWndTest : public zplatform::win::testing::WinTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame_.CreateWindowForTesting(RECT{0, 0, 800, 600}));
    control_ = frame_.GetMorlControl();
    ASSERT_EQ(control_->Init(frame_.m_hWnd, folder_.path().wstring().c_str(), 1572, L"ZantiQuorvane", nullptr, L""), 1);
  }
  void TearDown() override {
    control_->Uninit();
    WinTest::TearDown();
  }
  // A current device view in preview, windowed at rect.
  CVideoWnd* Previewing(const RECT& rect) {
    CVideoWnd* view = frame_.AddView(0);
    frame_.SetCurrentIndex(frame_.GetVideoWindowCount() - 1);
    frame_.CreateVideoWindow(&rect);
    view->m_nState = video_state::kPreview;
    EXPECT_EQ(control_->StartPreview(0, &rect, TRUE), 1);
    return view;
  }

  Harness h_{zanti::shell::testing::DigitalCardAir()};
  zplatform::base::testing::TempDir folder_{"views"};
  ViewFrame frame_;
  CMorlControl* control_ = nullptr;
};

TEST_F(VideoWndTest, Probe) {
  CVideoWnd* view = Previewing(RECT{0, 0, 640, 480});
  h_.TakePosts();
  view->UpdateVideoPosition();
  HWND renderer = nullptr;
  EXPECT_EQ(control_->GetVideoWindow(0, &renderer), 1);
  RECT r{};
  GetWindowRect(renderer, &r);
  printf("renderer %d %d %d %d parent %d view %d\n", r.left, r.top, r.right, r.bottom, (int)HandleToULong(GetParent(renderer)), (int)HandleToULong(view->m_hWnd));
  for (auto& t : h_.Texts()) if (t.find("Dest") != std::string::npos || t.find("Window") != std::string::npos || t.find("Aspect") != std::string::npos) printf("%s\n", t.c_str());
}

}  // namespace
