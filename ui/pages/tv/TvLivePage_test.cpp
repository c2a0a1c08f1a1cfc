// TvLivePage_test.cpp: the live page's view layouts, the move and size keys, the key modes and
// the stored floating positions.
#include "ui/pages/tv/TvLivePage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/config/CommandIds.h"
#include "app/shell/PageFactory.h"
#include "engine/core/AppMessages.h"
#include "app/shell/testing/FakeDvd.h"
#include "platform/win/CommCtrl.h"
#include "ui/controls/PanelCtrl.h"
#include "ui/controls/TimeSlider.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/PageLinker.h"

#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/testing/PageHarness.h"

namespace {

using zanti::pages::testing::PageHarness;

// The fixture adds nothing to WinTest. Each test declares its harness before its page, so the page
// goes first at scope end, while the linker it was given still exists.
class TvLivePageTest : public zplatform::win::testing::WinTest {};

// The frame holds views up to index, and that one is current.
void MakeCurrent(PageHarness& harness, int index) {
  // The cast is unchecked and holds because the harness's frame is a TestFrame. The loop below
  // ends because AddView grows m_VideoWnds: index 1 on an empty frame adds two views.
  auto& frame = static_cast<zanti::shell::testing::TestFrame&>(harness.Frame());
  while (static_cast<int>(frame.m_VideoWnds.size()) <= index) harness.AddView(video_state::kPreview);
  // Set after the loop, so the current index names a view that exists.
  frame.m_nCurrentIndex = index;
}

// A view count with the columns and rows the grid must choose for it.
struct GridCase {
  int views;
  int cols;
  int rows;
};

TEST_F(TvLivePageTest, TheGridGrowsColumnsThenRows) {
  // One view still gets two columns. After that a column is added first and a row when the columns
  // no longer suffice: 5 views need 3 by 2, and 10 do not fit 3 by 3, so they get 4 by 3.
  const GridCase cases[] = {{1, 2, 1}, {2, 2, 1}, {3, 2, 2}, {4, 2, 2}, {5, 3, 2}, {10, 4, 3}};
  PageHarness harness(2);
  CTvLivePage page(&harness.Linker());
  page.InitLayout();
  const CRect full = page.GetFullRect();
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.views);
    page.ViewRects().assign(c.views, full);
    page.LayoutGrid();
    // Whole-number division, as in the layout: a page 1280 wide in three columns gives cells of
    // 426, and the last 2 units stay uncovered.
    const int cw = full.Width() / c.cols, ch = full.Height() / c.rows;
    EXPECT_EQ(page.ViewRects()[0], CRect(0, 0, cw, ch));
    const int last = c.views - 1;
    // Views fill the grid row by row. Of 10 views on a 1280 by 720 page the last has index 9, so
    // column 9 % 4 = 1 and row 9 / 4 = 2, which puts it at (320, 480).
    EXPECT_EQ(page.ViewRects()[last].left, (last % c.cols) * cw);
    EXPECT_EQ(page.ViewRects()[last].top, (last / c.cols) * ch);
  }
}

TEST_F(TvLivePageTest, FloatingViewsFillAColumnOfThumbnailsThenTheNext) {
  PageHarness harness(2);
  CTvLivePage page(&harness.Linker());
  page.InitLayout();
  MakeCurrent(harness, 0);
  const CRect full = page.GetFullRect();
  const int w = full.Width(), h = full.Height();
  // A full rectangle on a view that is not current counts as having no stored place, so the four
  // others all take thumbnail slots.
  page.ViewRects().assign(5, full);
  page.LayoutPip();
  EXPECT_EQ(page.ViewRects()[0], full);
  // Slots are handed out from the highest index, starting at the bottom right and going up. At
  // 1280 by 720 a slot is 426 by 240, so view 4 gets {854, 480, 1280, 720}, view 3 the one above,
  // view 2 the top one, and view 1 starts the column to the left.
  EXPECT_EQ(page.ViewRects()[4], CRect(w - w / 3, h - h / 3, w, h));
  EXPECT_EQ(page.ViewRects()[3], CRect(w - w / 3, h - 2 * (h / 3), w, h - h / 3));
  EXPECT_EQ(page.ViewRects()[1].right, w - w / 3) << "the fourth thumbnail starts a second column";
  EXPECT_EQ(page.ViewRects()[1].bottom, h);
}

// One key press on one rectangle; size picks between the size keys and the move keys.
struct KeyCase {
  const char* name;
  bool size;
  CRect start;
  UINT key;
  CRect expected;
};

