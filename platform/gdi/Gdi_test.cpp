// Gdi_test.cpp: conformance of the drawing calls: regions, bitmaps and DIB layouts, transfers,
// clipping, transforms, shapes, gradients and a golden scene.
#include "platform/gdi/Gdi.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/WinError.h"
#include "platform/base/testing/TempDir.h"

#include "platform/gdi/AfxGdi.h"
#include "platform/gdi/testing/AddressSpace.h"
#include "platform/gdi/testing/GoldenImage.h"


namespace {

// Draws small scenes through the GDI calls and checks what they leave behind, often on a Canvas,
// whose DIB section memory is read straight through `bits`. Regions are checked by asking them for
// boxes and points. Bitmap files are put together in memory, written to a temporary directory and
// loaded back. Tests of huge sizes run in a child process with limited address space, and the
// thread tests repeat drawing on workers and then check pixels or memory use. Golden gives the
// path of the PNG that a whole scene is compared with.
std::string Golden(const char* name) { return std::string(ZANTI_SOURCE_DIR "/platform/gdi/testdata/") + name; }

// A memory DC with a fresh top-down 32-bit DIB section, cleared to `fill`.
struct Canvas {
  HDC dc = nullptr;
  HBITMAP bm = nullptr;
  // The bitmap the DC came with; it goes back in before the DC is deleted, so that `bm` is free to
  // be deleted.
  HGDIOBJ old = nullptr;
  uint32_t* bits = nullptr;
  int w, h;
  Canvas(int w_, int h_, COLORREF fill = RGB(0, 0, 0)) : w(w_), h(h_) {
    BITMAPINFO bi{};
    // The negative height makes the rows top-down, so row 0 of `bits` is the picture's top row, as
    // At expects. Rows of 32-bit pixels need no padding.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* p = nullptr;
    bm = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
    bits = static_cast<uint32_t*>(p);
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, bm);
    HBRUSH b = CreateSolidBrush(fill);
    RECT r{0, 0, w, h};
    FillRect(dc, &r, b);
    DeleteObject(b);
  }
  ~Canvas() {
    // A bitmap still selected into a DC cannot be deleted, so the order here is deselect, delete
    // the DC, delete the bitmap.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bm);
  }
  // The mask drops the top byte, so expected values are written as 0xRRGGBB whatever a call leaves
  // in the alpha byte.
  uint32_t At(int x, int y) const { return bits[y * w + x] & 0xFFFFFF; }
};

// Turns a COLORREF, which has red in its low byte, into the order At returns: RGB(0x11, 0x22,
// 0x33) is 0x332211 and becomes 0x112233.
uint32_t Px(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

}  // namespace

// --- regions ---

TEST(CombineRgn, BooleanOperations) {
  // Expected results for the squares 0 to 10 and 5 to 15. `box` is only the bounding box, so `out`
  // may lie inside it: for RGN_OR the point (12, 2) is within 0 to 15 but in neither square, and
  // for RGN_XOR (7, 7) lies in the overlap that is left out.
  struct Case {
    int mode;
    int complexity;
    RECT box;
    POINT in, out;
  } cases[] = {
      {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {7, 7}, {2, 2}},
      {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, {12, 12}, {12, 2}},
      {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {2, 2}, {7, 7}},
      {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {12, 12}, {7, 7}},
  };
  for (const auto& c : cases) {
    // `d` starts empty but must exist, because CombineRgn replaces the contents of a region it is
    // given and makes no new handle.
    HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15), d = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(d, a, b, c.mode), c.complexity) << c.mode;
    RECT box;
    GetRgnBox(d, &box);
    EXPECT_TRUE(EqualRect(&box, &c.box)) << c.mode;
    EXPECT_TRUE(PtInRegion(d, c.in.x, c.in.y)) << c.mode;
    EXPECT_FALSE(PtInRegion(d, c.out.x, c.out.y)) << c.mode;
    for (HRGN r : {a, b, d}) DeleteObject(r);
  }
}

TEST(CombineRgn, EmptyResultAndBadHandles) {
  // The two rectangles share the edge x = 5. Right edges are exclusive, so they have no pixel in
  // common, yet together they form one rectangle 10 wide.
  HRGN a = CreateRectRgn(0, 0, 5, 5), b = CreateRectRgn(5, 0, 10, 5), d = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(d, a, b, RGN_AND), NULLREGION);
  EXPECT_EQ(CombineRgn(d, a, b, RGN_OR), SIMPLEREGION);  // touching rectangles merge
  EXPECT_EQ(CombineRgn(d, a, nullptr, RGN_OR), ERROR);
  // RGN_COPY uses only the first source, so the null second one that RGN_OR refuses is accepted
  // here.
  EXPECT_EQ(CombineRgn(d, a, nullptr, RGN_COPY), SIMPLEREGION);
  EXPECT_EQ(CombineRgn(d, a, b, 99), ERROR);
  for (HRGN r : {a, b, d}) DeleteObject(r);
  EXPECT_EQ(CombineRgn(d, a, b, RGN_OR), ERROR);  // deleted handles
}

TEST(CreatePolygonRgn, PixelCentresInside) {
  // The slanted side is the line x + y = 10. Pixel (4, 4) has its centre at 4.5 + 4.5 = 9 and is
  // inside; (5, 5) has 5.5 + 5.5 = 11 and is outside.
  POINT tri[] = {{0, 0}, {10, 0}, {0, 10}};
  HRGN r = CreatePolygonRgn(tri, 3, WINDING);
  EXPECT_TRUE(PtInRegion(r, 0, 0));
  EXPECT_TRUE(PtInRegion(r, 4, 4));
  EXPECT_FALSE(PtInRegion(r, 5, 5));
  EXPECT_FALSE(PtInRegion(r, 9, 9));
  RECT box;
  EXPECT_EQ(GetRgnBox(r, &box), COMPLEXREGION);
  EXPECT_EQ(box.right, 9);  // the pixel at 9 has its centre on the edge
  EXPECT_EQ(box.bottom, 9);
  DeleteObject(r);
  // Corner ellipses 8 across have a radius of 4. The centre of pixel (0, 0) is about 4.95 from the
  // corner's centre at (4, 4), so it is cut off, while (10, 0) lies on the straight part of the
  // top edge.
  HRGN rr = CreateRoundRectRgn(0, 0, 20, 20, 8, 8);
  EXPECT_FALSE(PtInRegion(rr, 0, 0));
  EXPECT_TRUE(PtInRegion(rr, 10, 0));
  EXPECT_TRUE(PtInRegion(rr, 10, 10));
  DeleteObject(rr);
}

// --- bitmaps ---

