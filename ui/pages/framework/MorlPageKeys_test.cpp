// MorlPageKeys_test.cpp: focus moves by the navigation keys over a page's skinned controls, and
// the shared buttons' effects on the function-bar states.
#include "ui/pages/framework/MorlPage.h"

#include <gtest/gtest.h>

#include <map>

#include "app/shell/VideoWnd.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/testing/PageHarness.h"

namespace {

using zanti::pages::testing::PageHarness;

class PageKeysTest : public zplatform::win::testing::WinTest {};

TEST_F(PageKeysTest, NavigationKeysStepTheFocusThroughTheTabItems) {
  PageHarness harness(2);
  auto page = harness.MakePage(2);
  ASSERT_TRUE(page->Activated());
  CWnd& frame = harness.Frame();
  // From the frame itself the focus goes to the first tab item.
  frame.SetFocus();
  CWnd* first = page->FocusNextControl(FALSE);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(CWnd::GetFocus()->GetSafeHwnd(), first->GetSafeHwnd());
  CWnd* second = frame.GetNextDlgTabItem(first, FALSE);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second->GetSafeHwnd(), first->GetSafeHwnd());
  struct Step {
    UINT key;
    HWND focusAfter;
    BOOL handled;
  } steps[] = {
      {VK_TAB, second->GetSafeHwnd(), TRUE},   {VK_LEFT, first->GetSafeHwnd(), TRUE},
      {VK_RIGHT, second->GetSafeHwnd(), TRUE}, {VK_UP, first->GetSafeHwnd(), TRUE},
      {VK_DOWN, second->GetSafeHwnd(), TRUE},  {VK_SPACE, second->GetSafeHwnd(), FALSE},
      {VK_HOME, second->GetSafeHwnd(), FALSE},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.key);
    EXPECT_EQ(page->OnKeyDown(s.key, 1, 0), s.handled);
    EXPECT_EQ(CWnd::GetFocus()->GetSafeHwnd(), s.focusAfter);
  }
  page->Deactivated();
}

TEST_F(PageKeysTest, FocusStepWithoutControlsDoesNothing) {
  PageHarness harness(2);
  CMorlPage page(1, &harness.Linker());
  harness.Frame().SetFocus();
  EXPECT_EQ(page.FocusNextControl(FALSE), nullptr);
  EXPECT_EQ(CWnd::GetFocus()->GetSafeHwnd(), harness.Frame().GetSafeHwnd());
}

struct ButtonCase {
  const char* name;
  UINT id;
  BOOL handled;
  std::map<int, int> after;  // function-bar states afterwards (all start at 3)
};

const ButtonCase kButtonCases[] = {
    {"title bar id is ignored", 3022, FALSE, {{3009, 3}, {3015, 3}}},
    {"function bar id is ignored", 3023, FALSE, {{3009, 3}}},
    {"message box id is ignored", 3024, FALSE, {{3009, 3}}},
    {"3030 is ignored", 3030, FALSE, {{3009, 3}}},
    {"3031 is ignored", 3031, FALSE, {{3009, 3}}},
    {"3815 is ignored", 3815, FALSE, {{3009, 3}}},
    {"3838 is ignored", 3838, FALSE, {{3009, 3}}},
    // The volume itself is the sound endpoint's, so only what holds at any volume is checked.
    {"volume down shows mute and hides unmute", 3015, TRUE, {{3014, 3}, {3026, 0}}},
    {"mute hides mute and shows unmute", 3014, TRUE, {{3014, 0}, {3026, 3}}},
    {"unmute shows mute and hides unmute", 3026, TRUE, {{3014, 3}, {3026, 0}}},
    {"a refused pause changes no button", 3010, TRUE, {{3009, 3}, {3010, 3}, {3021, 3}}},
};

TEST_F(PageKeysTest, SharedButtonsSetTheBarStates) {
  for (const ButtonCase& c : kButtonCases) {
    SCOPED_TRACE(c.name);
    PageHarness harness(2);
    harness.AddView(2);
    for (int id : {3009, 3010, 3014, 3015, 3016, 3021, 3026}) harness.Frame().SetToolButtonState(id, 3);
    CMorlPage page(1, &harness.Linker());
    EXPECT_EQ(page.OnBtnClicked(c.id), c.handled);
    for (const auto& [id, value] : c.after) EXPECT_EQ(harness.Frame().GetToolButtonState(id), value) << id;
  }
}

}  // namespace
