// Locale_test.cpp: locale table lookups the way the program uses them, and the user locale.
#include "platform/sys/Locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// Checks the locale and geographic lookups through their Windows-style calls, comparing the text,
// the returned count and the last error. Info turns one lookup into a string, so that a test can
// compare it in a single expression. Tests that change the locale variables run on the LocaleEnv
// fixture, which clears them first and restores them afterwards, because the environment belongs
// to the whole process. Buffers are filled with a marker such as "poison" beforehand, so a failed
// call that still wrote something is noticed.
std::wstring Info(LCID id, LCTYPE type) {
  WCHAR buf[128] = L"poison";
  const int n = GetLocaleInfoW(id, type, buf, 128);
  // A failed call becomes the text "<fail>", so it shows up as a mismatch instead of passing for
  // an empty value.
  return n > 0 ? std::wstring(buf) : L"<fail>";
}

// Every LCID of the table, found through the public call.
std::vector<LCID> TableIds() {
  std::vector<LCID> ids;
  // Covers the 16-bit ids only, so ids with a sort part such as 0x10407 are not visited. A neutral
  // id such as 0x0007 also answers, but as its default locale; comparing LOCALE_ILANGUAGE with the
  // id itself drops such aliases.
  for (LCID id = 0; id < 0x10000; ++id)
    if (GetLocaleInfoW(id, LOCALE_SABBREVLANGNAME, nullptr, 0) > 0 && Info(id, LOCALE_ILANGUAGE) == [&] {
          wchar_t b[8];
          // Four digits with leading zeros, letters in lower case: 0x0C0A becomes "0c0a". An id
          // with hex letters is counted only if LOCALE_ILANGUAGE is written the same way.
          swprintf(b, 8, L"%04x", id);
          return std::wstring(b);
        }())
      ids.push_back(id);
  return ids;
}

class LocaleEnv : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANGUAGE", "LANG"}) {
      const char* old = getenv(v);
      // The value is copied into a string because the pointer from getenv may not outlive the
      // unsetenv below. nullopt marks a variable that was not set, which differs from one set to
      // "".
      saved_.emplace_back(v, old ? std::optional<std::string>(old) : std::nullopt);
      unsetenv(v);
    }
  }
  void TearDown() override {
    // Restores both states: a saved value is set again, and a variable that was absent is removed
    // rather than left empty.
    for (auto& [n, v] : saved_) {
      if (v) setenv(n.c_str(), v->c_str(), 1);
      else unsetenv(n.c_str());
    }
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(MAKELANGID, BuildsAndSplitsIdentifiers) {
  // The primary language fills the low ten bits and the sublanguage starts at bit 10: (1 << 10) |
  // 7 is 0x0407. Being static_assert, these checks fail the build, not the run.
  static_assert(MAKELANGID(LANG_GERMAN, SUBLANG_DEFAULT) == 0x0407);
  static_assert(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED) == 2052);
  // 0x14 << 10 is 20480, plus 10 for Spanish gives 20490.
  static_assert(MAKELANGID(LANG_SPANISH, 0x14) == 20490);
  // 16385 is 0x4001: the low ten bits give 1, and 16385 >> 10 gives 0x10.
  static_assert(PRIMARYLANGID(16385) == LANG_ARABIC && SUBLANGID(16385) == 0x10);
  static_assert(MAKELCID(0x0407, 1) == 0x10407 && LANGIDFROMLCID(0x10407) == 0x0407);
}

