// LocaleNames.h: names of languages and countries from the system's locale tables.
// The locales are searched in the order of the system's known-locale list, which decides which
// one answers a shared dialling code (1 gives 0x0409). Stateless and reentrant.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// The language's name in the interface language; empty for an unknown locale.
CString GetLanguageName(LCID locale);
// The name of the first known locale whose three-letter language abbreviation ("ENU") equals
// the upper-cased abbreviation; false (name untouched) when none does.
bool GetLanguageNameByAbbrev(const CString& abbreviation, CString& name);
// The country of an international dialling code: 375, 880, 373 and 94 by their geographic
// location's name; otherwise the first known locale with that default country code, by its native
// name when it is the user's locale, else by its name in the interface language. False (name
// untouched) when nothing answers.
bool GetCountryName(int diallingCode, CString& name);