TEST(CreateDIBSection, RowLayoutFollowsHeightSignAndDepth) {
  struct Case {
    int width, height, bpp;
    // Bytes per row, rounded up to a multiple of 4: 150 pixels of 3 bytes are 450 and become 452,
    // and 5 pixels of 2 bytes are 10 and become 12.
    int stride;
    int firstRowOfTopLine;  // memory row holding the picture's top line
  } cases[] = {
      {3, 2, 32, 12, 1}, {3, -2, 32, 12, 0}, {150, 150, 24, 452, 149}, {150, -3, 24, 452, 0}, {5, 2, 16, 12, 1},
  };
  for (const auto& c : cases) {
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), c.width, c.height, 1, static_cast<WORD>(c.bpp), BI_RGB, 0, 0, 0, 0, 0};
    // Not null beforehand, so the comparison with dsBm.bmBits below shows that the call stored the
    // real address.
    void* bits = reinterpret_cast<void*>(1);
    HBITMAP bm = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bm, nullptr) << c.bpp;
    DIBSECTION ds{};
    ASSERT_EQ(GetObject(bm, sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
    EXPECT_EQ(ds.dsBm.bmWidthBytes, c.stride);
    EXPECT_EQ(ds.dsBm.bmBitsPixel, c.bpp);
    EXPECT_EQ(ds.dsBm.bmBits, bits);
    BITMAP b{};
    // The same bitmap answers a request of BITMAP size with just that part. The height there is
    // positive even for a top-down section.
    EXPECT_EQ(GetObject(bm, sizeof(b), &b), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(b.bmHeight, c.height < 0 ? -c.height : c.height);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    SetPixel(dc, 0, 0, RGB(0x11, 0x22, 0x33));
    // Drawing may still be pending, so it is flushed before the program reads the memory itself.
    GdiFlush();
    // With a positive height the rows run bottom-up, so the top line of a 150-row picture starts
    // at row 149.
    const BYTE* p = static_cast<const BYTE*>(bits) + c.firstRowOfTopLine * c.stride;
    if (c.bpp == 16) {
      // 16-bit BI_RGB pixels hold five bits a channel with red highest. 0x11, 0x22 and 0x33 shrink
      // to 2, 4 and 6, which gives 2 << 10 | 4 << 5 | 6 = 0x0886.
      EXPECT_EQ(p[0] | p[1] << 8, (0x11 >> 3) << 10 | (0x22 >> 3) << 5 | (0x33 >> 3)) << c.bpp;
    } else {
      EXPECT_EQ(p[0], 0x33) << c.bpp << " " << c.height;
      EXPECT_EQ(p[1], 0x22);
      EXPECT_EQ(p[2], 0x11);
    }
    // Bits written by the program are seen by the next GDI call.
    std::memset(const_cast<BYTE*>(p), 0xFF, static_cast<size_t>(c.bpp / 8));
    // At 16 bits the all-ones channels are 31 and must widen to the full 255, not to 248.
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0xFF, 0xFF, 0xFF)) << c.bpp;
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bm);
  }
}

TEST(CreateDIBSection, RefusesBadHeadersAndLeavesBitsNull) {
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, 4, 1, 7, BI_RGB, 0, 0, 0, 0, 0};
  // Not null on purpose: a refused call must overwrite it with null, so that a caller who tests
  // only the pointer sees the failure.
  void* bits = reinterpret_cast<void*>(1);
  EXPECT_EQ(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(bits, nullptr);
  // The depth is made valid first, so the second refusal can come only from the zero width.
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biWidth = 0;
  EXPECT_EQ(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
}

TEST(SelectObject, BitmapInOneDCAtATimeAndSelectedObjectsSurviveDelete) {
  HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
  HBITMAP bm = CreateCompatibleBitmap(a, 4, 4);
  HGDIOBJ old = SelectObject(a, bm);
  // A memory DC already holds a bitmap of its own, so the first selection has something to hand
  // back.
  EXPECT_NE(old, nullptr);
  // Null is the refusal: `bm` is still in `a`. The same call succeeds below, once `a` has its old
  // bitmap back.
  EXPECT_EQ(SelectObject(b, bm), nullptr);
  EXPECT_FALSE(DeleteObject(bm));  // still selected
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  HGDIOBJ oldPen = SelectObject(a, pen);
  EXPECT_EQ(GetObjectType(oldPen), static_cast<DWORD>(OBJ_PEN));
  // A pen follows the same rule as the bitmap: no deletion until another pen has taken its place.
  EXPECT_FALSE(DeleteObject(pen));
  SelectObject(a, oldPen);
  EXPECT_TRUE(DeleteObject(pen));
  SelectObject(a, old);
  EXPECT_NE(SelectObject(b, bm), nullptr);
  DeleteDC(a);
  // `b` still holds `bm` at this point, and no earlier bitmap is selected back.
  DeleteDC(b);  // deleting the DC releases the bitmap
  EXPECT_TRUE(DeleteObject(bm));
  EXPECT_FALSE(DeleteObject(bm));
  EXPECT_EQ(SelectObject(a, GetStockObject(BLACK_PEN)), nullptr);  // deleted DC
}

// --- transfers ---

TEST(BitBlt, CopiesAndStretchesExactly) {
  // The destination has room for both transfers: columns 0 and 1 take the plain copy, columns 2 to
  // 5 the stretched one.
  Canvas src(2, 2), dst(6, 4, RGB(9, 9, 9));
  SetPixel(src.dc, 0, 0, RGB(255, 0, 0));
  SetPixel(src.dc, 1, 0, RGB(0, 255, 0));
  SetPixel(src.dc, 0, 1, RGB(0, 0, 255));
  SetPixel(src.dc, 1, 1, RGB(255, 255, 255));
  EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 2, 2, src.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(dst.At(1, 1), 0xFFFFFFu);
  // Just right of the 2 x 2 copy, so it must still show the fill.
  EXPECT_EQ(dst.At(2, 0), 0x090909u);
  EXPECT_TRUE(StretchBlt(dst.dc, 2, 0, 4, 4, src.dc, 0, 0, 2, 2, SRCCOPY));
  // Doubling both sides turns each source pixel into a block of 2 x 2 without blending at the
  // borders.
  const uint32_t expected[4][4] = {{0xFF0000, 0xFF0000, 0x00FF00, 0x00FF00},
                                   {0xFF0000, 0xFF0000, 0x00FF00, 0x00FF00},
                                   {0x0000FF, 0x0000FF, 0xFFFFFF, 0xFFFFFF},
                                   {0x0000FF, 0x0000FF, 0xFFFFFF, 0xFFFFFF}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.At(2 + x, y), expected[y][x]) << x << "," << y;
  // A negative destination width mirrors.
  EXPECT_TRUE(StretchBlt(dst.dc, 2, 0, -2, 1, src.dc, 0, 0, 2, 1, SRCCOPY));
  // Width -2 from x = 2 covers columns 1 and 0 in that order, so source pixel 0, red, lands in
  // column 1 and green in column 0.
  EXPECT_EQ(dst.At(0, 0), 0x00FF00u);
  EXPECT_EQ(dst.At(1, 0), 0xFF0000u);
  // SRCCOPY needs a source and fails without one. WHITENESS and DSTINVERT below use only the
  // destination, so a null source DC is fine for them.
  EXPECT_FALSE(BitBlt(dst.dc, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
  EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 1, 1, nullptr, 0, 0, WHITENESS));
  EXPECT_EQ(dst.At(0, 0), 0xFFFFFFu);
  // Works on the white pixel left by the call before it, which is why black is expected.
  EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 1, 1, nullptr, 0, 0, DSTINVERT));
  EXPECT_EQ(dst.At(0, 0), 0x000000u);
}

TEST(AlphaBlend, ConstantAndPerPixelAlpha) {
  struct Case {
    const char* name;
    uint32_t src;
    BYTE constant;
    BYTE format;
    uint32_t expected;  // over a blue destination
  } cases[] = {
      {"opaque", 0xFFFF0000u, 255, 0, 0xFF0000},
      {"constant half", 0xFFFF0000u, 128, 0, 0x80007F},
      {"alpha ignored without AC_SRC_ALPHA", 0x00FF0000u, 255, 0, 0xFF0000},
      {"premultiplied half", 0x80800000u, 255, AC_SRC_ALPHA, 0x80007F},
      {"premultiplied and constant", 0x80800000u, 128, AC_SRC_ALPHA, 0x4000BF},
      {"transparent", 0x00000000u, 255, AC_SRC_ALPHA, 0x0000FF},
  };
  for (const auto& c : cases) {
    Canvas src(1, 1), dst(1, 1, RGB(0, 0, 255));
    // Written through the memory because a COLORREF has no alpha to set. For the case with both
    // alphas, 128 * 128 / 255 is about 64, so red comes to 0x40 and blue keeps 255 - 64 = 0xBF.
    src.bits[0] = c.src;
    BLENDFUNCTION bf{AC_SRC_OVER, 0, c.constant, c.format};
    ASSERT_TRUE(AlphaBlend(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, 1, 1, bf)) << c.name;
    uint32_t got = dst.At(0, 0);
    for (int sh = 0; sh < 24; sh += 8)
      EXPECT_NEAR(static_cast<int>((got >> sh) & 255), static_cast<int>((c.expected >> sh) & 255), 1) << c.name;
  }
}

