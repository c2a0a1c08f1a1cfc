// ChInfo_test.cpp: channel-number entry for plain and ATSC numbers.
#include "engine/program/ChInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Drives channel entry key by key from a table, comparing the answer to each key and the final
// text. Each row runs on a new record made for the plain or the ATSC rules.
struct Case {
  bool atsc;
  int max;
  std::wstring keys;
  std::string answers;  // one per key
  const wchar_t* text;  // after the last key
};

TEST(CChInfo, DigitEntry) {
  // In "0.7.05" the first two keys are ignored, "7.05" completes at the last key, and the minor
  // part loses its zero.
  const Case cases[] = {
      {false, 3, L"512", "001", L"512"},
      {false, 3, L"0512", "0001", L"512"},
      {false, 3, L"0000", "0000", L""},
      {false, 2, L"7", "0", L"7"},
      {false, 2, L"74", "01", L"74"},
      {true, 3, L"0.7.05", "000001", L"7.5"},
      {true, 3, L"7.05", "0001", L"7.5"},
      {true, 3, L"12345", "00001", L"123.45"},
      {true, 3, L"7.00", "0001", L"7"},
      {true, 3, L"7..1.2", "000001", L"7.12"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CChInfo> info;
    if (c.atsc) info = std::make_unique<CATSCChInfo>();
    else info = std::make_unique<CAnalogChInfo>();
    info->SetMaxDigits(c.max);
    std::string answers;
    for (wchar_t k : c.keys) answers += static_cast<char>('0' + info->AddDigit(k));
    EXPECT_EQ(c.answers, answers) << CStringA(c.keys.c_str()).GetString();
    // Also normalises again after completion, which must change nothing.
    EXPECT_EQ(CString(c.text), info->GetChannelText()) << CStringA(c.keys.c_str()).GetString();
  }
}

}  // namespace
