// SharedBitmap_test.cpp: handles sharing one bitmap's pixels: reading copies nothing, and the
// first write through any drawing call or through the bits lands in a copy of that handle's own.
#include "platform/gdi/SharedBitmap.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/GdiSurface.h"
#include "platform/gdiplus/GdiPlus.h"

namespace {

constexpr int kSide = 8;
// Both colours have three different channel values, so a mix-up of red and blue would show in the
// comparisons.
constexpr COLORREF kPicture = RGB(10, 20, 30);
constexpr COLORREF kInk = RGB(250, 240, 230);

// A memory DC holding a bitmap for the length of a test step.
struct Selected {
  HDC dc;
  HGDIOBJ old;
  // Members are initialised in the order they are declared, so `dc` has to stand before `old`,
  // whose initialiser uses it.
  explicit Selected(HBITMAP bm) : dc(CreateCompatibleDC(nullptr)), old(SelectObject(dc, bm)) {}
  ~Selected() {
    // Putting the old bitmap back first leaves the tested one free to be deleted or selected
    // elsewhere.
    SelectObject(dc, old);
    DeleteDC(dc);
  }
};

// A top-down DIB section of kSide x kSide pixels at `bpp`, filled with kPicture.
HBITMAP Picture(int bpp = 32) {
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), kSide, -kSide, 1, static_cast<WORD>(bpp), BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bm = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  // The DC lets go of the bitmap when the function returns, so the caller gets a handle that is
  // selected nowhere.
  Selected s(bm);
  HBRUSH brush = CreateSolidBrush(kPicture);
  RECT all{0, 0, kSide, kSide};
  FillRect(s.dc, &all, brush);
  DeleteObject(brush);
  return bm;
}

// Every pixel of a bitmap as 0xRRGGBB, read without writing (GetDIBits).
std::vector<uint32_t> Pixels(HBITMAP bm) {
  BITMAPINFO bi{};
  // The request is for 32 bits whatever the bitmap's depth, so 24-bit pictures are converted and
  // compare the same way.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), kSide, -kSide, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<uint32_t> out(kSide * kSide);
  EXPECT_EQ(GetDIBits(nullptr, bm, 0, kSide, out.data(), &bi, DIB_RGB_COLORS), kSide);
  // The fourth byte is no colour and may differ between ways of drawing, so it is masked out.
  for (uint32_t& p : out) p &= 0xFFFFFF;
  return out;
}

