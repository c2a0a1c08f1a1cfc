// LoopbackWizardAir_test.cpp: a new user sets up the default air's hybrid card on the whole frame:
// the first-run wizard reaches the loopback step of its analog side, whose Next stores the
// loopback settings and moves on to the next step.
#include <gtest/gtest.h>

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "app/shell/MainFrame.h"
#include "app/shell/testing/ShellHarness.h"
#include "platform/com/CoInit.h"
#include "platform/win/Screen.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CheckList.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/record/LoopbackAudioPage.h"
#include "ui/pages/settings/SettingChangeDevicePage.h"

namespace {

namespace ids = zanti::ids;
using zanti::shell::testing::ShellHarness;

// Runs the whole frame, not a single page. COM is initialised for the test's thread before the
// frame starts, and the helpers act on whichever page is active at the moment of the call.
class LoopbackWizardOnAir : public ::testing::Test {
 protected:
  LoopbackWizardOnAir() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
  ~LoopbackWizardOnAir() override { CoUninitialize(); }
  CPageLinker* Linker() { return frame_->GetPageLinker(); }
  CMorlPage* Page() { return Linker()->GetActivePage(); }
  int PageId() { return Linker()->GetActivePageId(); }
  // Clicks a button of the active page while the harness drives its clock, then empties the
  // message queue, so that a page change has taken effect before the next check. A failed
  // assertion here leaves this helper, not the calling test.
  void Press(UINT id) {
    ASSERT_NE(Page(), nullptr);
    harness_.DriveClockWhile([&] { Page()->OnBtnClicked(id); });
    harness_.PumpUntilIdle();
  }

  ShellHarness harness_;
  // Null until the test has started the frame; Linker(), Page() and PageId() need it set.
  CMainFrame* frame_ = nullptr;
};

TEST_F(LoopbackWizardOnAir, TheHybridCardsAnalogStepsPassTheLoopbackStep) {
  // The answer has to be in place before StartFrame, because the question comes up during the
  // start.
  harness_.SetSkinnedBoxAnswer(IDYES);  // the first start's question: set up now
  ASSERT_TRUE(harness_.StartFrame());
  harness_.WaitForDevices();
  frame_ = harness_.Frame();
  harness_.PumpUntilIdle();
  ASSERT_TRUE(Linker()->IsInWizard());
  auto* choice = dynamic_cast<CSettingChangeDevicePage*>(Page());
  ASSERT_NE(choice, nullptr);
  auto* main = dynamic_cast<CBitmapComboBox*>(choice->GetCtrl(CSettingChangeDevicePage::kMainCombo));
  ASSERT_NE(main, nullptr);
  // Stays -1 when no entry names a hybrid card, which the assertion after the loop catches; the
  // first match ends the search.
  int hybrid = -1;
  for (int i = 0; i < main->GetCount() && hybrid < 0; ++i) {
    CString text;
    main->GetLBText(i, text);
    if (text.Find(L"Hybrid") >= 0) hybrid = i;
  }
  ASSERT_GE(hybrid, 0);
  main->SetCurSel(hybrid);
  LRESULT result = 0;
  // Selecting an entry from code sends no CBN_SELCHANGE, so the test hands the page the
  // notification that a user's choice would cause.
  choice->PreWindowProc(WM_COMMAND, MAKEWPARAM(CSettingChangeDevicePage::kMainCombo, CBN_SELCHANGE), 0, &result);
  harness_.PumpUntilIdle();
  // Fetched again because the messages just handled may have changed the active page.
  choice = dynamic_cast<CSettingChangeDevicePage*>(Page());
  ASSERT_NE(choice, nullptr);
  for (int row = 0; choice->GetList() != nullptr && row < choice->GetList()->GetItemCount(); ++row)
    choice->GetList()->SetCheck(row, 0);
  Press(ids::kWizardNext);

  // The TV options, the analog side's introduction, then the loopback step.
  ASSERT_EQ(PageId(), 50);
  Press(ids::kWizardNext);
  ASSERT_EQ(PageId(), 90);
  Press(ids::kWizardNext);
  ASSERT_EQ(PageId(), CSettingLoopbackAudioPage::kPageId);
  auto* loopback = dynamic_cast<CSettingLoopbackAudioPage*>(Page());
  ASSERT_NE(loopback, nullptr);
  ASSERT_TRUE(loopback->IsWizardStep());
  // Paints at once, child windows included, so the screenshot does not catch a half-drawn step.
  frame_->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  SaveScreenshotToDirW(L"loopback-wizard-air");  // with ZANTI_SCREENSHOT_DIR set
  ASSERT_EQ(Linker()->GetNextWizardPageId(), 40) << "the analog scan follows";
  loopback->OnBtnClicked(CSettingLoopbackAudioPage::kPlaybackDown);
  // Taken before Next, while the loopback page is still the active one. Comparing with the page's
  // own value spares the test from assuming the volume it started with.
  const int volume = loopback->Playback().volume;
  Press(ids::kWizardNext);
  EXPECT_EQ(PageId(), 40) << "Next moves on";
  // Off the 0 to 100 scale, so a failed read cannot match the expected volume.
  DWORD stored = 999;
  auto key = frame_->GetConfigure()->OpenDeviceKey(frame_->GetCurrentDeviceName());
  frame_->GetConfigure()->GetLoopbackPlaybackVolume(key, &stored);
  EXPECT_EQ(stored, static_cast<DWORD>(volume)) << "and stores the step's settings";
  Press(ids::kWizardLeave);
}

}  // namespace
