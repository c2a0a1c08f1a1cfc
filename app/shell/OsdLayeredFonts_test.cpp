// OsdLayeredFonts_test.cpp: the layered path of the text and status items draws each line in
// the GDI+ font that stands for its GDI font, and keeps the GDI font where the item has none.
#include "ui/pages/framework/OsdItems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/win/testing/WinFixture.h"

namespace {

// Serves as both the design rectangle of the items and the size of the canvas they are drawn on,
// and it starts at (0, 0), so the bands in these tests can be worked out from it directly as
// canvas rows.
const CRect kMain(0, 0, 224, 205);

// UnitPixel fixes the size in pixels whatever the resolution of the device context, so doubling
// the number doubles the expected text height.
std::unique_ptr<Gdiplus::Font> Pixels(Gdiplus::REAL size) {
  return std::make_unique<Gdiplus::Font>(L"MS Shell Dlg", size, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
}

// The height of the text drawn in band (rows top to bottom of the item) when the item is drawn
// for a layered window without its box.
int InkHeight(COsdInfo* item, int top, int bottom) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = kMain.Width();
  // A negative height makes the bitmap top-down: row 0 comes first in memory, which the index y *
  // width + x in the scan relies on.
  bi.bmiHeader.biHeight = -kMain.Height();
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP canvas = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  // The previous bitmap is kept because a bitmap cannot be deleted while it is selected into a
  // device context.
  HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), canvas);
  item->m_bBox = false;
  item->DrawLayered(&dc);
  ::GdiFlush();
  // GDI may batch its drawing, so the memory is read only after the flush.
  const auto* pixels = static_cast<const uint32_t*>(bits);
  int first = -1, last = -1;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < kMain.Width(); ++x) {
      // The mask drops the alpha byte, so opaque black (0xFF000000) counts as empty and only
      // coloured pixels count as ink.
      if ((pixels[y * kMain.Width() + x] & 0x00FFFFFF) == 0) continue;
      // The first inked row is set once while the last one keeps moving down; one inked pixel
      // settles a row, hence the break.
      if (first < 0) first = y;
      last = y;
      break;
    }
  }
  ::SelectObject(dc.GetSafeHdc(), old);
  ::DeleteObject(canvas);
  // Both end rows count: ink from row 140 to row 159 is 20 high. An empty band has to be caught
  // here, since -1 - -1 + 1 would report a height of 1.
  return first < 0 ? 0 : last - first + 1;
}

class LayeredFonts : public zplatform::win::testing::WinTest {};

TEST_F(LayeredFonts, EachLineTakesTheGdiplusFontOfItsGdiFont) {
  // 2 * 205 / 3 is 136 in whole numbers, so the lower band covers rows 136 to 204.
  const int lower = kMain.top + 2 * kMain.Height() / 3;
  const struct Case {
    const char* name;
    std::function<std::unique_ptr<COsdInfo>(Gdiplus::REAL)> make;  // the second line's GDI+ size
    int top, bottom;                                                // that line's band
  } cases[] = {
      {"audio mode: the lower band in the small font",
       [](Gdiplus::REAL size) {
         auto item = std::make_unique<CAudioModeOsd>(nullptr);
         // The GDI fonts are the same in the small and the large item. If the layered path drew
         // with them, both heights would match and the ratio would be 1 instead of 2.
         item->m_Font.CreatePointFont(400, L"MS Shell Dlg");
         item->m_SmallFont.CreatePointFont(200, L"MS Shell Dlg");
         // The first line keeps a fixed size; only the font of the measured line follows the
         // parameter.
         item->m_pGdiplusFont = Pixels(48);
         item->m_pSmallGdiplusFont = Pixels(size);
         item->m_strCurrent = L"Stereo";
         item->m_strNext = L"Mono";
         return item;
       },
       lower, kMain.bottom},
      {"video format: both lines in the one font",
       [](Gdiplus::REAL size) {
         auto item = std::make_unique<CVideoInfoOsd>(nullptr);
         item->m_Font.CreatePointFont(500, L"MS Shell Dlg");
         item->m_SmallFont.CreatePointFont(300, L"MS Shell Dlg");
         // No small GDI+ font is set, so the second line has to follow this one even though a
         // separate small GDI font exists.
         item->m_pGdiplusFont = Pixels(size);
         item->m_strFormat = L"HDTV";
         item->m_strScan = L"1080i";
         return item;
       },
       lower, kMain.bottom},
      {"signal: the percentage in its font",
       [](Gdiplus::REAL size) {
         auto item = std::make_unique<CSignalQualityOsd>(nullptr);
         item->m_Font.CreatePointFont(250, L"MS Shell Dlg");
         item->m_PercentFont.CreatePointFont(400, L"MS Shell Dlg");
         item->m_pGdiplusFont = Pixels(31.25f);
         item->m_pPercentGdiplusFont = Pixels(size);
         item->m_strLabel = L"Signal";
         // The measured band runs from 3 * 205 / 10 + 10 = 71 up to, but not including, 7 * 205 /
         // 10 = 143.
         item->m_nQuality = 57;
         return item;
       },
       kMain.top + 3 * kMain.Height() / 10 + 10, kMain.top + 7 * kMain.Height() / 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto small = c.make(20);
    auto large = c.make(40);
    small->m_rcDesign = kMain;
    large->m_rcDesign = kMain;
    const int smallInk = InkHeight(small.get(), c.top, c.bottom);
    const int largeInk = InkHeight(large.get(), c.top, c.bottom);
    // Stops the test before the division when the line was not drawn or is only a speck.
    ASSERT_GT(smallInk, 5);
    // Glyph heights are rounded to whole rows, so the ratio may lie anywhere from 1.65 to 2.35;
    // that still excludes 1.
    EXPECT_NEAR(static_cast<double>(largeInk) / smallInk, 2.0, 0.35);
  }
}

TEST_F(LayeredFonts, WithoutAGdiplusFontTheLayeredPathKeepsTheGdiFont) {
  const auto make = [](bool withGdiplus) {
    auto item = std::make_unique<CChOsd>(nullptr, L"12");
    item->m_Font.CreatePointFont(800, L"MS Shell Dlg");  // 106.7 pixels
    // 53 pixels is about half of 106.7, so the two paths can be told apart by height: falling back
    // to the GDI font must give about twice the ink.
    if (withGdiplus) item->m_pGdiplusFont = Pixels(53);
    item->m_rcDesign = kMain;
    return item;
  };
  const int gdi = InkHeight(make(false).get(), 0, kMain.Height());
  const int gdiplus = InkHeight(make(true).get(), 0, kMain.Height());
  ASSERT_GT(gdiplus, 5);
  EXPECT_NEAR(static_cast<double>(gdi) / gdiplus, 2.0, 0.35);
}

}  // namespace
