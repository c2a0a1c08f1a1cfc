// MainFrameStereo_test.cpp: the engine's fall-back from 3D to 2D: only in 3D full-screen, it
// brings the renderer's popup back into its view, tells the pages and restarts the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/MainFrame.h"
#include "app/shell/testing/ViewHarness.h"
#include "engine/program/RecProgInfo.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/VideoWnd.h"

namespace {

constexpr LONG kFallback = static_cast<LONG>(0xF0000001u);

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
  // To the graph that runs: the preview's, or the playback's.
  void DeliverFallback(zoutside::engine::Selector graph = zoutside::engine::testing::Dev(0).Digital()) {
    ASSERT_GT(h_.QueueEvent(graph, kFallback, 0, 0), 0u);
    frame_.received.clear();
    SendMessageW(view_->m_hWnd, zanti::msg::kEngineEvent, 0, 0);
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
  EXPECT_FALSE(Posted(zanti::msg::kBackTo2D));
  EXPECT_NE(::GetParent(renderer_), view_->m_hWnd);
}

TEST_F(StereoFallbackTest, In3DFullScreenTheRendererReturnsToItsViewAndThePictureRunsOn) {
  frame_.m_b3DFullScreen = 1;
  DeliverFallback();
  EXPECT_EQ(frame_.m_b3DFullScreen, 0);
  EXPECT_TRUE(Posted(zanti::msg::kBackTo2D));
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
  EXPECT_TRUE(Posted(zanti::msg::kBackTo2D));
  HWND now = nullptr;
  ASSERT_TRUE(control_->GetVideoWindow(0, &now));
  EXPECT_EQ(::GetParent(now), view_->m_hWnd);
}

// The 3D start as the pages make it, over the simulated engine's playback: the frame is told what
// the way back restarts, and the page on top holds its own 3D flag.
class StereoPlaybackTest : public StereoFallbackTest {
 protected:
  struct Page : zanti::shell::testing::RecordingPage {
    using RecordingPage::RecordingPage;
    using CMorlPage::m_b3DMode;
    void SetPlayPosition(int position) { m_n3DPlayPosition = position; }
  };

  void SetUp() override {
    StereoFallbackTest::SetUp();
    page_ = frame_.ActivatePageForTesting<Page>(1);
    ASSERT_NE(page_, nullptr);
    // A digital source left from a stopped device: playback needs no stored settings.
    view_->m_nSourceKind = 5;
    view_->m_nState = video_state::kBlank;
    for (const char* name : {"a.ts", "b.ts", "c.ts"}) {
      const auto path = folder_.path() / name;
      std::ofstream(path) << "x";
      files_.emplace_back(path.wstring().c_str());
    }
  }
  // As the page's 3D start does it: the frame remembers, then the file alone plays in 3D.
  void Enter3D(int position, const std::vector<CString>& playing, const std::vector<CString>* list,
               const CRecProgInfo* record) {
    frame_.Remember3DPlayback(position);
    page_->m_b3DMode = 1;
    frame_.m_b3DFullScreen = 1;
    ASSERT_EQ(frame_.StartPlayback(&kRect, playing, list, position, record, CString(), FALSE, FALSE, nullptr), 1);
  }
  void StartPlain(int index) {
    ASSERT_EQ(frame_.StartPlayback(&kRect, {files_[index]}, &files_, index, nullptr, CString(), FALSE, FALSE, nullptr),
              1);
  }