TEST(AlphaBlend, RefusesSourceOutsideBitmapAndBadBlend) {
  Canvas src(4, 4), dst(4, 4);
  BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, 0};
  // Source columns 1 to 5 would be read from a bitmap 4 wide.
  EXPECT_FALSE(AlphaBlend(dst.dc, 0, 0, 4, 4, src.dc, 1, 0, 4, 4, bf));
  // A negative width mirrors in StretchBlt but is an error here.
  EXPECT_FALSE(AlphaBlend(dst.dc, 0, 0, -4, 4, src.dc, 0, 0, 4, 4, bf));
  BLENDFUNCTION bad{1, 0, 255, 0};
  EXPECT_FALSE(AlphaBlend(dst.dc, 0, 0, 4, 4, src.dc, 0, 0, 4, 4, bad));
  // The same rectangle with nothing out of order passes, so each refusal above comes from the one
  // value changed in it.
  EXPECT_TRUE(AlphaBlend(dst.dc, 0, 0, 4, 4, src.dc, 0, 0, 4, 4, bf));
}

TEST(TransparentBlt, SkipsKeyColourAlsoWhenStretched) {
  // Stretched from 2 to 4 columns, the key pixel covers columns 0 and 1, where the blue must stay,
  // and the green one covers 2 and 3.
  Canvas src(2, 1), dst(4, 1, RGB(0, 0, 255));
  SetPixel(src.dc, 0, 0, RGB(255, 0, 255));
  SetPixel(src.dc, 1, 0, RGB(0, 255, 0));
  EXPECT_TRUE(TransparentBlt(dst.dc, 0, 0, 4, 1, src.dc, 0, 0, 2, 1, RGB(255, 0, 255)));
  EXPECT_EQ(dst.At(0, 0), 0x0000FFu);
  EXPECT_EQ(dst.At(1, 0), 0x0000FFu);
  EXPECT_EQ(dst.At(2, 0), 0x00FF00u);
  EXPECT_EQ(dst.At(3, 0), 0x00FF00u);
  EXPECT_FALSE(TransparentBlt(dst.dc, 0, 0, 0, 1, src.dc, 0, 0, 2, 1, 0));
}


// Scaled transfers sample the nearest source pixel, under a clip and past the target's edges.
TEST(TransparentBlt, ScaledSamplingHoldsUnderClipAndEdges) {
  constexpr COLORREF kKey = RGB(255, 0, 255);
  struct Case {
    const char* name;
    int x, y, cx, cy;  // destination, partly off the 7x4 target in some cases
    RECT clip;         // the part of the target drawn into
  } cases[] = {
      {"shrunk", 0, 0, 3, 2, {0, 0, 7, 4}},
      {"grown past the edges", 1, 1, 9, 5, {0, 0, 7, 4}},
      {"grown, clipped", 0, 0, 7, 4, {2, 1, 5, 3}},
      {"starting left of the target", -2, 0, 8, 4, {0, 0, 7, 4}},
  };
  for (const Case& c : cases) {
    Canvas src(5, 3), dst(7, 4, RGB(0, 0, 9));
    // Every third diagonal carries the key colour. The other pixels carry their own position,
    // column in red and row in green, so a sample from the wrong place shows up as a wrong colour:
    // (2, 0) has red 2 * 40 + 1 = 81.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) SetPixel(src.dc, x, y, (x + y) % 3 == 0 ? kKey : RGB(x * 40 + 1, y * 60 + 1, 7));
    HRGN clip = CreateRectRgn(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
    SelectClipRgn(dst.dc, clip);
    // The DC works from its own copy of the region, so the handle can go before the drawing
    // starts.
    DeleteObject(clip);
    ASSERT_TRUE(TransparentBlt(dst.dc, c.x, c.y, c.cx, c.cy, src.dc, 0, 0, 5, 3, kKey)) << c.name;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 7; ++x) {
        // The destination's fill, expected wherever the blit does not reach or the sampled pixel
        // is the key.
        uint32_t expected = 0x000009;
        const bool inside = x >= c.x && x < c.x + c.cx && y >= c.y && y < c.y + c.cy && x >= c.clip.left &&
                            x < c.clip.right && y >= c.clip.top && y < c.clip.bottom;
        if (inside) {
          // Maps the centre of a destination pixel to a source pixel, doubled to stay in integers.
          // Shrinking 5 columns to 3 samples 5 / 6 = 0, 15 / 6 = 2 and 25 / 6 = 4. The count
          // starts at the unclipped edge: with c.x = -2 and a width of 8, target column 0 is the
          // third one and samples 25 / 16 = 1.
          const int sx = (2 * (x - c.x) + 1) * 5 / (2 * c.cx), sy = (2 * (y - c.y) + 1) * 3 / (2 * c.cy);
          if ((sx + sy) % 3 != 0) expected = static_cast<uint32_t>((sx * 40 + 1) << 16 | (sy * 60 + 1) << 8 | 7);
        }
        EXPECT_EQ(dst.At(x, y), expected) << c.name << " at " << x << "," << y;
      }
  }
}
// --- clipping, state, transforms ---

