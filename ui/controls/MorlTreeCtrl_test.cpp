// MorlTreeCtrl_test.cpp: layout, collapsing, scroll metrics, keys, choice messages and drawing of
// the skinned tree.
#include "ui/controls/MorlTreeCtrl.h"

#include <gtest/gtest.h>

#include "platform/gdi/testing/GoldenImage.h"
#include "platform/sys/Clock.h"
#include "platform/sys/testing/TestClock.h"
#include "ui/controls/testing/ControlHarness.h"

using namespace zanti::controls::testing;
using zplatform::win::testing::Pump;

namespace {

struct TreeFixture : zplatform::win::testing::WinTest {
  TestParent parent{{0, 0, 640, 480}};
  CMorlTreeCtrl tree;
  CMorlTreeCtrlNode* g1 = nullptr;
  CMorlTreeCtrlNode* g2 = nullptr;
  void Make(int height = 400, int groups = 2) {
    tree.SetControlSize(400, height);
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, {0, 0, 400, height}, &parent, 3729));
    tree.SetImage(8, SolidBitmap(285, 40, RGB(60, 60, 90)));
    for (int i : {9, 10, 11, 12}) tree.SetImage(i, SolidBitmap(25, 20, RGB(0, 0, 150 + i)));
    if (groups >= 1) {
      g1 = tree.InsertItem(L"News", -1, nullptr);
      for (int i = 0; i < 3; ++i) tree.SetItemValue(tree.InsertItem(L"Item", -1, g1), 10 + static_cast<DWORD_PTR>(i));
    }
    if (groups >= 2) {
      g2 = tree.InsertItem(L"Sport", -1, nullptr);
      for (int i = 0; i < 2; ++i) tree.SetItemValue(tree.InsertItem(L"Item", -1, g2), 20 + static_cast<DWORD_PTR>(i));
    }
    tree.SendMessage(WM_TREE_UPDATE);
    Pump();
  }
};

using TreeCtrl = TreeFixture;

TEST_F(TreeCtrl, GroupsAndItemsAreLaidOutInFortyUnitRowsAndCollapseMovesTheRest) {
  Make();
  EXPECT_EQ(g1->rect, CRect(0, 0, 365, 40));
  EXPECT_EQ(g2->rect, CRect(0, 160, 365, 200));
  EXPECT_EQ(g1->children[0]->rect, CRect(50, 40, 335, 80));
  EXPECT_EQ(g1->children[2]->rect.top, 120);
  EXPECT_EQ(g2->children[0]->rect.top, 200);
  EXPECT_EQ(g2->children[1]->rect.top, 240);
  tree.Toggle(g1);
  EXPECT_EQ(g2->rect.top, 40);
  EXPECT_EQ(g2->children[0]->rect.top, 80);
  EXPECT_EQ(g2->children[1]->rect.top, 120);
  EXPECT_EQ(g1->children[0]->rect.Height(), 0);
  tree.Toggle(g1);
  EXPECT_EQ(g2->rect.top, 160);
  EXPECT_EQ(g1->children[1]->rect.top, 80);
}

TEST_F(TreeCtrl, ThumbHeightFollowsTheContentAndAWheelNotchScrollsFortyDown) {
  Make(400, 0);
  // 15 rows of 40 = 600 of content: three groups of four items.
  for (int g = 0; g < 3; ++g) {
    CMorlTreeCtrlNode* group = tree.InsertItem(L"G", -1, nullptr);
    for (int i = 0; i < 4; ++i) tree.InsertItem(L"I", -1, group);
  }
  EXPECT_EQ(tree.SendMessage(WM_TREE_UPDATE), 0);
  EXPECT_EQ(tree.GetContentHeight(), 600);
  EXPECT_EQ(tree.GetThumbHeight(), 216);
  tree.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  EXPECT_EQ(tree.GetScrollOffset(), 40);
  tree.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 60), 0);  // less than a notch: down all the same
  EXPECT_EQ(tree.GetScrollOffset(), 80);
}

