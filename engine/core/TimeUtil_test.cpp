// TimeUtil_test.cpp: time-stamped names and short-date formats.
#include "engine/core/TimeUtil.h"

#include <gtest/gtest.h>

#include "engine/core/testing/CStringPrinter.h"

namespace {

std::tm At(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

TEST(MakeTimeStampedName, TimerIdsAndListNames) {
  const std::tm t = At(2026, 12, 20, 14, 5, 9);
  EXPECT_EQ(CString(L"SI_14052020261209"), MakeTimeStampedName(L"SI_", L"%H%M%d%Y%m%S", L"", t));
  EXPECT_EQ(CString(L"PI_14052020261209.xml"), MakeTimeStampedName(L"PI_", L"%H%M%d%Y%m%S", L".xml", t));
  // 19 characters fit, 20 do not.
  EXPECT_EQ(CString(L"ab"), MakeTimeStampedName(L"a", L"%Y%Y%Y%Y%Y", L"b", t));
  EXPECT_EQ(CString(L"a2026202620262026b"), MakeTimeStampedName(L"a", L"%Y%Y%Y%Y", L"b", t));
  EXPECT_EQ(CString(L"a1234567890123456789b"), MakeTimeStampedName(L"a", L"1234567890123456789", L"b", t));
  EXPECT_EQ(CString(L"ab"), MakeTimeStampedName(L"a", L"12345678901234567890", L"b", t));
}

TEST(MakeTimeStampedName, NowHasTheShapeOfTheFormat) {
  const CString name = MakeTimeStampedName(L"SI_", L"%H%M%d%Y%m%S", L"");
  EXPECT_EQ(17, name.GetLength());
  EXPECT_EQ(0, name.Find(L"SI_"));
}

TEST(ShortDateFormatFromPicture, FirstLetterOfEachField) {
  const struct {
    const wchar_t* picture;
    const wchar_t* format;
  } rows[] = {{L"M/d/yyyy", L"%m/%d/%y"}, {L"dd/MM/yyyy", L"%d/%m/%y"}, {L"yyyy/M/d", L"%y/%m/%d"},
              {L"yyyy-MM-dd", L"%Y/%m/%d"}, {L"d/M", L"%Y/%m/%d"},     {L"", L"%Y/%m/%d"}};
  for (const auto& r : rows) EXPECT_EQ(CString(r.format), ShortDateFormatFromPicture(r.picture));
}

}  // namespace
