// LnbTables.cpp: band rows and polarisation items of the LNB pages.
#include "ui/pages/satellite/LnbTables.h"

#include <cstdint>
#include <cwchar>

namespace zanti::satellite {

namespace {

// Holds one fixed row per band and translates between list items, record values and text. Lookups
// fall back to a default instead of failing, so callers can pass a list's "no selection" value
// straight in.
const LnbBandRow kKu{10700, 12750, 9750,
                     {5150, 9750, 10500, 10600, 10678, 10750, 11250, 11300},
                     {5150, 9750, 10500, 10600, 10678, 10750, 11250, 11300, 14350},
                     {11700, 0}};
const LnbBandRow kC{3400, 4200, 5150, {5150, 5750}, {}, {}};

constexpr int kFilterOfItem[] = {2, 1, 3, 4, 0};

}  // namespace

const LnbBandRow& BandRowOfItem(int item) { return item == kBandItemC ? kC : kKu; }

int BandItemOfRecord(int band) { return band != 0 ? kBandItemKu : kBandItemC; }

int FilterOfPolarisationItem(int item) { return item >= 0 && item < 5 ? kFilterOfItem[item] : 0; }

int PolarisationItemOfFilter(int filter) {
  // Filter 3 is found at item 2; filter 0 matches none of these four and ends at item 4.
  for (int item = 0; item < 4; ++item)
    if (kFilterOfItem[item] == filter) return item;
  return 4;
}

CString MhzText(int mhz) {
  CString text;
  text.Format(L"%d", mhz);
  return text;
}

int MhzOfText(const CString& text) {
  wchar_t* end = nullptr;
  const long value = std::wcstol(text.GetString(), &end, 10);
  // Trailing text is ignored: "11700x" reads 11700. The range is checked before the narrowing
  // cast.
  if (end == text.GetString() || value < INT32_MIN || value > INT32_MAX) return 0;
  return static_cast<int>(value);
}

}  // namespace zanti::satellite
