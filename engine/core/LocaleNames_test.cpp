// LocaleNames_test.cpp: language and country names, and the locale's short-date format.
#include "engine/core/LocaleNames.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/TimeUtil.h"
#include "engine/core/testing/CStringPrinter.h"
#include "platform/sys/Locale.h"

namespace {

// The tests read names as an English (United States) user sees them.
class LocaleNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("LC_ALL", "en_US.UTF-8", 1);
  }
  void TearDown() override { unsetenv("LC_ALL"); }
};

TEST_F(LocaleNamesTest, CountryByDiallingCodeFollowsTheTableOrder) {
  const struct {
    int code;
    LCID locale;
  } rows[] = {{886, 0x0404}, {49, 0x0407}, {7, 0x0419}};
  for (const auto& r : rows) {
    CString name;
    ASSERT_TRUE(GetCountryName(r.code, name)) << r.code;
    WCHAR expected[260] = {};
    GetLocaleInfoW(r.locale, LOCALE_SCOUNTRY, expected, 260);
    EXPECT_EQ(CString(expected), name) << r.code;
  }
  // 1 is shared by several locales; the first in the table (0x0409) is the user's own here.
  CString us;
  ASSERT_TRUE(GetCountryName(1, us));
  WCHAR native[260] = {};
  GetLocaleInfoW(0x0409, LOCALE_SNATIVECTRYNAME, native, 260);
  EXPECT_EQ(CString(native), us);
}

TEST_F(LocaleNamesTest, CountriesNamedByLocationAndUnknownCodes) {
  for (int code : {375, 880, 373, 94}) {
    CString name;
    EXPECT_TRUE(GetCountryName(code, name)) << code;
    EXPECT_FALSE(name.IsEmpty()) << code;
  }
  CString untouched(L"kept");
  EXPECT_FALSE(GetCountryName(999999, untouched));
  EXPECT_EQ(CString(L"kept"), untouched);
}

TEST_F(LocaleNamesTest, LanguageByAbbreviation) {
  CString name;
  ASSERT_TRUE(GetLanguageNameByAbbrev(L"enu", name));
  EXPECT_EQ(GetLanguageName(0x0409), name);
  EXPECT_FALSE(name.IsEmpty());
  CString untouched(L"kept");
  EXPECT_FALSE(GetLanguageNameByAbbrev(L"QQQ", untouched));
  EXPECT_EQ(CString(L"kept"), untouched);
}

TEST_F(LocaleNamesTest, ShortDateOfTheUnitedStatesHasTwoDigitYears) {
  EXPECT_EQ(CString(L"%m/%d/%y"), GetShortDateFormat());
}

}  // namespace
