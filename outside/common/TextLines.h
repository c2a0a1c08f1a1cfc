// TextLines.h: the small pieces of the line-based text formats of the outside components (channel
// files, key maps, IR profiles): splitting, trimming and range-checked numbers. Pure.
#pragma once

#include <optional>
#include <string_view>

namespace zoutside::common {

// Without leading and trailing blanks (space, tab; a trailing CR too).
std::string_view TrimBlanks(std::string_view s);
// The first blank-separated word of *rest; *rest keeps what follows it.
std::string_view NextWord(std::string_view* rest);
// A number without sign in [lo, hi]: decimal (at most 9 digits), or hexadecimal after "0x"
// (at most 8 digits) when allowHex.
std::optional<long> ParseNumber(std::string_view s, long lo, long hi, bool allowHex = false);

// True for 1 .. maxChars of [A-Za-z0-9_+-.]: names (buttons, remotes) that can break no line
// of a protocol and no path.
bool IsPlainName(std::string_view s, size_t maxChars);

// Calls fn(raw, line) for each line of text that is neither blank nor a "#" comment, where raw
// is the line as it stands (for length caps) and line the trimmed one. A leading UTF-8 byte
// order mark is dropped. fn returns false to stop.
template <class Fn>
void ForEachLine(std::string_view text, Fn fn) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  while (!text.empty()) {
    const size_t nl = text.find('\n');
    const std::string_view raw = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    const std::string_view line = TrimBlanks(raw);
    if (line.empty() || line.front() == '#') continue;
    if (!fn(raw, line)) return;
  }
}

// The line formats' common frame: false (nothing else done) unless the first line that is
// neither blank nor a comment is exactly header; then entry(line) for each later line, and
// *skipped counts the lines over maxLine bytes, holding a NUL, or that entry refused.
template <class Entry>
bool ForEachEntryLine(std::string_view text, std::string_view header, size_t maxLine, int* skipped, Entry entry) {
  bool seen = false, wrong = false;
  ForEachLine(text, [&](std::string_view raw, std::string_view line) {
    if (!seen) {
      seen = line == header;
      wrong = !seen;
      return seen;
    }
    if (raw.size() > maxLine || line.find('\0') != std::string_view::npos || !entry(line)) ++*skipped;
    return true;
  });
  return seen && !wrong;
}

}  // namespace zoutside::common
