// CTime_test.cpp: CTime and CTimeSpan fields, formats, arithmetic and archive bytes.
#include "platform/sys/CTime.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Time.h"
#include "platform/sys/testing/TestClock.h"

namespace {

class CTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
  }
  void TearDown() override {
    unsetenv("TZ");
    tzset();
  }
};

TEST_F(CTimeTest, FieldsAreLocalAndDayOfWeekStartsAtSunday) {
  const CTime t(2026, 12, 20, 14, 5, 9);  // a Sunday, winter time
  EXPECT_EQ(t.GetTime(), 1797771909);
  EXPECT_EQ(t.GetYear(), 2026);
  EXPECT_EQ(t.GetMonth(), 12);
  EXPECT_EQ(t.GetDay(), 20);
  EXPECT_EQ(t.GetHour(), 14);
  EXPECT_EQ(t.GetMinute(), 5);
  EXPECT_EQ(t.GetSecond(), 9);
  EXPECT_EQ(t.GetDayOfWeek(), 1);
  EXPECT_EQ(t.Format(L"%H%M%d%Y%m%S"), CString(L"14052020261209"));
  EXPECT_EQ(t.FormatGmt(L"%H:%M"), CString(L"13:05"));
  EXPECT_EQ(t.Format(L""), CString(L""));
}

TEST_F(CTimeTest, FromSystemTimeAndFileTime) {
  SYSTEMTIME st{2026, 7, 0, 1, 12, 0, 0, 0};
  const CTime local(st);
  EXPECT_EQ(local.GetHour(), 12);
  FILETIME ft;
  SYSTEMTIME utc{2026, 7, 0, 1, 10, 0, 0, 0};
  SystemTimeToFileTime(&utc, &ft);
  EXPECT_EQ(CTime(ft), local);  // a file time is UTC; 10:00 UTC is 12:00 summer time
  SYSTEMTIME back{};
  ASSERT_TRUE(local.GetAsSystemTime(back));
  EXPECT_EQ(back.wDayOfWeek, 3);  // Wednesday
}

TEST_F(CTimeTest, FieldsOutOfRangeThrowInvalidArgument) {
  const int bad[][6] = {{1899, 1, 1, 0, 0, 0}, {2026, 13, 1, 0, 0, 0}, {2026, 1, 0, 0, 0, 0}, {2026, 1, 1, 24, 0, 0},
                        {2026, 1, 1, 0, 60, 0}, {2026, 1, 1, 0, 0, 60}};
  for (const auto& r : bad) {
    try {
      CTime(r[0], r[1], r[2], r[3], r[4], r[5]);
      ADD_FAILURE() << r[0] << "-" << r[1] << "-" << r[2];
    } catch (CInvalidArgException* e) {
      e->Delete();
    }
  }
}

TEST_F(CTimeTest, SpansAndArithmetic) {
  const CTime a(2026, 3, 29, 1, 0, 0), b(2026, 3, 29, 4, 0, 0);  // across the spring change
  const CTimeSpan d = b - a;
  EXPECT_EQ(d.GetTotalSeconds(), 2 * 3600);
  EXPECT_EQ((a + CTimeSpan(0, 2, 0, 0)), b);
  const CTimeSpan s(1, 2, 3, 4);
  EXPECT_EQ(s.GetDays(), 1);
  EXPECT_EQ(s.GetHours(), 2);
  EXPECT_EQ(s.GetMinutes(), 3);
  EXPECT_EQ(s.GetSeconds(), 4);
  EXPECT_EQ(s.GetTotalMinutes(), 24 * 60 + 123);
  EXPECT_EQ(s.Format(L"%D:%H:%M:%S %%"), CString(L"1:02:03:04 %"));
  EXPECT_LT(a, b);
}

TEST_F(CTimeTest, GetCurrentTimeFollowsTheTestClock) {
  SYSTEMTIME st{2026, 12, 0, 20, 13, 5, 9, 0};
  FILETIME ft;
  SystemTimeToFileTime(&st, &ft);
  UseTestClockForTesting(ft);
  EXPECT_EQ(CTime::GetCurrentTime().GetTime(), 1797771909);
  UseRealClockForTesting();
}

TEST_F(CTimeTest, ArchiveFormIsMarkerAndSixtyFourBitsAndReadsOldThirtyTwoBitTimes) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << CTime(0x0102030405060708LL);
  }
  ASSERT_EQ(file.GetLength(), 12u);
  file.SeekToBegin();
  BYTE bytes[12];
  file.Read(bytes, 12);
  const BYTE expected[12] = {0x0A, 0x00, 0x00, 0x80, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01};
  EXPECT_EQ(memcmp(bytes, expected, 12), 0);
  file.SeekToBegin();
  {
    CArchive in(&file, CArchive::load);
    CTime t;
    in >> t;
    EXPECT_EQ(t.GetTime(), 0x0102030405060708LL);
  }
  const BYTE old[4] = {0x78, 0x56, 0x34, 0x12};
  CMemFile oldFile(old, 4);
  CArchive in(&oldFile, CArchive::load);
  CTime t;
  in >> t;
  EXPECT_EQ(t.GetTime(), 0x12345678);
}

}  // namespace
