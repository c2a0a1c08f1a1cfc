// AtvSignal_test.cpp: the signal types offered per country and cable plan, and which stored
// types find their row.
#include "ui/pages/channels/AtvSignal.h"

#include <gtest/gtest.h>

#include <string>

using namespace zanti::channels;

// Country 7 appears with and without cable plans to show that the plans win: with them its list is
// the same as that of country 1, and value 5 is gone.
TEST(AtvSignalItems, EachCountryOffersItsTypes) {
  struct Case {
    int country;
    bool cablePlans;
    // Parallel lists, one element per expected row in display order.
    std::vector<int> texts, values;
    std::vector<std::wstring> formats;
  } cases[] = {
      {1, true, {176, 177, 177, 177}, {0, 1, 2, 3}, {L"%s", L"%s - Standard", L"%s - HRC", L"%s - IRC"}},
      {7, true, {176, 177, 177, 177}, {0, 1, 2, 3}, {L"%s", L"%s - Standard", L"%s - HRC", L"%s - IRC"}},
      {7, false, {176, 177, 332}, {0, 1, 5}, {L"%s", L"%s", L"%s"}},
      {49, false, {176, 177}, {0, 1}, {L"%s", L"%s"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.country << " plans " << c.cablePlans);
    const auto items = AtvSignalItems(c.country, c.cablePlans);
    // Ends the test on a size mismatch, before the loop could index past the expected lists.
    ASSERT_EQ(items.size(), c.values.size());
    for (size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i].textId, c.texts[i]);
      EXPECT_EQ(items[i].value, c.values[i]);
      // Wrapped in a string so that the text is compared; two bare pointers would compare by
      // address.
      EXPECT_EQ(std::wstring(items[i].format), c.formats[i]);
    }
  }
}

// A stored type can outlast a change of country, so the lookup must report -1 for it and not some
// nearby row.
TEST(AtvSignalItems, AStoredTypeTheCountryLacksFindsNoRow) {
  struct Case {
    int country;
    bool cablePlans;
    int stored, row;
  } cases[] = {
      {49, false, 2, -1},  // HRC without cable plans
      {49, false, 5, -1},  // air and cable outside country 7
      {7, false, 5, 2},    {1, true, 3, 3}, {1, true, 4, -1}, {1, true, 5, -1}, {49, false, 1, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AtvSignalRow(AtvSignalItems(c.country, c.cablePlans), c.stored), c.row)
        << c.country << " " << c.cablePlans << " " << c.stored;
}
