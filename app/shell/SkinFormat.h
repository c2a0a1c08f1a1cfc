// SkinFormat.h: filling a skin text that serves as a format with the caller's strings.
#pragma once

#include <initializer_list>

#include "platform/base/CString.h"

namespace zanti::shell {

// A skin text may come from a replaced or downloaded skin, so it never reaches a printf-style
// formatter: each "%s" takes the next argument in order and "%%" gives "%". A text with any
// other specifier, or with more or fewer "%s" than arguments, is refused and the program's
// own fallback (same rules) is used instead; an unusable fallback gives the empty text.
CString FormatSkinText(const CString& format, std::initializer_list<LPCWSTR> args, LPCWSTR fallback);

// The same check alone: true when the format has exactly `count` "%s" and nothing else.
bool IsSkinFormatUsable(const CString& format, size_t count);

}  // namespace zanti::shell
