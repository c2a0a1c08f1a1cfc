// FrameSlot_test.cpp: the frame hand-off: malformed frames dropped, repaints coalesced until
// the window paints, the picture placed with its aspect and overscan, and the on-screen items
// drawn over it.
#include "outside/engine/media/FrameSlot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "outside/engine/testing/OwnerWindow.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/WinUser.h"

namespace zoutside::engine {
namespace {

int g_paints = 0;

LRESULT CALLBACK CountingProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(wnd, &ps);
    EndPaint(wnd, &ps);
    ++g_paints;
    return 0;
  }
  return DefWindowProcW(wnd, msg, wParam, lParam);
}

std::vector<BYTE> Solid(int width, int height, uint32_t bgra) {
  std::vector<BYTE> px(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (size_t i = 0; i < px.size(); i += 4) std::memcpy(&px[i], &bgra, 4);
  return px;
}

TEST(FrameSlot, MalformedFramesAreDroppedAndClearEmpties) {
  FrameSlot slot;
  const auto px = Solid(4, 2, 0xFF102030u);
  slot.Store(nullptr, 4, 2, 16);
  slot.Store(px.data(), 0, 2, 16);
  slot.Store(px.data(), 4, 2, 8);  // stride shorter than a row
  FrameSlot::Frame f;
  EXPECT_FALSE(slot.Newest(&f));
  EXPECT_EQ(slot.Stored(), 0u);
  slot.Store(px.data(), 4, 2, 16);
  ASSERT_TRUE(slot.Newest(&f));
  EXPECT_EQ(f.width, 4);
  EXPECT_EQ(f.bgrx.size(), 32u);
  slot.Clear();
  EXPECT_FALSE(slot.Newest(&f));
}

TEST(FrameSlot, FramesBeforeAPaintAskForOneRepaint) {
  testing::OwnerWindow window(L"FrameSlotCounting", 64, 48, CountingProc);
  HWND wnd = window.get();
  ASSERT_TRUE(wnd);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  g_paints = 0;
  FrameSlot slot;
  slot.SetWindow(wnd);
  const auto px = Solid(8, 8, 0xFF00FF00u);
  for (int i = 0; i < 5; ++i) slot.Store(px.data(), 8, 8, 32);
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  EXPECT_EQ(g_paints, 1) << "five frames, one repaint";
  EXPECT_EQ(slot.Stored(), 5u);
  slot.SetWindow(nullptr);
}

TEST(FrameSlot, PaintLetterboxesAtTheFramesShapeAndCropsTheOverscan) {
  // A 100 x 100 frame, red inside a 10-pixel blue border, into a 200 x 100 area.
  std::vector<BYTE> px = Solid(100, 100, 0xFF0000FFu);
  for (int y = 10; y < 90; ++y)
    for (int x = 10; x < 90; ++x) {
      const uint32_t red = 0xFFFF0000u;
      std::memcpy(&px[(static_cast<size_t>(y) * 100 + static_cast<size_t>(x)) * 4], &red, 4);
    }
  FrameSlot slot;
  slot.Store(px.data(), 100, 100, 400);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP target = CreateCompatibleBitmap(screen, 200, 100);
  HGDIOBJ old = SelectObject(dc, target);
  const RECT area{0, 0, 200, 100};

  slot.SetView(0, true);
  slot.Paint(dc, area);
  EXPECT_EQ(GetPixel(dc, 20, 50), RGB(0, 0, 0)) << "pillarbox bar";
  EXPECT_EQ(GetPixel(dc, 53, 50), RGB(0, 0, 255)) << "the frame's border";
  EXPECT_EQ(GetPixel(dc, 100, 50), RGB(255, 0, 0));

  slot.SetView(10, false);  // the border is cropped away, the picture fills the area
  slot.Paint(dc, area);
  EXPECT_EQ(GetPixel(dc, 2, 50), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 197, 2), RGB(255, 0, 0));
  EXPECT_EQ(slot.Painted(), 2u);

  SelectObject(dc, old);
  DeleteObject(target);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

// Standard-definition pixels are not square: a frame lands at the shape it is shown at.
TEST(FrameSlot, PicturesArePlacedAtTheirDisplayShape) {
  struct Case {
    const char* name;
    int width, height, pixelNum, pixelDen;
    RECT client, expected;
  };
  const RECT hd{0, 0, 1280, 720};
  const Case cases[] = {
      {"4:3 at 720x576", 720, 576, 16, 15, hd, {160, 0, 1120, 720}},
      {"4:3 at 720x480", 720, 480, 8, 9, hd, {160, 0, 1120, 720}},
      {"16:9 at 720x576", 720, 576, 64, 45, hd, {0, 0, 1280, 720}},
      {"16:9 at 720x576 in a 4:3 window", 720, 576, 64, 45, {0, 0, 960, 720}, {0, 90, 960, 630}},
      {"square pixels keep the frame's own shape", 720, 576, 1, 1, hd, {190, 0, 1090, 720}},
      {"high definition", 1920, 1080, 1, 1, {10, 20, 650, 500}, {10, 80, 650, 440}},
      {"a window of the live picture's size", 720, 576, 16, 15, {0, 0, 1277, 718}, {160, 0, 1117, 718}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RECT r = FrameSlot::PictureRect(c.width, c.height, c.pixelNum, c.pixelDen, 0, true, c.client);
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
  }
  // The overscan crop keeps the shape; without keepAspect the picture fills the window.
  const RECT cropped = FrameSlot::PictureRect(720, 576, 16, 15, 10, true, hd);
  EXPECT_NEAR(cropped.right - cropped.left, 960, 2);
  const RECT filled = FrameSlot::PictureRect(720, 576, 16, 15, 0, false, hd);
  EXPECT_EQ(filled.right - filled.left, 1280);
}

// A slot's paint into a memory bitmap of the size, read back pixel by pixel.
class Canvas {
 public:
  Canvas(int width, int height) : screen_(GetDC(nullptr)), dc_(CreateCompatibleDC(screen_)) {
    target_ = CreateCompatibleBitmap(screen_, width, height);
    old_ = SelectObject(dc_, target_);
  }
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(target_);
    DeleteDC(dc_);
    ReleaseDC(nullptr, screen_);
  }
  HDC dc() const { return dc_; }

 private:
  HDC screen_;
  HDC dc_;
  HBITMAP target_;
  HGDIOBJ old_;
};

// A decoder's YUV picture is converted straight to its place on screen, in its colour matrix,
// and a snapshot of it is the whole picture at its own size.
TEST(FrameSlot, AYuvPictureIsPaintedAtItsPlaceInItsColoursAndSnapshotsWhole) {
  struct Case {
    const char* name;
    bool hd;
    BYTE y, u, v;  // red in that matrix, studio levels
  };
  const Case cases[] = {{"standard definition", false, 81, 90, 240}, {"high definition", true, 63, 102, 240}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 64 x 48, square pixels: shown 128 wide in a 200 x 96 area, between bars.
    auto planes = std::make_shared<std::vector<BYTE>>(64 * 48 * 3 / 2);
    std::fill(planes->begin(), planes->begin() + 64 * 48, c.y);
    std::fill(planes->begin() + 64 * 48, planes->begin() + 64 * 48 * 5 / 4, c.u);
    std::fill(planes->begin() + 64 * 48 * 5 / 4, planes->end(), c.v);
    FrameSlot::Yuv yuv;
    yuv.planes[0] = planes->data();
    yuv.planes[1] = planes->data() + 64 * 48;
    yuv.planes[2] = planes->data() + 64 * 48 * 5 / 4;
    yuv.strides[0] = 64;
    yuv.strides[1] = yuv.strides[2] = 32;
    yuv.hd = c.hd;
    FrameSlot slot;
    slot.StoreYuv(planes, yuv, 64, 48, 1, 1);
    Canvas canvas(200, 96);
    slot.Paint(canvas.dc(), RECT{0, 0, 200, 96});
    EXPECT_EQ(GetPixel(canvas.dc(), 20, 48), RGB(0, 0, 0)) << "bar";
    const COLORREF centre = GetPixel(canvas.dc(), 100, 48);
    EXPECT_GE(GetRValue(centre), 240);
    EXPECT_LE(GetGValue(centre), 16);
    EXPECT_LE(GetBValue(centre), 16);
    FrameSlot::Frame shot;
    ASSERT_TRUE(slot.Newest(&shot));
    EXPECT_EQ(shot.width, 64);
    EXPECT_EQ(shot.height, 48);
    EXPECT_GE(shot.bgrx[2], 240) << "red, as painted";
    EXPECT_EQ(shot.bgrx[3], 255) << "opaque";
  }
}

// A 4 x 4 item: the left half the colour key, the right half green.
FrameSlot::OverlayItem KeyedItem(RECT rect) {
  FrameSlot::OverlayItem item;
  item.rect = rect;
  item.colorKey = 0x101010;
  item.width = 4;
  item.height = 4;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) item.pixels.push_back(x < 2 ? 0x00101010u : 0x0000FF00u);
  return item;
}

