// SizeRows.cpp: the picture size table and its rules.
#include "ui/pages/record/SizeRows.h"

#include <cwchar>

namespace zanti::record {

namespace {

constexpr SizeRow kRows[] = {
    {0x1, L"160x120 / 176x144", false},  {0x2, L"320x240 / 384x288", false},  {0x4, L"352x240 / 352x288", false},
    {0x8, L"352x480 / 352x576", false},  {0x10, L"480x480 / 480x576", false}, {0x20, L"640x480 / 704x576", false},
    {0x40, L"720x480 / 720x576", false}, {0x400, L"800x600", false},          {0x800, L"1024x768", false},
    {0x80, L"1280x720", true},           {0x1000, L"1280x768", true},         {0x2000, L"1280x800", true},
    {0x4000, L"1280x1024", true},        {0x8000, L"1360x768", true},         {0x10000, L"1366x768", true},
    {0x20000, L"1440x900", true},        {0x100, L"1440x1080", true},         {0x40000, L"1600x1200", true},
    {0x80000, L"1680x1050", true},       {0x200, L"1920x1080", true},
};
constexpr int kAfterHdWidths = 16;  // index of 1440x1080 in kRows

// Rows matched by width alone (and height for the 352 rows); the rest match their exact size.
bool WidthRule(LONG bit, int w, int h) {
  switch (bit) {
    case 0x1: return w == 160 || w == 176;
    case 0x2: return w == 320 || w == 384;
    case 0x4: return w == 352 && (h == 240 || h == 288);
    case 0x8: return w == 352 && (h == 480 || h == 576);
    case 0x10: return w == 480;
    case 0x20: return w == 640 || w == 704;
    case 0x40: return w == 720;
    case 0x80: return w == 1280;
    case 0x200: return w == 1920;
    default: return false;
  }
}

}  // namespace

std::vector<SizeRow> SizeRowsOf(LONG mask, bool withHd, SizeOrder order) {
  std::vector<SizeRow> rows;
  for (int i = 0; i < static_cast<int>(std::size(kRows)); ++i) {
    if (order == SizeOrder::kMpeg && i == kAfterHdWidths) continue;
    const SizeRow& row = kRows[i];
    if ((mask & row.bit) != 0 && (withHd || !row.hd)) rows.push_back(row);
    if (order == SizeOrder::kMpeg && row.bit == 0x80000 && (mask & 0x100) != 0 && withHd) rows.push_back(kRows[kAfterHdWidths]);
  }
  return rows;
}

bool SizeRowMatches(const SizeRow& row, int width, int height, bool smallestMatches) {
  if (row.bit == 0x1) return smallestMatches && WidthRule(row.bit, width, height);
  if (WidthRule(row.bit, width, height)) return true;
  int w = 0, h = 0;
  return ReadSizeRow(row.text, true, &w, &h) && std::wcschr(row.text, L'/') == nullptr && w == width && h == height;
}

int SizeRowSelection(const std::vector<SizeRow>& rows, int width, int height, bool smallestMatches, int fallback) {
  if (rows.empty()) return -1;
  int chosen = -1;
  for (size_t i = 0; i < rows.size(); ++i)
    if (SizeRowMatches(rows[i], width, height, smallestMatches)) chosen = static_cast<int>(i);
  return chosen >= 0 ? chosen : fallback;
}

bool ReadSizeRow(const CString& text, bool ntsc, int* width, int* height) {
  int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  if (text.Find(L'/') < 0) {
    if (std::swscanf(text, L"%dx%d", &w1, &h1) != 2) return false;
    *width = w1;
    *height = h1;
    return true;
  }
  if (std::swscanf(text, L"%dx%d / %dx%d", &w1, &h1, &w2, &h2) != 4) return false;
  *width = ntsc ? w1 : w2;
  *height = ntsc ? h1 : h2;
  return true;
}

LONG SizeMaskOf(int width, int height) {
  for (const SizeRow& row : kRows) {
    int w = 0, h = 0;
    if (std::wcschr(row.text, L'/') == nullptr && ReadSizeRow(row.text, true, &w, &h) && w == width && h == height)
      return row.bit;
  }
  for (const SizeRow& row : kRows)
    if (WidthRule(row.bit, width, height)) return row.bit;
  return width == 1440 ? 0x100 : 0;
}

int DefaultMpegBitrate(LONG bit, bool mpeg1) {
  switch (bit) {
    case 0x1: return mpeg1 ? 1152 : 2000;
    case 0x2:
    case 0x4:
    case 0x8: return mpeg1 ? 1152 : 4000;
    case 0x10:
    case 0x20:
    case 0x40: return 8000;
    case 0x400: return 15000;
    case 0x800: return 20000;
    case 0x80:
    case 0x1000:
    case 0x2000: return 25000;
    default: return 30000;
  }
}

}  // namespace zanti::record
