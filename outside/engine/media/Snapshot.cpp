// Snapshot.cpp: packed bitmaps of frames, and their files.
#include "outside/engine/media/Snapshot.h"

#include <fstream>

#include "outside/engine/boundary/Records.h"

namespace zoutside::engine {

namespace {
// Returns the whole bitmap, a 14-byte file header, a 40-byte info header and zeroed pixels, and
// gives the row length through *row. Rows are padded to a multiple of 4 bytes: a width of 5 needs
// 15 and takes 16.
std::vector<BYTE> Header(int width, int height, size_t* row) {
  *row = (static_cast<size_t>(width) * 3 + 3) & ~size_t(3);
  const size_t pixels = *row * static_cast<size_t>(height);
  std::vector<BYTE> p(14 + 40 + pixels, 0);
  p[0] = 'B';
  p[1] = 'M';
  le::Put32(p.data() + 2, static_cast<uint32_t>(p.size()));
  le::Put32(p.data() + 10, 54);
  le::Put32(p.data() + 14, 40);
  le::PutI32(p.data() + 18, width);
  le::PutI32(p.data() + 22, height);  // bottom-up
  p[26] = 1;
  p[28] = 24;
  le::Put32(p.data() + 34, static_cast<uint32_t>(pixels));
  return p;
}
}  // namespace

std::vector<BYTE> BlackDib(int width, int height) {
  size_t row = 0;
  // Zeroed pixels are already black, so nothing more is drawn.
  return Header(width, height, &row);
}

std::vector<BYTE> PackedDibOf(const FrameSlot::Frame& frame) {
  if (frame.width <= 0 || frame.height <= 0) return {};
  size_t row = 0;
  std::vector<BYTE> p = Header(frame.width, frame.height, &row);
  // Source rows have 4 bytes a pixel and no padding, unlike the output rows.
  const size_t in = static_cast<size_t>(frame.width) * 4;
  for (int y = 0; y < frame.height; ++y) {
    const BYTE* src = frame.bgrx.data() + in * static_cast<size_t>(y);
    // The bitmap is stored bottom-up, so the top row of the frame goes last.
    BYTE* dst = p.data() + 54 + row * static_cast<size_t>(frame.height - 1 - y);
    for (int x = 0; x < frame.width; ++x) {
      // Both sides order a pixel blue, green, red; the fourth source byte is dropped.
      dst[3 * x] = src[4 * x];
      dst[3 * x + 1] = src[4 * x + 1];
      dst[3 * x + 2] = src[4 * x + 2];
    }
  }
  return p;
}

bool WriteSnapshotFile(const std::string& path, const std::vector<BYTE>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open or write leaves the stream in a failed state, so this one test covers both.
  return static_cast<bool>(out.flush());
}

}  // namespace zoutside::engine
