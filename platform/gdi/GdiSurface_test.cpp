// GdiSurface_test.cpp: DCs over the window layer's pixels, and surface composition.
#include "platform/gdi/GdiSurface.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/gdi/Gdi.h"

using namespace zplatform::gdi;

namespace {

// Checks device contexts laid over a caller's pixels by drawing through the GDI calls and then
// reading the memory directly. Pixels holds the memory together with the PixelSurface that points
// into it, so a test makes a DC over `s`, draws, compares with At and releases the DC while the
// pixels still live. The ComposeSurface cases lay one such surface on another without a DC. The
// SurfaceLock tests add a lock to the surface and watch it through a second thread or a counting
// fence.
struct Pixels {
  std::vector<uint32_t> px;
  PixelSurface s;
  Pixels(int w, int h, uint32_t fill = 0xFF000000u) : px(static_cast<size_t>(w) * h, fill) {
    // `bits` points into the vector's own buffer, so `px` must keep its size from here on. The
    // rows have no padding, which lets At index by width alone.
    s = PixelSurface{reinterpret_cast<BYTE*>(px.data()), w, h, w * 4};
  }
  uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * s.width + x]; }
};

}  // namespace

TEST(CreateSurfaceDC, DrawsAtOriginInsideVisibleRegionOnly) {
  Pixels p(20, 10);
  HRGN vis = CreateRectRgn(5, 2, 15, 8);
  HDC dc = CreateSurfaceDC(p.s, POINT{5, 2}, SIZE{10, 6}, vis);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_DC));
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  // Reaches far past the surface on every side, so only the visible region can stop the fill. Its
  // right and bottom are exclusive, which makes (14, 7) the last red pixel.
  RECT all{-100, -100, 100, 100};
  EXPECT_EQ(FillRect(dc, &all, red), 1);
  EXPECT_EQ(p.At(4, 2), 0xFF000000u);
  EXPECT_EQ(p.At(5, 2), 0xFFFF0000u);
  EXPECT_EQ(p.At(14, 7), 0xFFFF0000u);
  EXPECT_EQ(p.At(15, 7), 0xFF000000u);
  EXPECT_EQ(p.At(14, 8), 0xFF000000u);
  // Logical (0, 0) is surface (5, 2).
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  // The box comes back in logical coordinates: surface columns 5 to 15 less the origin 5 give 0 to
  // 10.
  EXPECT_TRUE(EqualRect(&box, std::array<RECT, 1>{RECT{0, 0, 10, 6}}.data()));
  EXPECT_TRUE(ReleaseSurfaceDC(dc));
  EXPECT_FALSE(ReleaseSurfaceDC(dc));
  EXPECT_EQ(GetObjectType(dc), 0u);
  DeleteObject(red);
  DeleteObject(vis);
}

TEST(CreateSurfaceDC, RefusesMalformedSurface) {
  Pixels p(4, 4);
  PixelSurface bad = p.s;
  // Four pixels need 16 bytes a row, so a stride of 8 would make rows overlap.
  bad.stride = 8;
  EXPECT_EQ(CreateSurfaceDC(bad, POINT{0, 0}, SIZE{4, 4}, nullptr), nullptr);
  PixelSurface none{};
  EXPECT_EQ(CreateSurfaceDC(none, POINT{0, 0}, SIZE{0, 0}, nullptr), nullptr);
}

TEST(CreateSurfaceDC, DeleteDCIsRefusedForWindowDCs) {
  Pixels p(4, 4);
  HDC dc = CreateSurfaceDC(p.s, POINT{0, 0}, SIZE{4, 4}, nullptr);
  EXPECT_FALSE(DeleteDC(dc));
  // The refused DeleteDC must leave the DC whole, since releasing it still succeeds.
  EXPECT_TRUE(ReleaseSurfaceDC(dc));
}

TEST(ResetSurfaceDC, MovesOriginAndForgetsState) {
  Pixels p(8, 8);
  HDC dc = CreateSurfaceDC(p.s, POINT{0, 0}, SIZE{8, 8}, nullptr);
  SetTextColor(dc, RGB(1, 2, 3));
  // A clip left over from the old state, at surface (0, 0) to (1, 1), would shut out the pixel
  // drawn at (4, 4) below.
  IntersectClipRect(dc, 0, 0, 1, 1);
  ASSERT_TRUE(ResetSurfaceDC(dc, POINT{4, 4}, SIZE{4, 4}, nullptr));
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  EXPECT_EQ(SetPixel(dc, 0, 0, RGB(0, 0, 255)), RGB(0, 0, 255));
  EXPECT_EQ(p.At(4, 4), 0xFF0000FFu);
  ReleaseSurfaceDC(dc);
}

