// AtscSignal_test.cpp: the ATSC source types offered per card, country and cable plans, and the
// wizard's digital radio steps after a save.
#include "ui/pages/channels/AtscSignal.h"

#include <gtest/gtest.h>

namespace {

using namespace zanti::channels;

TEST(AtscSignalRules, SourcesFollowTheCardsQamTheCountryAndItsCablePlans) {
  struct Case {
    bool qam, plans;
    int country;
    std::vector<int> types;
  } cases[] = {
      {false, false, 1, {0}},
      {false, true, 1, {0}},
      {true, false, 1, {0, 1}},
      {true, true, 1, {0, 1, 2, 3}},
      {true, false, 82, {0, 1, 5}},
      {true, true, 82, {0, 5}},
      {false, true, 82, {0, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.qam << c.plans << c.country);
    std::vector<int> types;
    for (const AtscSourceChoice& choice : AtscSourceChoices(L"Air", L"Cable", c.qam, c.plans, c.country))
      types.push_back(choice.type);
    EXPECT_EQ(types, c.types);
  }
  const auto texts = AtscSourceChoices(L"Air", L"Cable", true, true, 1);
  EXPECT_EQ(texts[0].text, CString(L"Air (ATSC)"));
  EXPECT_EQ(texts[2].text, CString(L"Cable (QAM) - HRC"));
  EXPECT_EQ(AtscSourceChoices(L"Air", L"Cable", true, false, 82)[2].text, CString(L"Cable (8VSB)"));
}

TEST(AtscSignalRules, OnlyTheRadioStepsThisPageInsertedAreRemoved) {
  const std::vector<int> radio = kDigitalRadioSteps, other = {106, 40, 63}, none;
  EXPECT_EQ(AtscRadioStepsChange(true, true, radio), RadioStepsChange::kRemoveNext);
  EXPECT_EQ(AtscRadioStepsChange(true, true, other), RadioStepsChange::kNone)
      << "page 106 in another list: the next list is not the radio steps";
  EXPECT_EQ(AtscRadioStepsChange(true, false, none), RadioStepsChange::kNone);
  EXPECT_EQ(AtscRadioStepsChange(false, false, none), RadioStepsChange::kInsert);
  EXPECT_EQ(AtscRadioStepsChange(false, true, radio), RadioStepsChange::kNone) << "inserted once";
}

}  // namespace
