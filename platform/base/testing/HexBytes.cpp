// HexBytes.cpp: the hex helpers of the golden-bytes tests.
#include "platform/base/testing/HexBytes.h"

#include <cstdio>
#include <cstdlib>

namespace zplatform::base::testing {

std::vector<BYTE> FromHex(const std::string& hex) {
  std::vector<BYTE> out;
  int high = -1;
  for (char c : hex) {
    if (c == ' ' || c == '\n') continue;
    int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (v < 0) {
      std::fprintf(stderr, "bad hex in test table: %s\n", hex.c_str());
      std::abort();
    }
    if (high < 0) {
      high = v;
    } else {
      out.push_back(static_cast<BYTE>(high * 16 + v));
      high = -1;
    }
  }
  if (high >= 0) std::abort();
  return out;
}

std::string ToHex(const BYTE* p, size_t n) {
  std::string out;
  char buf[4];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(buf, sizeof buf, "%02X", p[i]);
    if (i) out += ' ';
    out += buf;
  }
  return out;
}

std::string ToHex(const std::vector<BYTE>& bytes) { return ToHex(bytes.data(), bytes.size()); }

}  // namespace zplatform::base::testing
