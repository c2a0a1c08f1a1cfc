// PageScroll_test.cpp: scroll rows through the band on the headless screen (visibility, the
// 45-unit animation and its short last step, both directions, companions, position texts), the
// vertical placing operations and the page scroll bars.
#include "ui/pages/framework/PageScroll.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/skin/UiCtrlList.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/controls/MorlScrollCtrl.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/testing/PageHarness.h"

namespace {

using zanti::pages::testing::PageHarness;

// Labels are laid out in design units on a page built without a description file, then the page's
// scrolling and placing calls are driven directly and checked. Positions are read back from the
// control descriptions, visibility from the windows. Scroll tests depend on an order: build the
// controls, add the rows, set the band's bottom, start a scroll, then step it by calling the timer
// handler by hand.
constexpr UINT kFirstRow = 4000;
// Row i pairs with companion 4100 + i, so ids stay distinct only up to 100 rows.
constexpr UINT kFirstCompanion = 4100;

struct Ctrl {
  UINT id;
  int x, y, width, height;
  int visible = 1;
};

// A page whose controls are labels of the given design rectangles.
class ScrollPage : public CMorlPage {
 public:
  using CMorlPage::CMorlPage;
  // Returns void because ASSERT_TRUE needs it. The page owns the list, so the descriptions outlive
  // this call and Desc can read them later.
  void Build(const std::vector<Ctrl>& ctrls) {
    m_pCtrlList = std::make_unique<CUiCtrlList>();
    for (const Ctrl& c : ctrls) {
      auto desc = CUiCtrlList::NewCtrlDesc(UICTRL_LABEL);
      desc->id = static_cast<int>(c.id);
      desc->x = c.x;
      desc->y = c.y;
      desc->width = c.width;
      desc->height = c.height;
      desc->visible = c.visible;
      desc->enabled = 1;
      m_pCtrlList->AddCtrlDesc(std::move(desc));
    }
    ASSERT_TRUE(CreateCtrls(m_pCtrlList.get(), m_CtrlTable));
  }
  // A reference to the live description, so it shows the position after the latest step. The id
  // must be one given to Build: the index found is used unchecked.
  const UiCtrlDesc& Desc(UINT id) const { return *m_pCtrlList->GetAt(m_pCtrlList->FindCtrlIndex(static_cast<int>(id))); }
  // False for a missing control as well as for a hidden one.
  bool Shown(UINT id) const { return GetCtrl(id) != nullptr && GetCtrl(id)->IsWindowVisible(); }
};

// Rows 50 high, 60 apart from design y 200, each with a companion label beside it.
std::vector<Ctrl> Rows(int count) {
  // Row 2, for example, covers y 320 to 370, its companion the same height range from x 420 to
  // 620.
  std::vector<Ctrl> ctrls;
  for (int i = 0; i < count; ++i) {
    ctrls.push_back({kFirstRow + i, 100, 200 + 60 * i, 300, 50});
    ctrls.push_back({kFirstCompanion + i, 420, 200 + 60 * i, 200, 50});
  }
  return ctrls;
}

class PageScrollTest : public zplatform::win::testing::WinTest {
 protected:
  // Declared before the page, which takes the harness's linker in its constructor, and so
  // destroyed after it.
  PageHarness harness{0};
  ScrollPage page{70, &harness.Linker()};

