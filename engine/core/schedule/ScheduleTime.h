// ScheduleTime.h: the time value of timer recordings and the time-window arithmetic that decides
// the next start of an entry and whether two entries of one device overlap.
// Free functions and a value type; no state, any thread. Times of day are read in local time.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>

namespace ZANTITV::SCHEDULE {

// Seconds since 1970-01-01 00:00 UTC, shown and built in local time. 0 is the unset value.
class ScheduleTime {
 public:
  ScheduleTime() = default;
  explicit ScheduleTime(int64_t seconds) : m_Time(seconds) {}
  // The local time of these calendar fields, each taken as an unsigned 16-bit value; daylight
  // saving as the system decides for that date. Throws CInvalidArgException* for year < 1900,
  // month outside 1-12, day 1-31, hour 0-23, minute or second 0-59, or an unrepresentable time.
  ScheduleTime(int year, int month, int day, int hour, int minute, int second);

  static ScheduleTime Now();  // follows the platform's test clock
  int64_t GetTime() const { return m_Time; }
  // The local calendar breakdown; false (tm untouched) when the time can't be broken down.
  bool GetLocalFields(std::tm& local) const;

  auto operator<=>(const ScheduleTime&) const = default;

 private:
  int64_t m_Time = 0;
};

// A start and a duration in minutes.
struct TimeWindow {
  ScheduleTime start;
  int duration = 0;
};

// Seven day flags, index 0 Monday ... 6 Sunday; nonzero = on.
using DayFlags = std::array<int, 7>;

// Flag index of a day of week counted 1 = Sunday ... 7 = Saturday: Monday 0, Sunday 6.
int DayFlagIndex(int dayOfWeek);
// The day of week of a time (1 = Sunday ... 7 = Saturday), 0 when it can't be broken down.
int DayOfWeek(const ScheduleTime& time);

// T(x): hour x 60 + minute of the local time, seconds ignored; 0 when it can't be broken down.
int MinuteOfDay(const ScheduleTime& time);
ScheduleTime AddMinutes(const ScheduleTime& time, int minutes);
// T(start) + duration > 1440; a window that ends exactly at midnight does not cross.
bool CrossesMidnight(const ScheduleTime& start, int duration);
bool IsStartPassed(const ScheduleTime& start);  // strictly earlier than now
bool MinuteOfDayLess(const ScheduleTime& a, const ScheduleTime& b);
bool MinuteOfDayNotAfter(const ScheduleTime& a, const ScheduleTime& b);
// T(s) + d - 1440 when the window crosses midnight, else 0.
int MinutesPastMidnight(const ScheduleTime& start, int duration);
// The same start with the duration cut at midnight.
TimeWindow ClipToMidnight(const ScheduleTime& start, int duration);
// The part after midnight of a crossing window (from the midnight it runs into, T(end) minutes);
// a window that does not cross gives a duration of 0.
TimeWindow AfterMidnightPart(const ScheduleTime& start, int duration);
int TodayWeekday();          // 1 = Sunday ... 7 = Saturday
int MinutesSinceMidnight();  // now, local; 0 when the local time can't be read

// Overlap by time of day only; windows that only touch do not overlap.
bool TimeWindowsOverlap(const TimeWindow& w1, const TimeWindow& w2);
// [s1, E1) and [s2, E2) intersect on the time line.
bool AbsoluteWindowsOverlap(const TimeWindow& w1, const TimeWindow& w2);
// Overlap on a day both flag, or across a midnight into a day the other flags.
bool WeeklyWindowsConflict(const TimeWindow& w1, const DayFlags& flags1, const TimeWindow& w2,
                           const DayFlags& flags2);

}  // namespace ZANTITV::SCHEDULE
