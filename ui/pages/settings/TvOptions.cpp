// TvOptions.cpp: the TV options' standards and derived values.
#include "ui/pages/settings/TvOptions.h"

#include "app/config/MorlConfigure.h"

namespace zanti::settings {

namespace {
// Works out the TV options' values from a decoder mask, the card and the country, as plain
// functions that keep no state. A standard is a single bit of a DWORD, translated to and from
// names by the VideoStandard functions, and 0 means none.
constexpr DWORD kLastStandard = 0x100000;
constexpr DWORD kNtscM = 0x1;
bool IsCableType(DWORD type) { return type >= 2 && type <= 4; }
}  // namespace

std::vector<FormatItem> FormatItems(int decoderMask) {
  std::vector<FormatItem> items;
  // The shift visits 21 bits and ends once the flag reaches 0x200000.
  for (DWORD flag = 1; flag <= kLastStandard; flag <<= 1) {
    if ((static_cast<DWORD>(decoderMask) & flag) == 0) continue;
    CString name;
    // The call fills name as well as returning text, and a flag without a name is dropped from the
    // list.
    if (!VideoStandardToName(flag, name).IsEmpty()) items.push_back({name, flag});
  }
  return items;
}

DWORD CountryStandard(const std::vector<CString>& tvOuts) {
  return tvOuts.empty() ? 0 : VideoStandardFromName(tvOuts.front());
}

DWORD CountryStandardForDevice(const std::vector<CString>& tvOuts) {
  const DWORD standard = CountryStandard(tvOuts);
  return standard != 0 ? standard : kNtscM;
}

bool KeepsDigitalRadio(const CardInfo& card, int country, DWORD atscSourceType) {
  // With country 1, source type 0 gives false and type 2 gives true.
  if (card.HasATSC()) return !(country == 1 && atscSourceType == 0);
  return card.HasDigitalSource() != 0;
}

DWORD FittedAtscSourceType(DWORD type, bool cablePlans, int country) {
  if ((!cablePlans && IsCableType(type)) || (country != 82 && type == 5)) return 0;
  return type;
}

DWORD FittedAnalogSourceType(DWORD type, bool cablePlans, int countryVideoStandard) {
  if (!cablePlans && IsCableType(type)) return countryVideoStandard == 1 ? 1 : 0;
  return type;
}

}  // namespace zanti::settings