TEST(Clipping, ExcludeIntersectSelectAndRestore) {
  Canvas c(10, 1);
  HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  RECT all{0, 0, 10, 1};
  int saved = SaveDC(c.dc);
  EXPECT_EQ(IntersectClipRect(c.dc, 2, 0, 8, 1), SIMPLEREGION);
  // Taking 4 to 6 out of 2 to 8 leaves two separate pieces, hence COMPLEXREGION.
  EXPECT_EQ(ExcludeClipRect(c.dc, 4, 0, 6, 1), COMPLEXREGION);
  FillRect(c.dc, &all, white);
  const char* expect = "..WW..WW..";
  for (int x = 0; x < 10; ++x) EXPECT_EQ(c.At(x, 0) == 0xFFFFFF, expect[x] == 'W') << x;
  RECT box;
  EXPECT_EQ(GetClipBox(c.dc, &box), COMPLEXREGION);
  // The box spans both pieces and the hole between them.
  EXPECT_EQ(box.left, 2);
  EXPECT_EQ(box.right, 8);
  // Brings back the clip from before both calls, which is the whole bitmap.
  EXPECT_TRUE(RestoreDC(c.dc, saved));
  EXPECT_EQ(GetClipBox(c.dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 10);
  HRGN r = CreateRectRgn(0, 0, 1, 1);
  EXPECT_EQ(SelectClipRgn(c.dc, r), SIMPLEREGION);
  EXPECT_EQ(SelectClipRgn(c.dc, nullptr), SIMPLEREGION);
  // The one saved state has been used up, so there is no level 5 to return to.
  EXPECT_FALSE(RestoreDC(c.dc, 5));
  DeleteObject(r);
}

TEST(SetWorldTransform, NeedsAdvancedModeAndMirrors) {
  Canvas c(10, 1);
  // Maps x to 10 - x, so the rectangle 0 to 3 is drawn over 7 to 10.
  XFORM mirror{-1, 0, 0, 1, 10, 0};
  EXPECT_FALSE(SetWorldTransform(c.dc, &mirror));
  EXPECT_EQ(SetGraphicsMode(c.dc, GM_ADVANCED), GM_COMPATIBLE);
  EXPECT_TRUE(SetWorldTransform(c.dc, &mirror));
  RECT r{0, 0, 3, 1};
  FillRect(c.dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(c.At(9, 0), 0xFFFFFFu);
  EXPECT_EQ(c.At(7, 0), 0xFFFFFFu);
  EXPECT_EQ(c.At(6, 0), 0x000000u);
  EXPECT_EQ(c.At(0, 0), 0x000000u);
  XFORM scale{2, 0, 0, 2, 0, 0};
  // Left multiplication applies the new matrix before the old one: x becomes 2x and then 10 - 2x,
  // so eDx stays 10. The other order would give 20 - 2x.
  EXPECT_TRUE(ModifyWorldTransform(c.dc, &scale, MWT_LEFTMULTIPLY));
  XFORM now;
  GetWorldTransform(c.dc, &now);
  EXPECT_FLOAT_EQ(now.eM11, -2);
  EXPECT_FLOAT_EQ(now.eDx, 10);
  EXPECT_EQ(SetGraphicsMode(c.dc, GM_COMPATIBLE), 0);  // refused while a transform is set
  EXPECT_TRUE(ModifyWorldTransform(c.dc, nullptr, MWT_IDENTITY));
  EXPECT_EQ(SetGraphicsMode(c.dc, GM_COMPATIBLE), GM_ADVANCED);
  XFORM singular{0, 0, 0, 0, 0, 0};
  // Back to advanced mode, as in compatible mode any matrix would be refused and the singular one
  // would prove nothing.
  SetGraphicsMode(c.dc, GM_ADVANCED);
  EXPECT_FALSE(SetWorldTransform(c.dc, &singular));
}

TEST(SetLayout, RightToLeftMirrorsAboutTheWidth) {
  Canvas c(10, 1);
  // The return value is the previous layout; 0 is left to right.
  EXPECT_EQ(SetLayout(c.dc, LAYOUT_RTL), 0u);
  RECT r{0, 0, 2, 1};
  // Columns 0 to 2 mirror about the width 10 to columns 8 to 10.
  FillRect(c.dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(c.At(9, 0), 0xFFFFFFu);
  EXPECT_EQ(c.At(8, 0), 0xFFFFFFu);
  EXPECT_EQ(c.At(7, 0), 0u);
}

// A mirrored DC places text mirrored but draws its glyphs as they read: what it shows is what
// an unmirrored DC shows at the mirrored place with the mirrored alignment.
TEST(SetLayout, RightToLeftTextKeepsItsGlyphsUnmirrored) {
  struct Case {
    const char* name;
    UINT format;
    UINT mirrored;
  };
  const Case cases[] = {{"left", DT_LEFT, DT_RIGHT}, {"right", DT_RIGHT, DT_LEFT}, {"centre", DT_CENTER, DT_CENTER}};
  LOGFONTW lf{};
  // A negative height asks for the size of the characters themselves, without the internal
  // leading.
  lf.lfHeight = -16;
  std::wcscpy(lf.lfFaceName, L"Arial");
  HFONT font = CreateFontIndirect(&lf);
  // Draws the same three letters through either text call. It works on a copy of the rectangle,
  // since DrawText takes one it may change, and selects the old font back so that the shared font
  // can be deleted at the end.
  auto draw = [&](Canvas& c, const RECT& r, UINT format, bool outText) {
    HGDIOBJ old = SelectObject(c.dc, font);
    SetBkMode(c.dc, TRANSPARENT);
    SetTextColor(c.dc, RGB(255, 255, 255));
    RECT box = r;
    if (outText) {
      // TextOut anchors at a point, not in a box, so right alignment starts from the box's right
      // edge.
      SetTextAlign(c.dc, format == DT_RIGHT ? TA_RIGHT : TA_LEFT);
      TextOut(c.dc, format == DT_RIGHT ? r.right : r.left, r.top, L"LF2", 3);
    } else {
      DrawText(c.dc, L"LF2", -1, &box, format | DT_SINGLELINE | DT_VCENTER);
    }
    SelectObject(c.dc, old);
  };
  for (bool outText : {false, true}) {
    for (const Case& k : cases) {
      // The TextOut branch knows only a left and a right anchor, so centring is tested with
      // DrawText alone.
      if (outText && k.format == DT_CENTER) continue;
      SCOPED_TRACE(std::string(k.name) + (outText ? " TextOut" : " DrawText"));
      Canvas rtl(80, 24), ltr(80, 24);
      SetLayout(rtl.dc, LAYOUT_RTL);
      draw(rtl, RECT{4, 0, 54, 24}, k.format, outText);
      // The rectangle 4 to 54 seen in the mirror of a canvas 80 wide: 80 - 54 = 26 and 80 - 4 =
      // 76.
      draw(ltr, RECT{26, 0, 76, 24}, k.mirrored, outText);
      int lit = 0, differ = 0;
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 80; ++x) {
          lit += ltr.At(x, y) != 0;
          differ += rtl.At(x, y) != ltr.At(x, y);
        }
      // Two blank canvases would also be equal, so the text must have left a fair number of
      // pixels.
      EXPECT_GT(lit, 20);
      EXPECT_EQ(differ, 0);
    }
  }
  DeleteObject(font);
}

// --- shapes and lines ---

TEST(LineTo, LeavesOutTheLastPixel) {
  Canvas c(6, 3);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  HGDIOBJ old = SelectObject(c.dc, pen);
  MoveToEx(c.dc, 1, 1, nullptr);
  // Columns 1 to 4 are drawn. The end point 5 stays unpainted but becomes the current position, so
  // a following line would start there without painting a pixel twice.
  LineTo(c.dc, 5, 1);
  const char* row = ".WWWW.";
  for (int x = 0; x < 6; ++x) EXPECT_EQ(c.At(x, 1) == 0xFFFFFF, row[x] == 'W') << x;
  POINT pos;
  GetCurrentPositionEx(c.dc, &pos);
  EXPECT_EQ(pos.x, 5);
  SelectObject(c.dc, old);
  DeleteObject(pen);
}

TEST(Rectangle, PenFramesAndBrushFillsNullPenShrinks) {
  Canvas c(5, 5);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ oldBrush = SelectObject(c.dc, red);
  HGDIOBJ oldPen = SelectObject(c.dc, GetStockObject(WHITE_PEN));
  // Right and bottom are exclusive: the white frame runs along rows and columns 0 and 3, the brush
  // fills 1 and 2, and 4 is untouched.
  Rectangle(c.dc, 0, 0, 4, 4);
  EXPECT_EQ(c.At(0, 0), 0xFFFFFFu);
  EXPECT_EQ(c.At(3, 3), 0xFFFFFFu);
  EXPECT_EQ(c.At(1, 1), 0xFF0000u);
  EXPECT_EQ(c.At(4, 4), 0u);
  Canvas n(5, 5);
  SelectObject(n.dc, red);
  SelectObject(n.dc, GetStockObject(NULL_PEN));
  // Without a pen the figure loses its last row and column, so the brush fills 0 to 2 and (3, 3)
  // stays black.
  Rectangle(n.dc, 0, 0, 4, 4);
  EXPECT_EQ(n.At(2, 2), 0xFF0000u);
  EXPECT_EQ(n.At(3, 3), 0u);
  // `n` still has the red brush selected; it is swapped for a stock brush so that the red one can
  // be deleted below.
  SelectObject(n.dc, GetStockObject(WHITE_BRUSH));
  SelectObject(c.dc, oldBrush);
  SelectObject(c.dc, oldPen);
  DeleteObject(red);
}

TEST(FillRect, TakesSystemColourIndexes) {
  Canvas c(2, 1);
  RECT r{0, 0, 1, 1};
  // A small number may stand in for a brush handle: the system colour index plus one, so that
  // index 0 is not mistaken for null.
  EXPECT_EQ(FillRect(c.dc, &r, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1))), 1);
  EXPECT_EQ(c.At(0, 0), Px(GetSysColor(COLOR_WINDOW)));
}

TEST(GradientFill, RectangleEndsAndTriangleCorners) {
  Canvas c(11, 2);
  // Vertex colours have 16 bits a channel and the upper byte is what shows: 0xFF00 becomes 0xFF
  // and 0x8000 becomes 0x80. The second vertex is the exclusive corner, so only row 0 is filled.
  TRIVERTEX v[2] = {{0, 0, 0, 0, 0, 0}, {11, 1, 0xFF00, 0x8000, 0, 0}};
  GRADIENT_RECT g{0, 1};
  EXPECT_TRUE(GradientFill(c.dc, v, 2, &g, 1, GRADIENT_FILL_RECT_H));
  EXPECT_EQ(c.At(0, 0), 0u);
  // The last of the 11 columns reaches the full end colour, and column 5, half-way along, has
  // about half of red's 255.
  EXPECT_EQ(c.At(10, 0), 0xFF8000u);
  EXPECT_NEAR(static_cast<int>(c.At(5, 0) >> 16), 127, 2);
  EXPECT_EQ(c.At(0, 1), 0u);  // below the rectangle
  EXPECT_FALSE(GradientFill(c.dc, v, 2, &g, 1, 7));
  // Vertex 5 does not exist in an array of two, so the call must refuse it and not read past the
  // end.
  GRADIENT_RECT bad{0, 5};
  EXPECT_FALSE(GradientFill(c.dc, v, 2, &bad, 1, GRADIENT_FILL_RECT_V));
}

