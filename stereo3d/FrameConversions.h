// FrameConversions.h: the per-pixel work of the 3D processor: enhancement, copy, single views
// and anaglyphs from packed YUV 4:2:2 frames. Pure functions over caller-owned buffers; all
// arithmetic is 32-bit fixed point and bit-exact.
#pragma once

#include <array>
#include <cstdint>

#include "platform/base/WinTypes.h"

namespace zanti::stereo3d {

struct Frame {
  BYTE* bits;
  LONG stride;  // bytes between rows
};

// 256 luma entries for the strength s.
std::array<BYTE, 256> MakeEnhancementTable(int strength);

// In place over H rows of W pixels (W >> 2 groups of four pixels per row).
void Enhance(Frame src, DWORD width, DWORD height, int strength, const std::array<BYTE, 256>& table);

// The bytes of one row that a conversion reads from the source and writes to the destination,
// as the frame layouts define a row (0 for a frame it leaves alone).
struct RowBytes {
  uint64_t source;
  uint64_t dest;
};
RowBytes NeededRowBytes(DWORD width, DWORD mode, DWORD flags);

// The conversion of one frame for mode and format flags; the source may be enhanced in place.
void Convert(Frame src, Frame dst, DWORD width, DWORD height, DWORD mode, DWORD flags, int strength,
             const std::array<BYTE, 256>& table);

}  // namespace zanti::stereo3d
