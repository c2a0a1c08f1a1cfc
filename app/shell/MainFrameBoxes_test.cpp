// MainFrameBoxes_test.cpp: the frame's boxes under the shell harness, which answers every box
// (skinned or system) whichever pump runs it; after a skinned message box the keys go where they
// went before it.
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>

#include "app/shell/MainFrame.h"
#include "app/shell/testing/ShellHarness.h"
#include "platform/com/CoInit.h"

namespace zanti::shell::testing {
namespace {

class FrameMessageBox : public ::testing::Test {
 protected:
  FrameMessageBox() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
  ~FrameMessageBox() override { CoUninitialize(); }
};

TEST_F(FrameMessageBox, TheFocusComesBackToTheWindowThatHadItBeforeTheBox) {
  ShellHarness harness;
  ASSERT_TRUE(harness.StartFrame());
  harness.WaitForDevices();
  CMainFrame* frame = harness.Frame();
  frame->SetFocus();
  ASSERT_EQ(::GetFocus(), frame->GetSafeHwnd());
  EXPECT_EQ(frame->ShowMessageBox(L"Done.", L"Notice", MB_OK, nullptr, FALSE), IDOK);  // the harness answers it
  EXPECT_EQ(::GetFocus(), frame->GetSafeHwnd());
  harness.EndFrame();
}

TEST_F(FrameMessageBox, EveryBoxIsAnsweredWithItsDefaultButtonOutsideTheDrivenPump) {
  ShellHarness harness;
  ASSERT_TRUE(harness.StartFrame());
  harness.WaitForDevices();
  CMainFrame* frame = harness.Frame();
  struct Case {
    const char* name;
    std::function<int()> open;
    int answer;
    const wchar_t* caption;
  } cases[] = {
      {"skinned question", [frame] { return frame->ShowMessageBox(L"Go on?", L"Skinned", MB_YESNO, nullptr, FALSE); },
       IDYES, L"Skinned"},
      {"skinned notice", [frame] { return frame->ShowMessageBox(L"Done.", L"Notice", MB_OK, nullptr, FALSE); }, IDOK,
       L"Notice"},
      {"system box", [frame] { return ::MessageBoxW(frame->GetSafeHwnd(), L"Go on?", L"System", MB_OKCANCEL); },
       IDOK, L"System"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = harness.BoxCaptions().size();
    EXPECT_EQ(c.open(), c.answer);  // called straight from the test: no clock driver around it
    // A box the start-up left pending may open inside this one's loop and be answered too.
    const auto& captions = harness.BoxCaptions();
    ASSERT_GE(captions.size(), before + 1);
    EXPECT_NE(std::find(captions.begin() + static_cast<std::ptrdiff_t>(before), captions.end(),
                        std::wstring(c.caption)),
              captions.end());
  }
  harness.EndFrame();
}

// A termination signal that comes while start-up runs (its boxes open inside it) answers those
// boxes with their way out and closes the frame only once start-up has returned.
TEST_F(FrameMessageBox, ATerminationDuringStartUpAnswersItsBoxesAndClosesAfterIt) {
  ShellHarness harness;
  ASSERT_TRUE(harness.StartFrame());
  harness.WaitForDevices();
  CMainFrame* frame = harness.Frame();
  const HWND window = frame->GetSafeHwnd();
  harness.SetSkinnedBoxAnswer(IDYES, 5000);  // a user would answer, but only much later
  frame->SetStartingUp(TRUE);
  frame->PostMessage(zanti::msg::kTerminateRequest, 0, 0);
  harness.PumpUntilIdle();
  ASSERT_TRUE(::IsWindow(window)) << "the frame went from under the start-up";
  int question = 0;
  int notice = 0;
  harness.DriveClockWhile([&] {
    question = frame->ShowMessageBox(L"Start the setup wizard?", L"Setup", MB_YESNO, nullptr, FALSE);
    notice = frame->ShowMessageBox(L"Please start the service.", L"", MB_OK, nullptr, FALSE);
  });
  EXPECT_EQ(question, IDNO);
  EXPECT_EQ(notice, IDOK);
  EXPECT_EQ(harness.LateAnswersGiven(), 0);
  EXPECT_TRUE(::IsWindow(window));
  frame->SetStartingUp(FALSE);
  harness.PumpUntilIdle();
  EXPECT_FALSE(::IsWindow(window)) << "the frame stayed after start-up";
}

}  // namespace
}  // namespace zanti::shell::testing
