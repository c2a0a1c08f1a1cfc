// AtvSignal.cpp: the signal type choices by country.
#include "ui/pages/channels/AtvSignal.h"

#include <cstddef>

namespace zanti::channels {
namespace {
// The cable text serves all three cable plans, so only the format tells those rows apart.
constexpr int kAirText = 176, kCableText = 177, kAirAndCableText = 332;
constexpr int kAirAndCableCountry = 7;
}  // namespace

// Cable plans are checked first, so country 7 with them gets the four plan rows and no row of
// value 5.
std::vector<AtvSignalItem> AtvSignalItems(int countryCode, bool cablePlans) {
  if (cablePlans)
    return {{kAirText, L"%s", 0},
            {kCableText, L"%s - Standard", 1},
            {kCableText, L"%s - HRC", 2},
            {kCableText, L"%s - IRC", 3}};
  if (countryCode == kAirAndCableCountry) return {{kAirText, L"%s", 0}, {kCableText, L"%s", 1}, {kAirAndCableText, L"%s", 5}};
  return {{kAirText, L"%s", 0}, {kCableText, L"%s", 1}};
}

// The row is a position in this particular list: value 5 is row 2 for country 7.
int AtvSignalRow(const std::vector<AtvSignalItem>& items, int value) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].value == value) return static_cast<int>(i);
  return -1;
}

}  // namespace zanti::channels
