// Guids.cpp: names of the engine's ids for the journal.
#include "outside/engine/boundary/Guids.h"

#include <cstring>
#include <iterator>

namespace zoutside::engine {

namespace {
struct NamedGuid {
  const GUID* id;
  const char* name;
};
#define ZE_GUID_ROW(constant, text) {&constant, #constant},
constexpr NamedGuid kNames[] = {ZE_GUIDS(ZE_GUID_ROW)};
#undef ZE_GUID_ROW
}  // namespace

const char* GuidName(const GUID& id) {
  for (const NamedGuid& row : kNames) {
    if (!IsEqualGUID(*row.id, id)) continue;
    const char* name = row.name;
    return std::strncmp(name, "IID_", 4) == 0 ? name + 4 : name + 6;
  }
  return nullptr;
}

}  // namespace zoutside::engine