TEST(GetDCSurface, GivesTheSelectedBitmapOfAMemoryDC) {
  HDC mem = CreateCompatibleDC(nullptr);
  PixelSurface s;
  EXPECT_FALSE(GetDCSurface(mem, &s, nullptr));  // only the 1x1 default bitmap
  HBITMAP bm = CreateCompatibleBitmap(mem, 3, 2);
  SelectObject(mem, bm);
  SetPixel(mem, 2, 1, RGB(0, 255, 0));
  // Starts away from zero, so the zero found later must have been written by the call.
  POINT o{9, 9};
  ASSERT_TRUE(GetDCSurface(mem, &s, &o));
  EXPECT_EQ(s.width, 3);
  EXPECT_EQ(s.height, 2);
  EXPECT_EQ(o.x, 0);
  // One stride down and two pixels along is (2, 1), the pixel set above; its alpha byte is
  // expected to be opaque.
  EXPECT_EQ(reinterpret_cast<uint32_t*>(s.bits + s.stride)[2], 0xFF00FF00u);
  DeleteDC(mem);
  DeleteObject(bm);
}

struct ComposeCase {
  const char* name;
  uint32_t src;
  ComposeOptions options;
  uint32_t expected;
};

TEST(ComposeSurface, BlendsKeysAndAlpha) {
  // Options are listed as constant alpha, per-pixel alpha, key switch, key. Half red over blue
  // gives red 255 * 128 / 255 = 0x80 and blue 255 * 127 / 255 = 0x7F. The premultiplied case adds
  // its red 0x80 unscaled and reaches the same result.
  const ComposeCase cases[] = {
      {"opaque copy", 0xFF102030u, {}, 0xFF102030u},
      {"alpha bytes ignored without per-pixel alpha", 0x00102030u, {}, 0xFF102030u},
      {"constant alpha half over blue", 0xFFFF0000u, {128, false, false, 0}, 0xFF80007Fu},
      {"colour key leaves the destination", 0xFFFF00FFu, {255, false, true, RGB(255, 0, 255)}, 0xFF0000FFu},
      {"colour key passes other colours", 0xFFFF00FEu, {255, false, true, RGB(255, 0, 255)}, 0xFFFF00FEu},
      {"per-pixel premultiplied alpha", 0x80800000u, {255, true, false, 0}, 0xFF80007Fu},
      {"transparent pixel", 0x00000000u, {255, true, false, 0}, 0xFF0000FFu},
  };
  for (const auto& c : cases) {
    Pixels dst(2, 1, 0xFF0000FFu);
    Pixels src(1, 1, c.src);
    ComposeSurface(dst.s, POINT{1, 0}, src.s, nullptr, c.options);
    EXPECT_EQ(dst.At(0, 0), 0xFF0000FFu) << c.name;
    uint32_t got = dst.At(1, 0);
    for (int sh = 0; sh < 32; sh += 8) {
      // Channels are compared one by one with a slack of 1, as blending may round either way.
      int g = (got >> sh) & 255, e = (c.expected >> sh) & 255;
      EXPECT_NEAR(g, e, 1) << c.name << " channel " << sh / 8;
    }
  }
}

