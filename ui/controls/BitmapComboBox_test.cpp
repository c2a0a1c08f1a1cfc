// BitmapComboBox_test.cpp: items, selection, the drop-down's opening, choices by mouse, keys
// and type-ahead, notifications and drawing of the skinned combo box.
#include "ui/controls/BitmapComboBox.h"

#include <gtest/gtest.h>

#include "platform/gdi/testing/GoldenImage.h"
#include "platform/win/testing/MessageJournal.h"
#include "ui/controls/ControlMessages.h"
#include "ui/controls/testing/ComboFixture.h"
#include "ui/controls/testing/ControlHarness.h"
#include "ui/controls/testing/RenderSheet.h"

using namespace zanti::controls::testing;
using zplatform::win::testing::Expect;
using zplatform::win::testing::MatchesSequence;
using zplatform::win::testing::Pump;

namespace {

using BitmapComboBox = ComboFixture;

TEST_F(BitmapComboBox, InsertAndDeleteKeepTheSelectionOnItsItem) {
  Make();
  Items({L"a", L"b", L"c"});
  combo.SetCurSel(1);
  EXPECT_EQ(combo.InsertString(0, L"z"), 0);
  EXPECT_EQ(combo.GetCurSel(), 2);  // still "b"
  EXPECT_EQ(combo.InsertString(-5, L"end"), 4);
  EXPECT_EQ(combo.InsertString(combo.GetCount(), L"end2"), 5);
  EXPECT_EQ(combo.DeleteString(0), 5);
  EXPECT_EQ(combo.GetCurSel(), 1);
  EXPECT_EQ(combo.DeleteString(9), CB_ERR);
  EXPECT_EQ(combo.DeleteString(1), 4);  // the selected one
  EXPECT_EQ(combo.GetCurSel(), -1);
  CString text = L"x";
  combo.GetWindowText(text);
  EXPECT_TRUE(text.IsEmpty());
}

TEST_F(BitmapComboBox, FindIsCaseSensitiveAndSelectStringSelectsEveryIndex) {
  Make();
  Items({L"ABC", L"abc", L"x", L"y"});
  struct Case {
    int start;
    const wchar_t* text;
    int found;
  } cases[] = {{-1, L"abc", 1}, {-1, L"ABC", 0}, {0, L"ABC", CB_ERR}, {1, L"y", 3}, {-1, L"Y", CB_ERR}};
  for (const Case& c : cases) EXPECT_EQ(combo.FindStringExact(c.start, c.text), c.found) << c.start << " " << c.text;
  combo.SetCurSel(2);
  EXPECT_EQ(combo.SelectString(-1, L"ABC"), 0);
  EXPECT_EQ(combo.GetCurSel(), 0);
  EXPECT_EQ(combo.SelectString(-1, L"none"), CB_ERR);
  EXPECT_EQ(combo.GetCurSel(), 0);
}

TEST_F(BitmapComboBox, ItemValuesArePointerSizedAndBadIndexesAreRefused) {
  Make();
  Items({L"a"});
  const DWORD_PTR big = static_cast<DWORD_PTR>(0x123456789ABCull);
  EXPECT_EQ(combo.SetItemData(0, big), CB_OKAY);
  EXPECT_EQ(combo.GetItemData(0), big);
  EXPECT_EQ(combo.SetItemData(4, 1), CB_ERR);
  EXPECT_EQ(combo.GetItemData(-1), 0u);
  EXPECT_EQ(combo.SetCurSel(-2), CB_ERR);
  EXPECT_EQ(combo.SetCurSel(1), CB_ERR);
  EXPECT_EQ(combo.SetCurSel(-1), -1);
}

TEST_F(BitmapComboBox, EmptyComboOpensNothingAndSendsNothing) {
  Make();
  StartMessageJournalForTesting({parent.m_hWnd});
  combo.ShowDropDown();
  Pump();
  EXPECT_EQ(combo.GetDropDown(), nullptr);
  EXPECT_TRUE(Journal().empty());
}

TEST_F(BitmapComboBox, DropDownShowsUpToSixRowsBelowTheFace) {
  struct Case {
    int items;
    int rows;
  } cases[] = {{3, 3}, {6, 6}, {9, 6}};
  Make();
  for (const Case& c : cases) {
    combo.ResetContent();
    for (int i = 0; i < c.items; ++i) combo.AddString(L"item");
    combo.ShowDropDown();
    ASSERT_NE(combo.GetDropDown(), nullptr);
    EXPECT_EQ(combo.GetDropDown()->GetVisibleRows(), c.rows);
    EXPECT_EQ(DropRect(), CRect(106, 163, 439, 163 + c.rows * 35 + 15)) << c.items;
    EXPECT_EQ(combo.GetDropDown()->IsDownEnabled(), c.items > c.rows);
    combo.CloseDropDown(FALSE);
  }
}

TEST_F(BitmapComboBox, NearTheScreenBottomTheDropDownOpensUpward) {
  Make({100, 600, 500, 660});
  Items({L"a", L"b", L"c", L"d"});
  combo.ShowDropDown();
  ASSERT_NE(combo.GetDropDown(), nullptr);
  EXPECT_EQ(DropRect().bottom, 597);
  EXPECT_EQ(DropRect().Height(), 4 * 35 + 15);
  EXPECT_FALSE(combo.GetDropDown()->m_bOpensBelow);
}

TEST_F(BitmapComboBox, MouseChoiceSendsCloseUpSelChangeThenPostsChosen) {
  Make();
  Items({L"zero", L"one", L"two"});
  combo.SetCurSel(0);
  StartMessageJournalForTesting({parent.m_hWnd});
  zplatform::win::testing::Click(200, 130);
  Pump();
  ASSERT_NE(combo.GetDropDown(), nullptr);
  EXPECT_EQ(combo.GetStateImageIndex(), 2);
  // Row 2 of the list: design y 10 + 2 * 35 .. + 30, below the list's top at 163.
  zplatform::win::testing::MouseMove(200, 163 + 85);
  Pump();
  EXPECT_EQ(combo.GetDropDown()->GetHighlight(), 2);
  zplatform::win::testing::Click(200, 163 + 85);
  Pump();
  EXPECT_EQ(combo.GetDropDown(), nullptr);
  EXPECT_EQ(combo.GetCurSel(), 2);
  EXPECT_TRUE(MatchesSequence(Journal(),
                              {{WM_COMMAND, false, false, true, MAKEWPARAM(kComboId, CBN_DROPDOWN)},
                               {WM_COMMAND, false, false, true, MAKEWPARAM(kComboId, CBN_CLOSEUP)},
                               {WM_COMMAND, false, false, true, MAKEWPARAM(kComboId, CBN_SELCHANGE)},
                               {WM_COMBO_CHOSEN, true, false, true, kComboId}},
                              parent.m_hWnd));
}

TEST_F(BitmapComboBox, EnterAcceptsTheHighlightAndEscapeKeepsTheSelection) {
  Make();
  Items({L"zero", L"one", L"two"});
  combo.SetCurSel(0);
  combo.SetFocus();
  struct Case {
    std::vector<UINT> downs;
    UINT closer;  // VK_RETURN (key up) or VK_ESCAPE (key down)
    int selection;
    std::vector<Expect> notices;
  } cases[] = {
      {{VK_DOWN, VK_DOWN, VK_DOWN}, VK_RETURN, 2,
       {{WM_COMMAND, false, false, true, MAKEWPARAM(kComboId, CBN_CLOSEUP)},
        {WM_COMMAND, false, false, true, MAKEWPARAM(kComboId, CBN_SELCHANGE)}}},
      {{VK_UP}, VK_ESCAPE, 2, {{WM_COMMAND, false, false, true, MAKEWPARAM(kComboId, CBN_CLOSEUP)}}},
      {{}, VK_RETURN, 2, {{WM_COMMAND, false, false, true, MAKEWPARAM(kComboId, CBN_CLOSEUP)}}},  // same item: no change
      {{VK_PRIOR}, VK_RETURN, 0,
       {{WM_COMMAND, false, false, true, MAKEWPARAM(kComboId, CBN_CLOSEUP)},
        {WM_COMMAND, false, false, true, MAKEWPARAM(kComboId, CBN_SELCHANGE)}}},
  };
  for (const Case& c : cases) {
    combo.SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(combo.GetStateImageIndex(), 1);
    combo.SendMessage(WM_KEYUP, VK_RETURN, 0xC0000001);
    ASSERT_NE(combo.GetDropDown(), nullptr);
    StartMessageJournalForTesting({parent.m_hWnd});
    for (UINT vk : c.downs) combo.SendMessage(WM_KEYDOWN, vk, 1);
    if (c.closer == VK_ESCAPE)
      combo.SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    else
      combo.SendMessage(WM_KEYUP, VK_RETURN, 0xC0000001);
    Pump();
    EXPECT_EQ(combo.GetDropDown(), nullptr);
    EXPECT_EQ(combo.GetCurSel(), c.selection);
    EXPECT_TRUE(MatchesSequence(Journal(), c.notices, parent.m_hWnd));
  }
}

TEST_F(BitmapComboBox, ClosedKeysArePostedToTheParentUnchanged) {
  Make();
  Items({L"a"});
  StartMessageJournalForTesting({parent.m_hWnd});
  combo.SendMessage(WM_KEYDOWN, VK_LEFT, 0x55);
  combo.SendMessage(WM_KEYUP, VK_DOWN, 0x66);
  Pump();
  const auto keys = StopJournalKeeping({WM_KEYDOWN, WM_KEYUP});
  ASSERT_TRUE(MatchesSequence(keys, {{WM_KEYDOWN, true, false, true, VK_LEFT}, {WM_KEYUP, true, false, true, VK_DOWN}},
                              parent.m_hWnd));
  EXPECT_EQ(keys[0].lParam, 0x55);
}

TEST_F(BitmapComboBox, TypeAheadExtendsWithinASecondAndIgnoresCase) {
  Make();
  Items({L"alpha", L"Beta", L"brown", L"Red", L"bravo"});
  combo.ShowDropDown();
  combo.SendMessage(WM_CHAR, 'b', 1);
  EXPECT_EQ(combo.GetDropDown()->GetHighlight(), 1);
  Tick(500);
  combo.SendMessage(WM_CHAR, 'r', 1);
  EXPECT_EQ(combo.GetDropDown()->GetHighlight(), 2);  // "br"
  Tick(1000);
  combo.SendMessage(WM_CHAR, 'r', 1);
  EXPECT_EQ(combo.GetDropDown()->GetHighlight(), 3);  // a new prefix: "r"
}

TEST_F(BitmapComboBox, LentImagesComeBackAndMissingListImagesDoNotStopTheList) {
  Make({100, 100, 500, 160}, 0, false);
  Items({L"a", L"b"});
  combo.ShowDropDown();
  ASSERT_NE(combo.GetDropDown(), nullptr);
  Pump();  // paints without images 4 to 13
  combo.CloseDropDown(TRUE);
  combo.SetImage(8, SolidBitmap(10, 30, RGB(1, 2, 3)));
  combo.ShowDropDown();
  EXPECT_EQ(combo.GetImage(8)->GetSafeHandle(), nullptr);  // lent
  EXPECT_NE(combo.GetDropDown()->m_bmRows[0].GetSafeHandle(), nullptr);
  combo.CloseDropDown(FALSE);
  EXPECT_NE(combo.GetImage(8)->GetSafeHandle(), nullptr);
}

TEST_F(BitmapComboBox, LosingTheFocusClosesTheDropDownWithoutNotices) {
  Make();
  Items({L"a", L"b"});
  CBitmapComboBox other;
  other.SetControlSize(400, 60);
  ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, {100, 400, 500, 460}, &parent, kComboId + 1));
  combo.SetFocus();
  combo.ShowDropDown();
  Pump();
  other.SetFocus();  // the first loss after opening is ignored
  combo.SetFocus();
  StartMessageJournalForTesting({parent.m_hWnd});
  other.SetFocus();
  Pump();
  EXPECT_EQ(combo.GetDropDown(), nullptr);
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(combo.GetStateImageIndex(), 0);
}

