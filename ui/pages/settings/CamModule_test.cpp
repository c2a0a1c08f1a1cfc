// CamModule_test.cpp: the module lists by the modules present and what OK stores.
#include "ui/pages/settings/CamModule.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace zanti::settings;

// Checks the module lists for each slot combination and the records left after a choice is applied
// and saved. Texts flattens a list into one string, so a single comparison covers the entries,
// their standards and their order.
std::wstring Texts(const std::vector<CamEntry>& entries) {
  std::wstring out;
  for (const CamEntry& e : entries) out += std::wstring(e.text) + L"=" + std::to_wstring(e.standard) + L" ";
  return out;
}

// A module in either slot alone gives the same lists. The last row has two modules but no dual-CAM
// support, so the second list shrinks to "N/A".
TEST(CamModule, ListsByModulesPresent) {
  const struct {
    LONG slot1, slot2;
    bool dual;
    int modules;
    const wchar_t* list1;
    const wchar_t* list2;
  } cases[] = {
      {0, 0, true, 0, L"N/A=0 DVB-S=3 ", L"N/A=0 "},
      {1, 0, true, 1, L"N/A=0 DVB-S=3 DVB-T=1 DVB-C=4 ", L"N/A=0 "},
      {0, 1, true, 1, L"N/A=0 DVB-S=3 DVB-T=1 DVB-C=4 ", L"N/A=0 "},
      {1, 1, true, 2, L"N/A=0 DVB-S=3 ", L"N/A=0 DVB-T=1 DVB-C=4 "},
      {1, 1, false, 2, L"N/A=0 DVB-S=3 ", L"N/A=0 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.slot1 << c.slot2 << c.dual);
    const int modules = CamModuleCount(c.slot1, c.slot2);
    EXPECT_EQ(modules, c.modules);
    EXPECT_EQ(Texts(CamModule1Entries(modules, c.dual)), c.list1);
    EXPECT_EQ(Texts(CamModule2Entries(modules, c.dual)), c.list2);
  }
}

TEST(CamModule, StoredRecordsByChoice) {
  struct Case {
    const char* what;
    int modules;
    CamRecord before1;
    DWORD choice1, choice2;
    CamRecord after0, after1;
    bool dual;
  };
  // In the third case record 1 starts as {1, 1, 4}; choosing none for module 1 clears it to {0, 1,
  // 0}, and the save leaves it so. In the last case only one module is present, so neither call
  // touches {1, 1, 4}.
  const Case cases[] = {
      {"one module DVB-C", 1, {0, 1, 0}, kCamDvbc, kCamNone, {1, 0, 4}, {0, 1, 0}, true},
      {"two modules, DVB-S and DVB-T", 2, {1, 1, 4}, kCamDvbs, kCamDvbt, {1, 0, 3}, {1, 1, 1}, false},
      {"two modules, first none", 2, {1, 1, 4}, kCamNone, kCamDvbt, {1, 0, 0}, {0, 1, 0}, false},
      {"one module keeps slot 2's record", 1, {1, 1, 4}, kCamDvbs, kCamDvbt, {1, 0, 3}, {1, 1, 4}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CamRecord records[2] = {{0, 0, 0}, c.before1};
    // Same order as the rules need: the second record is cleared or enabled first, then saved.
    ApplyModule1Choice(records, c.modules, c.choice1);
    CamRecordsToSave(records, c.modules, c.choice1, c.choice2);
    EXPECT_EQ(records[0].inUse, c.after0.inUse);
    EXPECT_EQ(records[0].slot, 0u);
    EXPECT_EQ(records[0].standard, c.after0.standard);
    EXPECT_EQ(records[1].inUse, c.after1.inUse);
    EXPECT_EQ(records[1].slot, 1u);
    EXPECT_EQ(records[1].standard, c.after1.standard);
    EXPECT_EQ(CamDualMode(c.choice1), c.dual);
  }
}

}  // namespace
