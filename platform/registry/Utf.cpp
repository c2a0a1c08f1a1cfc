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

std::string ToUtf8(std::wstring_view text) { return base::WideToUtf8(text); }

std::wstring FromUtf8(std::string_view text) { return base::Utf8ToWide(text); }

std::string FoldName(std::wstring_view name) {
  std::wstring folded(name);
  for (wchar_t& c : folded) c = base::ToUpper(c);
  return base::WideToUtf8(folded);
}

std::vector<uint8_t> WideBytesToUtf16(const uint8_t* bytes, size_t count) {
  std::wstring wide(count / sizeof(wchar_t), L'\0');
  if (!wide.empty()) std::memcpy(wide.data(), bytes, wide.size() * sizeof(wchar_t));
  std::vector<uint8_t> out;
  out.reserve(wide.size() * 2 + 1);
  for (char16_t u : base::WideToUtf16(wide)) PutUnit(out, u);
  if (count % sizeof(wchar_t)) out.push_back(bytes[wide.size() * sizeof(wchar_t)]);
  return out;
}

std::vector<uint8_t> Utf16ToWideBytes(const uint8_t* p, size_t count) {
  std::u16string units(count / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8));
  const std::wstring wide = base::Utf16ToWide(units);
  const auto* b = reinterpret_cast<const uint8_t*>(wide.data());
  std::vector<uint8_t> out(b, b + wide.size() * sizeof(wchar_t));
  if (count % 2) out.push_back(p[count - 1]);
  return out;
}

}  // namespace zplatform::registry::detail