TEST(GetLocaleInfo, NamesAndCodesOfKnownLocales) {
  struct Row { LCID id; LCTYPE type; const wchar_t* expected; };
  const Row rows[] = {
      {0x0409, LOCALE_SABBREVLANGNAME, L"ENU"},
      {0x0809, LOCALE_SABBREVLANGNAME, L"ENG"},
      {0x0407, LOCALE_SABBREVLANGNAME, L"DEU"},
      {0x0409, LOCALE_SLANGUAGE, L"English (United States)"},
      {0x0407, LOCALE_SNATIVELANGNAME, L"Deutsch"},
      {0x0407, LOCALE_SENGLANGUAGE, L"German"},
      {0x0411, LOCALE_SNATIVELANGNAME, L"日本語"},
      {0x0404, LOCALE_SCOUNTRY, L"Taiwan"},
      {0x0404, LOCALE_SNATIVECTRYNAME, L"台灣"},
      {0x0404, LOCALE_IDEFAULTCOUNTRY, L"886"},
      {0x0409, LOCALE_ICOUNTRY, L"1"},
      {0x0C07, LOCALE_SISO3166CTRYNAME, L"AT"},
      {0x0C07, LOCALE_SISO639LANGNAME, L"de"},
      {0x0419, LOCALE_SNAME, L"ru-RU"},
      {0x0409, LOCALE_ILANGUAGE, L"0409"},
      {0x0409, LOCALE_SSHORTDATE, L"M/d/yyyy"},
      {0x0409, LOCALE_SDAYNAME1, L"Monday"},
      {0x0409, LOCALE_SDAYNAME7, L"Sunday"},
      {0x0409, LOCALE_SABBREVMONTHNAME12, L"Dec"},
      {0x0009, LOCALE_SENGCOUNTRY, L"United States"},  // neutral English: its default locale
      {0x0007, LOCALE_SABBREVLANGNAME, L"DEU"},
  };
  // std::hex stays in effect for the rest of the message, so the type is printed in hexadecimal as
  // well as the id.
  for (const Row& r : rows) EXPECT_EQ(Info(r.id, r.type), r.expected) << std::hex << r.id << " " << r.type;
}

TEST(GetLocaleInfo, TableHolds138LocalesEachWithNamesAndCodes) {
  const std::vector<LCID> ids = TableIds();
  // TableIds counts through GetLocaleInfoW alone, so this does not depend on KnownLocaleIds, which
  // has its own check of the same number.
  ASSERT_EQ(ids.size(), 138u);
  for (LCID id : ids) {
    for (LCTYPE t : {LOCALE_SLANGUAGE, LOCALE_SNATIVELANGNAME, LOCALE_SCOUNTRY, LOCALE_SNATIVECTRYNAME,
                     LOCALE_SISO639LANGNAME, LOCALE_SISO3166CTRYNAME})
      EXPECT_NE(Info(id, t), L"<fail>") << std::hex << id;
    EXPECT_EQ(Info(id, LOCALE_SABBREVLANGNAME).size(), 3u) << std::hex << id;
    // std::stoi throws on "<fail>", so a failed lookup ends the test here instead of being
    // compared.
    EXPECT_GT(std::stoi(Info(id, LOCALE_IDEFAULTCOUNTRY)), 0) << std::hex << id;
  }
}

TEST(KnownLocaleIds, AreTheTableInSearchOrder) {
  const auto ids = zplatform::sys::KnownLocaleIds();
  ASSERT_EQ(ids.size(), 138u);
  EXPECT_EQ(ids.front(), 0x0436u);
  EXPECT_EQ(ids.back(), 0x042Au);
  // Searches as a caller would, taking the first id in table order. 0 means that no row matched.
  auto firstWithCode = [&](const wchar_t* code) -> LCID {
    for (LCID id : ids)
      if (Info(id, LOCALE_IDEFAULTCOUNTRY) == code) return id;
    return 0;
  };
  EXPECT_EQ(firstWithCode(L"1"), 0x0409u);
  EXPECT_EQ(firstWithCode(L"886"), 0x0404u);
  EXPECT_EQ(firstWithCode(L"34"), 0x042Du);  // Basque comes before Spanish in the table
  auto firstWithAbbrev = [&](const wchar_t* abbrev) -> LCID {
    for (LCID id : ids)
      if (Info(id, LOCALE_SABBREVLANGNAME) == abbrev) return id;
    return 0;
  };
  EXPECT_EQ(firstWithAbbrev(L"ENG"), 0x0809u);  // Windows' own codes, not ISO 639-2
  // 0 is the "no match" answer of the lambda, so this asserts that no row carries "FRE".
  EXPECT_EQ(firstWithAbbrev(L"FRE"), 0u);
}

