// SatFile.h: the parser of Orbitab's channel files (README.md), apart from the handles so that
// the tests and the fuzz target drive it on bytes. Pure; safe on any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "outside/orbitab/Orbitab.h"

namespace zoutside::orbitab {

inline constexpr size_t kMaxFileBytes = 4u << 20;
inline constexpr size_t kMaxLineBytes = 1024;
inline constexpr size_t kMaxNameChars = 64;
inline constexpr size_t kMaxSatellites = 256;
inline constexpr size_t kMaxEntriesPerSatellite = 8192;
inline constexpr size_t kMaxEntries = 65536;

struct Channel {
  OrbitabEntry entry{};  // nameRef is 0 here; the list gives it
  std::string name;      // UTF-8, 1 .. kMaxNameChars characters, no control characters
};

struct Satellite {
  std::string name;
  int position = 0;  // tenths of a degree east
  std::vector<Channel> channels;
};

struct SatFile {
  std::vector<Satellite> satellites;
  int skippedLines = 0;
};

// False when the bytes are not a channel file (no first line "ORBITAB 1"); otherwise *out holds
// every good line's satellite or channel and the count of the lines skipped.
bool ParseSatFile(std::string_view bytes, SatFile* out);

}  // namespace zoutside::orbitab
