// PicZoom_test.cpp: the viewer's fit and zoom table, the zoom commands and panning.
#include "ui/pages/media/PicZoom.h"

#include <gtest/gtest.h>

namespace {

using namespace zanti::pages;

// Checks the zoom geometry with plain numbers, without a page or a picture file. Two tables cover
// the layouts and the zoom commands, and a last test carries one PicZoom through a chain of pans
// and zoom changes, where each layout depends on the part shown before. The steps are ascending,
// as the commands' searches need, and the tables refer to them by index, so inserting or removing
// a step shifts the expected values.
const std::vector<UINT> kSteps = {10, 30, 50, 70, 100, 150, 200, 300, 600};

TEST(PicZoom, FitAndLayoutTable) {
  const struct {
    UINT w, h;
    int pageW, pageH, index;
    // The fit percentage stays the same whichever step the row selects.
    UINT fit;
    CRect source, dest;
    bool panX, panY;
  } cases[] = {
      // Smaller both ways: 100 %, centred.
      {100, 80, 1280, 720, -1, 100, {0, 0, 100, 80}, {590, 320, 690, 400}, false, false},
      // As wide as the page but not as high: 100 % too.
      {1280, 500, 1280, 960, -1, 100, {0, 0, 1280, 500}, {0, 230, 1280, 730}, false, false},
      // 4000 x 3000 fits at 32 %; at 50 % it pans both ways around the centre.
      {4000, 3000, 1280, 960, -1, 32, {0, 0, 4000, 3000}, {0, 0, 1280, 960}, false, false},
      {4000, 3000, 1280, 960, 2, 32, {720, 540, 3280, 2460}, {0, 0, 1280, 960}, true, true},
      // Tall: fits by its height; at 100 % only the vertical axis pans.
      {500, 2000, 1280, 960, -1, 48, {0, 0, 500, 2000}, {520, 0, 760, 960}, false, false},
      {500, 2000, 1280, 960, 4, 48, {0, 520, 500, 1480}, {390, 0, 890, 960}, false, true},
  };
  for (const auto& c : cases) {
    // Every row starts at fit, so a zoomed row is laid out around the picture's middle.
    PicZoom z = StartZoom(c.w, c.h, c.pageW, c.pageH, kSteps);
    z.zoomIndex = c.index;
    LayoutZoom(z, kSteps, c.pageW, c.pageH);
    EXPECT_EQ(z.fitPercent, c.fit) << c.w << "x" << c.h;
    EXPECT_EQ(z.source, c.source) << c.w << "x" << c.h << " at " << c.index;
    EXPECT_EQ(z.dest, c.dest) << c.w << "x" << c.h << " at " << c.index;
    EXPECT_EQ(z.panX, c.panX);
    EXPECT_EQ(z.panY, c.panY);
  }
}

TEST(PicZoom, CommandsTable) {
  // Neither step exceeds 100, so zooming in from a fit of 100 finds nothing and stays at -1.
  const std::vector<UINT> small = {10, 30};
  // Three steps leave room for the first Enter stop, index 2 at a fit of 10, but not for one two
  // further on.
  const std::vector<UINT> no100 = {10, 50, 200};
  const struct {
    const char* what;
    int (*command)(int, UINT, const std::vector<UINT>&);
    const std::vector<UINT>* steps;
    int from;
    UINT fit;
    int to;
  } cases[] = {
      {"in at fit", &ZoomInIndex, &kSteps, -1, 32, 2},
      {"in at the last step", &ZoomInIndex, &kSteps, 8, 32, 8},
      {"in at fit, no larger step", &ZoomInIndex, &small, -1, 100, -1},
      {"out at fit", &ZoomOutIndex, &kSteps, -1, 32, 1},
      {"out at the first step", &ZoomOutIndex, &kSteps, 0, 32, 0},
      {"out at fit, no smaller step", &ZoomOutIndex, &kSteps, -1, 5, -1},
      {"enter at fit", &EnterZoomIndex, &kSteps, -1, 32, 4},
      {"enter below the second", &EnterZoomIndex, &kSteps, 4, 32, 6},
      {"enter at the second", &EnterZoomIndex, &kSteps, 6, 32, -1},
      {"enter past the last step", &EnterZoomIndex, &kSteps, -1, 250, -1},
      {"enter without a step above", &EnterZoomIndex, &small, -1, 100, -1},
      {"enter with no room for the second", &EnterZoomIndex, &no100, 2, 10, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.command(c.from, c.fit, *c.steps), c.to) << c.what;
  // Tested outside the table because OneToOneIndex takes no fit percentage and so does not match
  // the command pointer.
  EXPECT_EQ(OneToOneIndex(-1, kSteps), 4);
  EXPECT_EQ(OneToOneIndex(1, no100), 1);  // no 100 % step: nothing changes
}

TEST(PicZoom, PanningStopsAtTheEdgesAndZoomingOutStaysInsideThePicture) {
  PicZoom z = StartZoom(4000, 3000, 1280, 960, kSteps);
  z.zoomIndex = 2;
  LayoutZoom(z, kSteps, 1280, 960);
  // At 50 % the part shown starts at 720, so ten pixels to the left gives 710.
  ASSERT_TRUE(PanZoom(z, -10, 0));
  EXPECT_EQ(z.source.left, 710);
  // Ends because PanZoom returns false at the edge: the left side stops at 4000 - 2560 = 1440.
  while (PanZoom(z, 10, 0)) {
  }
  EXPECT_EQ(z.source.right, 4000);
  EXPECT_EQ(z.source.Width(), 2560);
  EXPECT_FALSE(PanZoom(z, 10, 0));

  // From 600 % at the right edge back to 300 %, the part shown stays inside the picture.
  z.zoomIndex = 8;
  LayoutZoom(z, kSteps, 1280, 960);
  while (PanZoom(z, 10, 0)) {
  }
  // At 600 % the view at the edge is 3787..4000, with its centre at 3893. At 300 % 426 pixels are
  // visible, and keeping that centre would give 3680..4106, so the layout has to pull the view
  // back to 3574..4000.
  z.zoomIndex = 7;
  LayoutZoom(z, kSteps, 1280, 960);
  EXPECT_LE(z.source.right, 4000);
  EXPECT_GE(z.source.left, 0);

  // A picture that fits both ways has neither pan flag set, so no move is possible.
  PicZoom fit = StartZoom(100, 80, 1280, 720, kSteps);
  EXPECT_FALSE(PanZoom(fit, 10, 10));
}

}  // namespace
