// CTime.cpp: CTime and CTimeSpan over the C library's calendar calls.
#include "platform/sys/CTime.h"

#include <cwchar>
#include <string>

#include "platform/base/Exception.h"
#include "platform/sys/KernelObject_private.h"
#include "platform/sys/Time.h"
#include "platform/sys/Time_private.h"

namespace {

struct tm LocalTm(__time64_t t) {
  struct tm tm{};
  const time_t tt = static_cast<time_t>(t);
  if (!localtime_r(&tt, &tm)) AfxThrowInvalidArgException();
  return tm;
}

CString FormatTm(const struct tm& tm, LPCWSTR format) {
  if (!format || !*format) return CString();
  std::wstring buf(128, L'\0');
  while (buf.size() <= 65536) {
    const size_t n = wcsftime(buf.data(), buf.size(), format, &tm);
    if (n > 0) return CString(std::wstring(buf.data(), n).c_str());
    buf.resize(buf.size() * 4);  // 0 also means "did not fit"
  }
  return CString();
}

}  // namespace

// --- CTimeSpan ---

CString CTimeSpan::Format(LPCWSTR pFormat) const {
  CString out;
  for (const wchar_t* p = pFormat; p && *p; ++p) {
    if (*p != L'%' || !p[1]) {
      out += *p;
      continue;
    }
    CString part;
    switch (*++p) {
      case L'D': part.Format(L"%lld", static_cast<long long>(GetDays())); break;
      case L'H': part.Format(L"%02d", static_cast<int>(GetHours())); break;
      case L'M': part.Format(L"%02d", static_cast<int>(GetMinutes())); break;
      case L'S': part.Format(L"%02d", static_cast<int>(GetSeconds())); break;
      case L'%': part = L"%"; break;
      default: part = L"%"; part += *p; break;
    }
    out += part;
  }
  return out;
}

// --- CTime ---

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST) {
  if (nYear < 1900 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31 || nHour < 0 || nHour > 23 || nMin < 0 ||
      nMin > 59 || nSec < 0 || nSec > 59)
    AfxThrowInvalidArgException();
  struct tm tm{};
  tm.tm_year = nYear - 1900;
  tm.tm_mon = nMonth - 1;
  tm.tm_mday = nDay;
  tm.tm_hour = nHour;
  tm.tm_min = nMin;
  tm.tm_sec = nSec;
  tm.tm_isdst = nDST;
  time_ = static_cast<__time64_t>(mktime(&tm));
}

CTime::CTime(const SYSTEMTIME& st, int nDST)
    : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST) {}

CTime::CTime(const FILETIME& ft, int nDST) {
  FILETIME local;
  SYSTEMTIME st;
  if (!FileTimeToLocalFileTime(&ft, &local) || !FileTimeToSystemTime(&local, &st)) AfxThrowInvalidArgException();
  *this = CTime(st, nDST);
}

CTime CTime::GetCurrentTime() {
  using namespace zplatform::sys::detail;
  return CTime((ClockSystemTime() - kFileTimeUnixEpoch) / 10000000);
}

BOOL CTime::IsValidFILETIME(const FILETIME& ft) {
  FILETIME local;
  SYSTEMTIME st;
  return FileTimeToLocalFileTime(&ft, &local) && FileTimeToSystemTime(&local, &st) && st.wYear >= 1900;
}

int CTime::GetYear() const { return LocalTm(time_).tm_year + 1900; }
int CTime::GetMonth() const { return LocalTm(time_).tm_mon + 1; }
int CTime::GetDay() const { return LocalTm(time_).tm_mday; }
int CTime::GetHour() const { return LocalTm(time_).tm_hour; }
int CTime::GetMinute() const { return LocalTm(time_).tm_min; }
int CTime::GetSecond() const { return LocalTm(time_).tm_sec; }
int CTime::GetDayOfWeek() const { return LocalTm(time_).tm_wday + 1; }

struct tm* CTime::GetLocalTm(struct tm* ptm) const {
  const time_t tt = static_cast<time_t>(time_);
  return ptm ? localtime_r(&tt, ptm) : nullptr;
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const {
  const time_t tt = static_cast<time_t>(time_);
  return ptm ? gmtime_r(&tt, ptm) : nullptr;
}

bool CTime::GetAsSystemTime(SYSTEMTIME& st) const {
  struct tm tm;
  if (!GetLocalTm(&tm)) return false;
  st.wYear = static_cast<WORD>(tm.tm_year + 1900);
  st.wMonth = static_cast<WORD>(tm.tm_mon + 1);
  st.wDayOfWeek = static_cast<WORD>(tm.tm_wday);
  st.wDay = static_cast<WORD>(tm.tm_mday);
  st.wHour = static_cast<WORD>(tm.tm_hour);
  st.wMinute = static_cast<WORD>(tm.tm_min);
  st.wSecond = static_cast<WORD>(tm.tm_sec);
  st.wMilliseconds = 0;
  return true;
}

CString CTime::Format(LPCWSTR pszFormat) const { return FormatTm(LocalTm(time_), pszFormat); }

CString CTime::FormatGmt(LPCWSTR pszFormat) const {
  struct tm tm;
  if (!GetGmtTm(&tm)) AfxThrowInvalidArgException();
  return FormatTm(tm, pszFormat);
}

// --- archive forms ---

CArchive& operator<<(CArchive& ar, CTime time) {
  zplatform::base::StoreTime(ar, time.GetTime());
  return ar;
}

CArchive& operator>>(CArchive& ar, CTime& rtime) {
  rtime = CTime(zplatform::base::LoadTime(ar));
  return ar;
}

CArchive& operator<<(CArchive& ar, CTimeSpan span) {
  zplatform::base::StoreTime(ar, span.GetTimeSpan());
  return ar;
}

CArchive& operator>>(CArchive& ar, CTimeSpan& rspan) {
  rspan = CTimeSpan(zplatform::base::LoadTime(ar));
  return ar;
}
