// DtvProgEdit.h: the rules of editing one digital service: the channel-number test (ATSC's
// "major.minor" form or a plain number) and writing the edit into the service's record. The
// stepping, the number exchange and the return to first-assigned numbers are the analog
// channel's (AtvProgEdit.h).
#pragma once

#include "ui/pages/channels/AtvProgEdit.h"

namespace zanti::channels {

constexpr int kDtvNumberMax = 9999;
constexpr double kAtscNumberMin = 1.0, kAtscNumberMax = 999.999;

// ATSC: 1 to 7 characters, digits with at most one "." at the second to fourth place; any other
// digital source: 1 to 4 digits. The number at the start is never 0.
bool IsValidDtvChannelNumber(const CString& text, bool atsc);

// Number, user name, overscan, the device's picture values and the audio mode into the record.
void ApplyDtvChannelEdit(ZANTITV::PROGRAM::BaseProgramInfo& record, const AtvChannelEdit& edit, int overlay);

}  // namespace zanti::channels