TEST_F(TvLivePageTest, MoveAndSizeKeysClampAndKeepTheAspect) {
  // A press is worth 10 units. Moving keeps the size: left edge 5 would become -5, so it stops at
  // 0 and the right edge at 400. Sizing changes the width and derives the height: 400 by 300
  // becomes 410 wide and 300 * 410 / 400 = 307 high. In the last case the page edge allows a width
  // of 5, so the edge takes priority over the minimum of ten.
  const KeyCase cases[] = {
      {"MoveLeftClampsAtTheEdge", false, {5, 100, 405, 400}, VK_LEFT, {0, 100, 400, 400}},
      {"MoveUp", false, {50, 100, 450, 400}, VK_UP, {50, 90, 450, 390}},
      {"MoveRightClamps", false, {875, 0, 1275, 300}, VK_RIGHT, {880, 0, 1280, 300}},
      {"SizeKeepsTheAspect", true, {0, 0, 400, 300}, VK_RIGHT, {0, 0, 410, 307}},
      {"SizeNeverBelowTen", true, {0, 0, 15, 15}, VK_LEFT, {0, 0, 10, 10}},
      {"SizeStopsAtTheRightEdge", true, {1275, 0, 1279, 4}, VK_DOWN, {1275, 0, 1280, 5}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new harness for each case, so views and the current index do not carry over from the case
    // before.
    PageHarness harness(2);
    CTvLivePage page(&harness.Linker());
    page.InitLayout();
    MakeCurrent(harness, 0);
    page.ViewRects().assign(1, c.start);
    // The methods are called directly, so no key mode has to be on and the page's key handling
    // plays no part.
    if (c.size) page.SizeViewByKey(c.key); else page.MoveViewByKey(c.key);
    EXPECT_EQ(page.ViewRects()[0], c.expected);
  }
}

TEST_F(TvLivePageTest, StoredPositionsSkipTheMainViewWhenReadBack) {
  PageHarness harness(2);
  CTvLivePage page(&harness.Linker());
  page.InitLayout();
  const CRect full = page.GetFullRect();
  // The process number in the name keeps test processes running side by side from writing the same
  // file.
  const std::string path = (std::filesystem::path(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") /
                            ("VideoPos-" + std::to_string(::getpid()) + ".dat")).string();
  page.SetVideoPosFile(CString(path.c_str()));
  const CRect a(10, 20, 110, 120), b(30, 40, 130, 140);
  // The full rectangle stands in the middle, so a reader that merely filled the views in order
  // would put b into view 1 and fail below.
  page.ViewRects() = {a, full, b};
  ASSERT_TRUE(page.SaveVideoPos());
  // An 8-byte head and four 32-bit edges per record make 40 bytes; the view with the full
  // rectangle is left out.
  EXPECT_EQ(std::filesystem::file_size(path), 8u + 2 * 16u) << "count and two records";

  // The rectangles are all full before the read, so they cannot tell which view is the main one;
  // the current index does. The second record therefore passes over view 1 and lands in view 2.
  MakeCurrent(harness, 1);
  page.ViewRects() = {full, full, full};
  ASSERT_TRUE(page.LoadVideoPos(FALSE));
  EXPECT_EQ(page.ViewRects()[0], a);
  EXPECT_EQ(page.ViewRects()[1], full);
  EXPECT_EQ(page.ViewRects()[2], b);

  // A short file ends reading quietly; the rest keep their places.
  std::filesystem::resize_file(path, 8 + 16 + 5);
  // Reset first, or the values from the earlier read would hide a record that was not read. The
  // file now holds one whole record and 5 of the 16 bytes of the next.
  page.ViewRects() = {full, full, full};
  EXPECT_TRUE(page.LoadVideoPos(FALSE));
  EXPECT_EQ(page.ViewRects()[0], a);
  // A record cut off in the middle is dropped whole, so no half-read rectangle reaches the view.
  EXPECT_EQ(page.ViewRects()[2], full);
  std::filesystem::remove(path);
}

TEST_F(TvLivePageTest, EnterLeavesAKeyModeAndArrowsThenStepNothingOnASingleView) {
  PageHarness harness(2);
  CTvLivePage page(&harness.Linker());
  page.InitLayout();
  MakeCurrent(harness, 0);
  page.ViewRects().assign(1, page.GetFullRect());
  // The move and size commands need the multi-device view; a single view keeps no mode.
  EXPECT_TRUE(page.OnCommand(CTvLivePage::kMoveCommand));
  // The command returns TRUE even though it changed nothing, so the mode has to be checked
  // separately.
  EXPECT_EQ(page.GetKeyMode(), CTvLivePage::kNoKeyMode);
  EXPECT_TRUE(page.OnKeyDown(VK_RETURN, 1, 0));
  EXPECT_EQ(page.GetKeyMode(), CTvLivePage::kNoKeyMode);
}

TEST_F(TvLivePageTest, TheFactoryMakesTheBuildsPagesForTheHomeAndLiveIds) {
  const PageClassSpec* home = FindPageClass(1);
  const PageClassSpec* live = FindPageClass(3);
  // These stop the test at once, because both pointers are dereferenced below.
  ASSERT_NE(home, nullptr);
  ASSERT_NE(live, nullptr);
  PageHarness harness(2);
  EXPECT_NE(MakeBuiltPage(*home, &harness.Linker()), nullptr);
  auto page = MakeBuiltPage(*live, &harness.Linker());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetPageId(), 3);
  // The page number alone would not show which class the factory built, so the type is checked as
  // well.
  EXPECT_NE(dynamic_cast<CTvLivePage*>(page.get()), nullptr);
}

}  // namespace

