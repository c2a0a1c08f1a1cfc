// AtscSignal.cpp: the ATSC signal source page's rules.
#include "ui/pages/channels/AtscSignal.h"

namespace zanti::channels {

std::vector<AtscSourceChoice> AtscSourceChoices(const CString& air, const CString& cable, bool qamCard,
                                                bool cablePlans, int country) {
  std::vector<AtscSourceChoice> choices{{air + L" (ATSC)", 0}};
  if (qamCard && !cablePlans) choices.push_back({cable + L" (QAM)", 1});
  if (country == 82) choices.push_back({cable + L" (8VSB)", 5});
  if (country != 82 && qamCard && cablePlans) {
    choices.push_back({cable + L" (QAM) - Standard", 1});
    choices.push_back({cable + L" (QAM) - HRC", 2});
    choices.push_back({cable + L" (QAM) - IRC", 3});
  }
  return choices;
}

RadioStepsChange AtscRadioStepsChange(bool airInCountry1, bool radioStepAhead, const std::vector<int>& nextList) {
  if (airInCountry1) return radioStepAhead && nextList == kDigitalRadioSteps ? RadioStepsChange::kRemoveNext : RadioStepsChange::kNone;
  return radioStepAhead ? RadioStepsChange::kNone : RadioStepsChange::kInsert;
}

}  // namespace zanti::channels
