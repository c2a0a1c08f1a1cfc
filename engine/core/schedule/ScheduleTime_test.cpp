// ScheduleTime_test.cpp: time-of-day overlap, midnight parts and weekly conflicts as tables.
#include "engine/core/schedule/ScheduleTime.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/base/Exception.h"

namespace ZANTITV::SCHEDULE {
namespace {

// Pins the time arithmetic to fixed dates in UTC, so that local hours come out the same on any
// machine. SetUp has to run before a time is built, because both the calendar constructor and
// MinuteOfDay read the zone. The overlap and weekly tables run each row with its arguments in both
// orders, since the code beneath treats its two windows differently.
class ScheduleTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument replaces a TZ already set in the environment; tzset then makes the C
    // library read the new value.
    setenv("TZ", "UTC", 1);
    tzset();
  }
  void TearDown() override {
    // Leaves TZ unset for whatever runs next in this process, and the second tzset drops the
    // cached UTC.
    unsetenv("TZ");
    tzset();
  }
};

// 2026-12-19 is a Saturday.
TimeWindow At(int day, int hour, int minute, int duration) {
  // Seconds are 0, so parts derived by whole minutes compare equal to times built here.
  return {ScheduleTime(2026, 12, day, hour, minute, 0), duration};
}

TEST_F(ScheduleTimeTest, FieldsOutOfRangeThrowInvalidArgument) {
  // Each row puts one field just outside its range and keeps the others valid, so a row that
  // doesn't throw points at that field's check.
  const int bad[][6] = {{1899, 1, 1, 0, 0, 0}, {2026, 0, 1, 0, 0, 0}, {2026, 13, 1, 0, 0, 0}, {2026, 1, 0, 0, 0, 0},
                        {2026, 1, 32, 0, 0, 0}, {2026, 1, 1, 24, 0, 0}, {2026, 1, 1, 0, 60, 0}, {2026, 1, 1, 0, 0, 60},
                        {2026, 1, 1, -1, 0, 0}};  // 65535 as an unsigned 16-bit hour
  for (const auto& f : bad) {
    try {
      ScheduleTime(f[0], f[1], f[2], f[3], f[4], f[5]);
      // Reached only when the constructor returned normally. The failure isn't fatal, so the
      // remaining rows still run.
      ADD_FAILURE() << f[0] << "-" << f[1] << "-" << f[2] << " " << f[3] << ":" << f[4] << ":" << f[5];
    } catch (CInvalidArgException* e) {
      // The exception arrives as a pointer, so the handler has to dispose of it.
      e->Delete();
    }
  }
  EXPECT_EQ(ScheduleTime(1970, 1, 1, 0, 0, 0).GetTime(), 0);
  // 20806 days of 86400 seconds, plus 82805 seconds for 23:00:05.
  EXPECT_EQ(ScheduleTime(2026, 12, 19, 23, 0, 5).GetTime(), 1797721205);
}

TEST_F(ScheduleTimeTest, MidnightParts) {
  // 1380 + 61 = 1441, one minute past the limit of 1440.
  EXPECT_TRUE(CrossesMidnight(At(19, 23, 0, 0).start, 61));
  EXPECT_FALSE(CrossesMidnight(At(19, 23, 0, 0).start, 60));  // ends exactly at midnight
  EXPECT_EQ(MinutesPastMidnight(At(19, 23, 0, 0).start, 120), 60);
  EXPECT_EQ(MinutesPastMidnight(At(19, 23, 0, 0).start, 30), 0);
  EXPECT_EQ(ClipToMidnight(At(19, 23, 0, 0).start, 120).duration, 60);
  EXPECT_EQ(ClipToMidnight(At(19, 22, 0, 0).start, 30).duration, 30);
  const TimeWindow after = AfterMidnightPart(At(19, 23, 0, 0).start, 120);
  // The start carries the next day's date, not just minute 0, because the comparison is on full
  // time values.
  EXPECT_EQ(after.start, At(20, 0, 0, 0).start);
  EXPECT_EQ(after.duration, 60);
  EXPECT_EQ(AfterMidnightPart(At(19, 22, 0, 0).start, 30).duration, 0);
}

