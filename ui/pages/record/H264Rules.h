// H264Rules.h: the H.264 page's list entries and values: profiles, levels, sizes, audio
// channels and rates, the proposed video bit rate of a size.
#pragma once

#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

namespace zanti::record {

// One list entry: a skin text (textId, with arg for a format text) or a literal, and its item value.
struct H264Entry {
  int textId = 0;
  CString literal;  // used when textId is 0; an audio bit rate is the number and a space
  int value = 0;
};

std::vector<H264Entry> H264ProfileEntries(LONG mask);  // 449 Baseline 0, 459 Main 1, 450 High 2
// Level entries: the special level (text 306, value 15) first, then "1" to "5.1" (values 0 to
// 14) as the argument of text 452.
std::vector<H264Entry> H264LevelEntries(LONG mask);
CString H264LevelName(int value);  // "1" ... "5.1"; empty outside 0 to 14
std::vector<H264Entry> H264ChannelEntries(LONG mask);      // 456 (0), 457 (1)
std::vector<H264Entry> H264SampleRateEntries(LONG mask);   // "32000" 7, "44100" 8, "48000" 9
std::vector<H264Entry> H264AudioBitrateEntries(LONG mask);  // 16 to 224 kbit/s (0 to 13), 256 (15)
// The size row of a stored size: a row whose NTSC or PAL size is exactly it; 0 for none.
LONG H264SizeRowOf(int width, int height);
// The proposed video bit rate (kbit/s) of a size row.
int H264DefaultBitrate(LONG row);
// The digital picture-size mode a digital recording of a size row uses: 2 for the small rows
// 0x1, 0x2 and 0x4, 0 for 0x20 and 0x40, else current.
int DigitalSizeMode(LONG row, int current);
// The middle of a bit-rate range.
inline int MiddleOf(int low, int high) { return (low + high) / 2; }

}  // namespace zanti::record