namespace {

TEST_F(TvLivePageTest, InTheMultiDeviceViewArrowsChooseTheNextViewByItsEdgeAndWrapRound) {
  // The main view over the page, two floating views in the right-hand column.
  const struct {
    // The left edges are 0, 853, 853 and the top edges 0, 480, 240, starting from view 0. Right
    // goes to 853, where the tie falls to the lower index, 1. Left and Up find nothing smaller and
    // wrap to the largest edge, view 1 both times. Down goes to the next top edge, 240, which is
    // view 2.
    UINT key;
    int chosen;
  } cases[] = {{VK_LEFT, 1}, {VK_RIGHT, 1}, {VK_UP, 1}, {VK_DOWN, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    PageHarness harness(2);
    auto& frame = static_cast<zanti::shell::testing::TestFrame&>(harness.Frame());
    for (int i = 0; i < 3; ++i) harness.AddView(video_state::kPreview);
    // Without the multi-device view the arrow keys would choose no view.
    frame.m_bMultiView = TRUE;
    frame.m_nCurrentIndex = 0;
    CTvLivePage page(&harness.Linker());
    page.InitLayout();
    const CRect full = page.GetFullRect();
    page.ViewRects() = {full, CRect(853, 480, 1280, 720), CRect(853, 240, 1280, 480)};
    EXPECT_TRUE(page.OnKeyDown(c.key, 1, 0));
    EXPECT_EQ(frame.m_nCurrentIndex, c.chosen);
    frame.m_bMultiView = FALSE;
  }
}

}  // namespace

namespace {

using zanti::shell::testing::TestFrame;

TEST_F(TvLivePageTest, TheMultiProgrammeLayoutsPlaceTheMainAndTheLastViews) {
  PageHarness harness(2);
  CTvLivePage page(&harness.Linker());
  page.InitLayout();
  const CRect full = page.GetFullRect();
  const int w = full.Width(), h = full.Height();
  // A device view at 0, the main programme at 1, two sub-programmes at 2 and 3.
  const CRect other(10, 10, 50, 50);
  // Main view 1 and two sub-programmes, which are the last two views, 2 and 3. View 0 belongs to
  // neither group.
  page.SetZonviewLayout(1, 2);
  page.ViewRects() = {other, full, full, full};
  page.LayoutZonviewGrid();
  EXPECT_EQ(page.ViewRects()[0], other) << "a view outside the programme layout keeps its place";
  // Three views make a 2 by 2 grid, with the main programme in the first cell and the
  // sub-programmes after it in index order. The fourth cell stays empty.
  EXPECT_EQ(page.ViewRects()[1], CRect(0, 0, w / 2, h / 2));
  EXPECT_EQ(page.ViewRects()[2], CRect(w / 2, 0, w, h / 2));
  EXPECT_EQ(page.ViewRects()[3], CRect(0, h / 2, w / 2, h));

  const CRect stored(100, 100, 300, 250);
  // The main view starts with a small rectangle to show that it is made full whatever it held.
  // View 3 is full and so has no stored place, while view 2 has one.
  page.ViewRects() = {other, CRect(0, 0, 5, 5), stored, full};
  page.LayoutZonviewPip();
  EXPECT_EQ(page.ViewRects()[1], full);
  EXPECT_EQ(page.ViewRects()[3], CRect(w - w / 3, h - h / 3, w, h)) << "the last sub-view takes the first slot";
  EXPECT_EQ(page.ViewRects()[2], stored) << "a stored place is kept";
}

TEST_F(TvLivePageTest, AFloatingViewHoldingAnotherMovesToAFreeSlot) {
  PageHarness harness(2);
  CTvLivePage page(&harness.Linker());
  page.InitLayout();
  MakeCurrent(harness, 0);
  const CRect full = page.GetFullRect();
  const int w = full.Width(), h = full.Height();
  const CRect inner(200, 200, 300, 300);
  // View 1 spans 100 to 700 by 100 to 500 and so encloses view 2. LayoutPip sorts this out by
  // itself; the test does not call SeparateNestedViews.
  page.ViewRects() = {full, CRect(100, 100, 700, 500), inner};
  page.LayoutPip();
  // The enclosing view is the one that moves. The bottom right slot is free, since the inner view
  // lies elsewhere.
  EXPECT_EQ(page.ViewRects()[1], CRect(w - w / 3, h - h / 3, w, h));
  EXPECT_EQ(page.ViewRects()[2], inner);
}

// The page on a frame with views that have no windows: the current index and the multi-device
// state are the test frame's.
class TvLiveMultiTest : public TvLivePageTest {
 protected:
  // The order matters: frame() reads through the harness, so that must exist before the flag is
  // set, and the page is built on the harness's linker.
  void SetUp() override {
    TvLivePageTest::SetUp();
    harness = std::make_unique<PageHarness>(2);
    frame().m_bMultiView = TRUE;
    page = std::make_unique<CTvLivePage>(&harness->Linker());
    page->InitLayout();
    full = page->GetFullRect();
  }
  // The page goes before the harness that owns its linker, and the flag is cleared while the frame
  // can still be reached.
  void TearDown() override {
    frame().m_bMultiView = FALSE;
    page.reset();
    harness.reset();
    TvLivePageTest::TearDown();
  }
  TestFrame& frame() { return static_cast<TestFrame&>(harness->Frame()); }
  CVideoWnd* View(int i) { return harness->Frame().GetVideoWindowAt(i); }
  // Views in the given states, the rectangles as given, view current made current.
  void Views(const std::vector<int>& states, const std::vector<CRect>& rects, int current) {
    for (int state : states) harness->AddView(state);
    page->ViewRects() = rects;
    frame().m_nCurrentIndex = current;
    // Without Activated nothing has marked the views, so the flags are derived here by the page's
    // own rule: a view that does not hold the full rectangle floats. There must be at least as
    // many states as rectangles, since each view is dereferenced.
    for (int i = 0; i < static_cast<int>(rects.size()); ++i) View(i)->m_bFloating = rects[i] != full ? 1 : 0;
  }

