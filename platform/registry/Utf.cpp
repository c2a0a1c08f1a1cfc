// Utf.cpp: UTF-8, UTF-16LE and wide text conversions for the registry.
#include "platform/registry/Utf.h"

#include <cstring>

#include "platform/base/CString.h"

namespace zplatform::registry::detail {
namespace {

void PutUnit(std::vector<uint8_t>& out, uint16_t u) {
  out.push_back(static_cast<uint8_t>(u & 0xFF));
  out.push_back(static_cast<uint8_t>(u >> 8));
}

}  // namespace

std::string ToUtf8(std::wstring_view text) { return base::detail::WideToUtf8(text); }

std::wstring FromUtf8(std::string_view text) { return base::detail::Utf8ToWide(text); }

std::string FoldName(std::wstring_view name) {
  std::wstring folded(name);
  for (wchar_t& c : folded) c = base::detail::ToUpper(c);
  return base::detail::WideToUtf8(folded);
}

std::vector<uint8_t> WideBytesToUtf16(const uint8_t* bytes, size_t count) {
  std::vector<uint8_t> out;
  size_t whole = count / sizeof(wchar_t);
  out.reserve(whole * 2 + 1);
  for (size_t i = 0; i < whole; ++i) {
    wchar_t w;
    std::memcpy(&w, bytes + i * sizeof(wchar_t), sizeof w);
    auto c = static_cast<char32_t>(w);
    if (c > 0x10FFFF) c = 0xFFFD;
    if (c >= 0x10000) {
      c -= 0x10000;
      PutUnit(out, static_cast<uint16_t>(0xD800 + (c >> 10)));
      PutUnit(out, static_cast<uint16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      PutUnit(out, static_cast<uint16_t>(c));
    }
  }
  if (count % sizeof(wchar_t)) out.push_back(bytes[whole * sizeof(wchar_t)]);
  return out;
}

std::vector<uint8_t> Utf16ToWideBytes(const uint8_t* p, size_t count) {
  std::vector<uint8_t> out;
  out.reserve(count * 2);
  auto put = [&out](char32_t c) {
    auto w = static_cast<wchar_t>(c);
    const auto* b = reinterpret_cast<const uint8_t*>(&w);
    out.insert(out.end(), b, b + sizeof w);
  };
  size_t units = count / 2;
  for (size_t i = 0; i < units; ++i) {
    char32_t u = p[2 * i] | (p[2 * i + 1] << 8);
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
      char32_t lo = p[2 * i + 2] | (p[2 * i + 3] << 8);
      if (lo >= 0xDC00 && lo <= 0xDFFF) {
        put(0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
        ++i;
        continue;
      }
    }
    put(u);
  }
  if (count % 2) out.push_back(p[count - 1]);
  return out;
}

}  // namespace zplatform::registry::detail
