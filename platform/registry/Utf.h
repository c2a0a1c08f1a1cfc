// Utf.h: the text conversions the registry needs: UTF-8 names in the hive (through the string
// class's conversions and case rule), UTF-16LE string data, UTF-8 for the A calls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zplatform::registry::detail {

std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);
// Upper-case folding of a name, as the registry compares names; UTF-8 out.
std::string FoldName(std::wstring_view name);

// String data as the hive keeps it. `bytes` counts the caller's WCHAR bytes (4 per character);
// a trailing partial character keeps one byte so that odd sizes survive a round trip.
std::vector<uint8_t> WideBytesToUtf16(const uint8_t* bytes, size_t count);
std::vector<uint8_t> Utf16ToWideBytes(const uint8_t* utf16, size_t count);

}  // namespace zplatform::registry::detail
