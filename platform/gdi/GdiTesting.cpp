// GdiTesting.cpp: golden-image checks for drawing tests.
#include "platform/gdi/GdiTesting.h"

#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "platform/gdi/gdi_private.h"

namespace zplatform::gdi {

// Compares a bitmap's 32-bit pixels with a PNG read through cairo and stops at the first pixel
// that has a channel out of tolerance. In update mode it writes the PNG and returns before
// comparing anything. An empty string means success on both paths.
std::string CompareWithGoldenForTesting(HBITMAP bitmap, const std::string& goldenPath, int tolerance) {
  detail::PixelSurface s;
  if (!detail::GetBitmapSurface(bitmap, &s)) return "not a bitmap";
  const char* update = std::getenv("ZANTI_UPDATE_GOLDENS");
  if (update && *update == '1') {
    return detail::SaveSurfacePng(s, goldenPath.c_str()) ? "" : "cannot write " + goldenPath;
  }
  cairo_surface_t* g = cairo_image_surface_create_from_png(goldenPath.c_str());
  if (cairo_surface_status(g) != CAIRO_STATUS_SUCCESS) {
    // Cairo reports failure through an error surface, not a null pointer, and that surface is
    // destroyed too.
    cairo_surface_destroy(g);
    return "cannot read " + goldenPath;
  }
  std::string why;
  int gw = cairo_image_surface_get_width(g), gh = cairo_image_surface_get_height(g);
  if (gw != s.width || gh != s.height) {
    why = "size differs";
  } else {
    const BYTE* gd = cairo_image_surface_get_data(g);
    int gs = cairo_image_surface_get_stride(g);
    for (int y = 0; y < gh && why.empty(); ++y) {
      for (int x = 0; x < gw; ++x) {
        uint32_t a = reinterpret_cast<const uint32_t*>(s.bits + static_cast<ptrdiff_t>(y) * s.stride)[x];
        uint32_t b = reinterpret_cast<const uint32_t*>(gd + static_cast<ptrdiff_t>(y) * gs)[x];
        for (int sh = 0; sh < 32; sh += 8) {
          // Signed, so both directions count: with tolerance 24, 0x80 against 0x98 passes and
          // against 0x99 fails.
          int d = static_cast<int>((a >> sh) & 255) - static_cast<int>((b >> sh) & 255);
          if (d > tolerance || d < -tolerance) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "pixel (%d, %d) is %08x, golden %08x", x, y, a, b);
            why = buf;
            break;
          }
        }
        // The inner break leaves only the channel loop; this one and the row condition end the
        // others.
        if (!why.empty()) break;
      }
    }
  }
  cairo_surface_destroy(g);
  return why;
}

}  // namespace zplatform::gdi
