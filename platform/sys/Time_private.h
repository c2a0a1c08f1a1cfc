// Time_private.h: conversions between FILETIME values, Unix times and broken-down dates.
#pragma once

#include <cstdint>
#include <ctime>

#include "platform/base/WinTypes.h"

namespace zplatform::sys::detail {
constexpr int64_t kFileTimeUnixEpoch = 116444736000000000LL;  // 1970-01-01 as a FILETIME
inline int64_t FileTimeValue(const FILETIME& ft) {
  return static_cast<int64_t>((static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime);
}
inline FILETIME MakeFileTime(int64_t v) {
  return FILETIME{static_cast<DWORD>(static_cast<uint64_t>(v)), static_cast<DWORD>(static_cast<uint64_t>(v) >> 32)};
}
// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d);
void CivilFromDays(int64_t z, int64_t* y, unsigned* m, unsigned* d);
// The zone offset east of UTC, in seconds, in force at Unix time t (local zone, DST included).
long LocalOffsetAt(time_t t);
// The local zone's offset for a local wall-clock Unix-like time (seconds as if UTC).
long LocalOffsetForLocal(int64_t localSeconds);
}  // namespace zplatform::sys::detail
