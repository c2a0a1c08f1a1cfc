// SizeRows.h: the picture size rows of the format details pages: which rows a device's size
// mask offers, which row a stored size selects, and the size a chosen row stores.
#pragma once

#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

namespace zanti::record {

// One row of the picture size mask; a row with two sizes holds the NTSC size first.
struct SizeRow {
  LONG bit;
  const wchar_t* text;
  bool hd;  // offered only by the high-definition pages
};

// The row orders of the pages: the AVI page lists 1440x1080 before 1600x1200, the MPEG and
// H.264 pages after 1680x1050.
enum class SizeOrder { kAvi, kMpeg };

// The rows of mask in the page's order; HD rows only withHd.
std::vector<SizeRow> SizeRowsOf(LONG mask, bool withHd, SizeOrder order);
// Whether a row stands for the stored size; the smallest row matches only when smallestMatches.
bool SizeRowMatches(const SizeRow& row, int width, int height, bool smallestMatches);
// The row a stored size selects: the last matching one, else fallback; -1 for no rows.
int SizeRowSelection(const std::vector<SizeRow>& rows, int width, int height, bool smallestMatches, int fallback);
// The size a row text stores: the NTSC (first) size with ntsc, else the second; a row of one
// size stores it either way. False for a text that is no size row.
bool ReadSizeRow(const CString& text, bool ntsc, int* width, int* height);
// The bit of the row a stored size belongs to; 0 for a size of no row. An exact size row wins
// over a width rule, so 1440x900 is not taken for 1440x1080.
LONG SizeMaskOf(int width, int height);

// The video bit rate (kbit/s) the MPEG page proposes for a row.
int DefaultMpegBitrate(LONG bit, bool mpeg1);

}  // namespace zanti::record
