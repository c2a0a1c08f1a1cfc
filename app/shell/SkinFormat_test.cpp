// SkinFormat_test.cpp: a skin text is used as a format only with exactly the caller's "%s".
#include "app/shell/SkinFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatSkinText, FillsOnlyTheCallersPlaceholdersAndFallsBackOtherwise) {
  struct Case {
    LPCWSTR format;
    LPCWSTR expected;
  } cases[] = {
      {L"Please start %s now.", L"Please start A, B now."},
      {L"100%% sure: %s", L"100% sure: A, B"},
      {L"%s and %s", L"fallback A, B"},      // two placeholders for one argument
      {L"no placeholder", L"fallback A, B"},  // the argument would be lost
      {L"%n%s", L"fallback A, B"},            // a writing specifier never runs
      {L"%d items %s", L"fallback A, B"},
      {L"%ls", L"fallback A, B"},
      {L"trailing %", L"fallback A, B"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(zanti::shell::FormatSkinText(c.format, {L"A, B"}, L"fallback %s"), CString(c.expected)) << c.format;
  EXPECT_EQ(zanti::shell::FormatSkinText(L"%d", {L"x"}, L"bad %d"), CString());
  EXPECT_TRUE(zanti::shell::IsSkinFormatUsable(L"%s/%s", 2));
  EXPECT_FALSE(zanti::shell::IsSkinFormatUsable(L"%s/%s", 1));
}

}  // namespace
