// XmlValue.h: conversions of typed DOM values the group and satellite files need: a text to a
// 32-bit integer the way a variant converts (the whole text must be a number), and numbers to
// the shortest text that reads back the same.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>

#include "platform/base/CString.h"

namespace ZANTITV::PROGRAM {

// False for empty text, trailing junk or a value outside 32 bits; blanks around are allowed.
inline bool TextToInt32(const CString& text, int32_t* out) {
  std::string s = CStringA(text).GetString();
  size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
  if (b == std::string::npos) return false;
  const char* first = s.data() + b;
  const char* last = s.data() + e + 1;
  if (*first == '+') ++first;
  int32_t v = 0;
  auto r = std::from_chars(first, last, v);
  if (r.ec != std::errc() || r.ptr != last) return false;
  *out = v;
  return true;
}

inline CString FloatText(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return CString(std::string(buf, r.ptr).c_str());
}

inline CString DoubleText(double v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return CString(std::string(buf, r.ptr).c_str());
}

}  // namespace ZANTITV::PROGRAM
