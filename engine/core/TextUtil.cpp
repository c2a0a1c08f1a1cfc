// TextUtil.cpp: number, split, GUID and ANSI helpers.
#include "engine/core/TextUtil.h"

#include <climits>
#include <cwctype>

#include "platform/sys/CodePage.h"

namespace {

bool IsHexDigit(wchar_t c) {
  return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

unsigned HexValue(wchar_t c) {
  if (c <= L'9') return static_cast<unsigned>(c - L'0');
  if (c >= L'a') return static_cast<unsigned>(c - L'a' + 10);
  return static_cast<unsigned>(c - L'A' + 10);
}

// Unsigned hexadecimal up to the first non-hex character, wrapping as a 32-bit read does.
uint32_t ReadHex(const CString& text) {
  uint32_t value = 0;
  for (int i = 0; i < text.GetLength() && IsHexDigit(text[i]); ++i) value = value * 16 + HexValue(text[i]);
  return value;
}

}  // namespace

CString IntToString(int value) {
  CString s;
  s.Format(L"%d", value);
  return s;
}

CString LongToString(long value) {
  CString s;
  s.Format(L"%ld", value);
  return s;
}

CString FloatToString(float value) {
  CString s;
  s.Format(L"%.02f", static_cast<double>(value));
  return s;
}

int StringToInt(LPCWSTR text) {
  if (!text) return 0;
  while (std::iswspace(static_cast<wint_t>(*text))) ++text;
  return ReadDecimal(text, SIZE_MAX);
}

CString NarrowToString(LPCSTR text) {
  if (!text || !*text) return CString();
  auto wide = ToWide(text);
  return wide ? CString(wide.get()) : CString();
}

std::unique_ptr<char[]> ToAnsi(LPCWSTR text) {
  if (!text) return nullptr;
  const int bytes = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return nullptr;
  auto out = std::make_unique<char[]>(static_cast<size_t>(bytes));
  WideCharToMultiByte(CP_ACP, 0, text, -1, out.get(), bytes, nullptr, nullptr);
  return out;
}

std::unique_ptr<wchar_t[]> ToWide(LPCSTR text) {
  if (!text) return nullptr;
  const int chars = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (chars <= 0) return nullptr;
  auto out = std::make_unique<wchar_t[]>(static_cast<size_t>(chars));
  MultiByteToWideChar(CP_ACP, 0, text, -1, out.get(), chars);
  return out;
}

std::u16string ToUtf16Units(const CString& text) {
  std::u16string units;
  units.reserve(static_cast<size_t>(text.GetLength()));
  for (int i = 0; i < text.GetLength(); ++i) {
    uint32_t c = static_cast<uint32_t>(text[i]);  // NOLINT(bugprone-signed-char-misuse): a wchar_t, not a char
    if (c >= 0x10000 && c <= 0x10FFFF) {
      c -= 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(c > 0x10FFFF ? 0xFFFD : c));
    }
  }
  return units;
}

BSTR NarrowToBstr(LPCSTR text) {
  auto wide = ToWide(text);
  return wide ? SysAllocString(wide.get()) : nullptr;
}

void SplitByChar(const CString& text, wchar_t separator, std::vector<CString>& pieces) {
  int start = 0;
  for (int at = text.Find(separator); at >= 0; at = text.Find(separator, start)) {
    pieces.push_back(text.Mid(start, at - start));
    start = at + 1;
  }
  pieces.push_back(text.Mid(start));
}

bool SplitSkipEmpty(std::vector<CString>& pieces, const CString& text, const CString& separator) {
  if (text.IsEmpty()) return false;
  std::vector<CString> all;
  if (separator.IsEmpty()) {
    all.push_back(text);
  } else {
    SplitByChar(text, separator[0], all);
  }
  for (CString& piece : all) {
    if (!piece.IsEmpty()) pieces.push_back(std::move(piece));
  }
  return true;
}

CString GuidToString(const GUID& g) {
  CString s;
  s.Format(L"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3, g.Data4[0],
           g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return s;
}

bool StringToGuid(const CString& text, GUID* out) {
  if (!out) return false;
  CString bare(text);
  const int opening = bare.Remove(L'{');
  const int closing = bare.Remove(L'}');
  if (opening == 0 || closing == 0) return false;
  std::vector<CString> groups;
  SplitByChar(bare, L'-', groups);
  if (groups.size() < 5) return false;
  out->Data1 = ReadHex(groups[0]);
  out->Data2 = static_cast<WORD>(ReadHex(groups[1]));
  out->Data3 = static_cast<WORD>(ReadHex(groups[2]));
  out->Data4[0] = static_cast<BYTE>(ReadHex(groups[3].Left(2)));
  out->Data4[1] = static_cast<BYTE>(ReadHex(groups[3].Mid(2)));
  for (int i = 0; i < 6; ++i) out->Data4[2 + i] = static_cast<BYTE>(ReadHex(groups[4].Mid(i * 2, 2)));
  return true;
}

bool EndsWith(const CString& text, const CString& suffix) {
  return suffix.GetLength() <= text.GetLength() && text.Right(suffix.GetLength()) == suffix;
}
