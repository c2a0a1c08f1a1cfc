// LatencyRules.h: the latency and time-shift quality pages' rules; plain functions for tables.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

namespace zanti::settings {

constexpr int kLatencyMin = 0, kLatencyMax = 255;

// A typed latency read as the C library reads a decimal: leading blanks, an optional sign, the
// digits up to the first non-digit; 0 without digits. Values beyond int saturate.
int ParseDecimalLikeC(const CString& text);
bool LatencyAccepted(int value);

// The time-shift quality proposed without a stored value: 1 (high) on a machine whose processor
// probe worked and found more than one processor, else 0.
int DefaultTimeshiftQuality(int probeStatus, int processors);

// The MPEG-2 sizes a device records (bits 0x01 to 0x40 of its resolution mask); with fewer than
// two the low quality cannot be offered.
int CountMpeg2Sizes(LONG resolutionMask);
bool OnlyHighQuality(LONG resolutionMask);

}  // namespace zanti::settings
