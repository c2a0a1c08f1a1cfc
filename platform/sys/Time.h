// Time.h: system and local time as SYSTEMTIME and FILETIME, and their conversions.
// Stands in for the time calls of kernel32 (sysinfoapi.h, timezoneapi.h). Backed by the clock
// seam of Clock.h (so the test clock moves them too) and the C library's time zone (TZ).
// Differs from Windows: FileTimeToLocalFileTime and LocalFileTimeToFileTime use the zone
// offset in force at the converted instant (daylight saving included), not today's offset;
// SystemTimeToTzSpecificLocalTime and TzSpecificLocalTimeToSystemTime take only the current
// time zone (a null zone), others give ERROR_NOT_SUPPORTED. Years run from 1601 to 30827.
#pragma once

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

struct TIME_ZONE_INFORMATION {
  LONG Bias;
  WCHAR StandardName[32];
  SYSTEMTIME StandardDate;
  LONG StandardBias;
  WCHAR DaylightName[32];
  SYSTEMTIME DaylightDate;
  LONG DaylightBias;
};
typedef TIME_ZONE_INFORMATION* LPTIME_ZONE_INFORMATION;

void GetSystemTime(LPSYSTEMTIME lpSystemTime);
void GetLocalTime(LPSYSTEMTIME lpSystemTime);
void GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime);
// FALSE with ERROR_INVALID_PARAMETER for a field out of range (wDayOfWeek is ignored); the
// output is untouched then.
BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, LPFILETIME lpFileTime);
// wDayOfWeek is filled in. FALSE for a FILETIME at or beyond 0x8000000000000000.
BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime);
BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, LPFILETIME lpLocalFileTime);
BOOL LocalFileTimeToFileTime(const FILETIME* lpLocalFileTime, LPFILETIME lpFileTime);
BOOL SystemTimeToTzSpecificLocalTime(const TIME_ZONE_INFORMATION* lpTimeZoneInformation, const SYSTEMTIME* lpUniversalTime,
                                     LPSYSTEMTIME lpLocalTime);
BOOL TzSpecificLocalTimeToSystemTime(const TIME_ZONE_INFORMATION* lpTimeZoneInformation, const SYSTEMTIME* lpLocalTime,
                                     LPSYSTEMTIME lpUniversalTime);
// -1, 0 or 1 as the first time is earlier, equal or later.
LONG CompareFileTime(const FILETIME* lpFileTime1, const FILETIME* lpFileTime2);