TEST_F(TreeCtrl, HoldingTheDownArrowScrollsAtOnceThenRepeats) {
  Make(400, 0);
  for (int g = 0; g < 3; ++g) {
    CMorlTreeCtrlNode* group = tree.InsertItem(L"G", -1, nullptr);
    for (int i = 0; i < 4; ++i) tree.InsertItem(L"I", -1, group);
  }
  tree.SendMessage(WM_TREE_UPDATE);
  tree.Invalidate(FALSE);
  Pump();
  zplatform::win::testing::MouseButton(390, 390, true);
  Pump();
  EXPECT_EQ(tree.GetScrollOffset(), 40);
  AdvanceTestClockForTesting(590);
  Pump();
  EXPECT_EQ(tree.GetScrollOffset(), 40);
  AdvanceTestClockForTesting(10);
  Pump();
  AdvanceTestClockForTesting(50);
  Pump();
  EXPECT_EQ(tree.GetScrollOffset(), 80);
  AdvanceTestClockForTesting(50);
  Pump();
  EXPECT_EQ(tree.GetScrollOffset(), 120);
  zplatform::win::testing::MouseButton(390, 390, false);
  Pump();
}

TEST_F(TreeCtrl, KeysWalkTheTreeAndPassItsEdgesToTheParent) {
  Make();
  tree.SendMessage(WM_KEYDOWN, VK_DOWN, 0);  // no cursor: the first group
  EXPECT_EQ(tree.GetCursorNode(), g1);
  tree.SendMessage(WM_KEYDOWN, VK_LEFT, 0);  // expanded: collapses
  EXPECT_FALSE(g1->expanded);
  tree.SendMessage(WM_KEYDOWN, VK_LEFT, 0);  // top level: posted, cursor cleared
  EXPECT_EQ(tree.GetCursorNode(), nullptr);
  tree.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  tree.SendMessage(WM_KEYDOWN, VK_DOWN, 0);  // collapsed group: next group
  EXPECT_EQ(tree.GetCursorNode(), g2);
  tree.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  tree.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(tree.GetCursorNode(), g2->children[1].get());
  tree.SendMessage(WM_KEYDOWN, VK_DOWN, 0);  // the last item: posted
  tree.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(tree.GetChosenNode(), g2->children[1].get());
  Pump();
  auto keys = parent.Of(WM_KEYDOWN);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].wParam, static_cast<WPARAM>(VK_LEFT));
  EXPECT_EQ(keys[1].wParam, static_cast<WPARAM>(VK_DOWN));
  auto choices = parent.Of(WM_TREE_CHOICE);
  ASSERT_EQ(choices.size(), 1u);
  EXPECT_EQ(choices[0].wParam, 21u);
}

TEST_F(TreeCtrl, ChoosingByValueAnswersNoneAndEmpty) {
  CMorlTreeCtrl empty;
  empty.SetControlSize(400, 400);
  ASSERT_TRUE(empty.Create(WS_CHILD | WS_VISIBLE, {0, 0, 400, 400}, &parent, 1));
  EXPECT_EQ(empty.SendMessage(WM_TREE_SHOW_VALUE, 0, 10), 160);
  EXPECT_EQ(empty.SendMessage(WM_TREE_UPDATE), 160);
  Make();
  EXPECT_EQ(tree.SendMessage(WM_TREE_SHOW_VALUE, 0, 99), 22);
  tree.Toggle(g2);
  EXPECT_EQ(tree.SendMessage(WM_TREE_SHOW_VALUE, 0, 21), 0);
  EXPECT_TRUE(g2->expanded);  // shown: its group opened
  EXPECT_EQ(tree.GetChosenNode(), g2->children[1].get());
  EXPECT_EQ(tree.FindItem({L"Sport", L"Item"}), g2->children[0].get());
  EXPECT_EQ(tree.FindItem({L"Weather"}), nullptr);
}

TEST_F(TreeCtrl, TreeWithCursorAndChosenItemsMatchesTheGolden) {
  Make();
  tree.SendMessage(WM_TREE_SHOW_VALUE, 0, 11);
  tree.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(100, 210));  // over the first item of Sport
  EXPECT_EQ(tree.GetCursorNode(), g2->children[0].get());
  HBITMAP bmp = PrintControl(&tree);
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(bmp, Golden("tree.png"), 0), "");
  ::DeleteObject(bmp);
}

TEST_F(TreeCtrl, HoverShowsTheNodesTextInTheTooltipAfterTheDelay) {
  Make();
  zplatform::win::testing::MouseMove(100, 210);
  Pump();
  CString tip;
  tree.GetToolTip().GetText(tip, &tree);
  EXPECT_EQ(tip, CString(L"Item"));
  EXPECT_FALSE(tree.GetToolTip().IsWindowVisible());
  Tick(500);
  EXPECT_TRUE(tree.GetToolTip().IsWindowVisible());
  zplatform::win::testing::MouseButton(100, 210, true);  // a press hides it
  Pump();
  EXPECT_FALSE(tree.GetToolTip().IsWindowVisible());
  zplatform::win::testing::MouseButton(100, 210, false);
  Pump();
}

}  // namespace
