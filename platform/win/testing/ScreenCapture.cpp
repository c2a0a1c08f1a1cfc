// ScreenCapture.cpp: the headless screen read back as bitmaps.
#include "platform/win/testing/ScreenCapture.h"

#include <cstdint>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/win/Screen.h"
#include "platform/win/testing/DesktopHooks.h"

namespace zplatform::win::testing {

// Copies part of the composed screen into a new DIB, and reads single pixels of a bitmap through a
// temporary memory DC. CaptureScreenRect fetches the whole screen first, then fills the DIB pixel
// by pixel; its caller must delete the bitmap.
HBITMAP MakeTopDownDib(int width, int height, void** bits) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  return ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, bits, nullptr, 0);
}

HBITMAP CaptureScreenRect(const RECT& rect) {
  std::vector<uint32_t> screen;
  const SIZE size = CaptureScreenForTesting(&screen);
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  void* bits = nullptr;
  HBITMAP bmp = MakeTopDownDib(w, h, &bits);
  if (!bmp) return nullptr;
  auto* out = static_cast<uint32_t*>(bits);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int sx = rect.left + x, sy = rect.top + y;
      const bool inside = sx >= 0 && sy >= 0 && sx < size.cx && sy < size.cy;
      // Meaningless for a point off the screen, where a negative sx or sy wraps; it is used only
      // when inside holds. With rect.left = -1, x = 0 is written as 0 and x = 1 reads screen
      // column 0.
      const size_t at = static_cast<size_t>(sy) * static_cast<size_t>(size.cx) + static_cast<size_t>(sx);
      out[y * w + x] = inside ? (screen[at] | 0xFF000000u) : 0;
    }
  }
  return bmp;
}

COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  const COLORREF c = ::GetPixel(dc, x, y);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  return c;
}

}  // namespace zplatform::win::testing
