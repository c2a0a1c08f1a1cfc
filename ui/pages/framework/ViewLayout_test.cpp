// ViewLayout_test.cpp: the view layouts by tables: grid sizes, small-view cells, nested and
// identical views pulled apart, key moves and sizes at the edges, the arrow choice, and the
// position file written, read short and read past the current view.
#include "ui/pages/framework/ViewLayout.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/testing/TempDir.h"
#include "platform/win/WinUser.h"

namespace {

using namespace zanti::pages::views;
const CRect kPage(0, 0, 1280, 720);

bool Inside(const CRect& outer, const CRect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

TEST(ViewLayout, GridCellsByViewCount) {
  struct Case {
    int views;
    int cols, rows;
  } cases[] = {{1, 2, 1}, {2, 2, 1}, {3, 2, 2}, {4, 2, 2}, {5, 3, 2}, {7, 3, 3}};
  for (const Case& c : cases) {
    std::vector<CRect> rects(static_cast<size_t>(c.views));
    ArrangeGrid(rects, kPage);
    const int cw = 1280 / c.cols, ch = 720 / c.rows;
    for (int i = 0; i < c.views; ++i) {
      const CRect want((i % c.cols) * cw, (i / c.cols) * ch, (i % c.cols) * cw + cw, (i / c.cols) * ch + ch);
      EXPECT_EQ(rects[static_cast<size_t>(i)], want) << c.views << " views, view " << i;
    }
  }
}

TEST(ViewLayout, SmallViewsTakeThirdsFromTheBottomRight) {
  const CRect kept(10, 10, 200, 120);
  std::vector<CRect> rects = {kPage, CRect(), kPage, kept, CRect()};
  PlaceSmallViews(rects, 2, kPage);
  EXPECT_EQ(rects[2], kPage);
  EXPECT_EQ(rects[4], CRect(854, 480, 1280, 720));
  EXPECT_EQ(rects[3], kept);
  EXPECT_EQ(rects[1], CRect(854, 240, 1280, 480));
  EXPECT_EQ(rects[0], CRect(854, 0, 1280, 240));
}

TEST(ViewLayout, NestedAndIdenticalViewsEndApart) {
  const CRect big(100, 100, 700, 500);
  const std::vector<std::vector<CRect>> cases = {
      {kPage, big, CRect(200, 200, 300, 300)},
      {kPage, big, big, big},
      {kPage, CRect(854, 480, 1280, 720), CRect(854, 480, 1280, 720), CRect(854, 480, 1280, 720)},
      // More identical views than the page has cells of every size.
      std::vector<CRect>(40, CRect(0, 0, 1280, 719)),
  };
  for (size_t c = 0; c < cases.size(); ++c) {
    std::vector<CRect> rects = cases[c];
    SeparateNestedViews(rects, kPage);  // ends: the tries are bounded
    if (c == 3) continue;
    EXPECT_EQ(rects[0], kPage) << "case " << c;
    for (size_t a = 1; a < rects.size(); ++a) {
      for (size_t b = 1; b < rects.size(); ++b) {
        if (a == b) continue;
        EXPECT_FALSE(Inside(rects[a], rects[b])) << "case " << c << ": " << a << " holds " << b;
      }
    }
  }
}

TEST(ViewLayout, KeyMovesStopFlushAndSizesKeepProportion) {
  struct Case {
    CRect view;
    UINT key;
    bool size;
    CRect want;
  } cases[] = {
      {CRect(5, 50, 105, 110), VK_LEFT, false, CRect(0, 50, 100, 110)},
      {CRect(50, 4, 150, 64), VK_UP, false, CRect(50, 0, 150, 60)},
      {CRect(1175, 50, 1275, 110), VK_RIGHT, false, CRect(1180, 50, 1280, 110)},
      {CRect(50, 655, 150, 715), VK_DOWN, false, CRect(50, 660, 150, 720)},
      {CRect(50, 50, 150, 110), VK_RETURN, false, CRect(50, 50, 150, 110)},
      {CRect(100, 100, 300, 200), VK_RIGHT, true, CRect(100, 100, 310, 205)},
      {CRect(1000, 100, 1275, 200), VK_DOWN, true, CRect(1000, 100, 1280, 201)},
      {CRect(100, 100, 115, 130), VK_LEFT, true, CRect(100, 100, 110, 120)},
      {CRect(100, 100, 110, 120), VK_UP, true, CRect(100, 100, 110, 120)},
  };
  for (const Case& c : cases) {
    const CRect got = c.size ? SizeViewByKey(c.view, c.key, kPage) : MoveViewByKey(c.view, c.key, kPage);
    EXPECT_EQ(got, c.want) << c.key << (c.size ? " size" : " move");
  }
}

TEST(ViewLayout, ArrowChoosesTheNearestCandidate) {
  // 0 the main view; 1 to 3 small ones; 4 a blank device that is never chosen.
  const std::vector<CRect> rects = {kPage, CRect(900, 500, 1200, 700), CRect(900, 100, 1200, 300),
                                    CRect(300, 500, 600, 700), CRect(0, 0, 100, 100)};
  const std::vector<int> states = {5, 5, 5, 2, 1};
  struct Case {
    int current;
    UINT key;
    int want;
  } cases[] = {
      {0, VK_RIGHT, 3},  // smallest left edge
      {0, VK_DOWN, 2},   // smallest top
      {0, VK_LEFT, -1},  {1, VK_LEFT, 3}, {1, VK_UP, 2},  {3, VK_RIGHT, 1},
      {2, VK_DOWN, 1},   {3, VK_UP, 2},   {1, VK_RIGHT, -1}, {1, VK_SPACE, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseViewByKey(rects, states, c.current, kPage, c.key), c.want)
      << "from " << c.current << " key " << c.key;
}

TEST(ViewLayout, WithPageLimitsAFarViewNeverWins) {
  // The page is 1280 x 720: Left gives up at the height, the other keys at the width.
  const std::vector<CRect> rects = {CRect(1000, 700, 1200, 720), CRect(200, 0, 400, 20), CRect(900, 0, 1000, 20)};
  const std::vector<int> states = {2, 2, 2};
  struct Case {
    int current;
    UINT key;
    bool limited;
    int want;
  } cases[] = {
      {0, VK_LEFT, false, 2}, {0, VK_LEFT, true, 2},  // 100 away
      {2, VK_LEFT, false, 1}, {2, VK_LEFT, true, 1},  // 700 away, below the height
      {0, VK_UP, true, 1},                            // tops 700 apart, below the width; a tie
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseViewByKey(rects, states, c.current, kPage, c.key, c.limited), c.want)
        << "from " << c.current << " key " << c.key;
  const std::vector<CRect> far = {CRect(1000, 0, 1200, 20), CRect(100, 0, 200, 20)};
  EXPECT_EQ(ChooseViewByKey(far, {2, 2}, 0, kPage, VK_LEFT, false), 1);
  EXPECT_EQ(ChooseViewByKey(far, {2, 2}, 0, kPage, VK_LEFT, true), -1) << "900 is past the page's height";
}

TEST(ViewLayout, PositionFileRoundTripsShortAndSkipping) {
  zplatform::base::testing::TempDir dir;
  const CString path((dir.path() / "VideoPos.dat").wstring().c_str());
  const std::vector<CRect> saved = {kPage, CRect(1, 2, 3, 4), CRect(-5, 6, 7, 8)};
  ASSERT_TRUE(WriteViewPositions(path, saved, kPage));
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "VideoPos.dat"), 8u + 2 * 16);

  // The current view (1) is passed over: the records go to views 0 and 2.
  std::vector<CRect> rects(3, kPage);
  EXPECT_TRUE(ReadViewPositions(path, rects, 0, 1));
  EXPECT_EQ(rects, (std::vector<CRect>{CRect(1, 2, 3, 4), kPage, CRect(-5, 6, 7, 8)}));

  // A file that names three views but holds one record and half of another.
  {
    std::ofstream out(dir.path() / "short.dat", std::ios::binary);
    const unsigned char bytes[] = {3, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 9, 0, 0, 0, 19, 0, 0, 0, 29, 0, 0, 0, 1, 2};
    out.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
  }
  rects.assign(3, kPage);
  EXPECT_TRUE(ReadViewPositions(CString((dir.path() / "short.dat").wstring().c_str()), rects, 0, 0));
  EXPECT_EQ(rects, (std::vector<CRect>{kPage, CRect(9, 9, 19, 29), kPage}));
  EXPECT_FALSE(ReadViewPositions(CString((dir.path() / "none.dat").wstring().c_str()), rects, 0, 0));
}

}  // namespace
