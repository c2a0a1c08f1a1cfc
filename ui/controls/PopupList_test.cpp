// PopupList_test.cpp: the combo box's drop-down list: auto-repeat, paging, thumb drag, the
// slide, the marquee, a press outside, the scroll reports and the drawing.
#include "ui/controls/PopupList.h"

#include <gtest/gtest.h>

#include "platform/gdi/testing/GoldenImage.h"
#include "ui/controls/MessageBox.h"
#include "ui/controls/testing/ComboFixture.h"

using namespace zanti::controls::testing;
using zplatform::win::testing::MouseButton;
using zplatform::win::testing::MouseMove;
using zplatform::win::testing::Pump;

namespace {

// The list of a 400x60 combo box at (100, 100): 333 wide at (106, 163); up arrow (306, 10) to
// (326, 30), down arrow (306, 195) to (326, 215) with six rows; rows 30 high, pitch 35.
constexpr int kLeft = 106, kTop = 163;

struct ListFixture : ComboFixture {
  CPopupList* Open(int items, const wchar_t* text = L"item") {
    Make();
    for (int i = 0; i < items; ++i) combo.AddString(text);
    combo.ShowDropDown();
    Pump();
    return combo.GetDropDown();
  }
};

using PopupList = ListFixture;

TEST_F(PopupList, HoldingTheDownArrowRepeatsFasterAndStopsAtTheLastPage) {
  CPopupList* list = Open(9);
  ASSERT_NE(list, nullptr);
  MouseButton(kLeft + 316, kTop + 205, true);
  Pump();
  EXPECT_EQ(list->GetTopIndex(), 1);  // at once
  Tick(99);
  EXPECT_EQ(list->GetTopIndex(), 1);
  Tick(1);
  EXPECT_EQ(list->GetTopIndex(), 2);  // after 100 ms
  Tick(98);
  EXPECT_EQ(list->GetTopIndex(), 3);  // after 98 more: the last page
  Tick(500);
  EXPECT_EQ(list->GetTopIndex(), 3);
  EXPECT_FALSE(list->IsDownEnabled());
  EXPECT_TRUE(list->IsUpEnabled());
  MouseButton(kLeft + 316, kTop + 205, false);
  Pump();
  EXPECT_NE(combo.GetDropDown(), nullptr);  // releasing after a repeat does not close
}

TEST_F(PopupList, APressInTheTrackPagesOnceThenRepeatsRowsUntilTheThumbReachesIt) {
  CPopupList* list = Open(20);
  ASSERT_NE(list, nullptr);
  MouseButton(kLeft + 316, kTop + 180, true);
  Pump();
  EXPECT_EQ(list->GetTopIndex(), 6);
  for (int i = 0; i < 20; ++i) Tick(100);
  EXPECT_EQ(list->GetTopIndex(), 13);
  MouseButton(kLeft + 316, kTop + 180, false);
  Pump();
}

TEST_F(PopupList, DraggingTheThumbPastTheTrackShowsTheFirstOrLastPage) {
  CPopupList* list = Open(20);
  ASSERT_NE(list, nullptr);
  const CRect thumb = list->GetThumbRect();
  MouseButton(kLeft + 316, kTop + thumb.top + 5, true);
  Pump();
  MouseMove(kLeft + 316, kTop + 300);
  Pump();
  EXPECT_EQ(list->GetTopIndex(), 14);
  EXPECT_FALSE(list->IsDownEnabled());
  MouseMove(kLeft + 316, kTop + 2);
  Pump();
  EXPECT_EQ(list->GetTopIndex(), 0);
  EXPECT_FALSE(list->IsUpEnabled());
  EXPECT_TRUE(list->IsDownEnabled());
  MouseButton(kLeft + 316, kTop + 2, false);
  Pump();
}

TEST_F(PopupList, AScrollStepSlidesTheRowsIntoPlaceOnTheTimer) {
  CPopupList* list = Open(9);
  ASSERT_NE(list, nullptr);
  list->ScrollDown();
  EXPECT_EQ(list->GetTopIndex(), 1);
  EXPECT_EQ(list->GetScrollOffset(), 35);
  for (int want : {25, 15, 5, 0}) {
    Tick(30);
    EXPECT_EQ(list->GetScrollOffset(), want);
  }
  list->ScrollUp();
  EXPECT_EQ(list->GetScrollOffset(), -35);
}

TEST_F(PopupList, EachScrollStepReachesTheParentAsCode10) {
  CPopupList* list = Open(9);
  ASSERT_NE(list, nullptr);
  combo.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  combo.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  combo.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  EXPECT_EQ(list->GetTopIndex(), 1);
  int reports = 0;
  for (const auto& n : parent.Of(WM_COMMAND)) reports += n.wParam == MAKEWPARAM(kComboId, CBN_DROPDOWN_SCROLLED);
  EXPECT_EQ(reports, 3);
}

TEST_F(PopupList, APressOutsideClosesWithTheHighlightItOpenedWith) {
  Make();
  for (const wchar_t* t : {L"a", L"b", L"c", L"d"}) combo.AddString(t);
  combo.SetCurSel(1);
  combo.ShowDropDown();
  Pump();
  MouseMove(kLeft + 100, kTop + 10 + 3 * 35 + 10);  // over row 3
  Pump();
  ASSERT_EQ(combo.GetDropDown()->GetHighlight(), 3);
  StartMessageJournalForTesting({parent.m_hWnd});
  zplatform::win::testing::Click(900, 600);
  Pump();
  EXPECT_EQ(combo.GetDropDown(), nullptr);
  EXPECT_EQ(combo.GetCurSel(), 1);
  const auto journal = Journal();
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.back().message, static_cast<UINT>(WM_COMBO_CHOSEN));
}

