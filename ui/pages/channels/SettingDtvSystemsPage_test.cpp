// SettingDtvSystemsPage_test.cpp: the system buttons a card's capability bits give.
#include "ui/pages/channels/SettingDtvSystemsPage.h"

#include <gtest/gtest.h>

#include "engine/core/CardInfo.h"

namespace {

TEST(DtvSystems, OneButtonPerSupportedSystemInTheListsOrder) {
  struct Case {
    DWORD capabilities;
    std::vector<std::pair<int, int>> kindAndText;  // buttons from 4109 on
  } const cases[] = {
      {1u << 4 | 1u << 24, {{5, 119}, {10, 512}}},  // DVB-T and DMB-TH
      {1u << 4 | 1u << 5 | 1u << 6 | 1u << 7 | 1u << 24, {{5, 119}, {7, 121}, {6, 120}, {10, 512}, {8, 122}}},
      {1u << 7, {{8, 122}}},
      {1u << 0 | 1u << 1, {}},  // analog only: no digital system
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.capabilities);
    CardInfo info;
    info.SetCapabilityWordA(c.capabilities);
    const auto systems = zanti::channels::DtvSystemsOf(info);
    ASSERT_EQ(systems.size(), c.kindAndText.size());
    for (size_t i = 0; i < systems.size(); ++i) {
      EXPECT_EQ(systems[i].sourceKind, c.kindAndText[i].first);
      EXPECT_EQ(systems[i].textId, c.kindAndText[i].second);
      EXPECT_EQ(systems[i].buttonId, 4109u + i);
    }
  }
}

}  // namespace
