// Locale.h: locale identifiers, their names and codes, and geographic locations.
// Stands in for the locale calls of kernel32 (winnls.h): GetLocaleInfo, the default-locale
// queries, GetThreadLocale, GetUserGeoID and GetGeoInfo. Backed by our own table of 138
// locales (LocaleTable.cpp) and, for day and month names and number separators, the C
// library's locale of the same name when it is installed.
// Differs from Windows:
// - The user's locale is read from LC_ALL, then LC_CTYPE, then LANG ("de_DE.UTF-8" is
//   0x0407); the interface language from LC_ALL, LC_MESSAGES, LANGUAGE, then LANG. "C",
//   "POSIX" and unknown ones count as 0x0409; "@latin" and "@cyrillic" choose the script. A
//   language without its country gives the language's default locale. The system locale and
//   the thread locale are the user's.
// - Names "in the interface language" (LOCALE_SLANGUAGE, LOCALE_SCOUNTRY) are English, the
//   only interface language this system's tables carry.
// - Day and month names and separators come from the C library when it has the locale,
//   else they are English; LOCALE_SSHORTDATE follows the conventions of the locale's
//   language (M/d/yyyy for the United States).
// - Only the locales of the table are known; another LCID gives ERROR_INVALID_PARAMETER.
// - With LOCALE_RETURN_NUMBER the DWORD fills sizeof(DWORD)/sizeof(WCHAR) characters, which
//   is 1 here (WCHAR has 32 bits), so callers that pass that size keep working.
// - GetGeoInfo knows the nations of the table's locales and Bangladesh, Belarus, Moldova and
//   Sri Lanka only, with English names.
#pragma once

#include <span>

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

typedef DWORD LCTYPE;
typedef DWORD GEOTYPE;
typedef DWORD GEOCLASS;

// --- identifiers ---

#define MAKELANGID(p, s) (static_cast<WORD>((static_cast<WORD>(s) << 10) | static_cast<WORD>(p)))
#define PRIMARYLANGID(lgid) (static_cast<WORD>(lgid) & 0x3ff)
#define SUBLANGID(lgid) (static_cast<WORD>(lgid) >> 10)
#define MAKELCID(lgid, srtid) (static_cast<DWORD>((static_cast<DWORD>(static_cast<WORD>(srtid)) << 16) | static_cast<DWORD>(static_cast<WORD>(lgid))))
#define LANGIDFROMLCID(lcid) (static_cast<WORD>(lcid))
#define SORT_DEFAULT 0x0
#define LANG_NEUTRAL 0x00
#define LANG_INVARIANT 0x7f
#define LANG_ARABIC 0x01
#define LANG_CHINESE 0x04
#define LANG_CZECH 0x05
#define LANG_GERMAN 0x07
#define LANG_GREEK 0x08
#define LANG_ENGLISH 0x09
#define LANG_SPANISH 0x0a
#define LANG_FRENCH 0x0c
#define LANG_ITALIAN 0x10
#define LANG_JAPANESE 0x11
#define LANG_KOREAN 0x12
#define LANG_DUTCH 0x13
#define LANG_POLISH 0x15
#define LANG_PORTUGUESE 0x16
#define LANG_ROMANIAN 0x18
#define LANG_RUSSIAN 0x19
#define LANG_TURKISH 0x1f
#define SUBLANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define SUBLANG_SYS_DEFAULT 0x02
#define SUBLANG_ENGLISH_US 0x01
#define SUBLANG_ENGLISH_UK 0x02
#define SUBLANG_CHINESE_TRADITIONAL 0x01
#define SUBLANG_CHINESE_SIMPLIFIED 0x02
#define SUBLANG_CHINESE_HONGKONG 0x03
#define SUBLANG_CHINESE_SINGAPORE 0x04
#define SUBLANG_PORTUGUESE_BRAZILIAN 0x01
#define SUBLANG_PORTUGUESE 0x02
#define LOCALE_USER_DEFAULT 0x0400u
#define LOCALE_SYSTEM_DEFAULT 0x0800u
#define LOCALE_NEUTRAL 0x0000u
#define LOCALE_INVARIANT 0x007Fu

// --- information types ---