TEST_F(ScheduleTimeTest, TimeWindowsOverlapByTimeOfDay) {
  struct Case {
    TimeWindow a, b;
    bool overlap;
  } cases[] = {
      {At(19, 23, 0, 120), At(19, 0, 30, 30), true},   // the part after midnight covers 00:30
      {At(19, 20, 0, 60), At(19, 21, 0, 30), false},   // touching
      {At(19, 20, 0, 60), At(19, 20, 59, 1), true},
      {At(19, 20, 0, 60), At(19, 20, 0, 1), true},     // same start minute
      {At(19, 8, 0, 60), At(25, 8, 30, 10), true},     // other date, same time of day
      {At(19, 23, 0, 60), At(19, 23, 30, 30), true},   // ending at midnight still covers 23:30
      {At(19, 22, 0, 60), At(19, 23, 0, 60), false},
      {At(19, 1, 0, 30), At(19, 23, 0, 150), true},    // W2's part after midnight runs to 01:30
      {At(19, 1, 0, 30), At(19, 23, 0, 120), false},   // it ends as W1 starts
      {At(19, 1, 0, 30), At(19, 23, 0, 90), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeWindowsOverlap(c.a, c.b), c.overlap) << MinuteOfDay(c.a.start) << " " << MinuteOfDay(c.b.start);
    // LiesBefore looks at the part after midnight of its second window only, so the swapped call
    // takes another path to the same answer.
    EXPECT_EQ(TimeWindowsOverlap(c.b, c.a), c.overlap) << MinuteOfDay(c.a.start) << " " << MinuteOfDay(c.b.start);
  }
}

TEST_F(ScheduleTimeTest, AbsoluteWindowsOverlapOnTheTimeLine) {
  // By time of day these two would overlap; on the time line the first ends 23 hours before the
  // second starts.
  EXPECT_FALSE(AbsoluteWindowsOverlap(At(19, 8, 0, 60), At(20, 8, 0, 60)));
  // 08:59 is one minute before the first window ends at 09:00; the next check moves the start to
  // 09:00, where they only touch.
  EXPECT_TRUE(AbsoluteWindowsOverlap(At(19, 8, 0, 60), At(19, 8, 59, 60)));
  EXPECT_FALSE(AbsoluteWindowsOverlap(At(19, 8, 0, 60), At(19, 9, 0, 60)));
}

TEST_F(ScheduleTimeTest, WeeklyWindowsConflict) {
  // Index 5 is Saturday, 6 Sunday and 0 Monday. The flags alone choose the days in the table
  // below; the dates given to At only supply a time of day.
  const DayFlags sat{0, 0, 0, 0, 0, 1, 0};
  const DayFlags sun{0, 0, 0, 0, 0, 0, 1};
  const DayFlags mon{1, 0, 0, 0, 0, 0, 0};
  struct Case {
    TimeWindow a;
    DayFlags fa;
    TimeWindow b;
    DayFlags fb;
    bool conflict;
  } cases[] = {
      {At(19, 23, 0, 120), sat, At(20, 0, 30, 30), sun, true},   // Saturday night into Sunday
      {At(19, 23, 0, 120), sat, At(21, 0, 30, 30), mon, false},
      {At(20, 23, 30, 60), sun, At(21, 0, 15, 10), mon, true},   // Sunday's next day is Monday
      {At(20, 23, 30, 60), mon, At(21, 0, 15, 10), sun, false},  // Sunday 00:15 is before Monday
      {At(19, 20, 0, 60), sat, At(19, 20, 30, 60), sat, true},
      {At(19, 20, 0, 60), sat, At(19, 20, 30, 60), sun, false},
      {At(19, 23, 0, 120), sat, At(19, 23, 30, 10), sat, true},  // both cut at midnight
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WeeklyWindowsConflict(c.a, c.fa, c.b, c.fb), c.conflict);
    // Flags travel with their window. Swapping the pair sends the midnight rows through the other
    // one-sided branch.
    EXPECT_EQ(WeeklyWindowsConflict(c.b, c.fb, c.a, c.fa), c.conflict);
  }
}

TEST_F(ScheduleTimeTest, DayFlagIndexStartsAtMonday) {
  EXPECT_EQ(DayFlagIndex(2), 0);  // Monday
  EXPECT_EQ(DayFlagIndex(1), 6);  // Sunday
  EXPECT_EQ(DayFlagIndex(7), 5);  // Saturday
  // Ties the two countings together: the date used throughout as Saturday has to come out as 7,
  // which maps to flag index 5.
  EXPECT_EQ(DayOfWeek(At(19, 12, 0, 0).start), 7);
}

}  // namespace
}  // namespace ZANTITV::SCHEDULE
