// H264Rules.cpp: the H.264 page's tables.
#include "ui/pages/record/H264Rules.h"

#include "ui/pages/record/SizeRows.h"

namespace zanti::record {

namespace {

// Turns masks of supported H.264 choices into list entries and looks up what goes with a size row.
// Each list function tests the mask bit by bit and appends entries in display order, so an empty
// mask gives an empty list. H264SizeRowOf leads from a stored width and height to a row bit, which
// DigitalSizeMode and H264DefaultBitrate take as input. Nothing is kept between calls.
H264Entry Text(int id, int value) { return {id, CString(), value}; }
H264Entry Literal(const CString& text, int value) { return {0, text, value}; }

}  // namespace

std::vector<H264Entry> H264ProfileEntries(LONG mask) {
  std::vector<H264Entry> out;
  if (mask & 1) out.push_back(Text(449, 0));
  if (mask & 2) out.push_back(Text(459, 1));
  if (mask & 4) out.push_back(Text(450, 2));
  return out;
}

CString H264LevelName(int value) {
  static const wchar_t* const kNames[] = {L"1", L"1.1", L"1.2", L"1.3", L"2", L"2.1", L"2.2", L"3",
                                          L"3.1", L"3.2", L"4", L"4.1", L"4.2", L"5", L"5.1"};
  // The limit 15 is the length of kNames; both must change together, as must the loop in
  // H264LevelEntries.
  return value >= 0 && value < 15 ? CString(kNames[value]) : CString();
}

std::vector<H264Entry> H264LevelEntries(LONG mask) {
  std::vector<H264Entry> out;
  // Added before the loop so that it leads the list: mask 0xC001 gives the values 15, 0, 14.
  if (mask & 0x8000) out.push_back(Text(306, 15));
  for (int n = 0; n < 15; ++n)
    if (mask & (1L << n)) out.push_back({452, H264LevelName(n), n});
  return out;
}

std::vector<H264Entry> H264ChannelEntries(LONG mask) {
  std::vector<H264Entry> out;
  if (mask & 1) out.push_back(Text(456, 0));
  if (mask & 2) out.push_back(Text(457, 1));
  return out;
}

std::vector<H264Entry> H264SampleRateEntries(LONG mask) {
  std::vector<H264Entry> out;
  if (mask & 1) out.push_back(Literal(L"32000", 7));
  if (mask & 2) out.push_back(Literal(L"44100", 8));
  if (mask & 4) out.push_back(Literal(L"48000", 9));
  return out;
}

std::vector<H264Entry> H264AudioBitrateEntries(LONG mask) {
  std::vector<H264Entry> out;
  // Bits 0 to 13 only, so bit 14, which would be 240, adds no entry.
  for (int n = 0; n < 14; ++n) {
    if ((mask & (1L << n)) == 0) continue;
    CString text;
    // n = 0 gives "16 " and n = 13 gives "224 ".
    text.Format(L"%d ", 16 * (n + 1));
    out.push_back(Literal(text, n));
  }
  if (mask & 0x8000) out.push_back(Literal(L"256 ", 15));
  return out;
}

LONG H264SizeRowOf(int width, int height) {
  for (const SizeRow& row : SizeRowsOf(0xFFFFF, true, SizeOrder::kMpeg)) {
    int w = 0, h = 0;
    // Either standard may match, and the first matching row wins: 320x240 and 384x288 both lead to
    // 0x2.
    for (bool ntsc : {true, false})
      if (ReadSizeRow(row.text, ntsc, &w, &h) && w == width && h == height) return row.bit;
  }
  return 0;
}

int DigitalSizeMode(LONG row, int current) {
  if (row == 0x1 || row == 0x2 || row == 0x4) return 2;
  if (row == 0x20 || row == 0x40) return 0;
  return current;
}

int H264DefaultBitrate(LONG row) {
  switch (row) {
    case 0x1: return 500;
    case 0x2: return 1000;
    case 0x4: return 1100;
    case 0x8: return 2200;
    case 0x10: return 3000;
    case 0x20: return 4000;
    case 0x40: return 4500;
    case 0x400: return 7000;
    case 0x800: return 10000;
    case 0x80:
    case 0x1000:
    case 0x2000: return 12000;
    case 0x100:
    case 0x4000:
    case 0x8000:
    case 0x10000:
    case 0x20000: return 14000;
    case 0x200:
    case 0x40000:
    case 0x80000: return 15000;
    // Also serves row 0, the answer of H264SizeRowOf for an unknown size, and masks with several
    // bits.
    default: return 2800;
  }
}

}  // namespace zanti::record