#define LOCALE_NOUSEROVERRIDE 0x80000000u
#define LOCALE_RETURN_NUMBER 0x20000000u
#define LOCALE_ILANGUAGE 0x00000001u
#define LOCALE_SLANGUAGE 0x00000002u
#define LOCALE_SLOCALIZEDDISPLAYNAME LOCALE_SLANGUAGE
#define LOCALE_SABBREVLANGNAME 0x00000003u
#define LOCALE_SNATIVELANGNAME 0x00000004u
#define LOCALE_SNATIVELANGUAGENAME LOCALE_SNATIVELANGNAME
#define LOCALE_ICOUNTRY 0x00000005u
#define LOCALE_SCOUNTRY 0x00000006u
#define LOCALE_SLOCALIZEDCOUNTRYNAME LOCALE_SCOUNTRY
#define LOCALE_SNATIVECTRYNAME 0x00000008u
#define LOCALE_SNATIVECOUNTRYNAME LOCALE_SNATIVECTRYNAME
#define LOCALE_IDEFAULTLANGUAGE 0x00000009u
#define LOCALE_IDEFAULTCOUNTRY 0x0000000Au
#define LOCALE_SDECIMAL 0x0000000Eu
#define LOCALE_STHOUSAND 0x0000000Fu
#define LOCALE_SSHORTDATE 0x0000001Fu
#define LOCALE_SLONGDATE 0x00000020u
#define LOCALE_SDAYNAME1 0x0000002Au
#define LOCALE_SDAYNAME7 0x00000030u
#define LOCALE_SABBREVDAYNAME1 0x00000031u
#define LOCALE_SABBREVDAYNAME7 0x00000037u
#define LOCALE_SMONTHNAME1 0x00000038u
#define LOCALE_SMONTHNAME12 0x00000043u
#define LOCALE_SABBREVMONTHNAME1 0x00000044u
#define LOCALE_SABBREVMONTHNAME12 0x0000004Fu
#define LOCALE_SISO639LANGNAME 0x00000059u
#define LOCALE_SISO3166CTRYNAME 0x0000005Au
#define LOCALE_SNAME 0x0000005Cu
#define LOCALE_SENGLANGUAGE 0x00001001u
#define LOCALE_SENGLISHLANGUAGENAME LOCALE_SENGLANGUAGE
#define LOCALE_SENGCOUNTRY 0x00001002u
#define LOCALE_SENGLISHCOUNTRYNAME LOCALE_SENGCOUNTRY
#define LOCALE_STIMEFORMAT 0x00001003u

// --- geographic locations ---

#define GEOCLASS_NATION 16
#define GEOCLASS_REGION 14
#define GEOID_NOT_AVAILABLE (-1)
#define GEO_NATION 0x0001
#define GEO_ISO2 0x0004
#define GEO_ISO3 0x0005
#define GEO_FRIENDLYNAME 0x0008
#define GEO_OFFICIALNAME 0x0009

// --- default locales (from the environment on every call) ---

LCID GetUserDefaultLCID();
LCID GetSystemDefaultLCID();
LANGID GetUserDefaultLangID();
LANGID GetSystemDefaultLangID();
LANGID GetUserDefaultUILanguage();
LANGID GetSystemDefaultUILanguage();
LCID GetThreadLocale();

// --- locale information ---

// A locale of the table by its LCID (the sort id is ignored); a neutral language id
// (sublanguage 0) answers with the language's default locale. cchData 0: the size needed with the
// NUL. A short buffer: 0 and ERROR_INSUFFICIENT_BUFFER; an unknown locale or type: 0 and
// ERROR_INVALID_PARAMETER / ERROR_INVALID_FLAGS. With LOCALE_RETURN_NUMBER the numeric types
// write a DWORD into lpLCData (see Differs for the size in WCHARs).
int GetLocaleInfoW(LCID Locale, LCTYPE LCType, LPWSTR lpLCData, int cchData);
// The same in the ANSI code page; cchData counts bytes (4 for a number).
int GetLocaleInfoA(LCID Locale, LCTYPE LCType, LPSTR lpLCData, int cchData);

// --- geographic information ---

// The nation of the user's locale; GEOID_NOT_AVAILABLE for another class or a region.
GEOID GetUserGeoID(GEOCLASS GeoClass);
// GEO_FRIENDLYNAME, GEO_OFFICIALNAME (the same text), GEO_ISO2, GEO_ISO3, GEO_NATION (the
// id as decimal text), with GetLocaleInfoW's size protocol. LangId is ignored
// (English). 0 and ERROR_INVALID_PARAMETER for an unknown location.
int GetGeoInfoW(GEOID Location, GEOTYPE GeoType, LPWSTR lpGeoData, int cchData, LANGID LangId);

#define GetLocaleInfo GetLocaleInfoW
#define GetGeoInfo GetGeoInfoW

namespace zplatform::sys {
// The 138 locale identifiers of the table, in the order in which the program searches them
// (a dialling code shared by several locales goes to the first: 1 gives 0x0409).
std::span<const LCID> KnownLocaleIds();
}  // namespace zplatform::sys