TEST(FrameSlot, OverlayItemsAreDrawnOverThePictureInTheirDesignSpaceWithTheKeyLeftOut) {
  const auto red = Solid(100, 50, 0xFFFF0000u);
  FrameSlot slot;
  slot.Store(red.data(), 100, 50, 400);
  slot.SetView(0, false);
  auto overlay = std::make_shared<FrameSlot::Overlay>();
  overlay->designWidth = 100;
  overlay->designHeight = 50;
  overlay->items.push_back(KeyedItem({20, 10, 40, 30}));  // twice the design size in the window
  slot.SetOverlay(overlay);
  Canvas canvas(200, 100);
  const RECT area{0, 0, 200, 100};
  slot.Paint(canvas.dc(), area);
  EXPECT_EQ(GetPixel(canvas.dc(), 45, 40), RGB(255, 0, 0)) << "the key shows the picture";
  EXPECT_EQ(GetPixel(canvas.dc(), 70, 40), RGB(0, 255, 0)) << "the item";
  EXPECT_EQ(GetPixel(canvas.dc(), 90, 40), RGB(255, 0, 0)) << "beyond the item";

  FrameSlot::Frame shot;
  ASSERT_TRUE(slot.Newest(&shot));
  EXPECT_EQ(shot.bgrx[(20 * 100 + 35) * 4 + 1], 0) << "the snapshot holds the picture without the items";

  slot.SetOverlay(nullptr);
  slot.Paint(canvas.dc(), area);
  EXPECT_EQ(GetPixel(canvas.dc(), 70, 40), RGB(255, 0, 0));
}

