// ScheduleTime.cpp: timer-recording times and time windows over CTime's local calendar.
#include "engine/core/schedule/ScheduleTime.h"

#include <algorithm>

#include "platform/sys/CTime.h"

namespace ZANTITV::SCHEDULE {

namespace {
// Reduces times to minutes of the local day and decides from them whether recordings collide. Most
// checks rest on MinuteOfDay, so they ignore the date; AbsoluteWindowsOverlap alone compares full
// times. WeeklyWindowsConflict picks the days to compare, cuts the windows at midnight and hands
// the parts to TimeWindowsOverlap, which asks LiesBefore in both directions.
constexpr int kMinutesPerDay = 1440;

ScheduleTime End(const TimeWindow& w) { return AddMinutes(w.start, w.duration); }

// The window cut at midnight when it crosses, else whole.
TimeWindow SameDayPart(const TimeWindow& w) {
  return CrossesMidnight(w.start, w.duration) ? ClipToMidnight(w.start, w.duration) : w;
}

// W1 lies wholly before W2 by time of day, the part of W2 after midnight included. W1's end is
// read as T(s1) + d1, so a window ending exactly at midnight ends at minute 1440, not 0: it
// would otherwise lie before every later window of its day, and a window cut at midnight
// would never conflict.
bool LiesBefore(const TimeWindow& w1, const TimeWindow& w2) {
  const ScheduleTime e2 = End(w2);
  return MinuteOfDayLess(w1.start, w2.start) && MinuteOfDay(w1.start) + w1.duration <= MinuteOfDay(w2.start) &&
         !CrossesMidnight(w1.start, w1.duration) &&
         !(CrossesMidnight(w2.start, w2.duration) && MinuteOfDay(e2) > MinuteOfDay(w1.start));
}
}  // namespace

ScheduleTime::ScheduleTime(int year, int month, int day, int hour, int minute, int second)
    : m_Time(CTime(static_cast<uint16_t>(year), static_cast<uint16_t>(month), static_cast<uint16_t>(day),
                   static_cast<uint16_t>(hour), static_cast<uint16_t>(minute), static_cast<uint16_t>(second))
                 .GetTime()) {}

ScheduleTime ScheduleTime::Now() { return ScheduleTime(CTime::GetCurrentTime().GetTime()); }

bool ScheduleTime::GetLocalFields(std::tm& local) const {
  std::tm tm{};
  if (!CTime(m_Time).GetLocalTm(&tm)) return false;
  local = tm;
  return true;
}

// Sunday 1 gives 6 % 7 = 6 and Monday 2 gives 7 % 7 = 0. The 0 of a failed DayOfWeek would land on
// 5, Saturday's index, so test for it before calling.
int DayFlagIndex(int dayOfWeek) { return (dayOfWeek + 5) % 7; }

int DayOfWeek(const ScheduleTime& time) {
  std::tm tm{};
  // tm_wday counts Sunday as 0; adding 1 keeps 0 free to mean failure.
  return time.GetLocalFields(tm) ? tm.tm_wday + 1 : 0;
}

int MinuteOfDay(const ScheduleTime& time) {
  std::tm tm{};
  return time.GetLocalFields(tm) ? tm.tm_hour * 60 + tm.tm_min : 0;
}

ScheduleTime AddMinutes(const ScheduleTime& time, int minutes) {
  // Widened before the multiplication so a large minute count can't overflow int. These are
  // elapsed seconds: across a daylight-saving change the local clock moves by a different amount.
  return ScheduleTime(time.GetTime() + static_cast<int64_t>(minutes) * 60);
}

bool CrossesMidnight(const ScheduleTime& start, int duration) { return MinuteOfDay(start) + duration > kMinutesPerDay; }

bool IsStartPassed(const ScheduleTime& start) { return start < ScheduleTime::Now(); }

bool MinuteOfDayLess(const ScheduleTime& a, const ScheduleTime& b) { return MinuteOfDay(a) < MinuteOfDay(b); }

bool MinuteOfDayNotAfter(const ScheduleTime& a, const ScheduleTime& b) { return MinuteOfDay(a) <= MinuteOfDay(b); }

int MinutesPastMidnight(const ScheduleTime& start, int duration) {
  return CrossesMidnight(start, duration) ? MinuteOfDay(start) + duration - kMinutesPerDay : 0;
}

TimeWindow ClipToMidnight(const ScheduleTime& start, int duration) {
  return {start, std::min(duration, kMinutesPerDay - MinuteOfDay(start))};
}

TimeWindow AfterMidnightPart(const ScheduleTime& start, int duration) {
  if (!CrossesMidnight(start, duration)) return {start, 0};
  const ScheduleTime end = AddMinutes(start, duration);
  const int endMinute = MinuteOfDay(end);
  // Stepping back from the end by its own minute of day finds the midnight: 23:00 plus 120 ends at
  // 01:00, minute 60, and 60 minutes earlier is 00:00. Seconds in the start are carried along.
  return {AddMinutes(end, -endMinute), endMinute};
}

int TodayWeekday() { return DayOfWeek(ScheduleTime::Now()); }

int MinutesSinceMidnight() { return MinuteOfDay(ScheduleTime::Now()); }

bool TimeWindowsOverlap(const TimeWindow& w1, const TimeWindow& w2) {
  return !LiesBefore(w1, w2) && !LiesBefore(w2, w1);
}

bool AbsoluteWindowsOverlap(const TimeWindow& w1, const TimeWindow& w2) {
  return w1.start < End(w2) && w2.start < End(w1);
}

bool WeeklyWindowsConflict(const TimeWindow& w1, const DayFlags& flags1, const TimeWindow& w2,
                           const DayFlags& flags2) {
  for (int i = 0; i < 7; ++i) {
    // Sunday, index 6, wraps round to Monday, index 0.
    const int next = (i + 1) % 7;
    if (flags1[i] && flags2[i]) {
      // Uncut, a Saturday window of 23:00 plus 120 would hit one at 00:30 on the same Saturday,
      // though its late part belongs to Sunday.
      if (TimeWindowsOverlap(SameDayPart(w1), SameDayPart(w2))) return true;
    } else if (flags1[i]) {
      // Only the first window runs on day i, so what can meet the second is its part after
      // midnight, set against the second's own part on the next day.
      if (flags2[next] && CrossesMidnight(w1.start, w1.duration) &&
          TimeWindowsOverlap(AfterMidnightPart(w1.start, w1.duration), SameDayPart(w2)))
        return true;
    } else if (flags2[i]) {
      if (flags1[next] && CrossesMidnight(w2.start, w2.duration) &&
          TimeWindowsOverlap(SameDayPart(w1), AfterMidnightPart(w2.start, w2.duration)))
        return true;
    }
  }
  return false;
}

}  // namespace ZANTITV::SCHEDULE
