// AtvSignal.h: the analog signal types a device's country offers, as the signal page lists them.
#pragma once

#include <vector>

namespace zanti::channels {

// One choice: its skin text, the format that text goes through ("%s" alone for none) and the
// "AnalogSourceType" it stands for.
struct AtvSignalItem {
  int textId;
  const wchar_t* format;
  int value;
};

// Air and cable everywhere; the cable plans split cable into standard, HRC and IRC; country 7
// adds air and cable together.
std::vector<AtvSignalItem> AtvSignalItems(int countryCode, bool cablePlans);

// The row of value among items; -1 when none holds it.
int AtvSignalRow(const std::vector<AtvSignalItem>& items, int value);

}  // namespace zanti::channels
