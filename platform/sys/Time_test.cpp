// Time_test.cpp: conformance of SYSTEMTIME/FILETIME conversions and the local zone.
#include "platform/sys/Time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/sys/Clock.h"
#include "platform/sys/testing/TestClock.h"

namespace {

// Checks the conversions against known instants, out-of-range fields, a zone with daylight saving
// and a clock the test moves. St builds the inputs and leaves wDayOfWeek at 0, so a weekday read
// back must have been worked out by the conversion. Tests that need a zone use ZoneTest, which
// sets TZ for the whole process and clears it afterwards.
SYSTEMTIME St(WORD y, WORD mo, WORD d, WORD h = 0, WORD mi = 0, WORD s = 0, WORD ms = 0) {
  SYSTEMTIME st{};
  st.wYear = y;
  st.wMonth = mo;
  st.wDay = d;
  st.wHour = h;
  st.wMinute = mi;
  st.wSecond = s;
  st.wMilliseconds = ms;
  return st;
}

ULONGLONG Value(const FILETIME& ft) { return (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime; }

// Runs the body with TZ set, restoring it afterwards.
class ZoneTest : public ::testing::Test {
 protected:
  // tzset makes the C library read TZ again; changing the environment alone need not reach
  // localtime_r.
  void UseZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  // Runs after a failed assertion too, so the zone does not leak into later tests.
  void TearDown() override {
    unsetenv("TZ");
    tzset();
  }
};

TEST(SystemTimeToFileTime, KnownInstants) {
  struct Row { SYSTEMTIME st; ULONGLONG ft; WORD dayOfWeek; };
  const Row rows[] = {
      {St(1601, 1, 1), 0, 1},                                   // Monday
      {St(1970, 1, 1), 116444736000000000ULL, 4},               // Thursday
      {St(2026, 12, 20, 14, 5, 9, 250), 134422491092500000ULL, 0},  // Sunday
      {St(2000, 2, 29, 23, 59, 59, 999), 125963423999990000ULL, 2},
  };
  for (const Row& r : rows) {
    // Starts non-zero, because the row for 1601 expects 0 and would otherwise pass without a
    // write.
    FILETIME ft{1, 1};
    ASSERT_TRUE(SystemTimeToFileTime(&r.st, &ft)) << r.st.wYear;
    EXPECT_EQ(Value(ft), r.ft) << r.st.wYear;
    SYSTEMTIME back{};
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
    EXPECT_EQ(back.wYear, r.st.wYear);
    EXPECT_EQ(back.wDay, r.st.wDay);
    EXPECT_EQ(back.wMilliseconds, r.st.wMilliseconds);
    EXPECT_EQ(back.wDayOfWeek, r.dayOfWeek) << r.st.wYear;
  }
}

TEST(SystemTimeToFileTime, OutOfRangeFieldsFailAndLeaveOutput) {
  // Each entry breaks one field: for example 2023 has no 29 February, and hour 24, minute 60 and
  // millisecond 1000 are each one past the last valid value.
  const SYSTEMTIME bad[] = {St(1600, 12, 31), St(2023, 2, 29), St(2024, 13, 1), St(2024, 1, 0), St(2024, 1, 1, 24),
                            St(2024, 1, 1, 0, 60), St(2024, 1, 1, 0, 0, 0, 1000)};
  for (const SYSTEMTIME& st : bad) {
    FILETIME ft{0xAAAA, 0xBBBB};
    EXPECT_FALSE(SystemTimeToFileTime(&st, &ft));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(ft.dwLowDateTime, 0xAAAAu);
  }
  FILETIME huge{0, 0x80000000u};
  SYSTEMTIME out = St(1, 2, 3);
  EXPECT_FALSE(FileTimeToSystemTime(&huge, &out));
  EXPECT_EQ(out.wYear, 1);
}

TEST_F(ZoneTest, LocalConversionsFollowDaylightSavingAtTheInstant) {
  // One hour east of UTC, two from the last Sunday of March to the last Sunday of October.
  UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
  const SYSTEMTIME winter = St(2026, 1, 15, 12), summer = St(2026, 7, 15, 12);
  SYSTEMTIME local{};
  ASSERT_TRUE(SystemTimeToTzSpecificLocalTime(nullptr, &winter, &local));
  EXPECT_EQ(local.wHour, 13);
  ASSERT_TRUE(SystemTimeToTzSpecificLocalTime(nullptr, &summer, &local));
  EXPECT_EQ(local.wHour, 14);
  SYSTEMTIME utc{};
  // local still holds the summer result, 14:00, so the way back must take off two hours.
  ASSERT_TRUE(TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc));
  EXPECT_EQ(utc.wHour, 12);
  FILETIME ft, lft, back;
  SystemTimeToFileTime(&summer, &ft);
  FileTimeToLocalFileTime(&ft, &lft);
  EXPECT_EQ(Value(lft) - Value(ft), 2ULL * 3600 * 10000000);
  LocalFileTimeToFileTime(&lft, &back);
  EXPECT_EQ(Value(back), Value(ft));
  // Even a zeroed zone is refused, since only a null pointer stands for the current zone.
  TIME_ZONE_INFORMATION tzi{};
  EXPECT_FALSE(SystemTimeToTzSpecificLocalTime(&tzi, &summer, &local));
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
}

TEST_F(ZoneTest, GetLocalTimeFollowsTheTestClock) {
  UseZone("JST-9");
  FILETIME start;
  const SYSTEMTIME st = St(2026, 12, 20, 14, 5, 9);
  SystemTimeToFileTime(&st, &start);
  UseTestClockForTesting(start);
  SYSTEMTIME utc{}, local{};
  GetSystemTime(&utc);
  GetLocalTime(&local);
  EXPECT_EQ(utc.wHour, 14);
  EXPECT_EQ(local.wHour, 23);
  // Local time was 23:05:09 on the 20th, so one hour more crosses midnight while UTC stays on the
  // 20th.
  AdvanceTestClockForTesting(3600 * 1000);
  GetLocalTime(&local);
  EXPECT_EQ(local.wDay, 21);
  EXPECT_EQ(local.wHour, 0);
  UseRealClockForTesting();
}

TEST(CompareFileTime, OrdersByFullValue) {
  // a has the larger low half but the smaller high half, so comparing low halves first would give
  // the wrong order.
  const FILETIME a{0xFFFFFFFF, 1}, b{0, 2};
  EXPECT_EQ(CompareFileTime(&a, &b), -1);
  EXPECT_EQ(CompareFileTime(&b, &a), 1);
  EXPECT_EQ(CompareFileTime(&a, &a), 0);
}

}  // namespace
