// ScreenCapture.cpp: the screen capture for goldens.
#include "platform/win/testing/ScreenCapture.h"

#include <cstdint>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/win/Screen.h"

namespace zplatform::win::testing {

HBITMAP CaptureScreenRect(const RECT& rect) {
  std::vector<uint32_t> screen;
  const SIZE size = CaptureScreenForTesting(&screen);
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr) return nullptr;
  auto* out = static_cast<uint32_t*>(bits);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int sx = rect.left + x;
      const int sy = rect.top + y;
      const bool inside = sx >= 0 && sy >= 0 && sx < size.cx && sy < size.cy;
      out[y * w + x] = inside ? (screen[static_cast<size_t>(sy) * static_cast<size_t>(size.cx) + static_cast<size_t>(sx)] | 0xFF000000u) : 0;
    }
  }
  return bitmap;
}

}  // namespace zplatform::win::testing
