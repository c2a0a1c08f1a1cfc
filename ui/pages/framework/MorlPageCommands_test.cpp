// MorlPageCommands_test.cpp: the page commands on the headless frame: every button replay with
// its button enabled, disabled and with its fallback; the 3D filter; page openings; the CI box
// close; the play/pause toggle's choice.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/shell/BarWnd.h"
#include "app/shell/VideoWnd.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/testing/PageHarness.h"

namespace {

using zanti::pages::testing::PageHarness;

constexpr int kShown = 1;
constexpr int kShownEnabled = 3;

class CommandPage : public CMorlPage {
 public:
  using CMorlPage::CMorlPage;
  BOOL OnBtnClicked(UINT id) override {
    buttons.push_back(id);
    return TRUE;
  }
  void Set3D(int on) { m_b3DMode = on; }
  std::vector<UINT> buttons;
};

class CommandTest : public zplatform::win::testing::WinTest {
 protected:
  PageHarness harness{2};
  CommandPage page{3, &harness.Linker()};

  void SetButton(int id, int flags) {
    auto& states = static_cast<zanti::shell::testing::TestFrame&>(harness.Frame()).m_ToolBtnStates;
    for (auto& s : states) {
      if (s->id == id) {
        s->flags = flags;
        return;
      }
    }
    states.push_back(std::make_unique<ButtonState>(id, flags));
  }
  void TearDown() override {
    static_cast<zanti::shell::testing::TestFrame&>(harness.Frame()).m_ToolBtnStates.clear();
    WinTest::TearDown();
  }
};

struct ReplayCase {
  UINT command;
  UINT button;
};

// Every command that replays one button and nothing else.
const ReplayCase kReplays[] = {
    {32780, 3009}, {32782, 3017}, {32783, 3011}, {32784, 3019}, {32785, 3020}, {32787, 3012},
    {32788, 3013}, {32789, 3021}, {32790, 3018}, {32792, 3029}, {32793, 3025}, {32797, 3027},
    {32811, 3008}, {32821, 3008}, {32833, 3008}, {32812, 3007}, {32822, 3007}, {32834, 3007},
    {32813, 3016}, {32814, 3015},
};

TEST_F(CommandTest, ReplaysOnlyAnEnabledButton) {
  for (const ReplayCase& c : kReplays) {
    SCOPED_TRACE(std::to_string(c.command));
    page.buttons.clear();
    SetButton(static_cast<int>(c.button), kShown);
    EXPECT_TRUE(page.OnCommand(c.command));
    EXPECT_TRUE(page.buttons.empty()) << "shown but disabled";
    SetButton(static_cast<int>(c.button), kShownEnabled);
    EXPECT_TRUE(page.OnCommand(c.command));
    EXPECT_EQ(page.buttons, (std::vector<UINT>{c.button}));
    SetButton(static_cast<int>(c.button), 0);
  }
}

struct FallbackCase {
  UINT command;
  UINT preferred;
  bool preferredOn;
  bool timeShiftOn;
  std::vector<UINT> expected;
};

TEST_F(CommandTest, PauseAndTheSpeedsFallBackToTimeShift) {
  const FallbackCase cases[] = {
      {32781, 3010, true, true, {3010}},  {32781, 3010, false, true, {3018}}, {32781, 3010, false, false, {}},
      {32831, 3020, true, true, {3020}},  {32831, 3020, false, true, {3018}}, {32832, 3019, true, false, {3019}},
      {32832, 3019, false, true, {3018}},
  };
  for (const FallbackCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.command) + (c.preferredOn ? " preferred on" : " preferred off"));
    page.buttons.clear();
    SetButton(static_cast<int>(c.preferred), c.preferredOn ? kShownEnabled : 0);
    SetButton(3018, c.timeShiftOn ? kShownEnabled : 0);
    EXPECT_TRUE(page.OnCommand(c.command));
    EXPECT_EQ(page.buttons, c.expected);
  }
}

TEST_F(CommandTest, In3DOnlyTheVolumeKeysAct) {
  for (int id : {3016, 3015, 3009, 3008}) SetButton(id, kShownEnabled);
  page.Set3D(1);
  EXPECT_FALSE(page.OnCommand(32780));
  EXPECT_FALSE(page.OnCommand(32811));
  EXPECT_FALSE(page.OnCommand(32777));
  EXPECT_TRUE(page.OnCommand(32813));
  EXPECT_TRUE(page.OnCommand(32814));
  EXPECT_EQ(page.buttons, (std::vector<UINT>{3016, 3015}));
}

TEST_F(CommandTest, UnknownAndPageOwnedIdsAreLeftToThePages) {
  for (UINT id : {32795u, 32796u, 32816u, 32817u, 32818u, 32819u, 32824u, 32826u, 32835u, 40000u}) {
    EXPECT_FALSE(page.OnCommand(id)) << id;
  }
  EXPECT_TRUE(page.buttons.empty());
}

TEST_F(CommandTest, PageOpeningsSkipTheActivePage) {
  struct Case {
    UINT command;
    int page;
  };
  const Case cases[] = {{32775, 2}, {32776, 25}, {32777, 5}, {32778, 28}, {32779, 21}, {32771, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.command));
    EXPECT_TRUE(page.OnCommand(c.command));
    EXPECT_EQ(harness.Linker().GetActivePageId(), c.page);
    harness.Journal().Take();
    EXPECT_TRUE(page.OnCommand(c.command));
    EXPECT_EQ(harness.Journal().Take(), "") << "already active: nothing happens";
  }
  EXPECT_TRUE(page.OnCommand(32800));
  EXPECT_EQ(harness.Linker().GetActivePageId(), 21) << "back to the previous page";
}

TEST_F(CommandTest, PlayPauseFallsBackToPreviewWhenTimeShiftFails) {
  harness.AddView(2);
  // The bare frame cannot start time-shift: the view is previewed, and no pause follows.
  SetButton(3018, kShownEnabled);
  SetButton(3010, kShownEnabled);
  // The frame tells why the time shift could not start; the box is answered as soon as it runs.
  PostMessageW(harness.Frame().GetSafeHwnd(), 2024, 3024, IDOK);
  EXPECT_TRUE(page.OnCommand(32830));
  EXPECT_TRUE(page.buttons.empty());
}


TEST_F(CommandTest, GuideAndTvOpenThePageOfTheSource) {
  struct Case {
    const char* name;
    UINT command;
    int kind, state;
    bool wizardStep;
    int page;  // the active page after; 0 none
  };
  const Case cases[] = {
      {"guide of a digital source", 32773, 5, 2, false, 10},
      {"guide of analog TV outside the guide country", 32773, 1, 2, false, 0},
      {"TV while previewing", 32774, 1, 2, false, 3},
      {"TV while time-shifting", 32774, 5, 4, false, 4},
      {"TV on a wizard step", 32774, 1, 2, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageHarness local(2);
    CommandPage p(70, &local.Linker());
    if (c.wizardStep) p.SetWizardStep();
    CVideoWnd* view = local.AddView(c.state);
    view->m_nSourceKind = c.kind;
    EXPECT_TRUE(p.OnCommand(c.command));
    EXPECT_EQ(local.Linker().GetActivePageId(), c.page);
  }
}

}  // namespace
