// TextLines_test.cpp: numbers of the line formats, as rows of text and what they give.
#include "outside/common/TextLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using zoutside::common::ParseNumber;

// Checks number parsing from a table of accepted and refused texts, then line splitting on one
// text that mixes a byte order mark, comments, blank lines and a CR.
TEST(ParseNumber, RowsOfTextAndWhatTheyGive) {
  struct Row {
    const char* text;
    bool hex;
    long want;  // -1: refused
  } rows[] = {
      {"0", false, 0},          {"117", false, 117},   {"118", false, -1},     {"-1", false, -1},
      {"+1", false, -1},        {"", false, -1},       {"1 ", false, -1},      {"0x1F", true, 31},
      {"0x1F", false, -1},      {"0x", true, -1},      {"0xFFFFFFFFF", true, -1}, {"1234567890", false, -1},
      {"999999999", false, -1}, {"0x75", true, 117},   {"12a", false, -1},
  };
  for (const Row& r : rows) {
    const auto got = ParseNumber(r.text, 0, 117, r.hex);
    // Refusal can be written as -1 because the range starts at 0, so no accepted number equals it.
    EXPECT_EQ(got ? *got : -1, r.want) << r.text;
  }
}

TEST(ForEachLine, SkipsBlanksCommentsAndTheByteOrderMark) {
  std::vector<std::string> raw, trimmed;
  zoutside::common::ForEachLine("\xEF\xBB\xBF# c\n\n  a b \r\n\t# d\nc", [&](std::string_view r, std::string_view l) {
    raw.emplace_back(r);
    trimmed.emplace_back(l);
    return true;
  });
  EXPECT_EQ(trimmed, (std::vector<std::string>{"a b", "c"}));
  // Lines are split at '\n' alone, so the raw view keeps its blanks and CR while the trimmed one
  // loses them.
  EXPECT_EQ(raw[0], "  a b \r");
}
