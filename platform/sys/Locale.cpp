// Locale.cpp: locale and geographic queries over the table in LocaleTable.cpp.
#include "platform/sys/Locale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <optional>
#include <string>
#include <vector>

#include "platform/sys/CodePage.h"
#include "platform/sys/CodePage_private.h"
#include "platform/sys/LocaleTable_private.h"
#include "platform/sys/Trace_private.h"

using namespace zplatform::sys::detail;

namespace {

// The length check comes first, so the loop can index a up to b.size() without passing its NUL; a
// must not be null. Case is folded one character at a time: "DE" equals "de", but "de" never
// equals "deu".
bool SameNoCase(const wchar_t* a, const std::wstring& b) {
  if (wcslen(a) != b.size()) return false;
  for (size_t i = 0; i < b.size(); ++i)
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  return true;
}

// Matches the whole LCID, so callers strip sort bits first. The pointer refers into the static
// table and needs no release; nullptr means the table has no such locale.
const LocaleRow* RowOf(LCID lcid) {
  for (size_t i = 0; i < kLocaleCount; ++i)
    if (kLocales[i].lcid == lcid) return &kLocales[i];
  return nullptr;
}

// The language's default locale: its SUBLANG_DEFAULT row, else its first row.
const LocaleRow* DefaultRowOfLanguage(WORD primary) {
  // Kept while the scan goes on, because a later row may still carry SUBLANG_DEFAULT. It stays
  // null when no row has this primary language.
  const LocaleRow* first = nullptr;
  for (size_t i = 0; i < kLocaleCount; ++i) {
    if (PRIMARYLANGID(kLocales[i].lcid) != primary) continue;
    if (SUBLANGID(kLocales[i].lcid) == SUBLANG_DEFAULT) return &kLocales[i];
    if (!first) first = &kLocales[i];
  }
  return first;
}

// An explicit name wins, which covers rows whose name is more than two codes; otherwise the codes
// are joined, "de" and "DE" giving "de-DE". ParseLocaleName searches this text for a script, so
// the hyphens matter.
std::wstring NameOf(const LocaleRow& r) { return r.name ? r.name : std::wstring(r.iso639) + L"-" + r.iso3166; }

// "de_DE.UTF-8@euro" -> 0x0407, "sr_RS@latin" -> 0x081A; 0 for "C", "POSIX" and unknown
// languages. A country the table lacks gives the language's default locale.
LCID ParseLocaleName(const char* name) {
  // The "C." prefix catches forms with a charset, such as "C.UTF-8". The 0 leaves the choice of a
  // fallback to FromEnvironment.
  if (!name || !*name || !strcmp(name, "C") || !strcmp(name, "POSIX") || !strncmp(name, "C.", 2)) return 0;
  const std::string s = name;
  const size_t at = s.find('@');
  const std::string modifier = at == std::string::npos ? "" : s.substr(at + 1);
  // Cuts at whichever of '.' and '@' comes first: "de_DE.UTF-8@euro" becomes "de_DE". With neither
  // present, find_first_of gives npos and substr keeps the whole name.
  const std::string base = s.substr(0, s.find_first_of(".@"));
  const size_t sep = base.find_first_of("_-");
  const std::wstring lang = FromUtf8(base.substr(0, sep));
  const std::wstring country = sep == std::string::npos ? L"" : FromUtf8(base.substr(sep + 1));
  // Another modifier, such as "euro", leaves script null and so does not narrow the search. The
  // hyphens on both sides make the script match only as a middle part of a row's name.
  const wchar_t* script = modifier == "latin" ? L"-Latn-" : (modifier == "cyrillic" ? L"-Cyrl-" : nullptr);

  std::vector<const LocaleRow*> rows;  // the language's rows, of the script when one is named
  for (size_t i = 0; i < kLocaleCount; ++i)
    if (SameNoCase(kLocales[i].iso639, lang) && (!script || NameOf(kLocales[i]).find(script) != std::wstring::npos))
      rows.push_back(&kLocales[i]);
  // No row has the named script, so the name is tried again without its modifier. base holds no
  // '@', so script is null in the second call and the recursion goes one level deep at most.
  if (rows.empty() && script) return ParseLocaleName(base.c_str());
  const LocaleRow* inCountry = nullptr;
  const LocaleRow* languageDefault = nullptr;
  // One pass finds three grades of match: a row named exactly language-country returns at once,
  // then the first row of that country, then the language's SUBLANG_DEFAULT row. A row with a
  // script in its name, as for "sr_RS@latin", cannot equal "sr-RS" and is therefore reached
  // through inCountry.
  for (const LocaleRow* r : rows) {
    if (!country.empty() && SameNoCase(r->iso3166, country)) {
      if (SameNoCase(NameOf(*r).c_str(), lang + L"-" + country)) return r->lcid;  // es-ES, not es-ES_tradnl
      if (!inCountry) inCountry = r;
    }
    if (!languageDefault && SUBLANGID(r->lcid) == SUBLANG_DEFAULT) languageDefault = r;
  }
  if (inCountry) return inCountry->lcid;
  if (languageDefault) return languageDefault->lcid;
  // Reached when neither the country nor a SUBLANG_DEFAULT row was found; the first row in table
  // order stands for the language.
  return rows.empty() ? 0 : rows.front()->lcid;
}

// The order of vars is the order of precedence, and an empty variable counts as unset. The first
// one with a value decides, even if it is unknown: LC_ALL=C with LANG=de_DE.UTF-8 gives 0x0409.
// LANGUAGE alone may fail and let the next variable speak. The result is never 0.
LCID FromEnvironment(std::initializer_list<const char*> vars) {
  for (const char* v : vars) {
    const char* value = getenv(v);
    if (!value || !*value) continue;
    std::string first = value;
    // LANGUAGE is a colon-separated list of preferences, of which the first entry is used: "fr:de"
    // is read as "fr".
    if (!strcmp(v, "LANGUAGE")) first = first.substr(0, first.find(':'));
    if (const LCID id = ParseLocaleName(first.c_str())) return id;
    if (strcmp(v, "LANGUAGE") != 0) return 0x0409;  // a set but unknown locale is English
  }
  return 0x0409;
}

// The row of a locale identifier: the default pseudo locales are the user's, a neutral one
// (sublanguage 0) is its language's default; an unknown sublanguage or sort has none.
const LocaleRow* Resolve(LCID lcid) {
  // Bits 16 to 19 hold the sort id and pass this test; LANGIDFROMLCID then drops them, so
  // 0x00010407 resolves like 0x0407. Anything set above them is refused.
  if (lcid >> 20) return nullptr;
  LANGID lang = LANGIDFROMLCID(lcid);
  if (lcid == LOCALE_USER_DEFAULT || lcid == LOCALE_SYSTEM_DEFAULT || lcid == LOCALE_NEUTRAL ||
      lang == MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT) || lang == MAKELANGID(LANG_NEUTRAL, SUBLANG_SYS_DEFAULT))
    lang = GetUserDefaultLangID();
  // Must come before the neutral test: 0x007F has sublanguage 0 and would otherwise be looked up
  // as a language of its own.
  if (lang == LOCALE_INVARIANT) lang = 0x0409;
  // 0x0007 has sublanguage 0 and primary language 7, so it takes the default row of German, while
  // 0x0407 goes to RowOf for an exact match.
  if (SUBLANGID(lang) == SUBLANG_NEUTRAL) return DefaultRowOfLanguage(PRIMARYLANGID(lang));
  return RowOf(lang);
}