// Each frame is painted under the overlay last set, the same one repainted as it was, a
// replaced one with its own items only.
TEST(FrameSlot, EveryPaintShowsTheOverlayLastSet) {
  const auto red = Solid(100, 50, 0xFFFF0000u);
  FrameSlot slot;
  slot.Store(red.data(), 100, 50, 400);
  slot.SetView(0, false);
  auto first = std::make_shared<FrameSlot::Overlay>();
  first->designWidth = 100;
  first->designHeight = 50;
  first->items.push_back(KeyedItem({20, 10, 40, 30}));
  auto second = std::make_shared<FrameSlot::Overlay>(*first);
  second->items[0].rect = RECT{60, 10, 80, 30};
  for (uint32_t& px : second->items[0].pixels)
    if (px != 0x00101010u) px = 0x000000FFu;  // blue
  Canvas canvas(200, 100);
  const RECT area{0, 0, 200, 100};
  struct Step {
    std::shared_ptr<const FrameSlot::Overlay> overlay;
    COLORREF atFirst, atSecond;  // at the first item's place and at the second's
  } steps[] = {
      {first, RGB(0, 255, 0), RGB(255, 0, 0)},
      {first, RGB(0, 255, 0), RGB(255, 0, 0)},
      {second, RGB(255, 0, 0), RGB(0, 0, 255)},
      {nullptr, RGB(255, 0, 0), RGB(255, 0, 0)},
      {first, RGB(0, 255, 0), RGB(255, 0, 0)},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    slot.SetOverlay(steps[i].overlay);
    slot.Store(red.data(), 100, 50, 400);  // a new frame under it
    slot.Paint(canvas.dc(), area);
    EXPECT_EQ(GetPixel(canvas.dc(), 70, 40), steps[i].atFirst) << "step " << i;
    EXPECT_EQ(GetPixel(canvas.dc(), 150, 40), steps[i].atSecond) << "step " << i;
  }
}

TEST(FrameSlot, OverlayWithoutAPictureIsDrawnOverBlack) {
  FrameSlot slot;
  auto overlay = std::make_shared<FrameSlot::Overlay>();
  overlay->designWidth = 200;
  overlay->designHeight = 100;
  overlay->items.push_back(KeyedItem({0, 0, 40, 40}));
  FrameSlot::OverlayItem damaged = KeyedItem({0, 60, 40, 100});
  damaged.pixels.resize(3);  // fewer pixels than its size says: left out
  overlay->items.push_back(damaged);
  slot.SetOverlay(overlay);
  Canvas canvas(200, 100);
  slot.Paint(canvas.dc(), RECT{0, 0, 200, 100});
  EXPECT_EQ(GetPixel(canvas.dc(), 5, 20), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(canvas.dc(), 30, 20), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(canvas.dc(), 30, 80), RGB(0, 0, 0));
}

}  // namespace
}  // namespace zoutside::engine
