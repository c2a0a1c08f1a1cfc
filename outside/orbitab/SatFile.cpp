// SatFile.cpp: line by line, every field checked; a bad line is skipped and counted.
#include "outside/orbitab/SatFile.h"

#include <optional>

#include "outside/common/TextLines.h"
#include "platform/base/Utf.h"

namespace zoutside::orbitab {
namespace {

using zoutside::common::NextWord;
using zoutside::common::TrimBlanks;

// Reads a channel file line by line into satellites and their channels. A SAT line opens a
// satellite and the CH lines after it join the one opened last, so the order of lines decides what
// belongs where. Each line is parsed into a value of its own and stored only when the whole of it
// holds; a callback result of false marks it as skipped. The file is gathered in a local object
// and handed over at the end.
std::optional<int32_t> Number(std::string_view s, int32_t lo, int32_t hi) {
  const auto v = zoutside::common::ParseNumber(s, lo, hi);
  return v ? std::optional<int32_t>(static_cast<int32_t>(*v)) : std::nullopt;
}

// 1 .. kMaxNameChars characters of valid UTF-8 without control characters.
bool GoodName(std::string_view s) {
  // A UTF-8 character takes at most 4 bytes, so more than 4 * 64 = 256 bytes cannot fit and is
  // refused before the conversion.
  if (s.empty() || s.size() > 4 * kMaxNameChars) return false;
  bool bad = false;
  const std::wstring wide = zplatform::base::detail::Utf8ToWide(s, &bad);
  if (bad || wide.empty() || wide.size() > kMaxNameChars) return false;
  for (wchar_t c : wide) {
    // The range 0x80 to 0x9F is two bytes each in UTF-8, so it can be told apart only after the
    // conversion.
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return false;
  }
  return true;
}

std::optional<int32_t> Polarisation(std::string_view s) {
  static constexpr std::string_view kLetters = "HVLRhvlr";
  if (s.size() == 1) {
    // The remainder drops the case: "v" is at index 5, 5 % 4 = 1, plus 1 gives 2, the same as "V"
    // at index 1.
    if (const size_t at = kLetters.find(s[0]); at != std::string_view::npos) return static_cast<int32_t>(at % 4) + 1;
  }
  return Number(s, 1, 4);
}

struct Field {
  const char* key;
  int32_t OrbitabEntry::*member;
  int32_t lo, hi;
  bool required;
};

// ParseChannel does not use the bounds of the "pol" row: it sends that member to Polarisation,
// which has its own 1 to 4.
constexpr Field kFields[] = {
    {"kind", &OrbitabEntry::kind, 0, 255, false},
    {"kind2", &OrbitabEntry::kind2, 0, 255, false},
    {"freq", &OrbitabEntry::frequency, 950000, 30000000, true},
    {"pol", &OrbitabEntry::polarisation, 1, 4, true},
    {"sr", &OrbitabEntry::symbolRate, 1000, 70000, true},
    {"fec", &OrbitabEntry::fec, 0, 10, false},
    {"vpid", &OrbitabEntry::videoPid, 0, 8191, false},
    {"apid", &OrbitabEntry::audioPid, 0, 8191, false},
    {"pcr", &OrbitabEntry::pcrPid, 0, 8191, false},
    {"sid", &OrbitabEntry::serviceId, 0, 65535, false},
    {"nid", &OrbitabEntry::networkId, 0, 65535, false},
    {"tsid", &OrbitabEntry::transportStreamId, 0, 65535, false},
    {"scr", &OrbitabEntry::scrambled, 0, 1, false},
};
constexpr size_t kFieldCount = sizeof kFields / sizeof kFields[0];

// "CH key=value ... name=rest of line"
std::optional<Channel> ParseChannel(std::string_view rest) {
  Channel ch;
  ch.entry.kind = 1;
  ch.entry.kind2 = 10;
  // Runs parallel to kFields and serves twice: to refuse a repeated key and to find a missing
  // required one.
  bool seen[kFieldCount] = {};
  for (;;) {
    rest = TrimBlanks(rest);
    if (rest.empty()) return std::nullopt;  // no name
    // Tested before a word is split off, because the name may hold blanks; a key written after it
    // becomes part of the name.
    if (rest.substr(0, 5) == "name=") {
      const std::string_view name = TrimBlanks(rest.substr(5));
      if (!GoodName(name)) return std::nullopt;
      ch.name = std::string(name);
      break;
    }
    const std::string_view token = NextWord(&rest);
    const size_t eq = token.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view key = token.substr(0, eq), value = token.substr(eq + 1);
    size_t i = 0;
    while (i < kFieldCount && key != kFields[i].key) ++i;
    if (i == kFieldCount || seen[i]) return std::nullopt;
    const Field& f = kFields[i];
    const auto v = f.member == &OrbitabEntry::polarisation ? Polarisation(value) : Number(value, f.lo, f.hi);
    if (!v) return std::nullopt;
    ch.entry.*f.member = *v;
    seen[i] = true;
  }
  for (size_t i = 0; i < kFieldCount; ++i) {
    if (kFields[i].required && !seen[i]) return std::nullopt;
  }
  return ch;
}

// "SAT position name"
std::optional<Satellite> ParseSatellite(std::string_view rest) {
  // NextWord moves rest past the position, so it must run before the name is taken from what
  // remains.
  const auto position = Number(NextWord(&rest), 0, 3599);
  const std::string_view name = TrimBlanks(rest);
  if (!position || !GoodName(name)) return std::nullopt;
  Satellite sat;
  sat.position = *position;
  sat.name = std::string(name);
  return sat;
}

}  // namespace

bool ParseSatFile(std::string_view bytes, SatFile* out) {
  SatFile file;
  size_t entries = 0;
  // Without this flag the channels of a refused satellite would join the satellite before it.
  bool inSkippedSatellite = false;
  const bool ok = zoutside::common::ForEachEntryLine(bytes, "ORBITAB 1", kMaxLineBytes, &file.skippedLines,
                                                     [&](std::string_view line) {
    if (line.substr(0, 4) == "SAT " || line.substr(0, 4) == "SAT\t") {
      auto sat = ParseSatellite(line.substr(4));
      inSkippedSatellite = !sat || file.satellites.size() >= kMaxSatellites;
      if (inSkippedSatellite) return false;
      file.satellites.push_back(std::move(*sat));
      return true;
    }
    if (line.substr(0, 3) != "CH " && line.substr(0, 3) != "CH\t") return false;
    // The total cap is reached by eight full satellites: 8 * 8192 = 65536.
    if (file.satellites.empty() || inSkippedSatellite || entries >= kMaxEntries) return false;
    auto& channels = file.satellites.back().channels;
    if (channels.size() >= kMaxEntriesPerSatellite) return false;
    auto ch = ParseChannel(line.substr(3));
    if (!ch) return false;
    channels.push_back(std::move(*ch));
    ++entries;
    return true;
  });
  if (!ok) return false;
  *out = std::move(file);
  return true;
}

}  // namespace zoutside::orbitab
