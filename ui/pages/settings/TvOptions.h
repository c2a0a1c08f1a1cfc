// TvOptions.h: the TV options' rules: the standards offered per input, the country's standard
// and the values derived from the country on saving.
#pragma once

#include <vector>

#include "engine/core/CardInfo.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

namespace zanti::settings {

// One item of an input's standard list.
struct FormatItem {
  CString name;
  DWORD flag;
};
// Every single flag from 0x1 up to 0x100000 the decoder mask holds and that has a name, in
// increasing order.
std::vector<FormatItem> FormatItems(int decoderMask);
// The standard of the first of the country's TV outputs; 0 without one.
DWORD CountryStandard(const std::vector<CString>& tvOuts);
// The standard handed to the device with the country: the country's own, NTSC_M without one.
DWORD CountryStandardForDevice(const std::vector<CString>& tvOuts);
// The device keeps digital radio: an ATSC card unless country 1 with the air source type 0;
// any other card when it has a digital source.
bool KeepsDigitalRadio(const CardInfo& card, int country, DWORD atscSourceType);
// The ATSC source type that fits the country: the cable types 2-4 need cable channel plans,
// type 5 needs country 82; a type that does not fit becomes 0.
DWORD FittedAtscSourceType(DWORD type, bool cablePlans, int country);
// The analog source type: the cable types 2-4 without cable channel plans fall back to 1 when
// the country's video standard is 1, else 0.
DWORD FittedAnalogSourceType(DWORD type, bool cablePlans, int countryVideoStandard);

}  // namespace zanti::settings
