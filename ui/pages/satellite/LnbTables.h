// LnbTables.h: the LNB choices the LNB pages offer: band edges and oscillator lists per band,
// the switch frequencies, and the polarisation list's items against the record's filter.
// Shared by the LNB settings page and the wizard's LNB page.
#pragma once

#include <vector>

#include "platform/base/CString.h"

namespace zanti::satellite {

// Band list items: 0 C band (text 392), 1 Ku band (text 393).
inline constexpr int kBandItemC = 0, kBandItemKu = 1;
inline constexpr int kBandTexts[] = {392, 393};

struct LnbBandRow {
  int lowerMhz, upperMhz, lowLoMhz;
  std::vector<int> lowLoList;
  std::vector<int> highLoList;  // empty: the high oscillator and switch lists are disabled
  std::vector<int> switchList;
};

// The row of a band list selection: item 0 C band, anything else (no item too) Ku band.
const LnbBandRow& BandRowOfItem(int item);
// The band list item of a record's band field (0 C, else Ku).
int BandItemOfRecord(int band);

// Polarisation items in list order (texts 386, 385, 689, 690, 387) and their filter values.
inline constexpr int kPolarisationTexts[] = {386, 385, 689, 690, 387};
// Filter value of an item; 0 ("all") for no item or one outside the list.
int FilterOfPolarisationItem(int item);
// Item of a filter value; item 4 ("all") for any value outside 1 to 4.
int PolarisationItemOfFilter(int filter);

// A whole MHz value as an edit or list shows it, and back (text that is no number reads 0).
CString MhzText(int mhz);
int MhzOfText(const CString& text);

}  // namespace zanti::satellite
