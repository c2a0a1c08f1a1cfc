// TextLines.cpp: trimming, words and numbers of the line formats.
#include "outside/common/TextLines.h"

namespace zoutside::common {

// Works on views into the caller's text and copies nothing, so the results of TrimBlanks and
// NextWord are valid only while that text lives. NextWord moves the caller's view past each word
// it takes.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string_view NextWord(std::string_view* rest) {
  *rest = TrimBlanks(*rest);
  const size_t end = rest->find_first_of(" \t");
  // Without a further blank, end is npos and the word is all that remains; an exhausted rest gives
  // an empty word.
  const std::string_view word = rest->substr(0, end);
  *rest = end == std::string_view::npos ? std::string_view() : rest->substr(end);
  return word;
}

std::optional<long> ParseNumber(std::string_view s, long lo, long hi, bool allowHex) {
  int base = 10;
  size_t maxDigits = 9;
  if (allowHex && s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    maxDigits = 8;
    s.remove_prefix(2);
  }
  // The cap counts digits, leading zeros included, before any arithmetic: "0000000001" is refused
  // although its value is 1. A bare "0x" stays decimal and fails at the 'x'.
  if (s.empty() || s.size() > maxDigits) return std::nullopt;
  long v = 0;
  for (char c : s) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return std::nullopt;
    v = v * base + d;
  }
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

bool IsPlainName(std::string_view s, size_t maxChars) {
  if (s.empty() || s.size() > maxChars) return false;
  for (char c : s) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '+' || c == '.';
    if (!ok) return false;
  }
  return true;
}

}  // namespace zoutside::common
