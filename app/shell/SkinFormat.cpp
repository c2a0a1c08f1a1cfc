// SkinFormat.cpp: skin texts as formats, with only the placeholders the caller fills.
#include "app/shell/SkinFormat.h"

#include <vector>

namespace zanti::shell {

namespace {

// Fills the format when it is usable; false (out untouched) otherwise.
bool Fill(const CString& format, const std::vector<LPCWSTR>& args, CString* out) {
  CString result;
  size_t next = 0;
  int length = format.GetLength();
  for (int i = 0; i < length; ++i) {
    wchar_t ch = format[i];
    if (ch != L'%') {
      result += ch;
      continue;
    }
    if (i + 1 >= length) return false;
    wchar_t spec = format[++i];
    if (spec == L'%') {
      result += L'%';
    } else if (spec == L's' && next < args.size()) {
      result += args[next] ? args[next] : L"";
      ++next;
    } else {
      return false;
    }
  }
  if (next != args.size()) return false;
  *out = result;
  return true;
}

}  // namespace

bool IsSkinFormatUsable(const CString& format, size_t count) {
  std::vector<LPCWSTR> args(count, L"");
  CString ignored;
  return Fill(format, args, &ignored);
}

CString FormatSkinText(const CString& format, std::initializer_list<LPCWSTR> args, LPCWSTR fallback) {
  std::vector<LPCWSTR> list(args);
  CString out;
  if (Fill(format, list, &out)) return out;
  if (fallback && Fill(CString(fallback), list, &out)) return out;
  return CString();
}

}  // namespace zanti::shell
