// OsdItemLayout.cpp: the item record and the design-size scaling.
#include "engine/device/OsdItemLayout.h"

#include <cstdint>

namespace ZANTITV::DEVICE {

namespace {
constexpr DWORD kOsdColorKey = 0x101010;

// In 64 bits, so a large design size cannot overflow the product; division truncates towards zero.
LONG Scale(LONG value, LONG numerator, LONG denominator) {
  return static_cast<LONG>(static_cast<int64_t>(value) * numerator / denominator);
}
}  // namespace

LONG OsdPageHeight(ScreenAspect aspect) {
  switch (aspect) {
    case ScreenAspect::k5x4: return 1024;
    case ScreenAspect::k4x3: return 960;
    case ScreenAspect::k16x9: return 720;
    case ScreenAspect::k16x10: break;
  }
  return 800;
}

RECT ScaleToOsdDesign(const RECT& page, LONG pageHeight, LONG designWidth, LONG designHeight) {
  if (pageHeight <= 0 || designWidth <= 0 || designHeight <= 0) return page;
  return {Scale(page.left, designWidth, kOsdPageWidth), Scale(page.top, designHeight, pageHeight),
          Scale(page.right, designWidth, kOsdPageWidth), Scale(page.bottom, designHeight, pageHeight)};
}

zoutside::engine::OsdItemBytes MakeOsdItem(HBITMAP bitmap, const RECT& rect, LONG callerValue) {
  zoutside::engine::OsdItem item;
  item.bitmap = HandleToULong(bitmap);
  item.rect = rect;
  item.colorKey = kOsdColorKey;
  item.flag = 1;
  item.value = 0;
  item.callerValue = callerValue;
  return item.Serialize();
}

}  // namespace ZANTITV::DEVICE