// A COLORREF keeps red in the low byte, while the pixels read back have it in the high one: kInk
// becomes 0xFAF0E6.
uint32_t Px(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

bool AllOf(const std::vector<uint32_t>& pixels, COLORREF c) {
  for (uint32_t p : pixels)
    if (p != Px(c)) return false;
  return true;
}

// The count runs for the whole process, so tests compare it with a value taken earlier and never
// with a fixed number.
uint64_t Copies() { return GetBitmapCopyCount().copies; }

// Writes kInk over pixel (1, 1) at least, through one way of writing into a bitmap.
struct Write {
  const char* name;
  std::function<void(HBITMAP)> into;
};

// Each goes through a DC holding the bitmap, except the last ones, which write into the bitmap.
std::vector<Write> Writes() {
  // Turns a drawing step on a DC into a write on a bitmap. `draw` is captured by value because the
  // returned function is called long after this one has ended.
  auto drawing = [](std::function<void(HDC)> draw) {
    return [draw](HBITMAP bm) {
      Selected s(bm);
      draw(s.dc);
    };
  };
  // Runs `draw` with a brush and pen of kInk selected, then restores the old ones so that both can
  // be deleted.
  auto withInk = [](HDC dc, const std::function<void()>& draw) {
    HBRUSH brush = CreateSolidBrush(kInk);
    HPEN pen = CreatePen(PS_SOLID, 1, kInk);
    HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, pen);
    draw();
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
  };
  return {
      {"FillRect", drawing([withInk](HDC dc) {
         withInk(dc, [dc] {
           RECT r{0, 0, 4, 4};
           FillRect(dc, &r, static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH)));
         });
       })},
      {"Rectangle", drawing([withInk](HDC dc) { withInk(dc, [dc] { Rectangle(dc, 0, 0, 4, 4); }); })},
      {"Ellipse", drawing([withInk](HDC dc) { withInk(dc, [dc] { Ellipse(dc, -4, -4, 8, 8); }); })},
      {"LineTo", drawing([withInk](HDC dc) {
         withInk(dc, [dc] {
           MoveToEx(dc, 0, 1, nullptr);
           // LineTo leaves out its end point, so this paints x 0 to 3 in row 1, which includes
           // pixel (1, 1).
           LineTo(dc, 4, 1);
         });
       })},
      {"Polygon", drawing([withInk](HDC dc) {
         withInk(dc, [dc] {
           POINT pts[] = {{0, 0}, {5, 0}, {5, 5}, {0, 5}};
           Polygon(dc, pts, 4);
         });
       })},
      {"FillPath", drawing([withInk](HDC dc) {
         withInk(dc, [dc] {
           // Up to EndPath the calls are only recorded; FillPath then closes and fills the outline
           // with the selected brush.
           BeginPath(dc);
           MoveToEx(dc, 0, 0, nullptr);
           LineTo(dc, 5, 0);
           LineTo(dc, 5, 5);
           LineTo(dc, 0, 5);
           CloseFigure(dc);
           EndPath(dc);
           FillPath(dc);
         });
       })},
      {"PatBlt", drawing([withInk](HDC dc) { withInk(dc, [dc] { PatBlt(dc, 0, 0, 4, 4, PATCOPY); }); })},
      {"SetPixel", drawing([](HDC dc) { SetPixel(dc, 1, 1, kInk); })},
      {"GradientFill", drawing([](HDC dc) {
         // Vertex colours have 16 bits per channel, so 250 is written as 0xFA00. Both ends have
         // the same colour, which makes every pixel of the gradient kInk.
         TRIVERTEX v[2] = {{0, 0, 0xFA00, 0xF000, 0xE600, 0}, {4, 4, 0xFA00, 0xF000, 0xE600, 0}};
         GRADIENT_RECT r{0, 1};
         GradientFill(dc, v, 2, &r, 1, GRADIENT_FILL_RECT_H);
       })},
      {"DrawText", drawing([](HDC dc) {
         SetBkMode(dc, OPAQUE);
         SetBkColor(dc, kInk);
         SetTextColor(dc, kInk);  // ink or ground, the pixel reads the same
         RECT r{0, 0, kSide, kSide};
         DrawTextW(dc, L"W", -1, &r, DT_SINGLELINE);
       })},
      {"ExtTextOut", drawing([](HDC dc) {
         SetBkColor(dc, kInk);
         RECT r{0, 0, 4, 4};
         // With a count of 0 no glyph is drawn; ETO_OPAQUE alone paints the rectangle in the
         // background colour.
         ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, L"", 0, nullptr);
       })},
      {"BitBlt into it", drawing([](HDC dc) {
         // The source has pixels of its own that nobody shares, so filling it adds nothing to the
         // copy count.
         HBITMAP ink = CreateCompatibleBitmap(nullptr, 4, 4);
         Selected src(ink);
         HBRUSH brush = CreateSolidBrush(kInk);
         RECT r{0, 0, 4, 4};
         FillRect(src.dc, &r, brush);
         DeleteObject(brush);
         BitBlt(dc, 0, 0, 4, 4, src.dc, 0, 0, SRCCOPY);
         // `src` is still alive when `ink` is deleted, so the bitmap is taken out of its DC by
         // hand first.
         SelectObject(src.dc, src.old);
         DeleteObject(ink);
       })},
      {"GDI+ on its DC", drawing([](HDC dc) {
         Gdiplus::Graphics g(dc);
         Gdiplus::SolidBrush brush(Gdiplus::Color(255, GetRValue(kInk), GetGValue(kInk), GetBValue(kInk)));
         g.FillRectangle(&brush, 0, 0, 4, 4);
       })},
      {"SetDIBits", [](HBITMAP bm) {
         BITMAPINFO bi{};
         bi.bmiHeader = {sizeof(BITMAPINFOHEADER), kSide, -kSide, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
         std::vector<uint32_t> ink(kSide * kSide, 0xFF000000u | Px(kInk));
         SetDIBits(nullptr, bm, 0, kSide, ink.data(), &bi, DIB_RGB_COLORS);
       }},
      {"the DIB section's bits", [](HBITMAP bm) {
         DIBSECTION ds{};
         // A failed ASSERT here only leaves this function; the test that called it carries on with
         // its own checks.
         ASSERT_EQ(GetObject(bm, sizeof ds, &ds), static_cast<int>(sizeof ds));
         ASSERT_NE(ds.dsBm.bmBits, nullptr);
         auto* row = static_cast<BYTE*>(ds.dsBm.bmBits) + ds.dsBm.bmWidthBytes;  // row 1 of a top-down DIB
         // 4 or 3 bytes per pixel, so the same code hits pixel x = 1 at both depths. Blue comes
         // first in memory.
         const int step = ds.dsBm.bmBitsPixel / 8;
         row[step + 0] = GetBValue(kInk);
         row[step + 1] = GetGValue(kInk);
         row[step + 2] = GetRValue(kInk);
       }},
      {"the surface given for writing", [](HBITMAP bm) {
         zplatform::gdi::PixelSurface s;
         ASSERT_TRUE(zplatform::gdi::GetBitmapSurface(bm, &s));
         // Index 1 in the second row is pixel (1, 1), addressed as a 32-bit value at both depths;
         // the commit follows once the pixel is written.
         reinterpret_cast<uint32_t*>(s.bits + s.stride)[1] = 0xFF000000u | Px(kInk);
         zplatform::gdi::CommitBitmapSurface(bm);
       }},
  };
}

}  // namespace

