// AtscSignal.h: the ATSC signal source page's rules: the source types offered by card, country
// and cable plans, and what a saved choice does to the set-up wizard's digital radio steps.
#pragma once

#include <vector>

#include "platform/base/CString.h"

namespace zanti::channels {

struct AtscSourceChoice {
  CString text;
  int type;  // the "AtscSourceType" value: 0 air, 1 QAM, 2 QAM HRC, 3 QAM IRC, 5 cable 8-VSB
};
// air and cable: the skin's texts 176 and 177.
std::vector<AtscSourceChoice> AtscSourceChoices(const CString& air, const CString& cable, bool qamCard,
                                                bool cablePlans, int country);

// The wizard's digital radio steps (pages 106 and 63).
inline const std::vector<int> kDigitalRadioSteps = {106, 63};
enum class RadioStepsChange { kNone, kRemoveNext, kInsert };
// Air in country 1 has no digital radio: the steps go, but only when the list after the current
// one is the one this page inserted; any other choice inserts them when no list holds page 106.
RadioStepsChange AtscRadioStepsChange(bool airInCountry1, bool radioStepAhead, const std::vector<int>& nextList);

}  // namespace zanti::channels