TEST_F(BitmapComboBox, EditChildTakesTheTextAndLeftMovesTheFocusIntoIt) {
  Make({100, 100, 500, 160}, CBS_DROPDOWN);
  Items({L"first", L"second"});
  ASSERT_NE(combo.GetEdit(), nullptr);
  combo.SetCurSel(1);
  CString text;
  combo.GetWindowText(text);
  EXPECT_EQ(text, CString(L"second"));
  combo.SetFocus();
  combo.SendMessage(WM_KEYDOWN, VK_LEFT, 1);
  EXPECT_EQ(CWnd::GetFocus(), combo.GetEdit());
  CRect r;
  combo.GetEdit()->GetWindowRect(&r);
  EXPECT_EQ(r, CRect(100, 100, 450, 160));  // the face less the drop button
}

TEST_F(BitmapComboBox, DestroyedWhileOpenClosesWithCloseUpAndTakesItsImagesBack) {
  Make();
  Items({L"a", L"b"});
  combo.ShowDropDown();
  ASSERT_NE(combo.GetDropDown(), nullptr);
  HWND list = combo.GetDropDown()->GetSafeHwnd();
  StartMessageJournalForTesting({parent.m_hWnd});
  combo.DestroyWindow();
  Pump();
  EXPECT_FALSE(::IsWindow(list));
  EXPECT_EQ(combo.GetDropDown(), nullptr);
  EXPECT_NE(combo.GetImage(8)->GetSafeHandle(), nullptr);
  EXPECT_TRUE(MatchesSequence(Journal(), {{WM_COMMAND, false, false, true, MAKEWPARAM(kComboId, CBN_CLOSEUP)}},
                              parent.m_hWnd));
}

