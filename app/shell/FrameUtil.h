// FrameUtil.h: small helpers of the frame's utilities that need no frame.
#pragma once

#include <cstdint>

namespace zanti::shell::frame {

// (b - a) of two file times (100-nanosecond units) in milliseconds, truncated toward zero; a
// difference beyond the 32-bit range gives its nearest end instead of wrapping.
int32_t FileTimeDiffMs(uint64_t a, uint64_t b);

}  // namespace zanti::shell::frame
