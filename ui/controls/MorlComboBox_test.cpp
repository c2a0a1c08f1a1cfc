// MorlComboBox_test.cpp: stepping by mouse and keys, the button state machine, notifications
// and drawing of the guide pages' spin-box combo box.
#include "ui/controls/MorlComboBox.h"

#include <gtest/gtest.h>

#include "platform/gdi/testing/GoldenImage.h"
#include "platform/win/testing/MessageJournal.h"
#include "ui/controls/testing/ControlHarness.h"
#include "ui/controls/testing/RenderSheet.h"

using namespace zanti::controls::testing;
using zplatform::win::testing::MatchesSequence;
using zplatform::win::testing::Pump;

namespace {

constexpr UINT kId = 3741;
constexpr int kOuter = CMorlComboBox::kOuter, kInner = CMorlComboBox::kInner;

// A 300x50 combo at (20, 20): outer button (260, 0)-(300, 50), inner (215, 0)-(255, 50).
struct MorlComboFixture : zplatform::win::testing::WinTest {
  // Declared before the combo, so it is destroyed after it and the child window goes first.
  TestParent parent{{0, 0, 640, 200}};
  CMorlComboBox combo;
  std::unique_ptr<CFont> font = MakeFont(20);
  // Size, images and font go in before Create, the items after it. The selection comes last
  // because SetCurSel refuses an index past the last item. It sends no notification, so a test
  // starts with SelChanges() at 0.
  void Make(int items, int selection) {
    combo.SetControlSize(300, 50);
    combo.SetImage(0, SolidBitmap(10, 50, RGB(180, 180, 180)));
    combo.SetImage(1, SolidBitmap(10, 50, RGB(210, 210, 210)));
    combo.SetImage(2, SolidBitmap(10, 50, RGB(180, 180, 180)));
    const COLORREF states[4] = {RGB(0, 0, 150), RGB(150, 0, 0), RGB(0, 150, 0), RGB(80, 80, 80)};
    // Pass i fills the same state of both buttons: i = 2 sets images 5 and 9, the focused look,
    // and i = 3 sets 6 and 10, the disabled one. The extra blue tells the inner button apart:
    // RGB(0, 150, 0) becomes RGB(0, 150, 100).
    for (int i = 0; i < 4; ++i) {
      combo.SetImage(3 + i, SolidBitmap(40, 50, states[i]));
      combo.SetImage(7 + i, SolidBitmap(40, 50, states[i] | RGB(0, 0, 100)));
    }
    combo.SetControlFont(font.get());
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, {20, 20, 320, 70}, &parent, kId));
    // With three items the texts at 0 and 2 are equal, so the tests identify an item by its index.
    for (int i = 0; i < items; ++i) combo.AddString(i % 2 ? L"Tomorrow" : L"Today");
    combo.SetCurSel(selection);
    Pump();
  }
  // A running total over the commands the parent has recorded, not the number since the last call.
  // The whole wParam is compared, so another control id or another notification code does not
  // count.
  int SelChanges() {
    int n = 0;
    for (const auto& c : parent.Of(WM_COMMAND)) n += c.wParam == MAKEWPARAM(kId, CBN_SELCHANGE);
    return n;
  }
};

using MorlComboBox = MorlComboFixture;

// The clicks land at x = 280 and x = 235 inside the combo, the middle of each button. The keys
// must return 0 and leave the key mode at 0, and no key press may reach the parent.
TEST_F(MorlComboBox, WithOneItemButtonsAreInertAndEveryKeyIsConsumed) {
  Make(1, 0);
  zplatform::win::testing::Click(20 + 280, 40);
  zplatform::win::testing::Click(20 + 235, 40);
  Pump();
  EXPECT_EQ(SelChanges(), 0);
  StartMessageJournalForTesting({parent.m_hWnd});
  for (UINT vk : {VK_RETURN, VK_DOWN, VK_LEFT}) {
    EXPECT_EQ(combo.SendMessage(WM_KEYDOWN, vk, 1), 0);
    EXPECT_EQ(combo.SendMessage(WM_KEYUP, vk, 1), 0);
  }
  // Keys passed on are posted, not sent, so the queue has to be emptied before their absence means
  // anything.
  Pump();
  for (const auto& e : StopMessageJournalForTesting()) EXPECT_NE(e.message, static_cast<UINT>(WM_KEYDOWN));
  EXPECT_EQ(combo.GetKeyMode(), 0);
}

// The step from 1 to 2 reaches the last item, so the inner button is disabled. The keyboard cursor
// cannot stay on it and goes to the outer button, which takes the focus look.
TEST_F(MorlComboBox, ClickOnTheInnerButtonStepsToTheLastAndMovesTheCursorOut) {
  Make(3, 1);
  StartMessageJournalForTesting({parent.m_hWnd});
  zplatform::win::testing::Click(20 + 235, 40);
  Pump();
  EXPECT_EQ(combo.GetCurSel(), 2);
  const auto cmds = StopJournalKeeping({WM_COMMAND});
  EXPECT_TRUE(MatchesSequence(cmds, {{WM_COMMAND, false, false, true, MAKEWPARAM(kId, CBN_SELCHANGE)}}, parent.m_hWnd));
  EXPECT_FALSE(combo.GetButtonState(kInner).enabled);
  EXPECT_EQ(combo.GetKeyMode(), kOuter);
  EXPECT_TRUE(combo.GetButtonState(kOuter).focused);
}