// --- text ---

TEST(GetTextExtentPoint32, ArialIsMetricCompatible) {
  Canvas c(8, 8);
  LOGFONTW lf{};
  lf.lfHeight = -24;
  std::wcscpy(lf.lfFaceName, L"Arial");
  HFONT f = CreateFontIndirect(&lf);
  HGDIOBJ old = SelectObject(c.dc, f);
  SIZE s{};
  const wchar_t* text = L"The quick brown fox 0123456789";
  ASSERT_TRUE(GetTextExtentPoint32(c.dc, text, static_cast<int>(std::wcslen(text)), &s));
  // The width is fixed within 3 pixels, so a font that stands in for Arial must have the same
  // advance widths or layouts would shift.
  EXPECT_NEAR(s.cx, 350, 3);
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetrics(c.dc, &tm));
  // The extent's height is the whole line, not the 24 of lfHeight. The negative lfHeight leaves
  // out the internal leading, which therefore has to be above zero.
  EXPECT_EQ(s.cy, tm.tmHeight);
  EXPECT_NEAR(tm.tmAscent, 22, 1);
  EXPECT_GT(tm.tmInternalLeading, 0);
  SelectObject(c.dc, old);
  DeleteObject(f);
}

TEST(DrawText, CalcRectSingleLineWordBreakAndEllipsis) {
  Canvas c(200, 100);
  CFont font;
  // Sizes are in tenths of a point, so 120 is 12 points.
  ASSERT_TRUE(font.CreatePointFont(120, L"MS Shell Dlg"));
  HGDIOBJ old = SelectObject(c.dc, font);
  TEXTMETRICW tm;
  GetTextMetrics(c.dc, &tm);
  SIZE one;
  // The measured width of one word is the unit for the rectangles below, which keeps the test
  // independent of the font actually found.
  GetTextExtentPoint32(c.dc, L"word", 4, &one);

  RECT r{10, 10, 10, 10};
  // With DT_CALCRECT nothing is drawn; the empty rectangle grows from its top-left corner to the
  // size of the text.
  int h = DrawText(c.dc, L"word", -1, &r, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(h, tm.tmHeight);
  EXPECT_EQ(r.right - r.left, one.cx);
  EXPECT_EQ(r.bottom - r.top, tm.tmHeight);

  // Wide enough for one word and too narrow for two, so the three words must wrap into three
  // lines.
  RECT w{0, 0, one.cx + 2, 0};
  h = DrawText(c.dc, L"word word word", -1, &w, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(h, 3 * tm.tmHeight);
  EXPECT_LE(w.right, one.cx + 2);

  // Without DT_SINGLELINE the newline starts a second line, even though no word wrapping is asked
  // for.
  h = DrawText(c.dc, L"a\nb", -1, &r, DT_CALCRECT);
  EXPECT_EQ(h, 2 * tm.tmHeight);

  wchar_t buf[32] = L"a long long line of words";
  // One and a half words wide, so the line cannot fit. DT_MODIFYSTRING then writes the shortened
  // text back into the buffer, which is how the test learns what was shown.
  RECT e{0, 0, 3 * one.cx / 2, 20};
  DrawText(c.dc, buf, -1, &e, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING);
  std::wstring shown(buf);
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown.substr(shown.size() - 3), L"...");
  SIZE s;
  GetTextExtentPoint32(c.dc, buf, static_cast<int>(shown.size()), &s);
  EXPECT_LE(s.cx, e.right);
  // The longest prefix that fits: one more character of the line would not.
  const std::wstring line = L"a long long line of words";
  // Takes one character more than was kept and adds the dots again. A shown text of 8 characters
  // keeps 5 of the line, so this one takes 6; if it fitted too, the text was cut too early.
  std::wstring longer = line.substr(0, shown.size() - 3 + 1) + L"...";
  GetTextExtentPoint32(c.dc, longer.c_str(), static_cast<int>(longer.size()), &s);
  EXPECT_GT(s.cx, e.right) << std::string(shown.begin(), shown.end());

  wchar_t path[64] = L"/media/pictures/holiday/beach.jpg";
  RECT pr{0, 0, 2 * one.cx + one.cx / 2, 20};
  DrawText(c.dc, path, -1, &pr, DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_MODIFYSTRING);
  std::wstring p(path);
  EXPECT_NE(p.find(L"..."), std::wstring::npos);
  // With DT_PATH_ELLIPSIS the dots go into the middle, and the last part of the path survives with
  // its slash, 10 characters in all.
  EXPECT_EQ(p.substr(p.size() - 10), L"/beach.jpg");

  RECT v{0, 0, 100, 50};
  int off = DrawText(c.dc, L"x", 1, &v, DT_SINGLELINE | DT_VCENTER);
  EXPECT_EQ(off, (50 - tm.tmHeight) / 2 + tm.tmHeight);
  EXPECT_EQ(DrawText(c.dc, L"x", 1, nullptr, 0), 0);
  // The font is destroyed before the canvas, being declared after it, so it has to leave the DC
  // here.
  SelectObject(c.dc, old);
}

TEST(DrawText, DrawsInTextColourInsideTheRectangleOnly) {
  Canvas c(60, 30);
  SetTextColor(c.dc, RGB(255, 255, 255));
  SetBkMode(c.dc, TRANSPARENT);
  // Half the canvas width and too narrow for eight letters M, so the text would run into the right
  // half if it were not clipped.
  RECT r{0, 0, 30, 30};
  DrawText(c.dc, L"MMMMMMMM", -1, &r, DT_SINGLELINE | DT_VCENTER);
  int lit = 0, outside = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x) {
      if (c.At(x, y) == 0) continue;
      (x < 30 ? lit : outside)++;
    }
  EXPECT_GT(lit, 20);
  EXPECT_EQ(outside, 0);
}

TEST(SelectClipPath, TextPathLimitsFill) {
  Canvas c(40, 30);
  LOGFONTW lf{};
  lf.lfHeight = -24;
  lf.lfWeight = FW_BOLD;
  std::wcscpy(lf.lfFaceName, L"Arial");
  HFONT f = CreateFontIndirect(&lf);
  HGDIOBJ old = SelectObject(c.dc, f);
  SetBkMode(c.dc, TRANSPARENT);
  // Until EndPath, text output is collected as outlines and paints nothing. The transparent
  // background mode set above keeps the text's background box out of the path.
  EXPECT_TRUE(BeginPath(c.dc));
  TextOut(c.dc, 2, 2, L"I", 1);
  EXPECT_TRUE(EndPath(c.dc));
  EXPECT_TRUE(SelectClipPath(c.dc, RGN_COPY));
  EXPECT_FALSE(SelectClipPath(c.dc, RGN_COPY));  // the path was used up
  RECT all{0, 0, 40, 30};
  // The fill covers all 1200 pixels, so what turns white is the inside of the letter: more than 30
  // pixels, but far from the whole canvas.
  FillRect(c.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  int lit = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) lit += c.At(x, y) == 0xFFFFFF;
  EXPECT_GT(lit, 30);
  EXPECT_LT(lit, 200);
  SelectObject(c.dc, old);
  DeleteObject(f);
}

// --- a golden scene of shapes (fixed arithmetic, so exact) ---

