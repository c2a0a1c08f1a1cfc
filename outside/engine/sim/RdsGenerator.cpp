// RdsGenerator.cpp: the group layouts of the RDS standard (IEC 62106) for the groups we send.
#include "outside/engine/sim/RdsGenerator.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace zoutside::engine {
namespace {

constexpr uint16_t kNoAlternativeFrequencies = 0xE0CD;  // "0 AFs follow", then the filler code

// Block B's common part: group type and version A, traffic programme, programme type.
uint16_t BlockB(const AirCarrier::Rds& rds, int type) {
  return static_cast<uint16_t>(type << 12 | (rds.tp ? 0x0400 : 0) | (rds.pty & 31) << 5);
}

// Character i of text padded with spaces to width (radio text ends with a carriage return).
uint16_t Pair(const std::string& text, size_t i, char pad) {
  auto at = [&](size_t k) { return static_cast<uint8_t>(k < text.size() ? text[k] : pad); };
  return static_cast<uint16_t>(at(i) << 8 | at(i + 1));
}

}  // namespace

std::vector<RdsGroup> RdsCycle(const AirCarrier::Rds& rds) {
  const uint16_t pi = static_cast<uint16_t>(rds.pi);
  std::vector<RdsGroup> name;
  for (int s = 0; s < 4; ++s) {
    const uint16_t b = BlockB(rds, 0) | (rds.ta ? 0x10 : 0) | 0x08 /* music */ | (s == 3 ? 0x04 : 0) /* stereo */ | s;
    name.push_back({pi, b, kNoAlternativeFrequencies, Pair(rds.ps, 2 * static_cast<size_t>(s), ' ')});
  }
  std::vector<RdsGroup> others;
  if (!rds.rt.empty()) {
    // A text shorter than 64 characters ends with a carriage return after which nothing is sent.
    std::string text = rds.rt;
    if (text.size() < 64) text += '\r';
    const size_t segments = (text.size() + 3) / 4;
    for (size_t s = 0; s < segments; ++s)
      others.push_back(
          {pi, static_cast<uint16_t>(BlockB(rds, 2) | s), Pair(text, 4 * s, ' '), Pair(text, 4 * s + 2, ' ')});
  }
  if (rds.ecc) {
    // Variant 0 carries the country code; the programme item number (day 1, 00:00) is not 0.
    others.push_back({pi, BlockB(rds, 1), static_cast<uint16_t>(rds.ecc & 0xFF), 1u << 11});
  }
  if (!rds.ptyn.empty()) {
    for (uint16_t h = 0; h < 2; ++h)
      others.push_back(
          {pi, static_cast<uint16_t>(BlockB(rds, 10) | h), Pair(rds.ptyn, 4 * h, ' '), Pair(rds.ptyn, 4 * h + 2, ' ')});
  }
  // Name groups and the others taken in turn.
  std::vector<RdsGroup> cycle;
  const size_t rounds = std::max<size_t>(1, (others.size() + 3) / 4);
  for (size_t r = 0; r < rounds; ++r)
    for (size_t s = 0; s < 4; ++s) {
      cycle.push_back(name[s]);
      if (r * 4 + s < others.size()) cycle.push_back(others[r * 4 + s]);
    }
  return cycle;
}

RdsGroup RdsClockGroup(const AirCarrier::Rds& rds, time_t utc, int offsetMinutes) {
  const long long days = static_cast<long long>(utc) / 86400;
  const long long mjd = days + 40587;  // 1970-01-01 is MJD 40587
  const int secondsOfDay = static_cast<int>(static_cast<long long>(utc) % 86400);
  const int hour = secondsOfDay / 3600, minute = secondsOfDay / 60 % 60;
  const int halfHours = std::abs(offsetMinutes) / 30 & 31;
  RdsGroup g;
  g.a = static_cast<uint16_t>(rds.pi);
  g.b = static_cast<uint16_t>(BlockB(rds, 4) | (mjd >> 15 & 3));
  g.c = static_cast<uint16_t>((mjd & 0x7FFF) << 1 | (hour >> 4 & 1));
  g.d = static_cast<uint16_t>((hour & 15) << 12 | minute << 6 | (offsetMinutes < 0 ? 0x20 : 0) | halfHours);
  return g;
}

}  // namespace zoutside::engine
