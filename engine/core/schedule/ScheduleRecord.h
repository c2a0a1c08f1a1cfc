// ScheduleRecord.h: the two fixed records a timer recording travels in between the program and
// the schedule service: the basic record (5304 bytes) and the extended record (6328 bytes), which
// adds the two channel texts. Plain bytes, little-endian; ScheduleProgram reads and writes them
// by the service's one layout (outside/services/schedule/ServiceRecord.h).
#pragma once

#include <cstddef>

#include "platform/base/WinTypes.h"

namespace ZANTITV::SCHEDULE {

struct ScheduleServiceRecord {
  static constexpr size_t kSize = 5304;
  BYTE bytes[kSize] = {};
};

struct ScheduleServiceRecordEx {
  static constexpr size_t kSize = 6328;
  BYTE bytes[kSize] = {};
};

static_assert(sizeof(ScheduleServiceRecord) == 5304);
static_assert(sizeof(ScheduleServiceRecordEx) == 6328);

}  // namespace ZANTITV::SCHEDULE
