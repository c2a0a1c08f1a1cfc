// CTime.h: the class library's calendar time CTime and its difference CTimeSpan.
// Stands in for the class library's atltime.h. Backed by the C library's mktime, localtime_r
// and wcsftime, and Time.h for SYSTEMTIME and FILETIME.
// Differs from the class library: Format takes the C library's conversion codes as wcsftime
// knows them (the current C locale names months and days); a field out of range in the
// constructors throws CInvalidArgException as the class library does, a format that yields
// more than 64 Ki characters gives an empty text.
#pragma once

#include <ctime>

#include "platform/base/Archive.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

typedef int64_t __time64_t;

class CTimeSpan {
 public:
  CTimeSpan() = default;
  CTimeSpan(__time64_t time) : span_(time) {}  // NOLINT: the class library converts implicitly
  CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
      : span_(((static_cast<__time64_t>(lDays) * 24 + nHours) * 60 + nMins) * 60 + nSecs) {}

  LONGLONG GetDays() const { return span_ / 86400; }
  LONGLONG GetTotalHours() const { return span_ / 3600; }
  LONG GetHours() const { return static_cast<LONG>(GetTotalHours() - GetDays() * 24); }
  LONGLONG GetTotalMinutes() const { return span_ / 60; }
  LONG GetMinutes() const { return static_cast<LONG>(GetTotalMinutes() - GetTotalHours() * 60); }
  LONGLONG GetTotalSeconds() const { return span_; }
  LONG GetSeconds() const { return static_cast<LONG>(span_ - GetTotalMinutes() * 60); }
  __time64_t GetTimeSpan() const { return span_; }
  // %D days, %H hours, %M minutes, %S seconds (two digits), %% a percent sign.
  CString Format(LPCWSTR pFormat) const;

  CTimeSpan operator+(CTimeSpan s) const { return CTimeSpan(span_ + s.span_); }
  CTimeSpan operator-(CTimeSpan s) const { return CTimeSpan(span_ - s.span_); }
  CTimeSpan& operator+=(CTimeSpan s) { span_ += s.span_; return *this; }
  CTimeSpan& operator-=(CTimeSpan s) { span_ -= s.span_; return *this; }
  auto operator<=>(const CTimeSpan&) const = default;

 private:
  __time64_t span_ = 0;
};

// CTime: seconds since 1970-01-01 UTC, shown in the local time zone.
class CTime {
 public:
  CTime() = default;
  CTime(__time64_t time) : time_(time) {}  // NOLINT: the class library converts implicitly
  // A local date and time; nDST -1 lets the C library decide whether daylight saving applies.
  CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
  explicit CTime(const SYSTEMTIME& st, int nDST = -1);  // st in local time
  explicit CTime(const FILETIME& ft, int nDST = -1);    // ft in UTC, as file times are

  static CTime GetCurrentTime();  // follows the test clock of Clock.h
  static BOOL IsValidFILETIME(const FILETIME& ft);

  __time64_t GetTime() const { return time_; }
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 Sunday ... 7 Saturday
  // nullptr when the time can't be broken down (out of the C library's range).
  struct tm* GetLocalTm(struct tm* ptm) const;
  struct tm* GetGmtTm(struct tm* ptm) const;
  bool GetAsSystemTime(SYSTEMTIME& st) const;  // local time
  CString Format(LPCWSTR pszFormat) const;     // local time
  CString FormatGmt(LPCWSTR pszFormat) const;

  CTimeSpan operator-(CTime t) const { return CTimeSpan(time_ - t.time_); }
  CTime operator-(CTimeSpan s) const { return CTime(time_ - s.GetTimeSpan()); }
  CTime operator+(CTimeSpan s) const { return CTime(time_ + s.GetTimeSpan()); }
  CTime& operator+=(CTimeSpan s) { time_ += s.GetTimeSpan(); return *this; }
  CTime& operator-=(CTimeSpan s) { time_ -= s.GetTimeSpan(); return *this; }
  auto operator<=>(const CTime&) const = default;

 private:
  __time64_t time_ = 0;
};

// The class library's archive form: DWORD 0x8000000A, then the 64-bit value; a bare 32-bit
// time (older files) also reads.
CArchive& operator<<(CArchive& ar, CTime time);
CArchive& operator>>(CArchive& ar, CTime& rtime);
CArchive& operator<<(CArchive& ar, CTimeSpan span);
CArchive& operator>>(CArchive& ar, CTimeSpan& rspan);