  std::unique_ptr<PageHarness> harness;
  std::unique_ptr<CTvLivePage> page;
  CRect full;
};

TEST_F(TvLiveMultiTest, ActivationMarksTheFloatingViewsAndTheLivePageFlag) {
  for (int i = 0; i < 3; ++i) harness->AddView(video_state::kPreview);
  frame().m_nCurrentIndex = 1;
  page->SetVideoPosFile(CString());
  ASSERT_TRUE(page->Activated());
  EXPECT_TRUE(harness->Frame().IsLivePageShown());
  EXPECT_TRUE(page->IsMultiLayout());
  // The current view becomes the main one even though it is not the first.
  EXPECT_EQ(page->ViewRects()[1], full) << "the current view is the main one";
  EXPECT_EQ(View(1)->m_bFloating, 0);
  EXPECT_EQ(View(0)->m_bFloating, 1);
  EXPECT_EQ(View(2)->m_bFloating, 1);
  page->Deactivated();
  EXPECT_FALSE(harness->Frame().IsLivePageShown());
  EXPECT_EQ(View(0)->m_bFloating, 0) << "leaving the page ends the floating marks";
}

TEST_F(TvLiveMultiTest, AFloatingViewDraggedByMouseKeepsItsDroppedPlace) {
  for (int i = 0; i < 3; ++i) {
    CVideoWnd* view = harness->AddView(video_state::kPreview);
    // The drag runs on window messages, so these views need real windows, unlike those in the
    // other tests.
    ASSERT_TRUE(view->CreateEx(0, nullptr, L"VideoWindow", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10),
                               &harness->Frame(), static_cast<UINT>(5000 + i)));
  }
  frame().m_nCurrentIndex = 1;
  page->SetVideoPosFile(CString());
  ASSERT_TRUE(page->Activated());
  // A view that does not float stays put, as the end of this test shows, so the drag below depends
  // on this.
  ASSERT_EQ(View(0)->m_bFloating, 1);
  const CRect before = page->ViewRects()[0];
  // Towards the page's middle, wherever the small view stands.
  const int dx = before.CenterPoint().x > full.CenterPoint().x ? -60 : 60;
  const int dy = before.CenterPoint().y > full.CenterPoint().y ? -40 : 40;
  // The points are relative to the view and may turn negative, as in 10 - 60 = -50, which travels
  // in 16 bits and must be read back as signed.
  View(0)->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  View(0)->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10 + dx, 10 + dy));
  View(0)->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10 + dx, 10 + dy));
  MSG msg;
  // The drop arrives as a message posted to the frame. No message loop runs here, so the test
  // takes it from the queue and hands it to the page itself.
  ASSERT_TRUE(PeekMessageW(&msg, harness->Frame().GetSafeHwnd(), zanti::msg::kViewDropped, zanti::msg::kViewDropped,
                           PM_REMOVE));
  LRESULT result = 0;
  EXPECT_TRUE(page->PreWindowProc(msg.message, msg.wParam, msg.lParam, &result));
  // Direction, change and width are compared, not the exact distance, so the test does not depend
  // on how window pixels map to design units.
  EXPECT_EQ(page->ViewRects()[0].left < before.left, dx < 0);
  EXPECT_EQ(page->ViewRects()[0].top < before.top, dy < 0);
  EXPECT_NE(page->ViewRects()[0].TopLeft(), before.TopLeft());
  EXPECT_EQ(page->ViewRects()[0].Width(), before.Width());
  // The main view stays where it is.
  CRect main, after;
  View(1)->GetWindowRect(&main);
  View(1)->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  View(1)->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(80, 80));
  View(1)->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(80, 80));
  View(1)->GetWindowRect(&after);
  EXPECT_EQ(after, main);
  page->Deactivated();
}

