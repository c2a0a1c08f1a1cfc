// ScheduleRules.cpp: checks, occurrences and conflicts over local time.
#include "outside/services/schedule/ScheduleRules.h"

#include <time.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace zoutside::schedule {
namespace {

constexpr int64_t kDay = 86400;

// The entry's start as a time; the checks refuse entries whose start is not one.
std::optional<int64_t> StartOf(const RecordFacts& e) { return TimeOfFields(e.start); }

// Local midnight-based time of day at date d's calendar, h:m:s of the start.
std::optional<int64_t> AtStartTimeOn(const RecordFacts& e, int64_t day) {
  CalendarFields f = FieldsOfTime(day);
  f[3] = e.start[3];
  f[4] = e.start[4];
  f[5] = e.start[5];
  return TimeOfFields(f);
}

// Monday-first index of t's local weekday.
int WeekdayIndex(int64_t t) {
  const time_t tt = static_cast<time_t>(t);
  struct tm tm {};
  localtime_r(&tt, &tm);
  return (tm.tm_wday + 6) % 7;
}

int64_t DurationSeconds(const RecordFacts& e) { return std::max<int64_t>(e.durationMinutes, 1) * 60; }

// The occurrence starts of e whose spans reach into [from, to).
std::vector<int64_t> OccurrencesIn(const RecordFacts& e, int64_t from, int64_t to) {
  std::vector<int64_t> out;
  std::optional<int64_t> t = OccurrenceAtOrAfter(e, from - DurationSeconds(e) + 1);
  while (t && *t < to && out.size() < 64) {
    out.push_back(*t);
    if (e.repeatMode != 1 && e.repeatMode != 2) break;
    t = OccurrenceAtOrAfter(e, *t + 1);
  }
  return out;
}

}  // namespace

std::optional<int64_t> TimeOfFields(const CalendarFields& f) {
  if (std::all_of(f.begin(), f.end(), [](int32_t v) { return v == 0; })) return 0;
  if (f[0] < 1900 || f[0] > 9999 || f[1] < 1 || f[1] > 12 || f[2] < 1 || f[2] > 31 || f[3] < 0 || f[3] > 23 ||
      f[4] < 0 || f[4] > 59 || f[5] < 0 || f[5] > 59) {
    return std::nullopt;
  }
  struct tm tm {};
  tm.tm_year = f[0] - 1900;
  tm.tm_mon = f[1] - 1;
  tm.tm_mday = f[2];
  tm.tm_hour = f[3];
  tm.tm_min = f[4];
  tm.tm_sec = f[5];
  tm.tm_isdst = -1;
  const time_t t = mktime(&tm);
  if (t == static_cast<time_t>(-1)) return std::nullopt;
  return static_cast<int64_t>(t);
}

CalendarFields FieldsOfTime(int64_t t) {
  const time_t tt = static_cast<time_t>(t);
  struct tm tm {};
  if (!localtime_r(&tt, &tm) || tm.tm_year < 0) return {};
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

ServiceError CheckEntry(const RecordFacts& e, int64_t now) {
  if (e.id.empty()) return kEmptyId;
  if (e.kind != 2 && e.durationMinutes <= 0) return kNoDuration;
  if (e.durationMinutes > 1440) return kOverADay;
  if (e.programmeValue2 <= 0 && e.sourceKind != 2 && e.sourceKind != 3) return kNoProgramme;
  const auto start = StartOf(e);
  if (!start) return kBadTime;
  if (e.repeatMode != 1 && e.repeatMode != 2 && *start < now) return kStartPassed;
  if (e.repeatMode == 2 && std::none_of(e.dayFlags.begin(), e.dayFlags.end(), [](int32_t v) { return v != 0; })) {
    return kWeeklyWithoutDay;
  }
  return kOk;
}

std::optional<int64_t> OccurrenceAtOrAfter(const RecordFacts& e, int64_t t) {
  const auto start = StartOf(e);
  if (!start) return std::nullopt;
  if (e.repeatMode != 1 && e.repeatMode != 2) {
    if (*start >= t) return start;
    return std::nullopt;
  }
  // Recurring entries begin with their first start; days are walked at noon so that a
  // daylight-saving change never skips or repeats a date.
  const int64_t from = std::max(t, *start);
  CalendarFields noon = FieldsOfTime(from);
  noon[3] = 12, noon[4] = 0, noon[5] = 0;
  const auto base = TimeOfFields(noon);
  if (!base) return std::nullopt;
  for (int d = 0; d <= 8; ++d) {
    const int64_t day = *base + d * kDay;
    if (e.repeatMode == 2 && !e.dayFlags[static_cast<size_t>(WeekdayIndex(day))]) continue;
    const auto at = AtStartTimeOn(e, day);
    if (at && *at >= from) return at;
  }
  return std::nullopt;
}

EntrySpan SpanOf(const RecordFacts& e) {
  const auto start = StartOf(e);
  if (!start) return {};
  if (e.repeatMode == 1 || e.repeatMode == 2) return {*start, std::numeric_limits<int64_t>::max()};
  return {*start, *start + DurationSeconds(e)};
}

bool EntriesConflict(const RecordFacts& a, const RecordFacts& b, int64_t now) {
  if (a.deviceName != b.deviceName || a.deviceNumber != b.deviceNumber) return false;
  const auto fa = OccurrenceAtOrAfter(a, now - DurationSeconds(a) + 1);
  const auto fb = OccurrenceAtOrAfter(b, now - DurationSeconds(b) + 1);
  if (!fa || !fb) return false;
  // A window from a day before the later first occurrence, nine days long, holds every
  // pairing a daily or weekly repetition can give.
  const int64_t from = std::max(*fa, *fb) - kDay, to = from + 9 * kDay;
  const auto oa = OccurrencesIn(a, from, to), ob = OccurrencesIn(b, from, to);
  for (int64_t sa : oa) {
    for (int64_t sb : ob) {
      if (sa < sb + DurationSeconds(b) && sb < sa + DurationSeconds(a)) return true;
    }
  }
  return false;
}

}  // namespace zoutside::schedule