  Page* page_ = nullptr;
  std::vector<CString> files_;
};

TEST_F(StereoPlaybackTest, TheFallbackTakesThePageOutOf3D) {
  StartPlain(0);
  Enter3D(0, {files_[0]}, nullptr, nullptr);
  DeliverFallback(zoutside::engine::testing::Playback());
  EXPECT_EQ(page_->m_b3DMode, 0) << "the page would keep its overlays hidden and refuse commands";
  EXPECT_EQ(frame_.m_b3DFullScreen, 0);
}

TEST_F(StereoPlaybackTest, APlainFilePlayedIn3DPlaysAgainAfterTheFallback) {
  StartPlain(1);
  Enter3D(0, {files_[1]}, nullptr, nullptr);
  ASSERT_TRUE(view_->m_PlayList.empty()) << "the 3D start plays the file without a list";
  DeliverFallback(zoutside::engine::testing::Playback());
  EXPECT_EQ(view_->m_nState, video_state::kPlayback);
  EXPECT_EQ(view_->m_PlayList, (std::vector<CString>{files_[1]}));
  EXPECT_EQ(view_->m_nPlayIndex, 0);
  EXPECT_EQ(frame_.Get3DSingleFile(), files_[1]) << "kept for the next 3D start";
}

TEST_F(StereoPlaybackTest, ARecordedProgrammeRestartsFromTheFileThe3DPlaybackStartedWith) {
  CRecProgInfo record;
  record.m_strTitle = L"Film";
  for (const CString& f : files_) record.m_Files.emplace_back(f, TRUE);
  StartPlain(0);
  view_->m_pRecProgInfo = new CRecProgInfo(record);
  Enter3D(1, {files_[1]}, &files_, &record);
  view_->m_nPlayIndex = 2;  // the 3D playback went on to the next file
  DeliverFallback(zoutside::engine::testing::Playback());
  EXPECT_EQ(view_->m_nState, video_state::kPlayback);
  EXPECT_EQ(view_->m_PlayList, files_);
  EXPECT_EQ(view_->m_nPlayIndex, 1);
  ASSERT_NE(view_->m_pRecProgInfo, nullptr);
  EXPECT_EQ(view_->m_pRecProgInfo->m_strTitle, L"Film");
}

// Esc on the page leaves 3D the page's way, restarting the same as the engine's fallback does.
TEST_F(StereoPlaybackTest, EscapeOnThePageRestartsThePlainFileOrTheRecordedProgrammeFromItsPosition) {
  CRecProgInfo record;
  record.m_strTitle = L"Film";
  for (const CString& f : files_) record.m_Files.emplace_back(f, TRUE);
  for (const bool recorded : {false, true}) {
    SCOPED_TRACE(recorded ? "recorded programme" : "plain file");
    StartPlain(1);
    if (recorded) {
      view_->m_pRecProgInfo = new CRecProgInfo(record);
      Enter3D(1, {files_[1]}, &files_, &record);
      view_->m_nPlayIndex = 2;
    } else {
      Enter3D(0, {files_[1]}, nullptr, nullptr);
    }
    page_->SetPlayPosition(recorded ? 1 : 0);
    LRESULT result = 0;
    EXPECT_TRUE(page_->CMorlPage::PreWindowProc(WM_KEYDOWN, VK_ESCAPE, 0, &result));
    EXPECT_EQ(page_->m_b3DMode, 0);
    EXPECT_EQ(frame_.m_b3DFullScreen, 0);
    EXPECT_EQ(view_->m_nState, video_state::kPlayback);
    EXPECT_EQ(view_->m_PlayList, recorded ? files_ : std::vector<CString>{files_[1]});
    EXPECT_EQ(view_->m_nPlayIndex, recorded ? 1 : 0);
    ASSERT_EQ(view_->m_pRecProgInfo != nullptr, recorded);
    if (recorded) {
      EXPECT_EQ(view_->m_pRecProgInfo->m_strTitle, L"Film");
    }
  }
}

TEST_F(StereoPlaybackTest, APlainFileEndingIn3DStandsReadyAgainIn2D) {
  StartPlain(2);
  Enter3D(0, {files_[2]}, nullptr, nullptr);
  ASSERT_GT(h_.QueueEvent(zoutside::engine::testing::Playback(), 1, 0, 0), 0u);
  SendMessageW(view_->m_hWnd, zanti::msg::kEngineEvent, 0, 0);
  zplatform::win::testing::Pump();
  EXPECT_EQ(frame_.m_b3DFullScreen, 0);
  EXPECT_EQ(view_->m_nState, video_state::kPlayback);
  EXPECT_EQ(view_->m_PlayList, (std::vector<CString>{files_[2]}));
  int action = -1;
  ASSERT_EQ(control_->GetCurrentAction(0, &action), 1);
  EXPECT_EQ(action, 0) << "loaded, stopped";
}

}  // namespace
