// GdiPlusText_test.cpp: fonts, string formats and text: sizes by unit, the place of a string
// by its alignments, wrapping, clipping, and the same faces as GDI text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/gdiplus/GdiPlus.h"

using namespace Gdiplus;

namespace {

// The box of the pixels that are not transparent; empty (Width 0) when none is.
Rect DrawnBox(Bitmap& b) {
  // The bounds start inverted, so the first drawn pixel sets all four of them. When nothing is
  // drawn, right stays at -1, which is the sign tested after the loops.
  int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
  for (INT y = 0; y < static_cast<INT>(b.GetHeight()); ++y) {
    for (INT x = 0; x < static_cast<INT>(b.GetWidth()); ++x) {
      Color c;
      b.GetPixel(x, y, &c);
      if (c.GetA() == 0) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return Rect();
  // The bounds are inclusive pixel positions, hence the + 1: a single pixel at (5, 7) gives a box
  // at 5, 7 that is 1 wide and 1 high.
  return Rect(left, top, right - left + 1, bottom - top + 1);
}

// The points row shows the conversion: 30 pt * 96 / 72 = 40 pixels. World units and pixels pass
// through unscaled, fractions included.
TEST(GdiplusFont, SizesByUnitAndRefusesWhatItCannotMake) {
  const struct {
    const char* name;
    const WCHAR* family;
    REAL size;
    Unit unit;
    Status status;
    REAL emPixels;
  } cases[] = {
      {"pixels", L"MS Shell Dlg", 50, UnitPixel, Ok, 50},
      {"a fraction of a pixel", L"MS Shell Dlg", 31.25f, UnitPixel, Ok, 31.25f},
      {"points at 96 dots an inch", L"MS Shell Dlg", 30, UnitPoint, Ok, 40},
      {"world units are pixels", L"Arial", 12, UnitWorld, Ok, 12},
      {"no size", L"MS Shell Dlg", 0, UnitPixel, InvalidParameter, 0},
      {"a negative size", L"MS Shell Dlg", -5, UnitPixel, InvalidParameter, 0},
      {"display units", L"MS Shell Dlg", 10, UnitDisplay, InvalidParameter, 0},
      {"no name", nullptr, 10, UnitPixel, InvalidParameter, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Font font(c.family, c.size, FontStyleRegular, c.unit);
    EXPECT_EQ(font.GetLastStatus(), c.status);
    // A refused font is checked for its status alone; the 0 in those rows fills the column and is
    // not compared.
    if (c.status == Ok) {
      EXPECT_FLOAT_EQ(font.GetEmPixels(), c.emPixels);
    }
  }
  Bitmap canvas(10, 10);
  Graphics g(&canvas);
  // A refused font can still be constructed and passed on, so the drawing calls have to report it
  // themselves, just as they do a null font or a null string.
  Font bad(L"MS Shell Dlg", 0, FontStyleRegular, UnitPixel);
  SolidBrush white(Color(255, 255, 255));
  RectF box;
  EXPECT_EQ(g.DrawString(L"x", -1, &bad, RectF(0, 0, 10, 10), nullptr, &white), InvalidParameter);
  EXPECT_EQ(g.MeasureString(L"x", -1, nullptr, RectF(0, 0, 10, 10), nullptr, &box), InvalidParameter);
  EXPECT_EQ(g.DrawString(nullptr, -1, &bad, RectF(0, 0, 10, 10), nullptr, &white), InvalidParameter);
}

TEST(GdiplusText, TheAlignmentsPlaceTheStringAndItsDrawnPixelsInTheLayoutRectangle) {
  // The rectangle ends at x = 280 and y = 90 on a 300 x 100 canvas. That leaves a margin of 20
  // columns and 10 rows on both sides, where misplaced glyphs would still show up in DrawnBox.
  const RectF layout(20, 10, 260, 80);
  const struct {
    const char* name;
    StringAlignment align, line;
    double boxLeft, boxTop;  // -1: centred that way
  } cases[] = {
      {"near near", StringAlignmentNear, StringAlignmentNear, 20, 10},
      {"centre centre", StringAlignmentCenter, StringAlignmentCenter, -1, -1},
      {"far far", StringAlignmentFar, StringAlignmentFar, -2, -2},  // -2: at the far edge
  };
  const Font font(L"MS Shell Dlg", 30, FontStyleRegular, UnitPixel);
  const SolidBrush white(Color(255, 255, 255));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StringFormat format;
    format.SetAlignment(c.align);
    format.SetLineAlignment(c.line);
    // Each case needs its own canvas: DrawnBox counts every pixel with alpha, so text left from
    // the previous alignment would widen the box.
    Bitmap canvas(300, 100);
    Graphics g(&canvas);
    RectF box;
    ASSERT_EQ(g.MeasureString(L"Signal", -1, &font, layout, &format, &box), Ok);
    ASSERT_GT(box.Width, 30);
    // The box must be narrower than the layout, or near, centre and far would all put it in the
    // same place and the checks below would tell nothing.
    ASSERT_LT(box.Width, layout.Width);
    // 30 * 1.15 is 34.5, so heights from 28.5 to 40.5 pass, which leaves room for the line spacing
    // of different faces.
    EXPECT_NEAR(box.Height, 30 * 1.15, 6) << "one line of a 30 px em";
    const auto expect = [](double want, REAL start, REAL room, REAL at, REAL size) {
      if (want == -1) {
        // Centres are compared, not edges: horizontally the box must be centred on 20 + 130 = 150,
        // whatever its width.
        EXPECT_NEAR(at + size / 2, start + room / 2, 1);
      } else if (want == -2) {
        EXPECT_NEAR(at + size, start + room, 1);
      } else {
        EXPECT_NEAR(at, want, 1);
      }
    };
    expect(c.boxLeft, layout.X, layout.Width, box.X, box.Width);
    expect(c.boxTop, layout.Y, layout.Height, box.Y, box.Height);
    ASSERT_EQ(g.DrawString(L"Signal", -1, &font, layout, &format, &white), Ok);
    const Rect drawn = DrawnBox(canvas);
    ASSERT_GT(drawn.Width, 0);
    // The glyphs lie inside the measured box, in the brush's colour.
    EXPECT_GE(drawn.X, box.X - 1);
    EXPECT_LE(drawn.X + drawn.Width, box.X + box.Width + 1);
    EXPECT_GE(drawn.Y, box.Y - 1);
    EXPECT_LE(drawn.Y + drawn.Height, box.Y + box.Height + 1);
    Color c0;
    // The middle of the drawn box can fall between strokes, so a transparent pixel passes. A
    // partly covered edge pixel must still be pure white, since its coverage belongs in the alpha
    // alone.
    canvas.GetPixel(drawn.X + drawn.Width / 2, drawn.Y + drawn.Height / 2, &c0);
    EXPECT_TRUE(c0.GetA() == 0 || (c0.GetR() == 255 && c0.GetG() == 255 && c0.GetB() == 255));
  }
}

TEST(GdiplusText, LinesBreakAtWordsUnlessTheFormatSaysNoWrap) {
  const Font font(L"MS Shell Dlg", 20, FontStyleRegular, UnitPixel);
  Bitmap canvas(10, 10);
  Graphics g(&canvas);
  RectF one, wrapped, unwrapped;
  // An empty layout rectangle sets no bound, so this is the natural size of one word, the
  // yardstick for the rest of the test.
  ASSERT_EQ(g.MeasureString(L"Programme", -1, &font, RectF(), nullptr, &one), Ok);
  // Room for one word and a half.
  const RectF narrow(0, 0, one.Width * 1.5f, 200);
  ASSERT_EQ(g.MeasureString(L"Programme Programme", -1, &font, narrow, nullptr, &wrapped), Ok);
  StringFormat noWrap(StringFormatFlagsNoWrap);
  ASSERT_EQ(g.MeasureString(L"Programme Programme", -1, &font, narrow, &noWrap, &unwrapped), Ok);
  EXPECT_NEAR(wrapped.Height, 2 * one.Height, 2);
  EXPECT_LE(wrapped.Width, narrow.Width);
  EXPECT_NEAR(unwrapped.Height, one.Height, 1);
  // Two words and a space are wider than the 1.5 words of room, so without wrapping the measured
  // box runs past the layout's width.
  EXPECT_GT(unwrapped.Width, 2 * one.Width - 1);
  RectF part;
  // Nine characters are exactly the first "Programme", without the space after it.
  ASSERT_EQ(g.MeasureString(L"Programme Programme", 9, &font, RectF(), nullptr, &part), Ok);
  EXPECT_FLOAT_EQ(part.Width, one.Width) << "a length takes that many characters";
}

TEST(GdiplusText, TheLayoutRectangleClipsUnlessTheFormatSaysNoClip) {
  const Font font(L"MS Shell Dlg", 40, FontStyleRegular, UnitPixel);
  const SolidBrush white(Color(255, 255, 255));
  // The rectangle covers columns 10 to 39 and rows 10 to 29. A 40 px em is taller than its 20
  // rows, so unclipped text has to spill out.
  const RectF small(10, 10, 30, 20);
  const struct {
    const char* name;
    INT flags;
    bool inside;
  } cases[] = {{"clipped", StringFormatFlagsNoWrap, true},
               {"not clipped", StringFormatFlagsNoWrap | StringFormatFlagsNoClip, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap canvas(200, 100);
    Graphics g(&canvas);
    // Both cases carry NoWrap, so NoClip is the single difference between them.
    StringFormat format(c.flags);
    ASSERT_EQ(g.DrawString(L"Quality", -1, &font, small, &format, &white), Ok);
    const Rect drawn = DrawnBox(canvas);
    ASSERT_GT(drawn.Width, 0);
    const bool inside = drawn.X >= 10 && drawn.Y >= 10 && drawn.X + drawn.Width <= 40 && drawn.Y + drawn.Height <= 30;
    EXPECT_EQ(inside, c.inside);
  }
}

TEST(GdiplusText, AFaceIsTheOneGdiPicksForTheName) {
  // The same em in both layers gives the same line width.
  HDC dc = CreateCompatibleDC(nullptr);
  // A negative height asks GDI for the em height, not the cell height, so -50 matches the 50 pixel
  // em of the Gdiplus font below.
  HFONT gdiFont = CreateFontW(-50, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"MS Shell Dlg");
  HGDIOBJ old = SelectObject(dc, gdiFont);
  SIZE extent{};
  ASSERT_TRUE(GetTextExtentPoint32W(dc, L"Channel 12", 10, &extent));
  // The font must be out of the DC before it is deleted, as GDI objects may not be deleted while
  // selected.
  SelectObject(dc, old);
  DeleteObject(gdiFont);
  DeleteDC(dc);
  Bitmap canvas(10, 10);
  Graphics g(&canvas);
  const Font font(L"MS Shell Dlg", 50, FontStyleRegular, UnitPixel);
  RectF box;
  ASSERT_EQ(g.MeasureString(L"Channel 12", -1, &font, RectF(), nullptr, &box), Ok);
  // GDI reports whole pixels while the box is fractional, hence the tolerance of one.
  EXPECT_NEAR(box.Width, extent.cx, 1);
}

}  // namespace
