// SettingDvbcSignalPage_test.cpp: the region and provider pairs a cable plan offers.
#include "ui/pages/channels/SettingDvbcSignalPage.h"

#include <gtest/gtest.h>

namespace {

// Feeds RegionProviders four entries of which the second repeats the first. Three pairs must
// remain, in order of first appearance; North with Kabel B stays although both its region and its
// provider occur earlier, because the pair as a whole is compared.
TEST(DvbcRegionProviders, EachPairOnceInPlanOrder) {
  auto entry = [](const wchar_t* region, const wchar_t* provider) {
    ZANTITV::PROGRAM::ChannelPlanEntryEx e;
    e.region = region;
    e.provider = provider;
    return e;
  };
  const auto pairs = CSettingDvbcSignalPage::RegionProviders(
      {entry(L"North", L"Kabel A"), entry(L"North", L"Kabel A"), entry(L"South", L"Kabel A"), entry(L"North", L"Kabel B")});
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[0], std::make_pair(CString(L"North"), CString(L"Kabel A")));
  EXPECT_EQ(pairs[1], std::make_pair(CString(L"South"), CString(L"Kabel A")));
  EXPECT_EQ(pairs[2], std::make_pair(CString(L"North"), CString(L"Kabel B")));
}

}  // namespace