TEST(Golden, ShapesScene) {
  Canvas c(48, 32, RGB(20, 30, 40));
  TRIVERTEX v[2] = {{0, 0, 0x2000, 0x4000, 0x8000, 0}, {48, 12, 0x8000, 0x2000, 0x2000, 0}};
  GRADIENT_RECT g{0, 1};
  // The vertical gradient covers rows 0 to 12 only; the shapes below it stand on the plain fill.
  GradientFill(c.dc, v, 2, &g, 1, GRADIENT_FILL_RECT_V);
  CBrush yellow(RGB(255, 238, 0));
  CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
  CDC* dc = CDC::FromHandle(c.dc);
  CBrush* oldBrush = dc->SelectObject(&yellow);
  CPen* oldPen = dc->SelectObject(&pen);
  dc->RoundRect(2, 14, 22, 30, 6, 6);
  dc->Ellipse(26, 14, 46, 30);
  dc->MoveTo(0, 12);
  dc->LineTo(48, 12);
  CRect frame(30, 2, 44, 10);
  dc->FrameRect(&frame, &yellow);
  // The brush and pen objects end before the canvas does, so the DC has to be given its old ones
  // back first.
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(c.bm, Golden("shapes.png"), 0), "");
}

// --- bitmap files ---

namespace {

// A BMP file of 2 x 2 pixels: top row red, green; bottom row blue, white.
std::vector<BYTE> BmpFile(int bpp, bool truncated = false) {
  std::vector<BYTE> pal, rows;
  DWORD colours = 0;
  if (bpp == 24) {
    const BYTE r[2][8] = {{255, 0, 0, 255, 255, 255, 0, 0}, {0, 0, 255, 0, 255, 0, 0, 0}};  // bottom-up
    // Two pixels of 3 bytes make 6, padded to 8 a row, so the picture takes 16 bytes.
    rows.assign(&r[0][0], &r[0][0] + 16);
  } else {
    colours = 4;
    const BYTE p[16] = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};  // red green blue white
    pal.assign(p, p + 16);
    const BYTE r[2][4] = {{2, 3, 0, 0}, {0, 1, 0, 0}};
    // Rows of two one-byte indexes are padded to 4 bytes, and the bottom row comes first here too.
    rows.assign(&r[0][0], &r[0][0] + 8);
  }
  BITMAPINFOHEADER bh{40, 2, 2, 1, static_cast<WORD>(bpp), BI_RGB, static_cast<DWORD>(rows.size()), 0, 0, colours, 0};
  // The pixel data starts behind both headers and the colour table: 54 for the 24-bit file, 54 +
  // 16 = 70 for the 8-bit one.
  DWORD off = 14 + 40 + static_cast<DWORD>(pal.size());
  BITMAPFILEHEADER fh{0x4D42, off + static_cast<DWORD>(rows.size()), 0, 0, off};
  std::vector<BYTE> f(14 + 40);
  std::memcpy(f.data(), &fh, 14);
  std::memcpy(f.data() + 14, &bh, 40);
  f.insert(f.end(), pal.begin(), pal.end());
  f.insert(f.end(), rows.begin(), rows.end());
  // Only the data is cut; the headers still state the full size, so a loader has to compare them
  // with the real length.
  if (truncated) f.resize(f.size() - 3);
  return f;
}

std::wstring WriteTemp(const std::vector<BYTE>& bytes, const char* name) {
  // Made at the first call and shared by the later ones, so each test needs file names of its own.
  static const zplatform::base::testing::TempDir dir("gdi");
  std::string p = dir.Narrow(name);
  FILE* f = std::fopen(p.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  // Widens byte by byte, which keeps an ASCII path intact; the tests narrow it the same way for
  // std::remove.
  return std::wstring(p.begin(), p.end());
}

}  // namespace

TEST(LoadImage, BmpFilesOfEachDepth) {
  struct Case {
    int bpp;
    const char* name;
  } cases[] = {{24, "a24.bmp"}, {8, "a8.bmp"}};
  for (const auto& c : cases) {
    std::wstring path = WriteTemp(BmpFile(c.bpp), c.name);
    // LR_CREATEDIBSECTION keeps the depth of the file, which the bmBitsPixel check relies on.
    HBITMAP bm = static_cast<HBITMAP>(LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    ASSERT_NE(bm, nullptr) << c.bpp;
    BITMAP info{};
    GetObject(bm, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, c.bpp);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0)) << c.bpp;
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 255, 0)) << c.bpp;
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 255)) << c.bpp;
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255)) << c.bpp;
    SelectObject(dc, old);
    DeleteDC(dc);
    // A width and height of 0 keep the original size.
    HBITMAP copy = static_cast<HBITMAP>(CopyImage(bm, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(copy, nullptr);
    GetObject(copy, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, c.bpp);
    // Scales to 4 x 4 and deletes the source, which works only because the DC has let go of it.
    // The test therefore does not delete `bm` itself.
    HBITMAP big = static_cast<HBITMAP>(CopyImage(bm, IMAGE_BITMAP, 4, 4, LR_COPYDELETEORG));
    GetObject(big, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 4);
    EXPECT_EQ(GetObjectType(bm), 0u);  // the original went with LR_COPYDELETEORG
    DeleteObject(copy);
    DeleteObject(big);
    std::remove(std::string(path.begin(), path.end()).c_str());
  }
}

namespace {

// A BMP file: file header, an information header of the OS/2 (12 bytes) or Windows (40 bytes)
// form, the colour table and the pixel data as given.
std::vector<BYTE> BmpBytes(bool os2, int width, int height, int bpp, DWORD compression, const std::vector<BYTE>& table,
                           const std::vector<BYTE>& data) {
  std::vector<BYTE> h;
  // Writes the low byte first, as BMP files need, whatever the machine's own byte order or struct
  // padding.
  auto u16 = [&](unsigned v) { h.push_back(static_cast<BYTE>(v)), h.push_back(static_cast<BYTE>(v >> 8)); };
  auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  if (os2) {
    // The OS/2 form has 16-bit sizes and no field for compression or colour count, so
    // `compression` has no effect here.
    u32(12), u16(static_cast<unsigned>(width)), u16(static_cast<unsigned>(height)), u16(1), u16(static_cast<unsigned>(bpp));
  } else {
    u32(40), u32(static_cast<uint32_t>(width)), u32(static_cast<uint32_t>(height)), u16(1), u16(static_cast<unsigned>(bpp));
    // The colour count follows from the table's size: 16 bytes of 4-byte entries are 4 colours.
    u32(compression), u32(static_cast<uint32_t>(data.size())), u32(0), u32(0), u32(static_cast<uint32_t>(table.size() / 4)),
        u32(0);
  }
  // For the four-colour table this is 14 + 40 + 16 = 70 in the Windows form and 14 + 12 + 12 = 38
  // in the OS/2 form.
  DWORD off = 14 + static_cast<DWORD>(h.size() + table.size());
  BITMAPFILEHEADER fh{0x4D42, off + static_cast<DWORD>(data.size()), 0, 0, off};
  std::vector<BYTE> f(14);
  std::memcpy(f.data(), &fh, 14);
  f.insert(f.end(), h.begin(), h.end());
  f.insert(f.end(), table.begin(), table.end());
  f.insert(f.end(), data.begin(), data.end());
  return f;
}

// The colour table red, green, blue, white with 3- or 4-byte entries.
std::vector<BYTE> Table(size_t entryBytes) {
  const BYTE bgr[4][3] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {255, 255, 255}};
  std::vector<BYTE> t;
  for (const auto& e : bgr) {
    t.insert(t.end(), e, e + 3);
    // Windows tables pad each entry to 4 bytes; OS/2 tables leave the three colour bytes packed.
    if (entryBytes == 4) t.push_back(0);
  }
  return t;
}

}  // namespace

