// RecordHex.h: a record's bytes as lower-case hex, for golden-bytes tests.
#pragma once

#include <string>

#include "outside/engine/boundary/Gate.h"
#include "outside/engine/boundary/Records.h"

namespace zoutside::engine::testing {

inline std::string Hex(const BYTE* bytes, size_t from, size_t count) {
  std::string out;
  detail::AppendHex(out, bytes + from, count);
  return out;
}

template <size_t N>
std::string Hex(const RecordBytes<N>& b, size_t from, size_t count) {
  return Hex(b.bytes, from, count);
}

}  // namespace zoutside::engine::testing
