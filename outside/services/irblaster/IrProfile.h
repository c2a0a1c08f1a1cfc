// IrProfile.h: an IR profile: the keys of one set-top box model and, for each, the button name
// its lircd remote definition uses (and the raw code, for the journal). Format in README.md.
// Parsed once, then read-only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace zoutside::irblaster {

inline constexpr size_t kMaxProfileBytes = 32 * 1024;
inline constexpr size_t kMaxProfileLine = 256;
inline constexpr size_t kMaxProfileKeys = 128;
inline constexpr size_t kMaxIrName = 64;

struct IrButton {
  std::string button;  // lircd's name of the button
  uint32_t code = 0;   // the raw code, 0 when not given
};

struct IrProfile {
  std::string name;                       // shown in the journal
  std::string remote;                     // lircd's name of the remote
  std::map<std::string, IrButton> keys;   // by key name: "0".."9", "OK", "SEP", "100", "POWER",
                                          // "CHUP", "CHDOWN", and any other the calls name
  int skippedLines = 0;
};

// Names of remotes, buttons and keys: [A-Za-z0-9_+-.], 1 .. kMaxIrName; nothing that could
// break a line of lircd's protocol.
bool IsIrName(std::string_view s);
// False when the text is not a profile (no first line "ZANTIIR PROFILE 1", or no remote);
// bad lines are skipped and counted.
bool ParseIrProfile(std::string_view text, IrProfile* out);
bool LoadIrProfile(const std::string& path, IrProfile* out);

}  // namespace zoutside::irblaster
