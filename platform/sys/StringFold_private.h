// StringFold_private.h: the composition table behind FoldStringW.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zplatform::sys::detail {
struct Composition {
  uint16_t base;
  uint16_t mark;
  uint16_t composed;
};
extern const Composition kCompositions[];  // sorted by base, then mark
extern const size_t kCompositionCount;
}  // namespace zplatform::sys::detail