TEST_F(PopupList, ALongHighlightedTextScrollsAsAMarqueeWhileThePointerRests) {
  const wchar_t* longText = L"A very long programme title that cannot fit into the row of the list at all";
  CPopupList* list = Open(3, longText);
  ASSERT_NE(list, nullptr);
  MouseMove(kLeft + 100, kTop + 20);
  Pump();
  MouseMove(kLeft + 101, kTop + 21);  // resting on the highlighted row
  Pump();
  ASSERT_EQ(list->GetHighlight(), 0);
  EXPECT_EQ(list->GetMarquee(), CString(longText));
  Tick(100);
  EXPECT_EQ(list->GetMarquee(), CString(longText + 1));
  Tick(100);
  EXPECT_EQ(list->GetMarquee(), CString(longText + 2));
  MouseMove(kLeft + 100, kTop + 10 + 35 + 10);  // another row stops it
  Pump();
  EXPECT_EQ(list->GetMarquee(), CString());
}

// A row that is not scrolling ends a text too long for it in an ellipsis: the row's last units
// (its text ends at 311) hold only the low dots, no cut glyph.
TEST_F(PopupList, ATextTooLongForItsRowEndsInAnEllipsis) {
  CPopupList* list = Open(3, CString(L'\x2588', 60));
  ASSERT_NE(list, nullptr);
  HBITMAP shot = CaptureScreenRect({kLeft, kTop, kLeft + 333, kTop + 225});
  auto dark = [](COLORREF c) { return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128; };
  int ink = 0, inkAtTheEnd = 0;
  for (int y = 85; y < 105; ++y)
    for (int x = 20; x < 311; ++x) {
      if (!dark(PixelOf(shot, x, y))) continue;
      ++ink;
      if (x >= 303 && y < 93) ++inkAtTheEnd;
    }
  EXPECT_GT(ink, 100);
  EXPECT_EQ(inkAtTheEnd, 0);
  ::DeleteObject(shot);
}

TEST_F(PopupList, OpenListWithScrollPartMatchesTheGolden) {
  Make();
  for (const wchar_t* t : {L"Channel 1", L"Channel 2", L"ColorBar_Green", L"Channel 4", L"ColorBar_Pink", L"Channel 6",
                           L"Channel 7", L"Channel 8"})
    combo.AddString(t);
  combo.SetCurSel(1);
  combo.ShowDropDown();
  Pump();
  HBITMAP shot = CaptureScreenRect({kLeft, kTop, kLeft + 333, kTop + 225});
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(shot, Golden("popup_list.png"), 0), "");
  EXPECT_EQ(PixelOf(shot, 50, 10 + 2 * 35 + 15) & 0xFFFFFF, 0x00FF00u);  // the green swatch
  ::DeleteObject(shot);
}

// A box of its own class name, as the derived boxes have.
class DerivedBox : public CMessageBox {
 public:
  DerivedBox() : CMessageBox(nullptr) {}
};

TEST_F(PopupList, ItemsAreMeasuredForTheBoxFontInsideAnyMessageBox) {
  DerivedBox box;
  box.SetControlSize(640, 512);
  ASSERT_TRUE(box.Create(L"", L"", WS_POPUP | WS_VISIBLE, MB_OK, {300, 200, 940, 712}, &parent, 1, nullptr, FALSE));
  CWnd panel;
  ASSERT_TRUE(panel.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, {10, 10, 400, 300}, &box, 2));
  CWnd inPanel, inFrame;
  ASSERT_TRUE(inPanel.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, {0, 0, 50, 20}, &panel, 3));
  ASSERT_TRUE(inFrame.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, {0, 0, 50, 20}, &parent, 4));
  const struct {
    CWnd* owner;
    float factor;
  } rows[] = {{&inPanel, 0.543f}, {&panel, 0.543f}, {&inFrame, 0.567f}, {&parent, 0.567f}, {nullptr, 0.567f}};
  for (const auto& r : rows) EXPECT_EQ(PopupTextWidthFactor(r.owner), r.factor) << r.owner;
}

}  // namespace
