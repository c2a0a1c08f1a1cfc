// ScheduleMonitor.cpp: the result mapping and the listing's occurrence of a stored entry.
#include "engine/program/ScheduleMonitor.h"

#include <ctime>

namespace ZANTITV::PROGRAM {

int MapScheduleResult(int serviceError) {
  switch (serviceError) {
    case 0: return 0;
    case 1: return 3;
    case 2: return 4;
    case 3: case 5: case 6: return 5;
    case 4: return 6;
    case 7: return 8;
    default: return 10;
  }
}

int64_t ListedOccurrence(const zoutside::schedule::RecordFacts& entry, int64_t now) {
  using zoutside::schedule::FieldsOfTime;
  using zoutside::schedule::TimeOfFields;
  const int64_t start = TimeOfFields(entry.start).value_or(0);
  if (entry.repeatMode != 1 && entry.repeatMode != 2) return start;
  // Days are stepped at noon, so a daylight-saving change never skips or repeats a date.
  zoutside::schedule::CalendarFields noon = FieldsOfTime(now);
  noon[3] = 12, noon[4] = 0, noon[5] = 0;
  const int64_t today = TimeOfFields(noon).value_or(now);
  for (int d = 0; d <= 7; ++d) {
    zoutside::schedule::CalendarFields day = FieldsOfTime(today + d * 86400);
    const time_t tt = static_cast<time_t>(today + d * 86400);
    struct tm tm {};
    localtime_r(&tt, &tm);
    const int flag = (tm.tm_wday + 6) % 7;
    day[3] = entry.start[3], day[4] = entry.start[4], day[5] = entry.start[5];
    const int64_t at = TimeOfFields(day).value_or(0);
    if (entry.repeatMode == 2 && !entry.dayFlags[static_cast<size_t>(flag)]) continue;
    if (d == 0 && at < now) continue;
    return at;
  }
  return start;
}

void WriteListedOccurrence(std::string* extended, int64_t now) {
  const auto facts = zoutside::schedule::ReadFacts(*extended);
  const int64_t at = ListedOccurrence(facts, now);
  zoutside::schedule::WriteOccurrence(extended, zoutside::schedule::FieldsOfTime(at),
                                      zoutside::schedule::FieldsOfTime(at + int64_t{facts.durationMinutes} * 60));
}

}  // namespace ZANTITV::PROGRAM