TEST(GetLocaleInfo, ErrorsLeaveTheBufferAlone) {
  WCHAR buf[4] = L"zzz";
  // "English (United States)" has 23 characters and needs 24 with the NUL, so a buffer of 4 must
  // be refused, not filled with a cut text.
  EXPECT_EQ(GetLocaleInfoW(0x0409, LOCALE_SLANGUAGE, buf, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::wstring(buf), L"zzz");
  EXPECT_EQ(GetLocaleInfoW(0x0409, LOCALE_SLANGUAGE, nullptr, 0), 24);  // size with the NUL
  EXPECT_EQ(GetLocaleInfoW(0x0409, 0x7777, buf, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
  EXPECT_EQ(GetLocaleInfoW(0x04FF, LOCALE_SLANGUAGE, buf, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  DWORD code = 0;
  // The size is counted in WCHAR units, not bytes: 1 where a WCHAR has four bytes, 2 where it has
  // two.
  const int dwordChars = sizeof(DWORD) / sizeof(WCHAR);  // the size callers pass
  EXPECT_EQ(GetLocaleInfoW(0x0411, LOCALE_ICOUNTRY | LOCALE_RETURN_NUMBER, reinterpret_cast<LPWSTR>(&code), dwordChars),
            dwordChars);
  EXPECT_EQ(code, 81u);
  EXPECT_EQ(GetLocaleInfoW(0x0411, LOCALE_ICOUNTRY | LOCALE_RETURN_NUMBER, nullptr, 0), dwordChars);
  // LOCALE_RETURN_NUMBER is valid only for types with a numeric value; a country name has none, so
  // the flag is refused.
  EXPECT_EQ(GetLocaleInfoW(0x0411, LOCALE_SCOUNTRY | LOCALE_RETURN_NUMBER, reinterpret_cast<LPWSTR>(&code), dwordChars), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
}

TEST(GetLocaleInfo, OnlyTheTablesLocalesAreKnown) {
  struct Row { LCID id; const wchar_t* name; };  // nullptr: unknown, ERROR_INVALID_PARAMETER
  const Row rows[] = {
      {0x0407, L"de-DE"},        {0x10407, L"de-DE"},       // a sort id is ignored
      {0x0007, L"de-DE"},        {0x001A, L"hr-HR"},        // neutral: the language's default
      {0x040A, L"es-ES_tradnl"}, {0x0C0A, L"es-ES"},        {0x081A, L"sr-Latn-CS"},
      {0x4407, nullptr},         {0x04FF, nullptr},         {0x0423, nullptr},  // not in the table
      {0x100407, nullptr},                                  // reserved bits
  };
  for (const Row& r : rows) {
    WCHAR buf[32] = L"poison";
    // Clears the error left by an earlier row; otherwise an old ERROR_INVALID_PARAMETER could
    // satisfy the check for an unknown id.
    SetLastError(0);
    const int n = GetLocaleInfoW(r.id, LOCALE_SNAME, buf, 32);
    if (r.name) {
      // The count includes the NUL, so "de-DE" gives 6.
      EXPECT_EQ(n, static_cast<int>(wcslen(r.name) + 1)) << std::hex << r.id;
      EXPECT_EQ(std::wstring(buf), r.name) << std::hex << r.id;
    } else {
      EXPECT_EQ(n, 0) << std::hex << r.id;
      EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << std::hex << r.id;
      EXPECT_EQ(std::wstring(buf), L"poison") << std::hex << r.id;
    }
  }
}

TEST(GetLocaleInfoA, AnsiTextsWithByteCounts) {
  struct Row { LCID id; LCTYPE type; const char* expected; };
  const Row rows[] = {
      {0x0409, LOCALE_SLANGUAGE, "English (United States)"},
      {0x0407, LOCALE_SNATIVECTRYNAME, "Deutschland"},
      {0x0C07, LOCALE_SNATIVECTRYNAME, "\xC3\x96sterreich"},  // two bytes for one character
      {0x0411, LOCALE_SNATIVELANGNAME, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},
  };
  for (const Row& r : rows) {
    // Counts bytes, not characters: the Austrian name has 10 characters but 11 bytes in UTF-8, so
    // 12 are needed with the NUL.
    const int needed = static_cast<int>(strlen(r.expected) + 1);
    EXPECT_EQ(GetLocaleInfoA(r.id, r.type, nullptr, 0), needed) << r.expected;
    char buf[64];
    memset(buf, 'x', sizeof buf);
    // One byte short is the tightest failing size. The call must not write a partial text, which
    // the 'x' in the first byte shows.
    EXPECT_EQ(GetLocaleInfoA(r.id, r.type, buf, needed - 1), 0) << r.expected;
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(buf[0], 'x');
    EXPECT_EQ(GetLocaleInfoA(r.id, r.type, buf, sizeof buf), needed) << r.expected;
    EXPECT_STREQ(buf, r.expected);
  }
  DWORD code = 0;
  // Here the size is in bytes, so a DWORD takes 4 whatever the width of WCHAR.
  EXPECT_EQ(GetLocaleInfoA(0x0404, LOCALE_ICOUNTRY | LOCALE_RETURN_NUMBER, reinterpret_cast<LPSTR>(&code), 4), 4);
  EXPECT_EQ(code, 886u);
  char buf[8] = "poison";
  EXPECT_EQ(GetLocaleInfoA(0x4407, LOCALE_SLANGUAGE, buf, 8), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_STREQ(buf, "poison");
}

TEST_F(LocaleEnv, UserLocaleComesFromTheEnvironment) {
  struct Row { const char* var; const char* value; LCID lcid; };
  const Row rows[] = {
      {"LANG", "de_DE.UTF-8", 0x0407}, {"LANG", "de_AT.UTF-8@euro", 0x0C07}, {"LANG", "pt_BR", 0x0416},
      {"LANG", "de_XX.UTF-8", 0x0407}, {"LANG", "C.UTF-8", 0x0409},         {"LANG", "xx_YY", 0x0409},
      {"LC_ALL", "ja_JP.UTF-8", 0x0411}, {"LANG", "", 0x0409},
      {"LANG", "es_ES.UTF-8", 0x0C0A},   // the international sort, as Windows chooses
      {"LANG", "sr_RS.UTF-8", 0x0C1A},   // Serbian, not Croatian of the same primary language
      {"LANG", "sr_RS@latin", 0x081A},   {"LANG", "uz_UZ.UTF-8@cyrillic", 0x0843},
      {"LANG", "uz_UZ", 0x0443},         {"LANG", "hr_HR.UTF-8", 0x041A},
      {"LANG", "de", 0x0407},            {"LANG", "zh_CN.GB18030", 0x0804},
      {"LANG", "POSIX", 0x0409},         {"LANG", "de_DE@latin", 0x0407},
  };
  for (const Row& r : rows) {
    // Both variables are cleared for each row, because LC_ALL from an earlier row would override
    // the LANG under test.
    unsetenv("LANG");
    unsetenv("LC_ALL");
    setenv(r.var, r.value, 1);
    EXPECT_EQ(GetUserDefaultLCID(), r.lcid) << r.var << "=" << r.value;
    EXPECT_EQ(GetThreadLocale(), r.lcid) << r.var << "=" << r.value;
  }
  unsetenv("LC_ALL");
  setenv("LANG", "fr_CA.UTF-8", 1);
  // LANGUAGE is a priority list that affects the UI language only: its first entry zh_TW gives
  // 0x0404, while the language id still follows LANG and stays at fr_CA, 0x0C0C.
  setenv("LANGUAGE", "zh_TW:en", 1);
  EXPECT_EQ(GetUserDefaultUILanguage(), 0x0404);
  EXPECT_EQ(GetUserDefaultLangID(), 0x0C0C);
  EXPECT_EQ(Info(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY), L"2");
  setenv("LANG", "en_GB.UTF-8", 1);
  EXPECT_EQ(GetUserGeoID(GEOCLASS_NATION), 242);
}

TEST(GetGeoInfo, FriendlyNamesOfTheLocationsAskedFor) {
  struct Row { GEOID id; const wchar_t* name; };
  const Row rows[] = {{29, L"Belarus"}, {23, L"Bangladesh"}, {152, L"Moldova"}, {42, L"Sri Lanka"}};
  for (const Row& r : rows) {
    WCHAR buf[260] = L"poison";
    EXPECT_GT(GetGeoInfoW(r.id, GEO_FRIENDLYNAME, buf, 260, 0), 0);
    EXPECT_EQ(std::wstring(buf), r.name);
  }
  WCHAR buf[8] = L"poison";
  EXPECT_EQ(GetGeoInfoW(99999, GEO_FRIENDLYNAME, buf, 8, 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(std::wstring(buf), L"poison");
  EXPECT_EQ(GetGeoInfoW(244, GEO_ISO2, buf, 8, 0), 3);
  EXPECT_EQ(std::wstring(buf), L"US");
  // "USA" needs 4 with its NUL, so 3 is too small. The buffer still holds "US" from the call
  // before, and finding it unchanged shows that nothing was written.
  EXPECT_EQ(GetGeoInfoW(244, GEO_ISO3, buf, 3, 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::wstring(buf), L"US");
  EXPECT_EQ(GetGeoInfoW(244, GEO_ISO3, nullptr, 0, 0), 4);
  // GEO_NATION returns the id as decimal text: five digits and the NUL make 6.
  EXPECT_EQ(GetGeoInfoW(19618, GEO_NATION, buf, 8, 0), 6);
  EXPECT_EQ(std::wstring(buf), L"19618");
  EXPECT_EQ(GetGeoInfoW(244, 0x7777, buf, 8, 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
}

TEST_F(LocaleEnv, EveryNationOfTheTableHasItsLocation) {
  for (LCID id : zplatform::sys::KnownLocaleIds()) {
    const std::wstring country = Info(id, LOCALE_SISO3166CTRYNAME);
    if (country == L"029") continue;  // the Caribbean is a region, not a nation
    const std::wstring language = Info(id, LOCALE_SISO639LANGNAME);
    // Copying wide characters one by one into a narrow string works because language and country
    // codes are plain ASCII.
    const std::string lang(language.begin(), language.end());
    setenv("LANG", (lang + "_" + std::string(country.begin(), country.end()) + ".UTF-8").c_str(), 1);
    // Compares the country, not the LCID, because several rows can share one language and country:
    // both Spanish sorts give es_ES, which can lead to only one of them.
    EXPECT_EQ(Info(LOCALE_USER_DEFAULT, LOCALE_SISO3166CTRYNAME), country) << std::hex << id;
    const GEOID geo = GetUserGeoID(GEOCLASS_NATION);
    ASSERT_NE(geo, GEOID_NOT_AVAILABLE) << std::hex << id;
    WCHAR buf[8] = L"";
    EXPECT_EQ(GetGeoInfoW(geo, GEO_ISO2, buf, 8, 0), 3) << std::hex << id;
    EXPECT_EQ(std::wstring(buf), country) << std::hex << id;
  }
  // LANG still names a nation from the last turn of the loop, so the result depends on the class
  // asked for, not on a missing location.
  EXPECT_EQ(GetUserGeoID(GEOCLASS_REGION), GEOID_NOT_AVAILABLE);
}

}  // namespace
