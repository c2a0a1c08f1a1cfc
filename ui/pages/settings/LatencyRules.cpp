// LatencyRules.cpp: the latency and time-shift quality rules.
#include "ui/pages/settings/LatencyRules.h"

#include <climits>

namespace zanti::settings {

int ParseDecimalLikeC(const CString& text) {
  const wchar_t* p = text.GetString();
  while (*p == L' ' || (*p >= L'\t' && *p <= L'\r')) ++p;
  bool negative = false;
  // One sign at most is consumed, and no blank is skipped after it, so "- 3" meets a non-digit at
  // once and reads as 0.
  if (*p == L'+' || *p == L'-') negative = *p++ == L'-';
  long long value = 0;
  for (; *p >= L'0' && *p <= L'9'; ++p) {
    value = value * 10 + (*p - L'0');
    // Clamping at every digit keeps the long long from overflowing on any length of input. The
    // limit is 2147483648, one above INT_MAX, so that a minus sign can still reach INT_MIN.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

bool LatencyAccepted(int value) { return value >= kLatencyMin && value <= kLatencyMax; }

int DefaultTimeshiftQuality(int probeStatus, int processors) { return probeStatus != 0 && processors > 1 ? 1 : 0; }

int CountMpeg2Sizes(LONG resolutionMask) {
  int count = 0;
  // Tests seven bits; 0x80 and above do not count, so 0x81 gives 1 and 0x41 gives 2.
  for (LONG bit = 0x01; bit <= 0x40; bit <<= 1) count += (resolutionMask & bit) != 0 ? 1 : 0;
  return count;
}

bool OnlyHighQuality(LONG resolutionMask) { return CountMpeg2Sizes(resolutionMask) < 2; }

}  // namespace zanti::settings
