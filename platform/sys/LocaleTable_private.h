// LocaleTable_private.h: the rows of the locale and geographic tables behind Locale.h.
#pragma once

#include <cstddef>

#include "platform/base/WinTypes.h"

namespace zplatform::sys::detail {

struct LocaleRow {
  LCID lcid;
  const wchar_t* abbrev;            // LOCALE_SABBREVLANGNAME, Windows' own three letters
  const wchar_t* iso639;
  const wchar_t* iso3166;
  const wchar_t* englishLanguage;
  const wchar_t* display;           // LOCALE_SLANGUAGE when it is not "language (country)"
  const wchar_t* nativeLanguage;
  const wchar_t* englishCountry;
  const wchar_t* nativeCountry;
  int dialling;                     // LOCALE_ICOUNTRY
  const wchar_t* name = nullptr;    // LOCALE_SNAME when it is not "iso639-iso3166"
};

struct GeoRow {
  GEOID id;
  const wchar_t* iso2;
  const wchar_t* iso3;
  const wchar_t* name;
};

// The 138 locales in the order callers search them (a shared dialling code goes to the
// first row that has it).
extern const LocaleRow kLocales[];
extern const size_t kLocaleCount;
extern const GeoRow kGeoLocations[];
extern const size_t kGeoCount;

}  // namespace zplatform::sys::detail
