// LocaleNames.cpp: language and country names over the platform's locale calls.
#include "engine/core/LocaleNames.h"

#include <vector>

#include "engine/core/TextUtil.h"
#include "platform/sys/Locale.h"

namespace {

// A failed lookup gives an empty string, which the searches below treat as no match.
CString LocaleText(LCID locale, LCTYPE type) {
  WCHAR buffer[260] = {};
  return GetLocaleInfoW(locale, type, buffer, _countof(buffer)) > 0 ? CString(buffer) : CString();
}

}  // namespace

CString GetLanguageName(LCID locale) { return LocaleText(locale, LOCALE_SLANGUAGE); }

// The upper-casing is done on a copy, so "enu" finds "ENU" and the caller's text is unchanged.
bool GetLanguageNameByAbbrev(const CString& abbreviation, CString& name) {
  CString wanted(abbreviation);
  wanted.MakeUpper();
  for (LCID id : zplatform::sys::KnownLocaleIds()) {
    if (LocaleText(id, LOCALE_SABBREVLANGNAME) == wanted) {
      name = GetLanguageName(id);
      return true;
    }
  }
  return false;
}

bool GetCountryName(int diallingCode, CString& name) {
  // Countries without a locale of their own in the table, answered by their location.
  static const struct {
    int code;
    GEOID location;
  } kByLocation[] = {{375, 29}, {880, 23}, {373, 152}, {94, 42}};
  // These codes are settled here: if the location has no name, the result is false and the locale
  // list is not tried.
  for (const auto& entry : kByLocation) {
    if (entry.code != diallingCode) continue;
    WCHAR buffer[260] = {};
    if (GetGeoInfoW(entry.location, GEO_FRIENDLYNAME, buffer, _countof(buffer), 0) <= 0) return false;
    name = buffer;
    return true;
  }
  for (LCID id : zplatform::sys::KnownLocaleIds()) {
    const CString code = LocaleText(id, LOCALE_IDEFAULTCOUNTRY);
    // Locales without a country code are skipped before the conversion to a number.
    if (code.IsEmpty() || StringToInt(code) != diallingCode) continue;
    // The first match ends the search, so the native name is used when that very locale is the
    // user's, not merely when the user's locale shares the code.
    name = LocaleText(id, id == GetUserDefaultLCID() ? LOCALE_SNATIVECTRYNAME : LOCALE_SCOUNTRY);
    return true;
  }
  return false;
}