// The 3 x 2 picture "red green red" over "blue white blue" in each coding Windows reads.
TEST(LoadImage, ReadsRleAndOs2Bitmaps) {
  const std::vector<BYTE> rle8 = {0, 3, 2, 3, 2, 0, 0, 0, 1, 0, 1, 1, 1, 0, 0, 1};  // literal, end of line, runs, end
  const std::vector<BYTE> rle4 = {0, 3, 0x23, 0x20, 0, 0, 3, 0x01, 0, 1};
  const std::vector<BYTE> os2rows8 = {2, 3, 2, 0, 0, 1, 0, 0};
  // Uncompressed rows are padded to 4 bytes in OS/2 files as well: 3 pixels of 3 bytes are 9 and
  // take 12.
  const std::vector<BYTE> os2rows24 = {255, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0, 0,
                                       0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 0};
  struct Case {
    const char* name;
    std::vector<BYTE> file;
    int bpp;
  } cases[] = {
      {"rle8.bmp", BmpBytes(false, 3, 2, 8, BI_RLE8, Table(4), rle8), 8},
      {"rle4.bmp", BmpBytes(false, 3, 2, 4, BI_RLE4, Table(4), rle4), 4},
      {"os2-8.bmp", BmpBytes(true, 3, 2, 8, BI_RGB, Table(3), os2rows8), 8},
      {"os2-24.bmp", BmpBytes(true, 3, 2, 24, BI_RGB, {}, os2rows24), 24},
  };
  // Listed from the top, while the files store the bottom row first; a loader that forgot to turn
  // the rows would swap the two lines.
  const COLORREF want[2][3] = {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 0, 0)},
                               {RGB(0, 0, 255), RGB(255, 255, 255), RGB(0, 0, 255)}};
  for (const auto& c : cases) {
    std::wstring path = WriteTemp(c.file, c.name);
    SetLastError(0);
    HBITMAP bm = static_cast<HBITMAP>(LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    ASSERT_NE(bm, nullptr) << c.name << " error " << GetLastError();
    BITMAP info{};
    GetObject(bm, sizeof info, &info);
    // The run-length coding is gone after loading, but the depth of the file must remain.
    EXPECT_EQ(info.bmBitsPixel, c.bpp) << c.name;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) EXPECT_EQ(GetPixel(dc, x, y), want[y][x]) << c.name << " at " << x << ", " << y;
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bm);
    std::remove(std::string(path.begin(), path.end()).c_str());
  }
}

TEST(LoadImage, RefusesCutAndOverclaimingRle) {
  // BmpBytes derives the size fields from the data it gets, so these files agree with themselves
  // about their length; each fails on what the data or header means.
  struct Case {
    const char* name;
    std::vector<BYTE> file;
  } cases[] = {
      {"cut.bmp", BmpBytes(false, 3, 2, 8, BI_RLE8, Table(4), {0, 3, 2, 3, 2, 0, 0, 0, 1})},  // stops in the top row
      {"literal.bmp", BmpBytes(false, 3, 2, 8, BI_RLE8, Table(4), {0, 3, 2, 3})},  // literal run past the end
      {"top-down.bmp", BmpBytes(false, 3, -2, 8, BI_RLE8, Table(4), {0, 1})},  // RLE is bottom-up only
      {"depth.bmp", BmpBytes(false, 3, 2, 24, BI_RLE8, {}, {0, 1})},
      {"claim.bmp", BmpBytes(false, 8000, 8000, 8, BI_RLE8, Table(4), {0, 1})},  // 64 M pixels from two bytes
      {"os2-cut.bmp", BmpBytes(true, 3, 2, 8, BI_RGB, Table(3), {2, 3, 2, 0, 0})},
  };
  for (const auto& c : cases) {
    std::wstring path = WriteTemp(c.file, c.name);
    // Cleared for each case, or the error left by the previous file would satisfy the check.
    SetLastError(0);
    EXPECT_EQ(LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr) << c.name;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA)) << c.name;
    std::remove(std::string(path.begin(), path.end()).c_str());
  }
}

