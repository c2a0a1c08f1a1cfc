// LocaleNames.h: the locale identifiers the program knows, in the order that decides which one
// answers a shared dialling code (1 gives 0x0409).
#pragma once

#include "platform/base/WinTypes.h"

inline constexpr int kKnownLocaleIdCount = 138;
extern const LCID KnownLocaleIds[kKnownLocaleIdCount];
