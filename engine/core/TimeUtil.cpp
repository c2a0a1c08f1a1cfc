// TimeUtil.cpp: time-stamped names and short-date formats.
#include "engine/core/TimeUtil.h"

#include <cwchar>

#include "platform/sys/Locale.h"

namespace {
constexpr size_t kTimePartBuffer = 20;  // 19 characters and the terminating zero
}

CString MakeTimeStampedName(const CString& prefix, const CString& format, const CString& suffix,
                            const std::tm& localTime) {
  wchar_t buffer[kTimePartBuffer] = {};
  if (std::wcsftime(buffer, kTimePartBuffer, format, &localTime) == 0) buffer[0] = L'\0';
  return prefix + buffer + suffix;
}

CString MakeTimeStampedName(const CString& prefix, const CString& format, const CString& suffix) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return MakeTimeStampedName(prefix, format, suffix, local);
}

CString GetShortDateFormat() {
  WCHAR picture[kTimePartBuffer] = {};
  if (GetLocaleInfoW(GetSystemDefaultLCID(), LOCALE_SSHORTDATE, picture, static_cast<int>(kTimePartBuffer)) <= 0) {
    return L"%Y/%m/%d";
  }
  return ShortDateFormatFromPicture(picture);
}

CString ShortDateFormatFromPicture(const CString& picture) {
  CString lower(picture);
  lower.MakeLower();
  const int first = lower.Find(L'/');
  const int second = first < 0 ? -1 : lower.Find(L'/', first + 1);
  if (second < 0) return L"%Y/%m/%d";
  const CString fields[3] = {lower.Left(first), lower.Mid(first + 1, second - first - 1), lower.Mid(second + 1)};
  CString result;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) result += L'/';
    result += L'%';
    result += fields[i].Left(1);
  }
  return result;
}