// A text of the C library's locale for the row, when that locale is installed.
std::optional<std::wstring> LibcText(const LocaleRow& r, nl_item item) {
  const std::string name = ToUtf8(r.iso639) + "_" + ToUtf8(r.iso3166) + ".UTF-8";
  // A separate locale object is used, so the locale set for the process or thread is left alone.
  locale_t loc = newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(nullptr));
  if (!loc) return std::nullopt;
  // The text belongs to loc, so it is copied into a wstring before freelocale.
  std::wstring text = FromUtf8(nl_langinfo_l(item, loc));
  freelocale(loc);
  // An empty text counts as no answer, so the callers' value_or supplies the English default.
  if (text.empty()) return std::nullopt;
  return text;
}

// Starts at Sunday like the C library's DAY_1, because TextFor uses one index for both. The
// English abbreviations are the first three letters of these names.
const wchar_t* kDays[] = {L"Sunday", L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday", L"Saturday"};
const wchar_t* kMonths[] = {L"January", L"February", L"March",     L"April",   L"May",      L"June",
                            L"July",    L"August",   L"September", L"October", L"November", L"December"};

// The tests run from special to general and the first match wins. Country comes before language,
// so Spanish in the United States also gets M/d/yyyy. TextFor compares the result with that exact
// text to choose the long date and the 12-hour clock, so a change to the literal must be made
// there too.
std::wstring ShortDate(const LocaleRow& r) {
  const std::wstring c = r.iso3166, l = r.iso639;
  if (c == L"US" || c == L"PH" || c == L"029" || c == L"BZ" || c == L"TT") return L"M/d/yyyy";
  if (l == L"ja") return L"yyyy/MM/dd";
  if (l == L"zh") return c == L"CN" ? L"yyyy/M/d" : (c == L"TW" ? L"yyyy/M/d" : L"d/M/yyyy");
  if (l == L"ko") return L"yyyy-MM-dd";
  for (const wchar_t* dotted : {L"de", L"ru", L"pl", L"cs", L"sk", L"fi", L"nb", L"nn", L"tr", L"uk", L"ro", L"bg",
                                L"hr", L"sl", L"et", L"lv", L"az", L"ka", L"hy", L"kk", L"ky", L"tt", L"mn"})
    if (l == dotted) return L"dd.MM.yyyy";
  // Dutch outside the Netherlands falls through to dd/MM/yyyy.
  if (l == L"nl" && c == L"NL") return L"d-M-yyyy";
  return L"dd/MM/yyyy";
}

// nullopt means that the type is unknown, which GetLocaleInfoW reports as ERROR_INVALID_FLAGS.
// Single types are handled in the switch, the runs of day and month names by range below it.
std::optional<std::wstring> TextFor(const LocaleRow& r, LCTYPE type) {
  wchar_t buf[16];
  switch (type) {
    case LOCALE_ILANGUAGE:
    // Four hex digits with leading zeros and no prefix: 0x0407 gives "0407".
    case LOCALE_IDEFAULTLANGUAGE: swprintf(buf, 16, L"%04x", LANGIDFROMLCID(r.lcid)); return buf;
    case LOCALE_SLANGUAGE:
      if (r.display) return r.display;
      return std::wstring(r.englishLanguage) + L" (" + r.englishCountry + L")";
    case LOCALE_SENGLANGUAGE: return r.englishLanguage;
    case LOCALE_SABBREVLANGNAME: return r.abbrev;
    case LOCALE_SNATIVELANGNAME: return r.nativeLanguage;
    case LOCALE_ICOUNTRY:
    case LOCALE_IDEFAULTCOUNTRY: swprintf(buf, 16, L"%d", r.dialling); return buf;
    case LOCALE_SCOUNTRY:
    case LOCALE_SENGCOUNTRY: return r.englishCountry;
    case LOCALE_SNATIVECTRYNAME: return r.nativeCountry;
    case LOCALE_SISO639LANGNAME: return r.iso639;
    case LOCALE_SISO3166CTRYNAME: return r.iso3166;
    case LOCALE_SNAME: return NameOf(r);
    case LOCALE_SDECIMAL: return LibcText(r, RADIXCHAR).value_or(L".");
    case LOCALE_STHOUSAND: return LibcText(r, THOUSEP).value_or(L",");
    case LOCALE_SSHORTDATE: return ShortDate(r);
    case LOCALE_SLONGDATE: return ShortDate(r) == L"M/d/yyyy" ? L"dddd, MMMM dd, yyyy" : L"dd MMMM yyyy";
    case LOCALE_STIMEFORMAT: return ShortDate(r) == L"M/d/yyyy" ? L"h:mm:ss tt" : L"HH:mm:ss";
    default: break;
  }
  if (type >= LOCALE_SDAYNAME1 && type <= LOCALE_SDAYNAME7) {
    // Turns the Monday-first type into a Sunday-first index: LOCALE_SDAYNAME1 gives (0 + 1) % 7 =
    // 1, Monday, and LOCALE_SDAYNAME7 gives (6 + 1) % 7 = 0, Sunday.
    const int day = static_cast<int>((type - LOCALE_SDAYNAME1 + 1) % 7);  // Windows starts at Monday
    return LibcText(r, static_cast<nl_item>(DAY_1 + day)).value_or(kDays[day]);
  }
  if (type >= LOCALE_SABBREVDAYNAME1 && type <= LOCALE_SABBREVDAYNAME7) {
    const int day = static_cast<int>((type - LOCALE_SABBREVDAYNAME1 + 1) % 7);
    return LibcText(r, static_cast<nl_item>(ABDAY_1 + day)).value_or(std::wstring(kDays[day], 3));
  }
  if (type >= LOCALE_SMONTHNAME1 && type <= LOCALE_SMONTHNAME12) {
    // Both sides start at January, so months need no rotation.
    const int m = static_cast<int>(type - LOCALE_SMONTHNAME1);
    return LibcText(r, static_cast<nl_item>(MON_1 + m)).value_or(kMonths[m]);
  }
  if (type >= LOCALE_SABBREVMONTHNAME1 && type <= LOCALE_SABBREVMONTHNAME12) {
    const int m = static_cast<int>(type - LOCALE_SABBREVMONTHNAME1);
    return LibcText(r, static_cast<nl_item>(ABMON_1 + m)).value_or(std::wstring(kMonths[m], 3));
  }
  return std::nullopt;
}

// Only types with a numeric form answer here; for 0x0407 the language types give 1031. A text type
// asked for with LOCALE_RETURN_NUMBER ends as ERROR_INVALID_FLAGS.
std::optional<DWORD> NumberFor(const LocaleRow& r, LCTYPE type) {
  switch (type) {
    case LOCALE_ILANGUAGE:
    case LOCALE_IDEFAULTLANGUAGE: return LANGIDFROMLCID(r.lcid);
    case LOCALE_ICOUNTRY:
    case LOCALE_IDEFAULTCOUNTRY: return static_cast<DWORD>(r.dialling);
    default: return std::nullopt;
  }
}

// A number answer fills one DWORD: 1 WCHAR here, 2 on Windows.
constexpr int kNumberChars = static_cast<int>((sizeof(DWORD) + sizeof(WCHAR) - 1) / sizeof(WCHAR));

// Sizes count the NUL: "de" needs 3, so cch 0 returns 3 without touching out, and cch 2 fails with
// nothing written.
int CopyText(const std::wstring& s, LPWSTR out, int cch) {
  const int needed = static_cast<int>(s.size() + 1);
  if (cch == 0) return needed;
  if (!out || cch < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  wmemcpy(out, s.c_str(), s.size() + 1);
  return needed;
}

}  // namespace

LCID GetUserDefaultLCID() {
  const LCID id = FromEnvironment({"LC_ALL", "LC_CTYPE", "LANG"});
  ZSYS_TRACE("GetUserDefaultLCID: %#x", id);
  return id;
}
LCID GetSystemDefaultLCID() { return GetUserDefaultLCID(); }
LANGID GetUserDefaultLangID() { return LANGIDFROMLCID(GetUserDefaultLCID()); }
LANGID GetSystemDefaultLangID() { return GetUserDefaultLangID(); }
// LANGUAGE is consulted only when LC_ALL and LC_MESSAGES are unset or empty, since either one with
// a value ends the search.
LANGID GetUserDefaultUILanguage() {
  const LANGID id = LANGIDFROMLCID(FromEnvironment({"LC_ALL", "LC_MESSAGES", "LANGUAGE", "LANG"}));
  ZSYS_TRACE("GetUserDefaultUILanguage: %#x", id);
  return id;
}
LANGID GetSystemDefaultUILanguage() { return GetUserDefaultUILanguage(); }

int GetLocaleInfoW(LCID Locale, LCTYPE LCType, LPWSTR lpLCData, int cchData) {
  if (cchData < 0 || (cchData > 0 && !lpLCData)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const LocaleRow* row = Resolve(Locale);
  ZSYS_TRACE("GetLocaleInfo(%#x, %#x, %d): locale %#x", Locale, LCType, cchData, row ? row->lcid : 0);
  if (!row) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The modifier bits are removed so that the type compares equal to the plain constants.
  // LOCALE_NOUSEROVERRIDE has no other effect.
  const LCTYPE type = LCType & ~(LOCALE_NOUSEROVERRIDE | LOCALE_RETURN_NUMBER);
  if (LCType & LOCALE_RETURN_NUMBER) {
    const auto n = NumberFor(*row, type);
    if (!n) {
      SetLastError(ERROR_INVALID_FLAGS);
      return 0;
    }
    if (cchData == 0) return kNumberChars;
    if (cchData < kNumberChars) {
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return 0;
    }
    // A byte copy, as the caller's buffer is typed as characters. No NUL follows the number.
    memcpy(lpLCData, &*n, sizeof(DWORD));
    return kNumberChars;
  }
  const auto text = TextFor(*row, type);
  if (!text) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  return CopyText(*text, lpLCData, cchData);
}

int GetLocaleInfoA(LCID Locale, LCTYPE LCType, LPSTR lpLCData, int cchData) {
  if (cchData < 0 || (cchData > 0 && !lpLCData)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (LCType & LOCALE_RETURN_NUMBER) {
    DWORD n = 0;
    // The number goes through a local DWORD because cchData counts bytes here and WCHARs in
    // GetLocaleInfoW. On failure the error set there stands.
    if (!GetLocaleInfoW(Locale, LCType, reinterpret_cast<LPWSTR>(&n), kNumberChars)) return 0;
    if (cchData == 0) return sizeof n;
    if (cchData < static_cast<int>(sizeof n)) {
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return 0;
    }
    memcpy(lpLCData, &n, sizeof n);
    return sizeof n;
  }
  const int wide = GetLocaleInfoW(Locale, LCType, nullptr, 0);
  if (!wide) return 0;
  // wide includes the NUL, so the buffer has room for the terminator that the second call writes.
  std::wstring text(static_cast<size_t>(wide), L'\0');
  GetLocaleInfoW(Locale, LCType, text.data(), wide);
  // The size is measured again after conversion, as one wide character may take several bytes.
  // Length -1 converts up to and including the NUL, so needed counts it.
  const int needed = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (cchData == 0) return needed;
  if (cchData < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  return WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, lpLCData, cchData, nullptr, nullptr);
}

LCID GetThreadLocale() { return GetUserDefaultLCID(); }

GEOID GetUserGeoID(GEOCLASS GeoClass) {
  if (GeoClass != GEOCLASS_NATION) return GEOID_NOT_AVAILABLE;
  const LocaleRow* row = Resolve(LOCALE_USER_DEFAULT);
  // A null row ends the loop before it starts. A country code that matches no iso2 entry leaves
  // GEOID_NOT_AVAILABLE.
  for (size_t i = 0; row && i < kGeoCount; ++i)
    if (!wcscmp(kGeoLocations[i].iso2, row->iso3166)) return kGeoLocations[i].id;
  return GEOID_NOT_AVAILABLE;
}

int GetGeoInfoW(GEOID Location, GEOTYPE GeoType, LPWSTR lpGeoData, int cchData, LANGID) {
  ZSYS_TRACE("GetGeoInfo(%d, %#x, %d)", Location, GeoType, cchData);
  if (cchData < 0 || (cchData > 0 && !lpGeoData)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  for (size_t i = 0; i < kGeoCount; ++i) {
    const GeoRow& g = kGeoLocations[i];
    if (g.id != Location) continue;
    switch (GeoType) {
      case GEO_FRIENDLYNAME:
      case GEO_OFFICIALNAME: return CopyText(g.name, lpGeoData, cchData);
      case GEO_ISO2: return CopyText(g.iso2, lpGeoData, cchData);
      case GEO_ISO3: return CopyText(g.iso3, lpGeoData, cchData);
      case GEO_NATION: return CopyText(std::to_wstring(g.id), lpGeoData, cchData);
      // The location is known but the type is not, hence a different error from the one after the
      // loop.
      default: SetLastError(ERROR_INVALID_FLAGS); return 0;
    }
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return 0;
}

namespace zplatform::sys {

// The list is built once, on the first call, in table order. The span points into that static
// vector, so callers may keep it without owning it.
std::span<const LCID> KnownLocaleIds() {
  static const std::vector<LCID> ids = [] {
    std::vector<LCID> v;
    for (size_t i = 0; i < kLocaleCount; ++i) v.push_back(kLocales[i].lcid);
    return v;
  }();
  return ids;
}

}  // namespace zplatform::sys
