// AtvProgEdit_test.cpp: the analog channel edit's limits, typed values, audio modes and the
// writing of an edit into a channel list.
#include "ui/pages/channels/AtvProgEdit.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/program/BaseProgramInfo.h"
#include "engine/program/ProgramInfos.h"

namespace zanti::channels {
namespace {

using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ProgramInfos;

// The colour range runs from -10 to 90 in steps of 7: 40 rises to 47, 88 + 7 = 95 is cut to 90 and
// -5 - 7 = -12 to -10. A fine-tuning step is 200 kHz, so -10 steps take 175250 down by 2000 to
// 173250.
TEST(AtvProgEdit, SteppedValuesStayInsideTheirLimits) {
  const ColorRange range{-10, 90, 7, 40, 0};
  // A reported step of 0 has to leave the value alone in both directions.
  const ColorRange still{0, 255, 0, 128, 0};
  struct Case {
    const char* what;
    int got, expected;
  } cases[] = {
      {"colour up", StepColor(40, range, true), 47},
      {"colour up clamps at the maximum", StepColor(88, range, true), 90},
      {"colour down clamps at the minimum", StepColor(-5, range, false), -10},
      {"colour step 0 up", StepColor(128, still, true), 128},
      {"colour step 0 down", StepColor(128, still, false), 128},
      {"overscan up at 20", StepOverscan(20, true), 20},
      {"overscan down at 1", StepOverscan(1, false), 1},
      {"overscan up", StepOverscan(10, true), 11},
      {"fine tune up at 10", StepFineTune(10, true), 10},
      {"fine tune down at -10", StepFineTune(-10, false), -10},
      {"tuned at -10", TunedFrequency(175250, -10), 173250},
      {"tuned at 10", TunedFrequency(175250, 10), 177250},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

// The refusals differ in cause: 159 and 0 are out of range, 1000 is also too long, 12a and a
// leading space are not digits throughout, a lone minus has no digits, and 99999999999 does not
// fit an int. A maxChars of 0 sets no length limit.
TEST(AtvProgEdit, TypedNumbersAreTestedAsWholeDecimalsInTheirRange) {
  struct Case {
    const wchar_t* text;
    int low, high, maxChars;
    bool accepted;
    int value;
  } cases[] = {
      {L"1", 1, 158, 3, true, 1},         {L"158", 1, 158, 3, true, 158},   {L"159", 1, 158, 3, false, 0},
      {L"1000", 1, 158, 3, false, 0},     {L"0", 1, 158, 3, false, 0},      {L"", 1, 158, 3, false, 0},
      {L"12a", 1, 158, 3, false, 0},      {L"-10", -10, 10, 0, true, -10},  {L"-11", -10, 10, 0, false, 0},
      {L"-", -10, 10, 0, false, 0},       {L"99999999999", 1, 20, 0, false, 0}, {L" 5", 1, 20, 0, false, 0},
  };
  for (const Case& c : cases) {
    int value = 0;
    EXPECT_EQ(ParseRangedNumber(CString(c.text), c.low, c.high, c.maxChars, &value), c.accepted) << c.text;
    if (c.accepted) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

// Rows must match in order too. One value can go with different texts: 32 is text 297, 301 or 299
// under standards 0, 1 and 2.
TEST(AtvProgEdit, EachAudioStandardOffersItsModes) {
  struct Case {
    int standard;
    std::vector<std::pair<int, int>> items;
  } cases[] = {
      {0, {{306, 0}, {238, 1}, {239, 2}, {297, 32}}},
      {1, {{306, 0}, {238, 1}, {300, 16}, {301, 32}}},
      {2, {{306, 0}, {238, 1}, {239, 2}, {298, 16}, {299, 32}}},
      {3, {{306, 0}, {238, 1}, {239, 2}, {298, 16}, {299, 32}, {303, 64}}},
      {7, {{306, 0}}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int, int>> got;
    for (const AudioModeItem& item : AudioModeItems(c.standard)) got.emplace_back(item.textId, item.value);
    EXPECT_EQ(got, c.items) << c.standard;
  }
}

// The middle channel is numbered 5 but was first assigned 3, so a reset shows there; for the other
// two both numbers agree.
class ChannelList : public ::testing::Test {
 protected:
  void SetUp() override {
    const wchar_t* numbers[][2] = {{L"2", L"2"}, {L"5", L"3"}, {L"7", L"7"}};
    for (auto& n : numbers) {
      auto record = std::make_unique<BaseProgramInfo>();
      record->SetChannel(n[0]);
      record->SetOrgChNo(CString(n[1]));
      record->SetFrequency(175250);
      // release() ends the unique_ptr's hold, so the record outlives this pass of the loop and the
      // list's pointer stays valid.
      list_.AddProgram(record.release());
    }
  }
  CString Number(int i) { return list_.GetAt(i)->GetChNo(); }
  ProgramInfos list_;
};

TEST_F(ChannelList, TypingAnotherChannelsNumberExchangesTheTwoOnApply) {
  AtvChannelEdit edit;
  edit.number = L"7";
  edit.fineTune = -10;
  // Searched while the list still has its old numbers: 7 is at index 2 and the edited channel's 2
  // at index 0.
  const NumberSwap swap = FindNumberSwap(list_, edit.number, L"2");
  EXPECT_EQ(swap.first, 2);
  EXPECT_EQ(swap.second, 0);
  ApplyChannelEdit(*list_.GetAt(0), edit, 0);
  ExchangeNumbers(list_, swap, edit.number);
  EXPECT_EQ(Number(0), CString(L"7"));
  EXPECT_EQ(Number(2), CString(L"2"));
  EXPECT_EQ(list_.GetAt(0)->GetFrequencyOffset(), -2000);
  EXPECT_EQ(list_.GetAt(0)->GetBaseFrequency(), 175250) << "only the offset is stored";
  EXPECT_EQ(list_.GetAt(0)->GetFrequency(0), 173250);
}

// The exchange is called even for an incomplete swap, and must then leave the list as it was.
TEST_F(ChannelList, ANumberNoOtherChannelHasOrItsOwnExchangesNothing) {
  for (const wchar_t* typed : {L"9", L"2"}) {
    const NumberSwap swap = FindNumberSwap(list_, typed, L"2");
    EXPECT_FALSE(swap.Complete()) << typed;
    ExchangeNumbers(list_, swap, typed);
    EXPECT_EQ(Number(2), CString(L"7")) << typed;
  }
  NumberSwap stale{0, 9, L"2"};  // found before the list shrank
  // Complete() holds for 0 and 9, as neither is negative, so the exchange itself has to test the
  // indexes against the list's three records.
  ExchangeNumbers(list_, stale, L"7");
  EXPECT_EQ(Number(0), CString(L"2"));
}

// Number 5 goes back to 3.
TEST_F(ChannelList, ResettingGivesEveryChannelItsFirstNumber) {
  ResetChannelNumbers(list_);
  EXPECT_EQ(Number(0), CString(L"2"));
  EXPECT_EQ(Number(1), CString(L"3"));
  EXPECT_EQ(Number(2), CString(L"7"));
}

}  // namespace
}  // namespace zanti::channels
