// MainFrameMultiView_test.cpp: the multi-device view entered and left on the plain frame:
// the views' marks, the renderer codes, the recording views kept and the toggle that enters
// again after a leave that kept several views running.
#include <gtest/gtest.h>

#include "app/shell/MainFrame.h"
#include "app/shell/testing/FrameFixture.h"

namespace {

using zanti::shell::testing::FrameTest;

class MultiViewTest : public FrameTest {
 protected:
  // Views in the given states, each with its window; the first is current.
  void MakeViews(std::initializer_list<int> states) {
    Create();
    int i = 0;
    for (int state : states) {
      AddView(state);
      const RECT rc{10 * i, 0, 10 * i + 100, 80};
      frame->CreateVideoWindow(&rc);
      ++i;
    }
    frame->m_nCurrentIndex = 0;
  }
  std::vector<CRect> rects_{CRect(0, 0, 400, 300), CRect(400, 0, 800, 300), CRect(0, 300, 400, 600)};
};

TEST_F(MultiViewTest, EnteringMarksEveryViewAndLeavingStopsAllButTheRecordingOne) {
  MakeViews({video_state::kPreview, video_state::kRecord, video_state::kPreview});
  frame->ToggleMultiView(&rects_, nullptr, TRUE);
  ASSERT_TRUE(frame->IsMultiView());
  EXPECT_EQ(frame->GetVideoRender(), 3);
  for (CVideoWnd* view : frame->m_VideoWnds) EXPECT_TRUE(view->TestStateFlag(6));
  EXPECT_EQ(frame->m_nCurrentIndex, 0);
  for (CVideoWnd* view : frame->m_VideoWnds) view->m_nSourceKind = 5;

  frame->ToggleMultiView(nullptr, nullptr, FALSE);
  EXPECT_FALSE(frame->IsMultiView());
  EXPECT_FALSE(frame->IsKeepMultiView());
  ASSERT_EQ(frame->m_VideoWnds.size(), 3u);
  for (CVideoWnd* view : frame->m_VideoWnds) EXPECT_FALSE(view->TestStateFlag(6));
  // The recording view stays running and becomes current; the others are stopped.
  EXPECT_EQ(frame->m_nCurrentIndex, 1);
  EXPECT_EQ(frame->m_VideoWnds[1]->m_nSourceKind, 5);
  EXPECT_EQ(frame->m_VideoWnds[0]->m_nSourceKind, 0);
  EXPECT_EQ(frame->m_VideoWnds[2]->m_nSourceKind, 0);
}

TEST_F(MultiViewTest, ALeaveThatKeepsTwoRecordingsStaysInTheViewAndTheNextToggleEntersAgain) {
  MakeViews({video_state::kPreview, video_state::kRecord, video_state::kRecord});
  frame->ToggleMultiView(&rects_, nullptr, TRUE);
  frame->ToggleMultiView(nullptr, nullptr, FALSE);
  EXPECT_TRUE(frame->IsKeepMultiView());
  EXPECT_TRUE(frame->IsMultiView());
  EXPECT_EQ(frame->m_nCurrentIndex, 1);
  frame->ToggleMultiView(&rects_, nullptr, TRUE);
  EXPECT_TRUE(frame->IsMultiView());
  EXPECT_FALSE(frame->IsKeepMultiView());
  for (CVideoWnd* view : frame->m_VideoWnds) EXPECT_TRUE(view->TestStateFlag(6));
}

TEST_F(MultiViewTest, WithoutARecordingOnlyTheSavedViewKeepsRunning) {
  MakeViews({video_state::kPreview, video_state::kPreview});
  frame->m_nCurrentIndex = 1;
  frame->ToggleMultiView(&rects_, nullptr, TRUE);
  EXPECT_EQ(frame->m_nCurrentIndex, 1);
  for (CVideoWnd* view : frame->m_VideoWnds) view->m_nSourceKind = 6;
  frame->ToggleMultiView(nullptr, nullptr, FALSE);
  EXPECT_EQ(frame->m_nCurrentIndex, 1);
  EXPECT_EQ(frame->m_VideoWnds[0]->m_nSourceKind, 0);
  EXPECT_EQ(frame->m_VideoWnds[1]->m_nSourceKind, 6);
  EXPECT_FALSE(frame->IsKeepMultiView());
}

}  // namespace
