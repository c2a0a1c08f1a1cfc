// ScheduleRules.h: the schedule service's decisions on an entry: the checks and their error
// values, the next occurrence of once, daily and weekly entries, and conflicts between entries
// of one device. Times are seconds since 1970 (UTC), read and built in local time. Pure; any
// thread.
#pragma once

#include <cstdint>
#include <optional>

#include "outside/services/schedule/ServiceRecord.h"

namespace zoutside::schedule {

// The service's error values; the program's client maps them to its statuses.
enum ServiceError : int32_t {
  kOk = 0,
  kEmptyId = 1,
  kNoDuration = 2,
  kOverADay = 3,
  kNoProgramme = 4,
  kStartPassed = 5,
  kWeeklyWithoutDay = 6,
  kConflict = 7,
  kBadTime = 8,
  kUnknownId = 9,
  kIdTaken = 10,
};

// The time of six local calendar fields; all zero is time value 0; nullopt when the fields
// name no time (month 13, minute 60, year before 1900).
std::optional<int64_t> TimeOfFields(const CalendarFields& fields);
// The local calendar fields of a time (all zero when it cannot be broken down).
CalendarFields FieldsOfTime(int64_t t);

// The checks in order, the first failing one answers: empty id, duration (kind 2 needs none;
// 1440 minutes is allowed), programme (source kinds 2 and 3 need none), the start's time, a
// once entry starting before now, a weekly entry without a day.
ServiceError CheckEntry(const RecordFacts& entry, int64_t now);

// The first occurrence that starts at or after t: once, the start itself if it is not before t;
// daily, at the start's time of day; weekly, on the next flagged day. nullopt when none.
std::optional<int64_t> OccurrenceAtOrAfter(const RecordFacts& entry, int64_t t);

// The times every occurrence of the entry lies within: [start, start + duration) for a once
// entry, from the start on for a repeating one; empty when the start is no time. Entries whose
// spans do not meet cannot conflict.
struct EntrySpan {
  int64_t from = 0, to = 0;
  bool Meets(const EntrySpan& o) const { return from < o.to && o.from < to; }
};
EntrySpan SpanOf(const RecordFacts& entry);

// True when a and b are entries of one device (same name and number) with occurrences whose
// time spans intersect. Spans that only touch do not conflict.
bool EntriesConflict(const RecordFacts& a, const RecordFacts& b, int64_t now);

}  // namespace zoutside::schedule