TEST(ShareBitmap, EachWriteLandsInACopyOfTheWritersOwn) {
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  // One of the writes draws through GDI+, which has to be started before it and shut down only
  // after the last round.
  ASSERT_EQ(Gdiplus::GdiplusStartup(&token, &input, nullptr), Gdiplus::Ok);
  for (int bpp : {32, 24}) {
    for (const Write& w : Writes()) {
      SCOPED_TRACE(std::string(w.name) + ", " + std::to_string(bpp) + " bits");
      HBITMAP original = Picture(bpp);
      // Three handles on the same pixels: the writer in the middle must leave both the one it was
      // made from and its sibling unchanged.
      HBITMAP first = ShareBitmap(original), second = ShareBitmap(original);
      ASSERT_NE(first, nullptr);
      ASSERT_NE(second, nullptr);
      const uint64_t before = Copies();
      w.into(first);
      // With 8 pixels to a row, index 9 is pixel (1, 1), the one that every way of writing covers.
      // Pixels is read before the count, so a copy made by reading would show up as well.
      EXPECT_EQ(Pixels(first)[kSide + 1], Px(kInk));
      EXPECT_EQ(Copies(), before + 1) << "one copy, for the writer";
      EXPECT_TRUE(AllOf(Pixels(original), kPicture));
      EXPECT_TRUE(AllOf(Pixels(second), kPicture));
      // The writer's pixels are its own now: writing again copies nothing more.
      w.into(first);
      EXPECT_EQ(Copies(), before + 1);
      for (HBITMAP b : {original, first, second}) EXPECT_TRUE(DeleteObject(b));
    }
  }
  Gdiplus::GdiplusShutdown(token);
}

// The holder of the first decoding is protected as well: writing into it leaves the handles
// given out as they were, and handles outlive the one they were made from.
TEST(ShareBitmap, TheOriginalIsCopiedOnWriteTooAndMayGoFirst) {
  HBITMAP original = Picture();
  HBITMAP share = ShareBitmap(original);
  {
    Selected s(original);
    SetPixel(s.dc, 1, 1, kInk);
  }
  EXPECT_EQ(Pixels(original)[kSide + 1], Px(kInk));
  EXPECT_TRUE(AllOf(Pixels(share), kPicture));
  EXPECT_TRUE(DeleteObject(original));
  EXPECT_TRUE(AllOf(Pixels(share), kPicture));
  // The last holder writes in place.
  const uint64_t before = Copies();
  {
    // The original is gone, so this handle holds the pixels alone and the write needs no copy.
    Selected s(share);
    SetPixel(s.dc, 2, 2, kInk);
  }
  EXPECT_EQ(Copies(), before);
  EXPECT_EQ(Pixels(share)[2 * kSide + 2], Px(kInk));
  EXPECT_TRUE(DeleteObject(share));
}

