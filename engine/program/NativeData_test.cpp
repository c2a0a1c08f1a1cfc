// NativeData_test.cpp: the country data laid beside the program read back through the selector.
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <map>
#include <set>

#include "engine/program/NativeSelector.h"

namespace ZANTITV::PROGRAM {
namespace {

CString InstalledNativeFolder() {
  char exe[PATH_MAX] = {};
  ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  std::filesystem::path dir = n > 0 ? std::filesystem::path(std::string(exe, static_cast<size_t>(n))).parent_path() : ".";
  return CString(((dir / "Native").string() + "/").c_str());
}

class NativeData : public ::testing::Test {
 protected:
  NativeData() : selector_(InstalledNativeFolder()) { loaded_ = selector_.LoadNativeIndex(); }
  NativeSelector selector_;
  int loaded_ = 0;
};

TEST_F(NativeData, NamedCountriesArePresent) {
  ASSERT_EQ(1, loaded_);
  for (int id : {1, 7, 31, 33, 34, 39, 44, 46, 49, 61, 82, 86, 886}) EXPECT_NE(nullptr, selector_.GetCountryName(id)) << id;
  EXPECT_EQ(5u, selector_.GetCountryRegions(7).size());
  EXPECT_EQ(1, selector_.GetCountryCableChannelPlans(7));
  EXPECT_EQ(1, selector_.GetCountryVideoStandard(1));
}

TEST_F(NativeData, PlansDecipherAndHoldTheStandardRasters) {
  struct Case { int country, kind, sub, region, tvout; int minCount; int number, frequency; };
  const Case cases[] = {
      {1, 1, 2, -1, 0, 68, 2, 55250},      // NTSC air 2-69
      {1, 1, 1, -1, 0, 125, 1, 73250},     // cable 1-125
      {1, 8, 8, -1, -1, 60, 2, 57028},     // ATSC
      {1, 8, 9, -1, -1, 100, 1, 57000},    // ATSC QAM
      {49, 1, 2, -1, 1, 60, 1, 48250},     // CCIR air from E2
      {49, 5, 5, -1, -1, 10, 0, 0},
      {61, 1, 2, -1, 1, 50, 1, 46250},
      {82, 8, 8, -1, -1, 60, 2, 57028},
      {86, 5, 10, -1, -1, 50, 13, 474000}, // DMB-TH
      {886, 5, 5, -1, -1, 4, 0, 0},
      {7, 5, 5, 0, -1, 1, 0, 0},           // the first region's own plan
      {7, 1, 2, -1, 2, 60, 1, 49750},      // OIRT air
  };
  for (const Case& c : cases) {
    auto plan = selector_.GetContryChannels(c.country, c.kind, c.sub, c.region, c.tvout);
    ASSERT_GE(static_cast<int>(plan.size()), c.minCount) << c.country << "/" << c.sub;
    EXPECT_GT(plan[0].frequency.frequency, 0) << c.country << "/" << c.sub;
    if (c.number) {
      EXPECT_EQ(c.number, plan[0].number) << c.country << "/" << c.sub;
      EXPECT_EQ(c.frequency, plan[0].frequency.frequency) << c.country << "/" << c.sub;
    }
  }
}

// The NTSC cable plan against the standard cable channel table (vision carriers, kHz), at the
// edges of each of its bands; no two channels share a carrier.
TEST_F(NativeData, NtscCablePlansMatchTheStandardTableAtTheirBandEdges) {
  struct Edge { int number, frequency; };
  const Edge edges[] = {
      {1, 73250},   {2, 55250},   {4, 67250},   {5, 77250},   {6, 83250},   {7, 175250},  {13, 211250},
      {14, 121250}, {22, 169250}, {23, 217250}, {36, 295250}, {37, 301250}, {65, 469250}, {66, 475250},
      {94, 643250}, {95, 91250},  {99, 115250}, {100, 649250}, {125, 799250},
  };
  for (int country : {1, 82, 886}) {
    auto plan = selector_.GetContryChannels(country, 1, 1, -1, 0);
    ASSERT_EQ(125u, plan.size()) << country;
    std::map<int, int> byNumber;
    std::set<int> carriers;
    for (const auto& ch : plan) {
      byNumber[ch.number] = ch.frequency.frequency;
      EXPECT_TRUE(carriers.insert(ch.frequency.frequency).second) << country << ": channel " << ch.number << " repeats a carrier";
    }
    for (const Edge& e : edges) EXPECT_EQ(e.frequency, byNumber[e.number]) << country << ": channel " << e.number;
  }
}

TEST_F(NativeData, RussianCablePlansByRegionAndProvider) {
  auto all = selector_.GetCountryChannelsEx(7, 7, 7, 0, -1, L"", L"");
  auto one = selector_.GetCountryChannelsEx(7, 7, 7, 0, -1, L"Perm", L"Network QAM256");
  ASSERT_FALSE(one.empty());
  EXPECT_EQ(all.size(), one.size() * 10);
  EXPECT_EQ(256, one[0].qam);
  EXPECT_EQ(6875, one[0].symbolRate);
  EXPECT_FALSE(selector_.GetCountryChannelsEx(49, 7, 7, -1, -1, L"", L"").empty());
}

}  // namespace
}  // namespace ZANTITV::PROGRAM