TEST(ComposeSurface, HonoursClipAndEdges) {
  Pixels dst(4, 4, 0xFF000000u);
  Pixels src(4, 4, 0xFFFFFFFFu);
  HRGN clip = CreateRectRgn(0, 0, 3, 3);
  // The source would cover 2 to 6 and the clip ends at 3, so (2, 2) is the one pixel that changes.
  ComposeSurface(dst.s, POINT{2, 2}, src.s, clip, ComposeOptions{});
  EXPECT_EQ(dst.At(2, 2), 0xFFFFFFFFu);
  EXPECT_EQ(dst.At(3, 3), 0xFF000000u);
  EXPECT_EQ(dst.At(1, 1), 0xFF000000u);
  // Source pixel (3, 3) lands on (0, 0); the rest falls outside the destination.
  ComposeSurface(dst.s, POINT{-3, -3}, src.s, nullptr, ComposeOptions{});
  EXPECT_EQ(dst.At(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(dst.At(1, 0), 0xFF000000u);
  DeleteObject(clip);
}

// A DC drawing on one thread while another composes from the same locked surface: every
// composed frame shows one whole fill, never half of one and half of the next.
TEST(SurfaceLock, ComposingNeverReadsAHalfDrawnFill) {
  SurfaceLock lock;
  Pixels src(64, 64);
  // Set before the DC is made, so the surface given to CreateSurfaceDC already carries the lock.
  src.s.lock = &lock;
  Pixels dst(64, 64);
  HDC dc = CreateSurfaceDC(src.s, POINT{0, 0}, SIZE{64, 64}, nullptr);
  ASSERT_NE(dc, nullptr);
  HBRUSH brushes[2] = {CreateSolidBrush(RGB(255, 0, 0)), CreateSolidBrush(RGB(0, 0, 255))};
  RECT all{0, 0, 64, 64};
  FillRect(dc, &all, brushes[0]);
  std::atomic<bool> stop{false};
  std::thread drawer([&] {
    for (int i = 0; !stop; ++i) FillRect(dc, &all, brushes[i & 1]);
  });
  int torn = 0;
  for (int frame = 0; frame < 300; ++frame) {
    ComposeSurface(dst.s, POINT{0, 0}, src.s, nullptr, ComposeOptions{});
    const uint32_t first = dst.At(0, 0);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) torn += dst.At(x, y) != first;
  }
  // The drawer loops until this is set, and it uses the DC and brushes, so they are freed only
  // after the join.
  stop = true;
  drawer.join();
  EXPECT_EQ(torn, 0);
  EXPECT_TRUE(ReleaseSurfaceDC(dc));
  DeleteObject(brushes[0]);
  DeleteObject(brushes[1]);
}

// Pixels the desktop may still be reading: every drawing call waits for that read before it
// changes a pixel, and a lock taken again by its holder does not wait again.
TEST(SurfaceLock, DrawingWaitsForTheFenceBeforeTouchingThePixels) {
  struct Case {
    const char* what;
    void (*draw)(HDC dc, HBRUSH brush);
  };
  const Case cases[] = {
      {"a fill", [](HDC dc, HBRUSH brush) {
         const RECT r{0, 0, 8, 8};
         FillRect(dc, &r, brush);
       }},
      {"a blit within the surface", [](HDC dc, HBRUSH brush) {
         SelectObject(dc, brush);
         PatBlt(dc, 0, 0, 4, 4, PATCOPY);
         // Source and destination are the same surface, and (4, 4) changes only in this second
         // call.
         BitBlt(dc, 4, 4, 4, 4, dc, 0, 0, SRCCOPY);
       }},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SurfaceLock lock;
    Pixels p(8, 8);
    p.s.lock = &lock;
    std::vector<uint32_t> seen;
    // Records the pixel at each outermost lock. It reads without locking, as a fence must.
    lock.SetFence([&] { seen.push_back(p.At(4, 4)); });
    HDC dc = CreateSurfaceDC(p.s, POINT{0, 0}, SIZE{8, 8}, nullptr);
    ASSERT_NE(dc, nullptr);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    cases[i].draw(dc, red);
    ASSERT_FALSE(seen.empty()) << cases[i].what;
    EXPECT_EQ(seen.back(), 0xFF000000u) << cases[i].what << ": the fence came before the pixel changed";
    EXPECT_EQ(p.At(4, 4), 0xFFFF0000u) << cases[i].what;
    EXPECT_TRUE(ReleaseSurfaceDC(dc));
    DeleteObject(red);
  }
  SurfaceLock lock;
  int calls = 0;
  lock.SetFence([&] { ++calls; });
  {
    std::lock_guard outer(lock);
    // The depth goes from 1 to 2 here, so the fence is skipped; it runs again only after the depth
    // has returned to 0.
    std::lock_guard inner(lock);
  }
  EXPECT_EQ(calls, 1) << "taken again by its holder";
  std::lock_guard again(lock);
  EXPECT_EQ(calls, 2) << "taken anew";
}