TEST_F(TvLiveMultiTest, EnterSwapsAFloatingCurrentViewWithTheMainOne) {
  const CRect small(854, 480, 1280, 720);
  Views({video_state::kPreview, video_state::kPreview}, {full, small}, 1);
  EXPECT_TRUE(page->OnKeyDown(VK_RETURN, 1, 0));
  // The rectangles and floating marks change places while the current index stays at 1, so the
  // current view is now the main one and the second Enter finds nothing to swap.
  EXPECT_EQ(page->ViewRects()[0], small);
  EXPECT_EQ(page->ViewRects()[1], full);
  EXPECT_EQ(View(0)->m_bFloating, 1);
  EXPECT_EQ(View(1)->m_bFloating, 0);
  // The main view current: nothing to swap.
  EXPECT_TRUE(page->OnKeyDown(VK_RETURN, 1, 0));
  EXPECT_EQ(page->ViewRects()[1], full);
}

TEST_F(TvLiveMultiTest, MoveModeNeedsAFloatingCurrentViewAndEndsWithTheSecondPressOrEnter) {
  const CRect small(5, 100, 405, 400);
  for (int i = 0; i < 2; ++i) harness->AddView(video_state::kPreview);
  frame().m_nCurrentIndex = 0;
  page->SetVideoPosFile(CString());
  ASSERT_TRUE(page->Activated());
  // Placed after Activated, which lays the views out and would overwrite it.
  page->ViewRects()[1] = small;
  EXPECT_TRUE(page->OnCommand(CTvLivePage::kMoveCommand));
  EXPECT_EQ(page->GetKeyMode(), CTvLivePage::kNoKeyMode) << "the main view cannot be moved";
  frame().m_nCurrentIndex = 1;
  page->OnCommand(CTvLivePage::kMoveCommand);
  EXPECT_EQ(page->GetKeyMode(), CTvLivePage::kMoveMode);
  page->OnCommand(CTvLivePage::kMoveCommand);
  EXPECT_EQ(page->GetKeyMode(), CTvLivePage::kNoKeyMode);
  page->OnCommand(CTvLivePage::kSizeCommand);
  EXPECT_EQ(page->GetKeyMode(), CTvLivePage::kSizeMode);
  // Enter ends a running key mode before it is considered for swapping, so the view keeps its
  // place.
  page->OnKeyDown(VK_RETURN, 1, 0);
  EXPECT_EQ(page->GetKeyMode(), CTvLivePage::kNoKeyMode);
  EXPECT_EQ(page->ViewRects()[1], small) << "Enter in a key mode swaps nothing";
  page->OnCommand(CTvLivePage::kMoveCommand);
  page->OnKeyDown(VK_LEFT, 1, 0);
  // In move mode the arrow shifts the view instead of choosing another: 5 - 10 stops at 0 and the
  // width of 400 is kept.
  EXPECT_EQ(page->ViewRects()[1], CRect(0, 100, 400, 400));
  page->Deactivated();
}

