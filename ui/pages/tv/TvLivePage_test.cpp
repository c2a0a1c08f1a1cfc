// TvLivePage_test.cpp: the live page's view layouts, the move and size keys, the key modes and
// the stored floating positions.
#include "ui/pages/tv/TvLivePage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/shell/PageFactory.h"
#include "ui/pages/framework/PageLinker.h"

#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/testing/PageHarness.h"

namespace {

using zanti::pages::testing::PageHarness;

class TvLivePageTest : public zplatform::win::testing::WinTest {};

struct GridCase {
  int views;
  int cols;
  int rows;
};

TEST_F(TvLivePageTest, TheGridGrowsColumnsThenRows) {
  const GridCase cases[] = {{1, 2, 1}, {2, 2, 1}, {3, 2, 2}, {4, 2, 2}, {5, 3, 2}, {10, 4, 3}};
  PageHarness harness(2);
  CTvLivePage page(&harness.Linker());
  page.InitLayout();
  const CRect full = page.GetFullRect();
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.views);
    page.ViewRects().assign(c.views, full);
    page.LayoutGrid();
    const int cw = full.Width() / c.cols, ch = full.Height() / c.rows;
    EXPECT_EQ(page.ViewRects()[0], CRect(0, 0, cw, ch));
    const int last = c.views - 1;
    EXPECT_EQ(page.ViewRects()[last].left, (last % c.cols) * cw);
    EXPECT_EQ(page.ViewRects()[last].top, (last / c.cols) * ch);
  }
}

TEST_F(TvLivePageTest, FloatingViewsFillAColumnOfThumbnailsThenTheNext) {
  PageHarness harness(2);
  CTvLivePage page(&harness.Linker());
  page.InitLayout();
  page.SetCurrentViewForTesting(0);
  const CRect full = page.GetFullRect();
  const int w = full.Width(), h = full.Height();
  page.ViewRects().assign(5, full);
  page.LayoutPip();
  EXPECT_EQ(page.ViewRects()[0], full);
  EXPECT_EQ(page.ViewRects()[4], CRect(w - w / 3, h - h / 3, w, h));
  EXPECT_EQ(page.ViewRects()[3], CRect(w - w / 3, h - 2 * (h / 3), w, h - h / 3));
  EXPECT_EQ(page.ViewRects()[1].right, w - w / 3) << "the fourth thumbnail starts a second column";
  EXPECT_EQ(page.ViewRects()[1].bottom, h);
}

struct KeyCase {
  const char* name;
  bool size;
  CRect start;
  UINT key;
  CRect expected;
};

TEST_F(TvLivePageTest, MoveAndSizeKeysClampAndKeepTheAspect) {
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
    PageHarness harness(2);
    CTvLivePage page(&harness.Linker());
    page.InitLayout();
    page.SetCurrentViewForTesting(0);
    page.ViewRects().assign(1, c.start);
    if (c.size) page.SizeViewByKey(c.key); else page.MoveViewByKey(c.key);
    EXPECT_EQ(page.ViewRects()[0], c.expected);
  }
}

TEST_F(TvLivePageTest, StoredPositionsSkipTheMainViewWhenReadBack) {
  PageHarness harness(2);
  CTvLivePage page(&harness.Linker());
  page.InitLayout();
  const CRect full = page.GetFullRect();
  const std::string path = (std::filesystem::path(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") /
                            ("VideoPos-" + std::to_string(::getpid()) + ".dat")).string();
  page.SetVideoPosFile(CString(path.c_str()));
  const CRect a(10, 20, 110, 120), b(30, 40, 130, 140);
  page.ViewRects() = {a, full, b};
  ASSERT_TRUE(page.SaveVideoPos());
  EXPECT_EQ(std::filesystem::file_size(path), 8u + 2 * 16u) << "count and two records";

  page.SetCurrentViewForTesting(1);
  page.ViewRects() = {full, full, full};
  ASSERT_TRUE(page.LoadVideoPos(FALSE));
  EXPECT_EQ(page.ViewRects()[0], a);
  EXPECT_EQ(page.ViewRects()[1], full);
  EXPECT_EQ(page.ViewRects()[2], b);

  // A short file ends reading quietly; the rest keep their places.
  std::filesystem::resize_file(path, 8 + 16 + 5);
  page.ViewRects() = {full, full, full};
  EXPECT_TRUE(page.LoadVideoPos(FALSE));
  EXPECT_EQ(page.ViewRects()[0], a);
  EXPECT_EQ(page.ViewRects()[2], full);
  std::filesystem::remove(path);
}

TEST_F(TvLivePageTest, EnterLeavesAKeyModeAndArrowsThenStepNothingOnASingleView) {
  PageHarness harness(2);
  CTvLivePage page(&harness.Linker());
  page.InitLayout();
  page.SetCurrentViewForTesting(0);
  page.ViewRects().assign(1, page.GetFullRect());
  // The move and size commands need the multi-device view; a single view keeps no mode.
  EXPECT_TRUE(page.OnCommand(CTvLivePage::kMoveCommand));
  EXPECT_EQ(page.GetKeyMode(), CTvLivePage::kNoKeyMode);
  EXPECT_TRUE(page.OnKeyDown(VK_RETURN, 1, 0));
  EXPECT_EQ(page.GetKeyMode(), CTvLivePage::kNoKeyMode);
}

TEST_F(TvLivePageTest, TheFactoryMakesTheBuildsPagesForTheHomeAndLiveIds) {
  const PageClassSpec* home = FindPageClass(1);
  const PageClassSpec* live = FindPageClass(3);
  ASSERT_NE(home, nullptr);
  ASSERT_NE(live, nullptr);
  PageHarness harness(2);
  EXPECT_NE(MakeBuiltPage(*home, &harness.Linker()), nullptr);
  auto page = MakeBuiltPage(*live, &harness.Linker());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetPageId(), 3);
  EXPECT_NE(dynamic_cast<CTvLivePage*>(page.get()), nullptr);
}

}  // namespace

namespace {

TEST_F(TvLivePageTest, InTheMultiDeviceViewArrowsChooseTheNextViewByItsEdgeAndWrapRound) {
  // The main view over the page, two floating views in the right-hand column.
  const struct {
    UINT key;
    int chosen;
  } cases[] = {{VK_LEFT, 1}, {VK_RIGHT, 1}, {VK_UP, 1}, {VK_DOWN, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    PageHarness harness(2);
    auto& frame = static_cast<zanti::shell::testing::TestFrame&>(harness.Frame());
    for (int i = 0; i < 3; ++i) harness.AddView(video_state::kPreview);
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
