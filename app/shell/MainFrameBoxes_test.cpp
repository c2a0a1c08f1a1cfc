// MainFrameBoxes_test.cpp: the frame's boxes under the shell harness, which answers every box
// (skinned or system) whichever pump runs it; after a skinned message box the keys go where they
// went before it.
#include <gtest/gtest.h>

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
  } cases[] = {
      {"skinned question", [frame] { return frame->ShowMessageBox(L"Go on?", L"Skinned", MB_YESNO, nullptr, FALSE); },
       IDYES},
      {"skinned notice", [frame] { return frame->ShowMessageBox(L"Done.", L"Notice", MB_OK, nullptr, FALSE); }, IDOK},
      {"system box", [frame] { return ::MessageBoxW(frame->GetSafeHwnd(), L"Go on?", L"System", MB_OKCANCEL); },
       IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = harness.BoxCaptions().size();
    EXPECT_EQ(c.open(), c.answer);  // called straight from the test: no clock driver around it
    ASSERT_EQ(harness.BoxCaptions().size(), before + 1);
    EXPECT_FALSE(harness.BoxCaptions().back().empty());
  }
  harness.EndFrame();
}

}  // namespace
}  // namespace zanti::shell::testing
