// Utf.h: conversions between the wide text of the program (UTF-32 in wchar_t) and the UTF-8 and
// UTF-16 forms in which text enters and leaves the process (files, records, libraries). Apart
// from CString.h, so that code converting text without the class library's string need not
// rebuild with it. Our own calls, not Windows ones. Pure functions; any thread.
#pragma once

#include <string>
#include <string_view>

namespace zplatform::base {

// UTF-8 and wide text. Each bad byte of a sequence decodes to U+FFFD (*bad set, when given); a
// wide character UTF-8 can't carry (a surrogate, beyond U+10FFFF) encodes as U+FFFD, or as
// `replacement` with *replaced set.
std::wstring Utf8ToWide(std::string_view s);
std::wstring Utf8ToWide(std::string_view s, bool* bad);
std::string WideToUtf8(std::wstring_view s);
std::string WideToUtf8(std::wstring_view s, std::string_view replacement, bool* replaced);
// UTF-16 where text leaves the process: characters past the BMP become pairs (beyond U+10FFFF,
// U+FFFD); on the way back pairs join and a lone surrogate stays, so text round-trips unchanged.
std::u16string WideToUtf16(std::wstring_view s);
std::wstring Utf16ToWide(std::u16string_view s);

}  // namespace zplatform::base
