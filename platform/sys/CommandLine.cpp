// CommandLine.cpp: the Windows command-line rules, without any shell.
#include "platform/sys/CommandLine_private.h"

#include "platform/sys/CodePage_private.h"

namespace zplatform::sys::detail {

// Splits in one pass, gathering each argument in cur and converting it to UTF-8 when an unquoted
// blank or the end of the text closes it.
std::vector<std::string> SplitArguments(const std::wstring& params) {
  std::vector<std::string> args;
  std::wstring cur;
  // any records that an argument has begun even if cur is empty: "" yields an empty argument,
  // while a run of blanks yields none.
  bool inQuotes = false, any = false;
  for (size_t i = 0; i < params.size(); ++i) {
    const wchar_t c = params[i];
    if (c == L'\\' && i + 1 < params.size() && params[i + 1] == L'"') {
      cur += L'"';
      ++i;
      any = true;
    } else if (c == L'"') {
      inQuotes = !inQuotes;
      any = true;
    } else if ((c == L' ' || c == L'\t') && !inQuotes) {
      if (any) args.push_back(ToUtf8(cur));
      cur.clear();
      any = false;
    } else {
      cur += c;
      any = true;
    }
  }
  if (any) args.push_back(ToUtf8(cur));
  return args;
}

}  // namespace zplatform::sys::detail
