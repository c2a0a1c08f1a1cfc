// Utf.cpp: UTF-8, UTF-16LE and wide text conversions for the registry.
#include "platform/registry/Utf.h"

#include <clocale>
#include <cstring>
#include <cwctype>
#include <locale.h>

namespace zplatform::registry::detail {
namespace {

void AppendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The C.UTF-8 locale gives towupper its Unicode table; the "C" locale would fold ASCII only.
locale_t FoldLocale() {
  static locale_t loc = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return l ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
  }();
  return loc;
}

void PutUnit(std::vector<uint8_t>& out, uint16_t u) {
  out.push_back(static_cast<uint8_t>(u & 0xFF));
  out.push_back(static_cast<uint8_t>(u >> 8));
}

}  // namespace

std::string ToUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t c : text) AppendUtf8(out, static_cast<char32_t>(c));
  return out;
}

std::wstring FromUtf8(std::string_view s) {
  std::wstring out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0) { out += L'\xFFFD'; ++i; continue; }
    char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) { ok = false; break; }
      c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    if (!ok) { out += L'\xFFFD'; ++i; continue; }
    out += static_cast<wchar_t>(c);
    i += extra + 1;
  }
  return out;
}

std::string FoldName(std::wstring_view name) {
  std::string out;
  out.reserve(name.size());
  locale_t loc = FoldLocale();
  for (wchar_t c : name) {
    wchar_t u = (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - 32)
                : c < 0x80                ? c
                                          : static_cast<wchar_t>(towupper_l(static_cast<wint_t>(c), loc));
    AppendUtf8(out, static_cast<char32_t>(u));
  }
  return out;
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
