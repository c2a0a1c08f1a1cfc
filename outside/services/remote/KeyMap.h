// KeyMap.h: the remote-control service's key map: which keyboard keys and which lircd buttons
// give which remote key code, and where lircd listens. Format in README.md. Parsed once, then
// read-only (the service swaps whole maps under its lock).
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace zoutside::remote {

inline constexpr size_t kMaxKeyMapBytes = 64 * 1024;
inline constexpr size_t kMaxKeyMapLine = 256;
inline constexpr size_t kMaxKeyMapEntries = 512;
inline constexpr size_t kMaxLircName = 64;

struct KeyMap {
  std::map<unsigned, int> keys;          // virtual key → remote code
  std::map<std::string, int> buttons;    // lircd button name → remote code
  std::string lircdSocket;               // empty: no lircd
  int skippedLines = 0;
};

// False when the text is not a key map (no first line "ZANTIREMOTE KEYMAP 1"); bad lines are
// skipped and counted.
bool ParseKeyMap(std::string_view text, KeyMap* out);
// Reads and parses the file (at most kMaxKeyMapBytes); false when it cannot be read or parsed.
bool LoadKeyMap(const std::string& path, KeyMap* out);

}  // namespace zoutside::remote