TEST(LoadImage, RefusesTruncatedMissingAndIcons) {
  std::wstring path = WriteTemp(BmpFile(24, true), "short.bmp");
  SetLastError(0);
  EXPECT_EQ(LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
  // A missing file must give a different error from a damaged one, so that a caller can tell the
  // two apart.
  EXPECT_EQ(LoadImage(nullptr, L"/nonexistent.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // The path still names the cut bitmap, so this error shows that the image type is what was
  // refused, not the data.
  EXPECT_EQ(LoadImage(nullptr, path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  std::remove(std::string(path.begin(), path.end()).c_str());
}

// A few header bytes that claim the largest picture must be refused before its pixels are
// allocated: the child runs with little address space, so allocating first ends it.
TEST(LoadImage, HugeClaimInTinyFileIsRefusedWithoutAllocating) {
  if (zplatform::gdi::testing::kAddressSanitizer)
    GTEST_SKIP() << "the address-space limit does not mix with the address sanitizer";
  std::vector<BYTE> f = BmpFile(24);
  BITMAPINFOHEADER bh{};
  std::memcpy(&bh, f.data() + 14, sizeof bh);
  // At 4 bytes a pixel this claims 32767 * 32767 * 4 = 4294705156 bytes, just below 2 to the power
  // 32, so no 32-bit overflow gives it away; the file's own length has to.
  bh.biWidth = 32767;
  bh.biHeight = 32767;
  bh.biBitCount = 32;
  std::memcpy(f.data() + 14, &bh, sizeof bh);
  std::wstring path = WriteTemp(f, "huge.bmp");
  // The statement runs in a child process, so the address-space limit ends with it and does not
  // touch the other tests. The exit code carries the verdict back.
  EXPECT_EXIT(
      {
        zplatform::gdi::testing::LimitAddressSpace(512u << 20);
        HANDLE h = LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
        std::_Exit(h == nullptr && GetLastError() == ERROR_INVALID_DATA ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  std::remove(std::string(path.begin(), path.end()).c_str());
}

namespace {

// Tries three ways of making a bitmap too large for the child's 512 MB and then one that fits. The
// last one matters: without it, a process that had simply run out of memory would pass as well.
bool HugeBitmapsAreRefused() {
  SetLastError(0);
  HBITMAP a = CreateCompatibleBitmap(nullptr, 32767, 32767);
  // Read at once, before the next creation call can replace it.
  DWORD aError = GetLastError();
  HBITMAP b = CreateBitmap(20000, 20000, 1, 8, nullptr);
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 16000, -16000, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  // Points somewhere on purpose, so that the final test for null shows the refused call cleared
  // it.
  void* bits = &bi;
  HBITMAP c = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  // 2000 x 2000 at 4 bytes a pixel is 16 MB, well within the limit.
  HBITMAP fits = CreateCompatibleBitmap(nullptr, 2000, 2000);
  return !a && aError == ERROR_NOT_ENOUGH_MEMORY && !b && !c && !bits && fits;
}

}  // namespace

// Bitmap pixels are filled as they are allocated: a size past the limit is refused up front
// instead of taking the memory (the child has too little address space for it).
TEST(CreateCompatibleBitmap, HugeSizesAreRefusedWithoutAllocating) {
  if (zplatform::gdi::testing::kAddressSanitizer)
    GTEST_SKIP() << "the address-space limit does not mix with the address sanitizer";
  // As the limit cannot be lifted again in the same process, it is set only in the child that
  // EXPECT_EXIT starts.
  EXPECT_EXIT(
      {
        zplatform::gdi::testing::LimitAddressSpace(512u << 20);
        std::_Exit(HugeBitmapsAreRefused() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(Golden, TextUnderMirrorAndAlpha) {
  Canvas c(64, 24, RGB(10, 40, 90));
  LOGFONTW lf{};
  lf.lfHeight = -14;
  lf.lfWeight = FW_BOLD;
  std::wcscpy(lf.lfFaceName, L"Arial");
  HFONT f = CreateFontIndirect(&lf);
  HGDIOBJ old = SelectObject(c.dc, f);
  SetBkMode(c.dc, TRANSPARENT);
  SetTextColor(c.dc, RGB(255, 240, 200));
  RECT r{0, 0, 64, 12};
  DrawText(c.dc, L"Zanti", -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  SetGraphicsMode(c.dc, GM_ADVANCED);
  // Maps x to 64 - x. A world transform mirrors the glyphs too, unlike LAYOUT_RTL, which only
  // moves them.
  XFORM mirror{-1, 0, 0, 1, 64, 0};
  SetWorldTransform(c.dc, &mirror);
  RECT m{0, 12, 64, 24};
  DrawText(c.dc, L"Zanti", -1, &m, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  // The transform has to go before the blend, whose rectangle is given in plain canvas
  // coordinates.
  ModifyWorldTransform(c.dc, nullptr, MWT_IDENTITY);
  // A single black pixel stretched over the lower half. With a constant alpha of 96 it leaves 159
  // / 255 of each channel, so the background's blue 90 becomes about 56.
  Canvas veil(1, 1, RGB(0, 0, 0));
  BLENDFUNCTION bf{AC_SRC_OVER, 0, 96, 0};
  AlphaBlend(c.dc, 0, 12, 64, 12, veil.dc, 0, 0, 1, 1, bf);
  SelectObject(c.dc, old);
  DeleteObject(f);
  // Glyph rasterising may move by a level between font builds; the layout may not.
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(c.bm, Golden("text.png"), 24), "");
}

TEST(Threads, DrawingOnSeveralThreadsAtOnce) {
  // Each thread has its own canvas, font, region and brush, so the threads share only what lies
  // inside the drawing code.
  auto work = [](int seed, bool* ok) {
    *ok = true;
    for (int i = 0; i < 40; ++i) {
      Canvas c(32, 16);
      CFont font;
      font.CreatePointFont(90 + seed * 10, L"MS Shell Dlg");
      HGDIOBJ old = SelectObject(c.dc, font);
      SetTextColor(c.dc, RGB(255, 255, 255));
      RECT r{0, 0, 32, 16};
      DrawText(c.dc, L"abc", -1, &r, DT_SINGLELINE);
      HRGN rgn = CreateRectRgn(0, 0, 16, 16);
      SelectClipRgn(c.dc, rgn);
      DeleteObject(rgn);
      HBRUSH b = CreateSolidBrush(RGB(seed, 0, 0));
      FillRect(c.dc, &r, b);
      DeleteObject(b);
      // Column 15 is the last one inside the clip, and the fill covers the text there. The seeds
      // start at 1, so a pixel left black never matches.
      if (c.At(15, 8) != static_cast<uint32_t>(seed) << 16) *ok = false;
      SelectObject(c.dc, old);
    }
  };
  bool ok[4];
  std::vector<std::thread> threads;
  // Each thread writes only its own element, and the results are read after the joins, so no lock
  // is needed.
  for (int t = 0; t < 4; ++t) threads.emplace_back(work, t + 1, &ok[t]);
  for (auto& t : threads) t.join();
  for (bool o : ok) EXPECT_TRUE(o);
}

// Fonts made, measured and drawn on many threads at once, round after round of new threads:
// the text layer must not corrupt memory under the font library.
TEST(Threads, TextOnManyThreadsAtOnce) {
  auto work = [](int seed) {
    for (int i = 0; i < 12; ++i) {
      Canvas c(48, 16);
      const wchar_t* faces[] = {L"Arial", L"Tahoma", L"Courier New", L"Times New Roman"};
      // Seed and round number vary the height from 8 to 24, and with it the face, weight, slant
      // and smoothing. Seed 1 in its first pass gives 8 + 12 = 20 and Tahoma.
      HFONT font = CreateFont(-(8 + (seed * 12 + i) % 17), 0, 0, 0, (i & 1) ? FW_BOLD : FW_NORMAL, i & 2, 0, 0, 0, 0, 0,
                              (i & 4) ? NONANTIALIASED_QUALITY : ANTIALIASED_QUALITY, 0, faces[(seed + i) % 4]);
      HGDIOBJ old = SelectObject(c.dc, font);
      RECT r{0, 0, 48, 16};
      DrawText(c.dc, L"Guide \u00e4\u00f6 12:30", -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS);
      SIZE size{};
      GetTextExtentPoint32(c.dc, L"Kanal", 5, &size);
      SelectObject(c.dc, old);
      DeleteObject(font);
    }
  };
  for (int round = 0; round < 3; ++round) {
    std::vector<std::thread> threads;
    // New threads in each round, so whatever the text code sets up for a thread is made and
    // dropped while others are drawing.
    for (int t = 0; t < 8; ++t) threads.emplace_back(work, round * 8 + t);
    for (auto& t : threads) t.join();
  }
  // There is no value to compare; the test fails by crashing.
  SUCCEED();
}

namespace {

long ResidentBytes() {
  long pages = 0, resident = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  // The second number in statm is the resident size in pages. An unreadable file yields 0.
  if (statm && std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
  if (statm) std::fclose(statm);
  return resident * sysconf(_SC_PAGESIZE);
}

}  // namespace

// What a thread needs for text (its own font map and contexts) goes when the thread ends: a
// program that measures text on short-lived workers must not grow with each of them.
TEST(Threads, ShortLivedThreadsGiveBackTheirTextState) {
  if (zplatform::gdi::testing::kAddressSanitizer)
    GTEST_SKIP() << "the address sanitizer holds freed memory back, so resident size says nothing";
  // Both draws and measures, once with a font without smoothing and once with a smoothed one, so
  // that the state behind each kind is created in every thread.
  auto measure = [] {
    Canvas c(64, 16);
    HFONT font = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, NONANTIALIASED_QUALITY, 0, L"Arial");
    HGDIOBJ old = SelectObject(c.dc, font);
    RECT r{0, 0, 64, 16};
    DrawText(c.dc, L"short-lived", -1, &r, DT_SINGLELINE);
    SIZE size{};
    HFONT smooth = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, ANTIALIASED_QUALITY, 0, L"Arial");
    // Also takes `font` out of the DC; the next selection does the same for `smooth`, and then
    // both can be deleted.
    SelectObject(c.dc, smooth);
    GetTextExtentPoint32(c.dc, L"worker", 6, &size);
    SelectObject(c.dc, old);
    DeleteObject(font);
    DeleteObject(smooth);
  };
  auto run = [&](int n) {
    // Joined at once, so only one worker lives at a time and growth can come only from what
    // finished threads left behind.
    for (int i = 0; i < n; ++i) std::thread(measure).join();
  };
  run(20);  // caches that live once per process
  long before = ResidentBytes();
  run(200);
  long grown = ResidentBytes() - before;
  // 24 MB over 200 threads allows about 126 kB each, room for allocator noise but not for a font
  // map kept per thread.
  EXPECT_LT(grown, 24L << 20) << "grew by " << (grown >> 20) << " MB over 200 threads";
}

TEST(BitBlt, FromBottomUpAndShadowedBitmapsKeepsOrientation) {
  for (int bpp : {32, 24}) {
    BITMAPINFO bi{};
    // The positive height makes both sections bottom-up, so their memory order is the reverse of
    // the top-down canvas.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, static_cast<WORD>(bpp), BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC src = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(src, bm);
    SetPixel(src, 0, 0, RGB(255, 0, 0));  // top-left
    SetPixel(src, 1, 1, RGB(0, 0, 255));  // bottom-right
    Canvas dst(2, 2);
    // Only opposite corners are coloured: if the rows came over upside down, (0, 0) and (1, 1)
    // would both be black.
    EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 2, 2, src, 0, 0, SRCCOPY));
    EXPECT_EQ(dst.At(0, 0), 0xFF0000u) << bpp;
    EXPECT_EQ(dst.At(1, 1), 0x0000FFu) << bpp;
    // Fully opaque, so the blend must give the same picture as the plain copy, rows in the right
    // order included.
    BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, 0};
    Canvas dst2(2, 2);
    EXPECT_TRUE(AlphaBlend(dst2.dc, 0, 0, 2, 2, src, 0, 0, 2, 2, bf));
    EXPECT_EQ(dst2.At(0, 0), 0xFF0000u) << bpp;
    EXPECT_EQ(dst2.At(1, 1), 0x0000FFu) << bpp;
    // And into them.
    EXPECT_TRUE(BitBlt(src, 0, 0, 1, 1, dst.dc, 1, 1, SRCCOPY));
    // The canvas's blue corner has replaced the red one, so writing finds the same top row as
    // reading.
    EXPECT_EQ(GetPixel(src, 0, 0), RGB(0, 0, 255)) << bpp;
    SelectObject(src, old);
    DeleteDC(src);
    DeleteObject(bm);
  }
}
