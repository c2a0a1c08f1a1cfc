// OsdBitmap.cpp: one-colour DIB sections for the on-screen item tests.
#include "outside/engine/testing/OsdBitmap.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zoutside::engine::testing {

// Describes a 32-bit DIB section in a header, lets GDI allocate it and fills its pixels with one
// value. Width and height must be positive, as their product is the fill count.
HBITMAP SolidDibSection(LONG width, LONG height, uint32_t colour) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  EXPECT_TRUE(bitmap && bits);
  // Rows of 32-bit pixels have no padding, so 10 x 4 is one run of 40 values.
  if (bits) std::fill_n(static_cast<uint32_t*>(bits), width * height, colour);
  return bitmap;
}

}  // namespace zoutside::engine::testing