// The first Enter finds key mode 0 and only moves the cursor to the inner button. The second shows
// the pressed image, and after its release the selection is 1 with exactly one notification.
TEST_F(MorlComboBox, FirstKeyOnlyPlacesTheCursorAndTheNextEnterSteps) {
  Make(3, 0);
  combo.SendMessage(WM_KEYDOWN, VK_RETURN, 1);
  EXPECT_EQ(combo.GetKeyMode(), kInner);
  EXPECT_EQ(combo.GetCurSel(), 0);
  combo.SendMessage(WM_KEYDOWN, VK_RETURN, 1);
  EXPECT_TRUE(combo.GetButtonState(kInner).pressed);
  combo.SendMessage(WM_KEYUP, VK_RETURN, 0xC0000001);
  EXPECT_EQ(combo.GetCurSel(), 1);
  EXPECT_EQ(SelChanges(), 1);
  EXPECT_FALSE(combo.GetButtonState(kInner).pressed);
}

// Here the cursor moves on key release. The lParam values 0x21 to 0x24 only mark the messages, so
// that the parent's copies can be traced to their source.
TEST_F(MorlComboBox, LeftAndRightMoveTheCursorAndPassAWholeStrokeAtTheEnd) {
  Make(3, 1);
  combo.SendMessage(WM_KEYDOWN, VK_RIGHT, 1);  // places the cursor on the inner button
  combo.SendMessage(WM_KEYUP, VK_RIGHT, 0x21);
  EXPECT_EQ(combo.GetKeyMode(), kOuter);
  combo.SendMessage(WM_KEYUP, VK_LEFT, 0x22);
  EXPECT_EQ(combo.GetKeyMode(), kInner);
  StartMessageJournalForTesting({parent.m_hWnd});
  EXPECT_EQ(combo.SendMessage(WM_KEYDOWN, VK_LEFT, 0x23), 0);  // no move: nothing yet
  combo.SendMessage(WM_KEYUP, VK_LEFT, 0x24);
  Pump();
  const auto keys = StopJournalKeeping({WM_KEYDOWN, WM_KEYUP});
  ASSERT_TRUE(MatchesSequence(keys, {{WM_KEYDOWN, true, false, true, VK_LEFT}, {WM_KEYUP, true, false, true, VK_LEFT}},
                              parent.m_hWnd));
  // The parent gets a press and a release once the key goes up, and the press carries the lParam
  // of that release, 0x24 and not 0x23.
  EXPECT_EQ(keys[0].lParam, 0x24);
}

// The result is computed from the old selection without clamping: 0 - 1 gives -1 while the
// selection stays 0, and 1 + 1 gives 2 while it stays 1. Both still count as notifications.
TEST_F(MorlComboBox, SteppingPastAnEndStillNotifies) {
  Make(2, 0);
  EXPECT_EQ(combo.SelectPrevious(), -1);
  EXPECT_EQ(combo.GetCurSel(), 0);
  EXPECT_EQ(SelChanges(), 1);
  EXPECT_EQ(combo.SelectNext(), 1);
  EXPECT_EQ(combo.SelectNext(), 2);
  EXPECT_EQ(combo.GetCurSel(), 1);
  EXPECT_EQ(SelChanges(), 3);
}

// The rows run on one combo, so each expectation includes what earlier rows left behind and their
// order matters. Row 2, for instance, presses the inner button and takes the focus from the outer
// one, yet the key mode stays kOuter.
TEST_F(MorlComboBox, ButtonStateMachineFollowsItsTable) {
  Make(3, 1);
  struct Row {
    int action, button;
    CMorlComboBox::ButtonState outer, inner;
    int keyMode;
  } rows[] = {
      {1, kOuter, {true, true, false}, {true, false, false}, kOuter},
      {3, kInner, {true, false, false}, {true, false, true}, kOuter},
      {2, kOuter, {true, false, false}, {true, false, false}, kOuter},
      {5, kInner, {true, false, false}, {false, false, false}, kOuter},
      {4, kInner, {true, false, false}, {true, false, false}, kOuter},
      {3, kOuter, {true, false, true}, {true, false, false}, kOuter},
      {7, kOuter, {true, false, true}, {true, false, false}, kOuter},  // unknown action: nothing
      {1, 9, {true, false, false}, {true, false, false}, kOuter},      // unknown button: pressed cleared only
      {0, 0, {true, false, false}, {true, false, false}, 0},
  };
  for (const Row& r : rows) {
    combo.SetButtonState(r.action, r.button);
    auto o = combo.GetButtonState(kOuter), i = combo.GetButtonState(kInner);
    // ButtonState has no comparison operator, so its fields are compared as tuples. The action and
    // button printed on failure identify the row.
    EXPECT_EQ((std::tuple{o.enabled, o.focused, o.pressed}), (std::tuple{r.outer.enabled, r.outer.focused, r.outer.pressed}))
        << r.action << "/" << r.button;
    EXPECT_EQ((std::tuple{i.enabled, i.focused, i.pressed}), (std::tuple{r.inner.enabled, r.inner.focused, r.inner.pressed}))
        << r.action << "/" << r.button;
    EXPECT_EQ(combo.GetKeyMode(), r.keyMode) << r.action << "/" << r.button;
  }
}

TEST_F(MorlComboBox, FaceAndButtonsMatchTheGolden) {
  Make(3, 1);
  CaptureSolidBackground(combo, 300, 50, RGB(120, 140, 160));
  combo.SetButtonState(1, kInner);
  HBITMAP shot = PrintControl(&combo);
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(shot, Golden("morl_combo.png"), 0), "");
  EXPECT_EQ(PixelOf(shot, 280, 25), RGB(80, 80, 80));  // outer: disabled until a step enables it
  // x = 235 is the middle of the inner button, and the colour is image 9: RGB(0, 150, 0) with the
  // blue of 100 added.
  EXPECT_EQ(PixelOf(shot, 235, 25), RGB(0, 150, 100));      // inner, focused
  ::DeleteObject(shot);
}

}  // namespace
