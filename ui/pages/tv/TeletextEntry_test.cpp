// TeletextEntry_test.cpp: what each typed digit shows and what the third one chooses.
#include "ui/pages/tv/TeletextEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zanti::tv::TeletextEntry;
using Result = TeletextEntry::Result;

// Types whole numbers digit by digit into a fresh entry and checks the text after each digit, then
// the final result and value. A second test breaks a number off with Reset and checks that the
// next digit starts from nothing.
TEST(TeletextEntry, ThreeDigitsChooseAPageASubpageOrNothing) {
  // The values lie near the limits: 79 is still a subpage while 80 is dropped, and 899 is still a
  // page while 950 is dropped.
  const struct {
    std::vector<int> digits;
    std::vector<std::wstring> shown;
    Result result;
    int value;
  } cases[] = {
      {{1, 2, 3}, {L"1", L"12", L"123"}, Result::kPage, 123},
      {{0, 0, 5}, {L"0", L"00", L"005"}, Result::kSubPage, 5},
      {{0, 7, 9}, {L"0", L"07", L"079"}, Result::kSubPage, 79},
      {{0, 8, 0}, {L"0", L"08", L"080"}, Result::kDropped, 80},
      {{9, 5, 0}, {L"9", L"95", L"950"}, Result::kDropped, 950},
      {{8, 9, 9}, {L"8", L"89", L"899"}, Result::kPage, 899},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    TeletextEntry entry;
    Result result = Result::kTyping;
    int value = -1;
    for (size_t i = 0; i < c.digits.size(); ++i) {
      CString shown;
      result = entry.Type(c.digits[i], &shown, &value);
      EXPECT_EQ(std::wstring(static_cast<LPCWSTR>(shown)), c.shown[i]);
      // The first two digits must report typing, and the third must not.
      EXPECT_EQ(result == Result::kTyping, i + 1 < c.digits.size());
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(value, c.value);
    EXPECT_FALSE(entry.IsTyping()) << "the next digit starts a new number";
  }
}

TEST(TeletextEntry, AFadedNumberIsForgotten) {
  TeletextEntry entry;
  CString shown;
  int value = -1;
  entry.Type(1, &shown, &value);
  entry.Type(2, &shown, &value);
  entry.Reset();
  // Without the reset, this would be the third digit and choose page 123; after it, 3 is a first
  // digit again.
  EXPECT_EQ(entry.Type(3, &shown, &value), Result::kTyping);
  EXPECT_EQ(shown, CString(L"3"));
}

}  // namespace
