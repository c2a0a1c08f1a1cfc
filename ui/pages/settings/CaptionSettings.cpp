// CaptionSettings.cpp: the caption pages' selection and device rules.
#include "ui/pages/settings/CaptionSettings.h"

namespace zanti::settings {

// Maps stored caption settings to list rows and to the call the device should get. The row
// functions serve the lists, while CaptionServiceFor picks kind, value and used mode from the
// source and the stored service.
int AnalogServiceRow(DWORD mode) { return mode == 2 ? 1 : 0; }

int DigitalServiceRow(DWORD serviceType, DWORD ccMode, int count) {
  int row = -1;
  if (ccMode == 1 && (serviceType == 1 || serviceType == 2)) row = static_cast<int>(serviceType) - 1;
  if (ccMode == 0 && serviceType >= 1 && serviceType <= 6) row = static_cast<int>(serviceType) + 1;
  // Service 6 maps to row 7, which a list of 8 holds; with 3 rows it becomes -1, and the fallback
  // below does not apply either.
  if (row >= count) row = -1;
  if (row < 0 && count > 3) row = 2;
  return row;
}

CaptionServiceCall CaptionServiceFor(bool digitalSource, DWORD ccMode, DWORD serviceType, DWORD closedCaptionMode) {
  CaptionServiceCall call;
  // The used mode is 2 here even when service 0 leaves nothing to set.
  if (digitalSource && ccMode == 0) {
    call.usedMode = 2;
    if (serviceType != 0) call.kind = CaptionServiceCall::kDigital, call.value = static_cast<LONG>(serviceType);
  } else if (digitalSource) {
    if (serviceType != 0) call.kind = CaptionServiceCall::kAnalog, call.value = static_cast<LONG>(serviceType);
  } else if (closedCaptionMode != 0) {
    call.kind = CaptionServiceCall::kAnalog;
    call.value = static_cast<LONG>(closedCaptionMode);
  }
  return call;
}

}  // namespace zanti::settings
