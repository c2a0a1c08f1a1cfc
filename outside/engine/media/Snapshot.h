// Snapshot.h: a renderer's snapshot as the bytes of a BMP file: 14-byte file header, 40-byte
// information header, 24-bit bottom-up rows padded to four bytes. Any thread.
#pragma once

#include <string>
#include <vector>

#include "outside/engine/media/FrameSlot.h"
#include "platform/base/WinTypes.h"

namespace zoutside::engine {

// The packed bitmap of a frame (empty for an empty frame).
std::vector<BYTE> PackedDibOf(const FrameSlot::Frame& frame);
// A packed bitmap of width x height black pixels (the sim's snapshot).
std::vector<BYTE> BlackDib(int width, int height);
// Writes bytes to path; false when the file cannot be written whole.
bool WriteSnapshotFile(const std::string& path, const std::vector<BYTE>& bytes);

}  // namespace zoutside::engine
