// Time.cpp: SYSTEMTIME and FILETIME arithmetic and the local zone.
#include "platform/sys/Time.h"

#include "platform/sys/KernelObject_private.h"
#include "platform/sys/Time_private.h"

namespace zplatform::sys::detail {

// Converts between broken-down dates and FILETIME values, counts of 100 ns steps since 1601, and
// moves them between UTC and the local zone. Fields are checked, turned into days, seconds and
// then 100 ns units, shifted by the zone offset where local time is wanted, and split into fields
// again. The day arithmetic starts each year in March, so a leap day comes last and does not
// disturb the months before it. The zone offset is asked of the C library for each conversion and
// not kept.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted by 399 first to round down: year
  // -1 falls in era -1 as year 399 of it.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Days since 1 March. January counts as month 10, so 1 January gives (153 * 10 + 2) / 5 = 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days. For 1970-01-01 the year is 1969, era 4, doe 135080, and 4
  // * 146097 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t* y, unsigned* m, unsigned* d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365, so the last day of a leap year is not counted
  // into the next one. Day 135080 gives 134991 / 365 = 369.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp < 10 ? mp + 3 : mp - 9;
  *y = static_cast<int64_t>(yoe) + era * 400 + (*m <= 2);
}

long LocalOffsetAt(time_t t) {
  struct tm tm;
  // A time the C library cannot break down is treated as UTC.
  if (!localtime_r(&t, &tm)) return 0;
  return tm.tm_gmtoff;
}

long LocalOffsetForLocal(int64_t localSeconds) {
  // Guess with the offset at the same instant read as UTC, then correct once across a change.
  long off = LocalOffsetAt(static_cast<time_t>(localSeconds));
  // Take a zone 1 hour east, 2 in summer, changing at 01:00 UTC. On the spring day 01:30 local is
  // first read as 01:30 UTC and gets 2 hours; looked up again at 23:30 UTC it gets the right 1. In
  // the autumn hour that occurs twice, 02:30 gives 1 hour, the later of the two readings.
  off = LocalOffsetAt(static_cast<time_t>(localSeconds - off));
  return off;
}

}  // namespace zplatform::sys::detail

using namespace zplatform::sys::detail;

namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1 to 12, as it indexes the table; ValidSystemTime tests the month before it calls
// this.
int DaysInMonth(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

bool ValidSystemTime(const SYSTEMTIME& st) {
  return st.wYear >= 1601 && st.wYear <= 30827 && st.wMonth >= 1 && st.wMonth <= 12 && st.wDay >= 1 &&
         st.wDay <= DaysInMonth(st.wYear, st.wMonth) && st.wHour < 24 && st.wMinute < 60 && st.wSecond < 60 &&
         st.wMilliseconds < 1000;
}

// Expects fields that ValidSystemTime has passed; up to the end of year 30827 the result fits in
// int64_t.
int64_t ToFileTimeValue(const SYSTEMTIME& st) {
  const int64_t days = DaysFromCivil(st.wYear, st.wMonth, st.wDay);
  const int64_t secs = days * 86400 + st.wHour * 3600 + st.wMinute * 60 + st.wSecond;
  return secs * 10000000 + static_cast<int64_t>(st.wMilliseconds) * 10000 + kFileTimeUnixEpoch;
}

SYSTEMTIME FromFileTimeValue(int64_t v) {
  const int64_t rel = v - kFileTimeUnixEpoch;
  int64_t secs = rel / 10000000;
  int64_t rem = rel % 10000000;
  // Before 1970 the remainders are negative, so both splits borrow from the larger unit. One step
  // before 1970 gives secs -1 and rem 9999999, then days -1 and sod 86399: 1969-12-31
  // 23:59:59.999.
  if (rem < 0) {
    rem += 10000000;
    --secs;
  }
  int64_t days = secs / 86400;
  int64_t sod = secs % 86400;
  if (sod < 0) {
    sod += 86400;
    --days;
  }
  int64_t y;
  unsigned m, d;
  CivilFromDays(days, &y, &m, &d);
  SYSTEMTIME st;
  st.wYear = static_cast<WORD>(y);
  st.wMonth = static_cast<WORD>(m);
  st.wDay = static_cast<WORD>(d);
  // The added 7 keeps the sum positive for days before 1970: day -1 gives (-1 + 7 + 4) % 7 = 3, a
  // Wednesday.
  st.wDayOfWeek = static_cast<WORD>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
  st.wHour = static_cast<WORD>(sod / 3600);
  st.wMinute = static_cast<WORD>(sod / 60 % 60);
  st.wSecond = static_cast<WORD>(sod % 60);
  // Anything finer than a millisecond is dropped, so a FILETIME may not survive the trip to
  // SYSTEMTIME and back.
  st.wMilliseconds = static_cast<WORD>(rem / 10000);
  return st;
}

int64_t UtcToLocal(int64_t v) {
  const time_t t = static_cast<time_t>((v - kFileTimeUnixEpoch) / 10000000);
  return v + static_cast<int64_t>(LocalOffsetAt(t)) * 10000000;
}

int64_t LocalToUtc(int64_t v) {
  const int64_t localSecs = (v - kFileTimeUnixEpoch) / 10000000;
  return v - static_cast<int64_t>(LocalOffsetForLocal(localSecs)) * 10000000;
}

constexpr int64_t kMaxFileTime = 0x7FFFFFFFFFFFFFFFLL;

}  // namespace

