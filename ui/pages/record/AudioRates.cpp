// AudioRates.cpp: the MPEG audio rate rows.
#include "ui/pages/record/AudioRates.h"

#include <span>

namespace zanti::record {

namespace {

// Translates between format mask bits and the rates they stand for, with one table for each kind
// of rate. Both directions read the same table, so a new row serves the lists and the stored
// values together.
constexpr RateRow kSampleRates[] = {{1, 32000}, {2, 44100}, {4, 48000}};
constexpr RateRow kAudioBitrates[] = {{0x1, 32},    {0x2, 48},     {0x4, 56},     {0x8, 64},     {0x20, 80},
                                      {0x40, 96},   {0x80, 112},   {0x100, 128},  {0x200, 160},  {0x400, 192},
                                      {0x800, 224}, {0x1000, 256}, {0x2000, 320}, {0x4000, 384}};

// Keeps the table's order and passes over bits without a row: sample-rate mask 0x5 gives 32000,
// then 48000.
std::vector<RateRow> RowsOf(std::span<const RateRow> table, LONG mask) {
  std::vector<RateRow> rows;
  for (const RateRow& row : table)
    if ((mask & row.bit) != 0) rows.push_back(row);
  return rows;
}

// Needs an exact match: 44100 gives 2, while 44000 gives 0.
LONG MaskOf(std::span<const RateRow> table, int value) {
  for (const RateRow& row : table)
    if (row.value == value) return row.bit;
  return 0;
}

}  // namespace

std::vector<RateRow> SampleRateRowsOf(LONG mask) { return RowsOf(kSampleRates, mask); }
std::vector<RateRow> AudioBitrateRowsOf(LONG mask) { return RowsOf(kAudioBitrates, mask); }
LONG SampleRateMaskOf(int hz) { return MaskOf(kSampleRates, hz); }
LONG AudioBitrateMaskOf(int kbps) { return MaskOf(kAudioBitrates, kbps); }

}  // namespace zanti::record