TEST(ColorFromBarName, NamesTheEightColoursAndGreyForAnythingElse) {
  struct Case {
    const wchar_t* text;
    COLORREF color;
  } cases[] = {{L"ColorBar_Black", 0x000000}, {L"ColorBar_Yellow", 0x00FFFF},  {L"ColorBar_Green", 0x00FF00},
               {L"ColorBar_Red", 0x0000FF},   {L"ColorBar_Blue", 0xFF0000},    {L"ColorBar_Magenta", 0xFF00FF},
               {L"ColorBar_Cyan", 0xFFFF00},  {L"ColorBar_White", 0xFFFFFF},   {L"ColorBar_red", 0x969696},
               {L"ColorBar_Pink", 0x969696},  {L"xColorBar_Red", 0x969696}};
  for (const Case& c : cases) EXPECT_EQ(ColorFromBarName(c.text), c.color) << c.text;
}

TEST_F(BitmapComboBox, FaceStatesAndColourSwatchMatchTheGolden) {
  // The face drawn in its four button states with a text, and with a colour item.
  parent.captionColor = RGB(255, 255, 255);
  Make();
  Items({L"Channel 7", L"ColorBar_Red"});
  combo.SetCurSel(0);
  CaptureSolidBackground(combo, 400, 60, RGB(120, 140, 160));
  HBITMAP sheet = RenderSheet(combo, 5, [&](int i) {
    if (i < 4) combo.SetStateImage(i);
    if (i == 4) combo.SetCurSel(1);
  });
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(sheet, Golden("combo_states.png"), 0), "");
  EXPECT_EQ(PixelOf(sheet, 380, 30), kComboButtons[0]);
  EXPECT_EQ(PixelOf(sheet, 100, 270), 0x0000FFu);  // the red swatch
  ::DeleteObject(sheet);
}

}  // namespace
