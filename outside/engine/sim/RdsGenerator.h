// RdsGenerator.h: the RDS groups an FM station of the air sends: its service name (0A), radio
// text (2A), extended country code (1A), programme-type name (10A) in one repeating cycle, and
// the clock time (4A) at each new minute. Characters are sent as given (the air's texts are
// plain ASCII, which the RDS basic set shares). Pure functions.
#pragma once

#include <cstdint>
#include <ctime>
#include <vector>

#include "outside/engine/air/Air.h"
#include "outside/engine/boundary/Export.h"

namespace zoutside::engine {

struct RdsGroup {
  uint16_t a = 0, b = 0, c = 0, d = 0;
};

// RDS sends 1187.5 bits a second in 104-bit groups: about 11.4 groups a second.
constexpr double kRdsGroupsPerSecond = 1187.5 / 104.0;

// One cycle: the four 0A groups between the others, so the name is whole twice a second.
ZOUTSIDE_API std::vector<RdsGroup> RdsCycle(const AirCarrier::Rds& rds);
// The 4A clock-time group for `utc` with the local offset in minutes (a multiple of 30).
ZOUTSIDE_API RdsGroup RdsClockGroup(const AirCarrier::Rds& rds, time_t utc, int offsetMinutes);

}  // namespace zoutside::engine