TEST_F(TvLiveMultiTest, AProgrammeSwitchedIntoAViewMakesItTheMainViewAgain) {
  const CRect small(854, 480, 1280, 720);
  Views({video_state::kPreview, video_state::kPreview, video_state::kPreview},
        {full, small, CRect(854, 240, 1280, 480)}, 1);
  LRESULT result = 1;
  // At this point view 0 is the main view and the current view 1 floats. The message exchanges
  // them, so view 0 takes over the small place that view 1 had.
  page->PreWindowProc(zanti::msg::kRelayoutViews, 0, 0, &result);
  EXPECT_TRUE(page->IsMultiLayout());
  EXPECT_EQ(page->ViewRects()[1], full);
  EXPECT_EQ(page->ViewRects()[0], small);
  EXPECT_EQ(View(0)->m_bFloating, 1);
  EXPECT_EQ(View(1)->m_bFloating, 0);
}

TEST_F(TvLiveMultiTest, TheMultiDeviceButtonTilesTheFloatingViews) {
  for (int i = 0; i < 3; ++i) harness->AddView(video_state::kPreview);
  frame().m_nCurrentIndex = 0;
  page->SetVideoPosFile(CString());
  ASSERT_TRUE(page->Activated());
  // Together with the next line this sets the frame state from which the button goes from floating
  // views to tiled ones.
  frame().ClearMultiActiveFlag();
  frame().m_bSeveralRunning = 1;
  EXPECT_TRUE(page->OnBtnClicked(zanti::ids::kBtnMultiDevice));
  EXPECT_TRUE(page->IsTiled());
  EXPECT_FALSE(page->IsMultiLayout());
  EXPECT_FALSE(frame().GetMultiActiveFlag());
  const int cw = full.Width() / 2, ch = full.Height() / 2;
  EXPECT_EQ(page->ViewRects()[0], CRect(0, 0, cw, ch));
  EXPECT_EQ(page->ViewRects()[2], CRect(0, ch, cw, 2 * ch));
  // Tiled views carry no floating mark, although none of them holds the full rectangle.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(View(i)->m_bFloating, 0) << i;
  // In the grid, Right goes along the row and wraps round in it.
  EXPECT_TRUE(page->OnKeyDown(VK_RIGHT, 1, 0));
  EXPECT_EQ(frame().m_nCurrentIndex, 1);
  // Views 0 and 2 both have left edge 0, but view 2 lies in the row below, so wrapping round from
  // view 1 must give 0.
  EXPECT_TRUE(page->OnKeyDown(VK_RIGHT, 1, 0));
  EXPECT_EQ(frame().m_nCurrentIndex, 0);
  page->Deactivated();
}

TEST_F(TvLiveMultiTest, AnAddedViewGetsTheFullRectangleAtItsIndex) {
  const CRect small(854, 480, 1280, 720);
  Views({video_state::kPreview, video_state::kPreview}, {full, small}, 0);
  LRESULT result = 1;
  // The first 1 reports an added view and the second is its index. A full rectangle is inserted
  // there, and the one that stood at index 1 moves to 2.
  EXPECT_TRUE(page->PreWindowProc(zanti::msg::kDeviceChanged, 1, 1, &result));
  ASSERT_EQ(page->ViewRects().size(), 3u);
  EXPECT_EQ(page->ViewRects()[1], full);
  EXPECT_EQ(page->ViewRects()[2], small);
}

TEST_F(TvLiveMultiTest, PopupViewCommandsActivateTheirView) {
  Views({video_state::kPreview, video_state::kPreview, video_state::kPreview},
        {full, CRect(854, 480, 1280, 720), CRect(854, 240, 1280, 480)}, 0);
  // The distance of the command from kMenuFirstWindow is the view index, so + 2 activates the
  // third view.
  EXPECT_EQ(page->OnPopupMenuCommand(zanti::ids::kMenuFirstWindow + 2), 1);
  EXPECT_EQ(frame().m_nCurrentIndex, 2);
}

TEST_F(TvLiveMultiTest, StopIsIgnoredInPreview) {
  frame().m_bMultiView = FALSE;
  Views({video_state::kPreview}, {full}, 0);
  EXPECT_TRUE(page->OnBtnClicked(zanti::ids::kBtnStop));
  EXPECT_EQ(View(0)->m_nState, video_state::kPreview);
}

