// MainFrameCaStart_test.cpp: a conditional-access start from end to end on the simulated engine:
// the TV main page switches the Hybrid card to its DVB-T half, whose slot holds the air's demo
// module; the frame opens the module and shows its progress in a box without buttons, which
// the frame itself closes once the module reports ready.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/shell/MainFrame.h"
#include "app/shell/testing/ShellHarness.h"
#include "platform/com/CoInit.h"
#include "ui/pages/framework/PageLinker.h"

namespace {

using zanti::shell::testing::ShellHarness;

constexpr int kTvMainPage = 2;
constexpr int kDvbT = 5;

class CaStartOnAir : public ::testing::Test {
 protected:
  CaStartOnAir() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
  ~CaStartOnAir() override { CoUninitialize(); }
  ShellHarness harness;
};

TEST_F(CaStartOnAir, TheProgressBoxClosesWhenTheModuleIsReady) {
  ASSERT_TRUE(harness.StartFrame());
  harness.WaitForDevices();
  CMainFrame* frame = harness.Frame();
  ASSERT_TRUE(frame->GetPageLinker()->ActivatePage(kTvMainPage, 0));
  harness.PumpUntilIdle();
  ASSERT_FALSE(frame->IsCaReady());
  const size_t boxesBefore = harness.BoxCaptions().size();
  int changed = 0;
  // The box runs the frame's modal loop: the module's statuses and the frame's progress timer
  // move on with the test clock while the loop waits.
  harness.DriveClockWhile([&] { changed = frame->ChangeSource(nullptr, kDvbT, 1, FALSE, FALSE); });
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(frame->GetCurrentSourceKind(), kDvbT);
  const auto& captions = harness.BoxCaptions();
  EXPECT_NE(std::find(captions.begin() + static_cast<std::ptrdiff_t>(boxesBefore), captions.end(),
                      std::wstring(L"ZantiQuorvane")),
            captions.end())
      << "the progress box showed";
  EXPECT_TRUE(frame->IsCaReady());
  EXPECT_FALSE(frame->IsBoxShown()) << "closed by the frame, not by an answer";
  harness.EndFrame();
}

}  // namespace