// A bitmap shared while a path is being recorded into its DC: the copy keeps the path.
TEST(ShareBitmap, APathBeingRecordedGoesOverToTheCopy) {
  HBITMAP original = Picture();
  HBITMAP share = nullptr;
  {
    Selected s(original);
    HBRUSH brush = CreateSolidBrush(kInk);
    HGDIOBJ old = SelectObject(s.dc, brush);
    BeginPath(s.dc);
    MoveToEx(s.dc, 0, 0, nullptr);
    LineTo(s.dc, 5, 0);
    LineTo(s.dc, 5, 5);
    // The share is made in the middle of the outline, so the filled shape depends on three points
    // recorded before it and one after it.
    share = ShareBitmap(original);
    LineTo(s.dc, 0, 5);  // the first write since the share: the copy is taken here
    CloseFigure(s.dc);
    EndPath(s.dc);
    EXPECT_TRUE(FillPath(s.dc));
    SelectObject(s.dc, old);
    DeleteObject(brush);
  }
  EXPECT_EQ(Pixels(original)[kSide + 1], Px(kInk));
  // Index 27 is pixel (3, 3), further inside the 5x5 square than (1, 1), so the fill must have
  // reached beyond the first corner.
  EXPECT_EQ(Pixels(original)[3 * kSide + 3], Px(kInk));
  EXPECT_TRUE(AllOf(Pixels(share), kPicture));
  for (HBITMAP b : {original, share}) EXPECT_TRUE(DeleteObject(b));
}

TEST(ShareBitmap, ShowingASharedPictureCopiesNothing) {
  HBITMAP original = Picture();
  HBITMAP share = ShareBitmap(original);
  HBITMAP screen = CreateCompatibleBitmap(nullptr, kSide, kSide);
  const uint64_t before = Copies();
  {
    // The shared bitmap is only ever the source here. All drawing goes into `screen`, which is not
    // shared and so costs no copy either.
    Selected src(share), dst(screen);
    BitBlt(dst.dc, 0, 0, kSide, kSide, src.dc, 0, 0, SRCCOPY);
    StretchBlt(dst.dc, 0, 0, 4, 4, src.dc, 0, 0, kSide, kSide, SRCCOPY);
    // The key colour does not occur in the picture, so every pixel is carried over.
    TransparentBlt(dst.dc, 0, 0, kSide, kSide, src.dc, 0, 0, kSide, kSide, RGB(255, 0, 255));
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 128, 0};
    AlphaBlend(dst.dc, 0, 0, kSide, kSide, src.dc, 0, 0, kSide, kSide, blend);
    EXPECT_EQ(GetPixel(src.dc, 3, 3), kPicture);
    // State and measurements are no writes either.
    SetTextColor(src.dc, kInk);
    SIZE extent{};
    GetTextExtentPoint32W(src.dc, L"W", 1, &extent);
    RECT calc{0, 0, kSide, kSide};
    DrawTextW(src.dc, L"W", -1, &calc, DT_CALCRECT);
  }
  BITMAP bm{};
  // Asking with the size of a BITMAP does not request the bits. A DIBSECTION-sized buffer would
  // make the handle take its own pixels and spoil the count below.
  ASSERT_EQ(GetObject(share, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, kSide);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  EXPECT_EQ(bm.bmBits, nullptr) << "no bits to write into while shared";
  zplatform::gdi::PixelSurface read;
  ASSERT_TRUE(zplatform::gdi::ReadBitmapSurface(share, &read));
  EXPECT_EQ(Copies(), before);
  // Each blit puts kPicture on the screen, and the half-strength blend mixes it with itself, so
  // the colour must come through unchanged.
  EXPECT_EQ(Pixels(screen)[0], Px(kPicture));
  for (HBITMAP b : {original, share, screen}) EXPECT_TRUE(DeleteObject(b));
}

TEST(ShareBitmap, RefusesWhatIsNoBitmap) {
  HBRUSH brush = CreateSolidBrush(kInk);
  HBITMAP gone = Picture();
  DeleteObject(gone);
  // A live object of another type, a bitmap already deleted and a null handle; the stock bitmap
  // follows below.
  for (HGDIOBJ h : {static_cast<HGDIOBJ>(brush), static_cast<HGDIOBJ>(gone), static_cast<HGDIOBJ>(nullptr)})
    EXPECT_EQ(ShareBitmap(static_cast<HBITMAP>(h)), nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  // A new memory DC starts out with the stock bitmap selected, so it can be fetched without
  // drawing or selecting anything.
  EXPECT_EQ(ShareBitmap(static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP))), nullptr) << "the stock bitmap";
  DeleteDC(dc);
  DeleteObject(brush);
}