void GetSystemTime(LPSYSTEMTIME lpSystemTime) { *lpSystemTime = FromFileTimeValue(ClockSystemTime()); }

void GetLocalTime(LPSYSTEMTIME lpSystemTime) { *lpSystemTime = FromFileTimeValue(UtcToLocal(ClockSystemTime())); }

void GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime) {
  *lpSystemTimeAsFileTime = MakeFileTime(ClockSystemTime());
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, LPFILETIME lpFileTime) {
  if (!lpSystemTime || !lpFileTime || !ValidSystemTime(*lpSystemTime)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *lpFileTime = MakeFileTime(ToFileTimeValue(*lpSystemTime));
  return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime) {
  // With the top bit set the value would turn negative as an int64_t.
  if (!lpFileTime || !lpSystemTime || (lpFileTime->dwHighDateTime & 0x80000000u)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *lpSystemTime = FromFileTimeValue(FileTimeValue(*lpFileTime));
  return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, LPFILETIME lpLocalFileTime) {
  if (!lpFileTime || !lpLocalFileTime || (lpFileTime->dwHighDateTime & 0x80000000u)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // West of UTC, a time in the first hours of 1601 would go below zero; it becomes 0.
  const int64_t v = UtcToLocal(FileTimeValue(*lpFileTime));
  *lpLocalFileTime = MakeFileTime(v < 0 ? 0 : v);
  return TRUE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* lpLocalFileTime, LPFILETIME lpFileTime) {
  if (!lpLocalFileTime || !lpFileTime || (lpLocalFileTime->dwHighDateTime & 0x80000000u)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const int64_t v = LocalToUtc(FileTimeValue(*lpLocalFileTime));
  *lpFileTime = MakeFileTime(v < 0 ? 0 : (v > kMaxFileTime ? kMaxFileTime : v));
  return TRUE;
}

BOOL SystemTimeToTzSpecificLocalTime(const TIME_ZONE_INFORMATION* lpTimeZoneInformation, const SYSTEMTIME* lpUniversalTime,
                                     LPSYSTEMTIME lpLocalTime) {
  // The zone is tested first, so a non-null one gives ERROR_NOT_SUPPORTED whatever the other
  // arguments are.
  if (lpTimeZoneInformation) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  if (!lpUniversalTime || !lpLocalTime || !ValidSystemTime(*lpUniversalTime)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *lpLocalTime = FromFileTimeValue(UtcToLocal(ToFileTimeValue(*lpUniversalTime)));
  return TRUE;
}

BOOL TzSpecificLocalTimeToSystemTime(const TIME_ZONE_INFORMATION* lpTimeZoneInformation, const SYSTEMTIME* lpLocalTime,
                                     LPSYSTEMTIME lpUniversalTime) {
  if (lpTimeZoneInformation) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  if (!lpLocalTime || !lpUniversalTime || !ValidSystemTime(*lpLocalTime)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *lpUniversalTime = FromFileTimeValue(LocalToUtc(ToFileTimeValue(*lpLocalTime)));
  return TRUE;
}

// Compares unsigned, so values with the top bit set, which the conversions refuse, still sort
// last. Both pointers must be valid.
LONG CompareFileTime(const FILETIME* lpFileTime1, const FILETIME* lpFileTime2) {
  const uint64_t a = static_cast<uint64_t>(FileTimeValue(*lpFileTime1));
  const uint64_t b = static_cast<uint64_t>(FileTimeValue(*lpFileTime2));
  return a < b ? -1 : (a > b ? 1 : 0);
}
