// GoldenImage.cpp: golden-image checks, over the screenshot writer and the picture loader.
#include "platform/gdi/testing/GoldenImage.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/gdi/GdiSurface.h"
#include "platform/gdiplus/GdiPlus.h"

namespace zplatform::gdi::testing {

namespace {

// The golden's straight colour as the premultiplied BGRA word a bitmap holds.
uint32_t Premultiplied(const Gdiplus::Color& c) {
  uint32_t a = c.GetA();
  // Adding 127 before the division rounds to the nearest value: v = 200 with a = 128 gives 25727 /
  // 255 = 100. An opaque pixel keeps its channels exactly.
  auto m = [a](uint32_t v) { return (v * a + 127) / 255; };
  return a << 24 | m(c.GetR()) << 16 | m(c.GetG()) << 8 | m(c.GetB());
}

}  // namespace

// Stops at the first pixel out of tolerance, going row by row from the top. In update mode it
// returns before any golden is read, so a run in that mode compares nothing.
std::string CompareWithGolden(HBITMAP bitmap, const std::string& goldenPath, int tolerance) {
  PixelSurface s;
  if (!ReadBitmapSurface(bitmap, &s)) return "not a bitmap";
  const char* update = std::getenv("ZANTI_UPDATE_GOLDENS");
  if (update && *update == '1')
    return SaveSurfacePng(s, goldenPath.c_str()) ? "" : "cannot write " + goldenPath;
  std::wstring wide(goldenPath.begin(), goldenPath.end());
  std::unique_ptr<Gdiplus::Bitmap> golden(Gdiplus::Bitmap::FromFile(wide.c_str()));
  if (!golden || golden->GetLastStatus() != Gdiplus::Ok) return "cannot read " + goldenPath;
  if (static_cast<int>(golden->GetWidth()) != s.width || static_cast<int>(golden->GetHeight()) != s.height)
    return "size differs";
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      Gdiplus::Color c;
      golden->GetPixel(x, y, &c);
      // The stride counts bytes, so the row is found in bytes before the cast to 32-bit words.
      uint32_t a = reinterpret_cast<const uint32_t*>(s.bits + static_cast<ptrdiff_t>(y) * s.stride)[x];
      uint32_t b = Premultiplied(c);
      // Each step compares one byte, from blue up to alpha. With tolerance 2, 0x80 against 0x83
      // gives d = -3 and is reported.
      for (int sh = 0; sh < 32; sh += 8) {
        int d = static_cast<int>((a >> sh) & 255) - static_cast<int>((b >> sh) & 255);
        if (d > tolerance || d < -tolerance) {
          char buf[96];
          std::snprintf(buf, sizeof buf, "pixel (%d, %d) is %08x, golden %08x", x, y, a, b);
          return buf;
        }
      }
    }
  }
  return "";
}

}  // namespace zplatform::gdi::testing
