// CaptionSettings.h: the caption pages' rules: which service entry is selected, what the device
// is told, and the digital caption look's attribute order.
#pragma once

#include "platform/base/WinTypes.h"

namespace zanti::settings {

// The analog list ("CC1" 1, "CC2" 2): the row of mode, else the first.
int AnalogServiceRow(DWORD mode);
// The digital list ("CC1", "CC2", then services 1-6 at rows 2-7) of count rows: with ccMode 1
// the first two rows by value, with 0 the service rows; else row 2 when the list has more than
// three rows, else none (-1).
int DigitalServiceRow(DWORD serviceType, DWORD ccMode, int count);

// What the device is told of the chosen service: SetCCServiceType or SetDTVCCServiceType with
// value (none for a zero value), then SetCCUsedMode with usedMode.
struct CaptionServiceCall {
  enum Kind { kNone, kAnalog, kDigital } kind = kNone;
  LONG value = 0;
  LONG usedMode = 1;
};
CaptionServiceCall CaptionServiceFor(bool digitalSource, DWORD ccMode, DWORD serviceType, DWORD closedCaptionMode);

// The look's values in the order they are handed to the device, with their attribute codes:
// font size, font style, foreground colour, background colour, foreground opacity, background
// opacity, edge colour, edge type.
inline constexpr int kCaptionLookValues = 8;
inline constexpr LONG kCaptionAttributeOrder[kCaptionLookValues] = {2, 1, 3, 5, 4, 6, 10, 9};

}  // namespace zanti::settings