  // Leaves the band without a bottom; a test must call SetScrollAreaBottom before there is an
  // anchor to scroll from.
  void AddRows(int count) {
    page.Build(Rows(count));
    for (int i = 0; i < count; ++i) page.AddScrollRow(kFirstRow + i, {kFirstCompanion + static_cast<UINT>(i)});
  }
  // Runs the animation to its end; the number of steps it took.
  int RunScroll() {
    // The cap ends the loop if the animation never finishes; a result of 100 then fails the
    // expected count instead of hanging the test.
    int steps = 0;
    while (page.IsScrolling() && steps < 100) {
      page.OnScrollTimer();
      ++steps;
    }
    return steps;
  }
  std::vector<bool> ShownRows(int count) const {
    std::vector<bool> shown;
    for (int i = 0; i < count; ++i) shown.push_back(page.Shown(kFirstRow + i));
    return shown;
  }
  void TearDown() override {
    page.Deactivated();
    WinTest::TearDown();
  }
};

TEST_F(PageScrollTest, BandShowsRowsThatFitAndScrollsByFortyFiveWithAShortLastStep) {
  AddRows(7);
  // Left and top come from row 0, the right edge from the companions (420 + 200). The bottom stays
  // 0 until it is set.
  EXPECT_EQ(page.GetScrollArea(), CRect(100, 200, 620, 0));
  page.SetScrollAreaBottom(500);
  // Row 4 ends at 440 + 50 = 490 and fits above 500; row 5 would end at 550. The anchor is the
  // last row that fits.
  EXPECT_EQ(ShownRows(7), (std::vector<bool>{true, true, true, true, true, false, false}));
  EXPECT_FALSE(page.Shown(kFirstCompanion + 5)) << "a companion hides with its row";
  EXPECT_EQ(page.GetScrollAnchor(), 4);

  page.ScrollDown(TRUE);
  ASSERT_TRUE(page.IsScrolling());
  // The anchor names the target row as soon as the scroll starts; once it ends, it becomes the
  // last row that fits, here row 6.
  EXPECT_EQ(page.GetScrollAnchor(), 5);
  // This step is taken by hand, 500 to 455, which leaves 255 units: five steps of 45 and one of
  // 30, the six that RunScroll counts.
  page.OnScrollTimer();
  EXPECT_EQ(page.Desc(kFirstRow + 5).y, 455);
  EXPECT_EQ(page.Desc(kFirstCompanion + 5).y, 455) << "companions move with their row";
  EXPECT_EQ(page.Desc(kFirstRow).y, 155);
  // 300 units to go: six steps of 45, then 30.
  EXPECT_EQ(RunScroll(), 6);
  EXPECT_EQ(page.Desc(kFirstRow + 5).y, 200);
  EXPECT_EQ(page.Desc(kFirstRow + 6).y, 260);
  EXPECT_EQ(ShownRows(7), (std::vector<bool>{false, false, false, false, false, true, true}));
  EXPECT_EQ(page.GetScrollAnchor(), 6);
  CRect window;
  page.GetCtrl(kFirstRow + 5)->GetWindowRect(&window);
  // GetWindowRect gives screen coordinates, while ScaleRect's result is compared in the frame's
  // client coordinates.
  harness.Frame().ScreenToClient(&window);
  CRect expected;
  page.ScaleRect(CRect(100, 200, 400, 250), expected);
  EXPECT_EQ(window, expected) << "the window follows its description";

  // Every remaining row fits: nothing starts.
  page.ScrollDown(TRUE);
  EXPECT_FALSE(page.IsScrolling());

  // Back up: row 4 (now at -100) comes down to the band's top.
  page.ScrollUp(TRUE);
  ASSERT_TRUE(page.IsScrolling());
  EXPECT_EQ(page.GetScrollAnchor(), 4);
  RunScroll();
  EXPECT_EQ(page.Desc(kFirstRow + 4).y, 200);
  EXPECT_EQ(ShownRows(7), (std::vector<bool>{false, false, false, false, true, true, true}));
}

TEST_F(PageScrollTest, ARunningScrollIgnoresOrRetargetsByTheFlag) {
  AddRows(9);
  page.SetScrollAreaBottom(500);
  page.ScrollDown(TRUE);
  page.OnScrollTimer();
  page.ScrollDown(TRUE);
  EXPECT_EQ(page.GetScrollAnchor(), 5) << "ignored while scrolling";
  // FALSE moves the target on from row 5 to row 6 without stopping the animation, so row 6 travels
  // 560 - 200 = 360 units in all.
  page.ScrollDown(FALSE);
  EXPECT_EQ(page.GetScrollAnchor(), 6) << "a new target after the current one";
  EXPECT_TRUE(page.IsScrolling());
  RunScroll();
  EXPECT_EQ(page.Desc(kFirstRow + 6).y, 200);
}

TEST_F(PageScrollTest, NoRowsOrNoAnchorDoNothing) {
  page.ScrollDown(FALSE);
  page.ScrollUp(FALSE);
  EXPECT_FALSE(page.IsScrolling());
  AddRows(9);
  page.ScrollDown(FALSE);  // before the band has its bottom there is no anchor
  EXPECT_FALSE(page.IsScrolling());
}

TEST_F(PageScrollTest, ClearingStopsTheAnimationAndResetsTheBand) {
  AddRows(9);
  page.SetScrollAreaBottom(500);
  page.ScrollDown(TRUE);
  ASSERT_TRUE(page.IsScrolling());
  page.ClearScrollRows();
  EXPECT_FALSE(page.IsScrolling());
  EXPECT_EQ(page.GetScrollAnchor(), -1);
  page.OnScrollTimer();  // a timer message already queued changes nothing
  // ScrollDown only starts the animation, so with no step run row 0 is still at its design
  // position.
  EXPECT_EQ(page.Desc(kFirstRow).y, 200);
  // An emptied band has a high top, which the next row's 380 replaces.
  EXPECT_EQ(page.GetScrollArea().top, 1024);
  page.AddScrollRow(kFirstRow + 3, {});
  EXPECT_EQ(page.GetScrollArea(), CRect(100, 380, 400, 0)) << "the next row sets the band";
}

TEST_F(PageScrollTest, PositionTextsNameTheMainRow) {
  page.Build(Rows(3));
  page.AddScrollRow(kFirstRow, {kFirstRow, kFirstCompanion});  // its own id among its companions
  page.AddScrollRow(kFirstRow + 1, {kFirstCompanion + 1});
  page.AddScrollRow(kFirstRow + 2, {kFirstCompanion + 2});
  page.SetScrollAreaBottom(500);
  // The number counts main rows, not controls: a companion's window gives its row's place, and the
  // total is 3 although six controls are registered.
  struct Case {
    UINT id;
    BOOL found;
    const wchar_t* text;
  };
  const Case cases[] = {
      {kFirstRow, TRUE, L"1 / 3"},
      {kFirstCompanion + 1, TRUE, L"2 / 3"},
      {kFirstRow + 2, TRUE, L"3 / 3"},
  };
  for (const Case& c : cases) {
    CString text;
    EXPECT_EQ(page.GetScrollPosText(page.GetCtrl(c.id)->GetSafeHwnd(), text), c.found) << c.id;
    EXPECT_STREQ(text, c.text);
  }
  CString text;
  EXPECT_FALSE(page.GetScrollPosText(harness.Frame().GetSafeHwnd(), text));
  // The main control listed as its own companion moves once per step.
  page.SetScrollAreaBottom(310);
  // Row 2 ends at 370, past the new bottom, so there is something to scroll to. Moving row 0 twice
  // in a step would put it at 110.
  page.ScrollDown(TRUE);
  page.OnScrollTimer();
  EXPECT_EQ(page.Desc(kFirstRow).y, 155);
}

TEST_F(PageScrollTest, ARowWithANegativeCoordinateDoesNotWidenTheBand) {
  page.Build({{kFirstRow, -5, 300, 100, 50}, {kFirstRow + 1, 100, 400, 100, 50}});
  page.AddScrollRow(kFirstRow, {});
  // The untouched band is inverted, left and top high, right and bottom 0. The row at x -5 adds
  // nothing, not even its top of 300, as the next check's 400 shows.
  EXPECT_EQ(page.GetScrollArea(), CRect(1280, 1024, 0, 0));
  page.AddScrollRow(kFirstRow + 1, {});
  EXPECT_EQ(page.GetScrollArea(), CRect(100, 400, 200, 0));
}

TEST_F(PageScrollTest, StackingSkipsMissingAndWithTheFlagHiddenControls) {
  page.Build({{kFirstRow, 100, 100, 200, 40},
              {kFirstRow + 1, 100, 900, 200, 30, 0},
              {kFirstRow + 2, 100, 700, 200, 20}});
  // Fails when no listed control exists; below, one missing id among others does not matter.
  EXPECT_FALSE(page.StackCtrls({9999}, 5, FALSE));
  EXPECT_TRUE(page.StackCtrls({kFirstRow, 9999, kFirstRow + 1, kFirstRow + 2}, 5, TRUE));
  EXPECT_EQ(page.Desc(kFirstRow).y, 100);
  EXPECT_EQ(page.Desc(kFirstRow + 1).y, 900) << "hidden: left in place";
  // 100 + 40 + 5: the first control stays and sets the start, and the hidden one takes no space.
  // Counted in, it pushes this one to 145 + 30 + 5 = 180.
  EXPECT_EQ(page.Desc(kFirstRow + 2).y, 145);
  EXPECT_TRUE(page.StackCtrls({kFirstRow, kFirstRow + 1, kFirstRow + 2}, 5, FALSE));
  EXPECT_EQ(page.Desc(kFirstRow + 1).y, 145);
  EXPECT_EQ(page.Desc(kFirstRow + 2).y, 180);
}

TEST_F(PageScrollTest, PlacingBelowFollowsTheControlAbove) {
  page.Build({{kFirstRow, 100, 100, 200, 40}, {kFirstRow + 1, 100, 500, 200, 30}, {kFirstRow + 2, 100, 600, 200, 20}});
  // The top goes in and out: 0 asks for a place derived from the control above. With a gap of 10
  // units that is 100 + 40 + 10 = 150, and the next top is 150 + 30 + 10 = 190.
  struct Case {
    bool aboveShown;
    BOOL show;
    int topIn, descTop, topOut;
  };
  const Case cases[] = {
      {true, TRUE, 0, 150, 190},    // under the shown control, then past itself
      {false, TRUE, 0, 100, 140},   // a hidden control above gives its own top
      {true, FALSE, 0, 150, 150},   // hidden itself: the top stays for the next
      {true, TRUE, 333, 333, 373},  // a given top wins
  };
  for (const Case& c : cases) {
    // Set anew for every case, since all cases share one page.
    page.ShowCtrl(kFirstRow, c.aboveShown ? SW_SHOW : SW_HIDE);
    int top = c.topIn;
    EXPECT_TRUE(page.PlaceCtrlBelow(kFirstRow + 1, kFirstRow, c.show, top));
    EXPECT_EQ(page.Desc(kFirstRow + 1).y, c.descTop);
    EXPECT_EQ(top, c.topOut);
    EXPECT_EQ(page.Shown(kFirstRow + 1), c.show != FALSE);
  }
  int top = 0;
  EXPECT_FALSE(page.PlaceCtrlBelow(9999, kFirstRow, TRUE, top));
  page.PlaceCtrlRelative(kFirstRow + 2, kFirstRow, 15, -20);
  EXPECT_EQ(page.Desc(kFirstRow + 2).x, 115);
  EXPECT_EQ(page.Desc(kFirstRow + 2).y, 80);
  // The last case left the source at 333, so this moves the control from 80 to 333.
  EXPECT_TRUE(page.CopyCtrlTop(kFirstRow + 2, kFirstRow + 1, TRUE));
  EXPECT_EQ(page.Desc(kFirstRow + 2).y, page.Desc(kFirstRow + 1).y);
}

TEST_F(PageScrollTest, PageScrollBarsByStyle) {
  page.Build({{kFirstRow, 100, 300, 200, 40}, {kFirstRow + 1, 900, 1000, 400, 150}});
  EXPECT_FALSE(page.EnablePageScrollBar(3, TRUE));
  EXPECT_EQ(page.GetPageScrollBar(1), nullptr);
  // The refused style created no control; 3729 appears only once style 1 is enabled.
  EXPECT_EQ(page.GetCtrl(3729), nullptr);
  ASSERT_TRUE(page.EnablePageScrollBar(1, TRUE));
  ASSERT_NE(page.GetCtrl(3729), nullptr);
  EXPECT_TRUE(page.GetCtrl(3729)->IsWindowVisible());
  EXPECT_TRUE(page.SetScrollBarRange({kFirstRow, kFirstRow + 1}));
  // Starting at -1 makes the check for 0 fail if GetRange writes nothing.
  int minimum = -1, maximum = -1;
  page.GetPageScrollBar(1)->GetRange(minimum, maximum);
  EXPECT_EQ(minimum, 0);
  // From the topmost control's top, 300, to the lowest one's bottom, 1000 + 150: a range of 850.
  EXPECT_EQ(maximum, 1150 - 300);
  EXPECT_EQ(page.GetPageScrollBar(1)->GetLineSize(), 8);
  EXPECT_TRUE(page.EnablePageScrollBar(1, FALSE));
  // Disabling hides the bar but keeps its control in the page's table.
  EXPECT_FALSE(page.GetCtrl(3729)->IsWindowVisible());
}

}  // namespace
