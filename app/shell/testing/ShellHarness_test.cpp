// ShellHarness_test.cpp: the harness answers every box the program opens, skinned or system,
// whichever pump runs it, and notes its caption.
#include "app/shell/testing/ShellHarness.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/shell/MainFrame.h"
#include "platform/com/CoInit.h"

namespace zanti::shell::testing {
namespace {

class ShellHarnessBoxes : public ::testing::Test {
 protected:
  ShellHarnessBoxes() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
  ~ShellHarnessBoxes() override { CoUninitialize(); }
};

TEST_F(ShellHarnessBoxes, EveryBoxIsAnsweredWithItsDefaultButtonOutsideTheDrivenPump) {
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
