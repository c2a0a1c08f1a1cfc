// MainFrameCaStart_test.cpp: a conditional-access start from end to end on the simulated engine:
// on the TV main page the Hybrid card's DVB-T half, whose slot holds the air's demo module,
// previews; the frame opens the module and shows its progress in an OK box. The frame closes
// the box itself once the module reports ready, or the user closes it earlier with OK and the
// progress timer goes on following the module.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/shell/MainFrame.h"
#include "app/shell/testing/FrameFixture.h"
#include "app/shell/testing/ShellHarness.h"
#include "platform/com/CoInit.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"

namespace {

using zanti::shell::testing::ShellHarness;

constexpr int kTvMainPage = 2;
constexpr int kDvbT = 5;

// The frame's CA state the test reads.
struct CaState : CMainFrame {
  static BOOL SessionOpen(CMainFrame& frame) { return frame.*(&CaState::m_bCaSessionOpen); }
  static UINT_PTR ProgressTimer(CMainFrame& frame) { return frame.*(&CaState::m_nCiInitTimer); }
};

class CaStartOnAir : public ::testing::Test {
 protected:
  // The engine harness of a test before may have left the real clock.
  CaStartOnAir() {
    zanti::shell::testing::ResumeTestClock();
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  }
  ~CaStartOnAir() override { CoUninitialize(); }
  // The frame up, the TV main page active (a recording page: the start asks only for its id)
  // and the DVB-T half previewing.
  void StartOnDvbT() {
    harness_ = std::make_unique<ShellHarness>();
    harness_->SetSkinnedBoxAnswer(IDNO);  // the first start's set-up question: not now
    ASSERT_TRUE(harness_->StartFrame());
    harness_->WaitForDevices();
    harness_->SetSkinnedBoxAnswer(0);
    frame_ = harness_->Frame();
    CPageLinkerTestPeer::SetPageMaker(*frame_->GetPageLinker(), [](const PageClassSpec& spec, CPageLinker* linker) {
      return std::make_unique<zanti::shell::testing::RecordingPage>(spec.nPageId, linker);
    });
    ASSERT_TRUE(frame_->GetPageLinker()->ActivatePage(kTvMainPage, 0));
    int changed = 0;
    // The change hands the view to the DVB-T half and previews it. Its own CA start comes
    // before the preview, when the simulated engine has no graph for the half yet; the module
    // opens on the next start, as the multi-device view or a timer recording makes it.
    harness_->DriveClockWhile([&] { changed = frame_->ChangeSource(nullptr, kDvbT, 1, FALSE, TRUE); });
    ASSERT_EQ(changed, 1);
    ASSERT_EQ(frame_->GetCurrentSourceKind(), kDvbT);
    harness_->PumpUntilIdle();
    // The empty channel list is offered a scan (asked for here), which readies the half on the
    // scan page: back.
    if (frame_->GetPageLinker()->GetActivePageId() != kTvMainPage) {
      ASSERT_TRUE(frame_->GetPageLinker()->ActivatePage(kTvMainPage, 0));
    }
    ASSERT_FALSE(frame_->IsCaReady());
  }
  std::unique_ptr<ShellHarness> harness_;
  CMainFrame* frame_ = nullptr;
};

TEST_F(CaStartOnAir, TheProgressBoxClosesWhenTheModuleIsReadyOrWhenTheUserSaysOk) {
  const struct {
    const char* what;
    DWORD answerAfterMs;  // the user's OK
    bool readyAtClose;
  } rows[] = {
      {"nobody answers: the frame closes the box at 100%", 120000, true},
      {"OK at once: the box goes, the progress timer follows the module on", 0, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    StartOnDvbT();
    if (HasFatalFailure()) return;
    harness_->SetSkinnedBoxAnswer(0, row.answerAfterMs);
    const size_t boxesBefore = harness_->BoxCaptions().size();
    // The box runs the frame's modal loop: the module's statuses and the frame's progress
    // timer move on with the test clock while the loop waits.
    harness_->DriveClockAndEngineWhile([&] { frame_->StartInitCICAEx(); });
    const auto& captions = harness_->BoxCaptions();
    EXPECT_NE(std::find(captions.begin() + static_cast<std::ptrdiff_t>(boxesBefore), captions.end(),
                        std::wstring(L"ZantiQuorvane")),
              captions.end())
        << "the progress box showed";
    EXPECT_FALSE(frame_->IsBoxShown());
    EXPECT_TRUE(CaState::SessionOpen(*frame_));
    EXPECT_EQ(frame_->IsCaReady() != FALSE, row.readyAtClose);
    EXPECT_EQ(harness_->LateAnswersGiven(), 0) << "the frame closed the box before the late answer";
    EXPECT_NE(CaState::ProgressTimer(*frame_), 0u) << "the timer goes on polling the module";
    harness_.reset();
  }
}

}  // namespace
