// AudioRates.h: the audio sample-rate and bit-rate rows of the MPEG format masks.
#pragma once

#include <vector>

#include "platform/base/WinTypes.h"

namespace zanti::record {

struct RateRow {
  LONG bit;
  int value;  // Hz or kbit/s
};

// The sample-rate rows of mask: 1 32000, 2 44100, 4 48000 Hz.
std::vector<RateRow> SampleRateRowsOf(LONG mask);
// The audio bit-rate rows of mask, 32 to 384 kbit/s (bit 0x10 has none).
std::vector<RateRow> AudioBitrateRowsOf(LONG mask);
// The bit of a stored value; 0 for a value of no row.
LONG SampleRateMaskOf(int hz);
LONG AudioBitrateMaskOf(int kbps);

}  // namespace zanti::record