// A navigator in a title: its length, place, streams and angles, and what it was asked.
struct TitleDvd : zanti::shell::testing::FakeDvd {
  // 1 h 30 min 20 s is 5420 s, and the place below, 10 min, is 600 s. The last field counts
  // frames.
  DVD_HMSF_TIMECODE total{1, 30, 20, 0};
  DVD_HMSF_TIMECODE at{0, 10, 0, 0};
  DVD_DOMAIN domain = DVD_DOMAIN_Title;
  // Set to false, the navigator refuses menu keys as it would with no menu buttons on screen.
  bool menuButtons = true;
  std::vector<int> relative;
  std::vector<int> playedAt;  // seconds
  std::vector<int> menus;
  std::vector<ULONG> angles;
  HRESULT STDMETHODCALLTYPE GetTotalTitleTime(DVD_HMSF_TIMECODE* t, ULONG*) override { return *t = total, S_OK; }
  HRESULT STDMETHODCALLTYPE GetCurrentLocation(DVD_PLAYBACK_LOCATION2* l) override { return l->TimeCode = at, S_OK; }
  HRESULT STDMETHODCALLTYPE GetCurrentDomain(DVD_DOMAIN* d) override { return *d = domain, S_OK; }
  HRESULT STDMETHODCALLTYPE SelectRelativeButton(DVD_RELATIVE_BUTTON b) override {
    // Refused before anything is recorded, so the list holds accepted keys alone.
    if (!menuButtons) return E_UNEXPECTED;
    return relative.push_back(b), S_OK;
  }
  HRESULT STDMETHODCALLTYPE ActivateButton() override { return menuButtons ? (++activations, S_OK) : E_UNEXPECTED; }
  HRESULT STDMETHODCALLTYPE PlayAtTime(DVD_HMSF_TIMECODE* t, DWORD, IDvdCmd**) override {
    // Kept as seconds with the frames dropped, so 1:02:05 is recorded as 3725.
    return playedAt.push_back(t->bHours * 3600 + t->bMinutes * 60 + t->bSeconds), S_OK;
  }
  HRESULT STDMETHODCALLTYPE ShowMenu(DVD_MENU_ID menu, DWORD, IDvdCmd**) override { return menus.push_back(menu), S_OK; }
  HRESULT STDMETHODCALLTYPE SelectAngle(ULONG angle, DWORD, IDvdCmd**) override { return angles.push_back(angle), S_OK; }
  // Angles count from 1, so this is the second of three.
  HRESULT STDMETHODCALLTYPE GetCurrentAngle(ULONG* count, ULONG* current) override { return *count = 3, *current = 2, S_OK; }
  HRESULT STDMETHODCALLTYPE GetCurrentSubpicture(ULONG* count, ULONG* current, BOOL* off) override {
    return *count = 1, *current = 0, *off = FALSE, S_OK;
  }
};

class TvLiveDvdTest : public TvLiveMultiTest {
 protected:
  void SetUp() override {
    TvLiveMultiTest::SetUp();
    frame().m_bMultiView = FALSE;
    CVideoWnd* view = harness->AddView(video_state::kDvd);
    // One fake serves as both control and information interface. It is set before Activated, so
    // the page finds a navigator from the start.
    view->m_pDvdControl = &dvd;
    view->m_pDvdInfo = &dvd;
    page->SetVideoPosFile(CString());
    ASSERT_TRUE(page->Activated());
  }
  void TearDown() override {
    page->Deactivated();
    // The fake is a member of the fixture and not owned by the view, so the view lets go of it
    // before the base class destroys the harness.
    View(0)->m_pDvdControl = nullptr;
    View(0)->m_pDvdInfo = nullptr;
    TvLiveMultiTest::TearDown();
  }
  // Returns whether the page consumed the move, not the message result.
  BOOL MouseMove(int x, int y) {
    LRESULT result = 1;
    return page->PreWindowProc(WM_MOUSEMOVE, 0, MAKELPARAM(x, y), &result);
  }
  TitleDvd dvd;
};

TEST_F(TvLiveDvdTest, AMouseMoveShowsTheSliderOverTheTitleForFiveSeconds) {
  EXPECT_FALSE(MouseMove(10, 10)) << "the move that shows the slider goes on to the base";
  CTimeSlider* slider = page->GetDvdSlider();
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->GetPos(), 600) << "the thumb at the title's place";
  harness->Screenshot(*page, L"live-dvd-slider");
  // 3000 ms and the 2100 ms below make 5100, just past kDvdSliderShowTime. Had the moves in
  // between restarted the time, the slider would still be there at the end.
  harness->RunTimers(*page, 3000);
  EXPECT_TRUE(MouseMove(20, 20)) << "with the slider shown a move stops here";
  EXPECT_TRUE(MouseMove(20, 20));
  harness->RunTimers(*page, 2100);
  EXPECT_EQ(page->GetDvdSlider(), nullptr) << "further moves do not restart the five seconds";
}

