// PageHost_test.cpp: the pages' one way to the frame: a linker made on the host roles alone
// hands its pages the frame's modules, aspect and window, and page code reaches the frame's
// state through the roles.
#include "ui/pages/framework/PageHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/BlankPage.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/MockPageHost.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"
#include "ui/pages/framework/testing/TestPage.h"

namespace {

using ::testing::Return;
using zanti::pages::testing::MockPageHost;

class PageHostTest : public zplatform::win::testing::WinTest {};

// Each role gets its own made-up address, so a getter wired to the wrong module fails the
// comparison. The aspect answer is 2 because a linker without a host gives 0, so a 2 can only have
// come from the views role.
TEST_F(PageHostTest, TheLinkersModulesAspectAndWindowAreTheRoles) {
  MockPageHost host;
  // The modules are only compared, never used.
  auto* config = reinterpret_cast<CMorlConfigure*>(0x1000);
  auto* res = reinterpret_cast<CResHolder*>(0x2000);
  auto* control = reinterpret_cast<CMorlControl*>(0x3000);
  ON_CALL(host.config, GetConfigure()).WillByDefault(Return(config));
  ON_CALL(host.config, GetResHolder()).WillByDefault(Return(res));
  ON_CALL(host.config, GetMorlControl()).WillByDefault(Return(control));
  ON_CALL(host.views, GetAspectRatioType()).WillByDefault(Return(2));
  CPageLinker linker(host.Host());
  EXPECT_EQ(linker.GetHost(), host.Host());
  EXPECT_EQ(linker.GetFrameWnd(), &host.window);
  EXPECT_EQ(linker.GetConfigure(), config);
  EXPECT_EQ(linker.GetResHolder(), res);
  EXPECT_EQ(linker.GetControl(), control);
  EXPECT_EQ(linker.GetAspectClass(), 2);
}

TEST_F(PageHostTest, WithoutHostOrBuiltPagesTheLinkerAnswersAlone) {
  CPageLinker linker(nullptr);
  EXPECT_EQ(linker.GetHost(), nullptr);
  EXPECT_EQ(linker.GetFrameWnd(), nullptr);
  EXPECT_EQ(linker.GetAspectClass(), 0);
  EXPECT_FALSE(linker.IsPageBuilt(1)) << "no family registered";
  EXPECT_EQ(linker.CreatePage(1, 0), nullptr);
}

TEST_F(PageHostTest, LeavingARunningWizardMakesTheActiveDeviceCurrentAgain) {
  MockPageHost host;
  // Declared before the linker and so destroyed after it: the linker's page maker holds the
  // journal's address.
  zanti::pages::testing::PageJournal journal;
  CPageLinker linker(host.Host());
  CPageLinkerTestPeer::SetPageMaker(linker, zanti::pages::testing::TestPageMaker(&journal));
  ASSERT_TRUE(linker.SetWizardLists({{95, 50}}));
  ASSERT_TRUE(linker.StartWizard());
  // ActivateMainPage selects the device before it looks for the home page, so the test needs no
  // page on the stack.
  EXPECT_CALL(host.views, SelectActiveDevice()).Times(1);
  linker.ActivateMainPage();
}

TEST_F(PageHostTest, AFullVideoPageTurnsTheBarFadeOffWhileCurrentAndPutsItBack) {
  // Both starting values are needed: with FALSE the two expected calls are both
  // SetFadeBars(FALSE), which a page that simply turned the fade on again when left would fail.
  for (const BOOL before : {TRUE, FALSE}) {
    SCOPED_TRACE(before);
    MockPageHost host;
    ON_CALL(host.views, GetCurrentDeviceState()).WillByDefault(Return(video_state::kBlank));
    ON_CALL(host.bars, GetFadeBars()).WillByDefault(Return(before));
    CPageLinker linker(host.Host());
    CBlankPage page(kLivePage, &linker);
    ::testing::InSequence order;
    // The sequence also keeps the FALSE round working: the two expectations are then equal, and
    // without an order the later one would take both calls and fail.
    EXPECT_CALL(host.bars, SetFadeBars(FALSE));
    EXPECT_CALL(host.bars, SetFadeBars(before));
    EXPECT_TRUE(page.Activated());
    page.Deactivated();
  }
}

}  // namespace
