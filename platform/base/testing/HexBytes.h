// HexBytes.h: hex text <-> bytes, so golden-bytes tests read as tables of "FF FE FF 00".
#pragma once

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

namespace zplatform::base::testing {
// "FF fe 0a" (spaces optional) to bytes; aborts on a malformed table entry.
std::vector<BYTE> FromHex(const std::string& hex);
// Bytes as upper-case hex pairs separated by single spaces.
std::string ToHex(const std::vector<BYTE>& bytes);
std::string ToHex(const BYTE* p, size_t n);
}  // namespace zplatform::base::testing