TEST_F(TvLiveDvdTest, ATitleWithoutLengthLeavesTheThumbAndOutsideTheTitleNoSliderShows) {
  dvd.total = DVD_HMSF_TIMECODE{0, 0, 0, 0};
  page->OnBtnClicked(zanti::ids::kBtnPause);
  ASSERT_NE(page->GetDvdSlider(), nullptr);
  // The title's place is 600 s, yet with a length of zero the thumb is not moved.
  EXPECT_EQ(page->GetDvdSlider()->GetPos(), 0);
  page->Deactivated();
  EXPECT_EQ(page->GetDvdSlider(), nullptr);
  // Activated again so that the menu case starts without a slider, and because TearDown
  // deactivates the page once more.
  ASSERT_TRUE(page->Activated());
  dvd.domain = DVD_DOMAIN_VideoTitleSetMenu;
  page->OnBtnClicked(zanti::ids::kBtnPause);
  EXPECT_EQ(page->GetDvdSlider(), nullptr);
}

TEST_F(TvLiveDvdTest, ReleasingTheThumbPlaysFromItsOwnPosition) {
  // 20 hours are 72,000 s, so the range reaches past what 16 bits can hold.
  dvd.total = DVD_HMSF_TIMECODE{20, 0, 0, 0};
  page->OnBtnClicked(zanti::ids::kBtnPause);
  CTimeSlider* slider = page->GetDvdSlider();
  ASSERT_NE(slider, nullptr);
  slider->SetPos(3725);
  page->SeekDvdSlider(MAKEWPARAM(SB_THUMBPOSITION, 3725));
  slider->SetPos(65600);
  // 65600 & 0xFFFF is 64. A seek that used the message's own position would record 64 instead of
  // 65600.
  page->SeekDvdSlider(MAKEWPARAM(SB_THUMBPOSITION, 65600 & 0xFFFF));
  // Tracking while the thumb is still held does not seek, so the list keeps two entries.
  page->SeekDvdSlider(MAKEWPARAM(SB_THUMBTRACK, 10));
  EXPECT_EQ(dvd.playedAt, (std::vector<int>{3725, 65600}));
}

TEST_F(TvLiveDvdTest, MenuKeysGoToTheNavigatorUntilItRefusesThem) {
  const struct {
    UINT key;
    int button;
  } cases[] = {{VK_LEFT, DVD_Relative_Left}, {VK_UP, DVD_Relative_Upper}, {VK_RIGHT, DVD_Relative_Right},
               {VK_DOWN, DVD_Relative_Lower}};
  for (const auto& c : cases) EXPECT_TRUE(page->OnKeyDown(c.key, 1, 0));
  EXPECT_EQ(dvd.relative, (std::vector<int>{DVD_Relative_Left, DVD_Relative_Upper, DVD_Relative_Right,
                                            DVD_Relative_Lower}));
  EXPECT_TRUE(page->OnKeyDown(VK_RETURN, 1, 0));
  EXPECT_EQ(dvd.activations, 1);
  // A refused Enter must not be counted; what the page then returns for the key is left open.
  dvd.menuButtons = false;
  page->OnKeyDown(VK_RETURN, 1, 0);
  EXPECT_EQ(dvd.activations, 1);
}

TEST_F(TvLiveDvdTest, TheGuideKeyTogglesThePanelOnlyInTheMultiDeviceView) {
  EXPECT_TRUE(page->OnCommand(zanti::ids::kCmdGuide));
  EXPECT_EQ(page->GetDvdPanel(), nullptr) << "a single view has no panel";
  frame().m_bMultiView = TRUE;
  page->OnCommand(zanti::ids::kCmdGuide);
  ASSERT_NE(page->GetDvdPanel(), nullptr);
  harness->Screenshot(*page, L"live-dvd-panel");
  // Panel choices count from 0 and angles from 1, and row 3 holds the angles.
  EXPECT_EQ(page->GetDvdPanel()->GetCurSubItem(3), 1) << "the navigator's angle 2 is the second choice";
  LRESULT result = 1;
  // The low word is the row and the high word the choice. Row 3, choice 0 selects angle 1; row 0,
  // choice 1 opens the root menu.
  page->PreWindowProc(WM_PANEL_CHANGED, MAKEWPARAM(3, 0), 0, &result);
  page->PreWindowProc(WM_PANEL_CHANGED, MAKEWPARAM(0, 1), 0, &result);
  EXPECT_EQ(dvd.angles, (std::vector<ULONG>{1}));
  EXPECT_EQ(dvd.menus, (std::vector<int>{DVD_MENU_Root}));
  page->OnCommand(zanti::ids::kCmdGuide);
  EXPECT_EQ(page->GetDvdPanel(), nullptr);
  frame().m_bMultiView = FALSE;
}

}  // namespace
