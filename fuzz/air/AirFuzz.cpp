// AirFuzz.cpp: any text as a virtual air: the reader answers an air or errors, never a crash,
// and an air it accepts keeps its guide within the bound.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "outside/engine/air/AirJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zoutside::engine::Air air;
  std::vector<std::string> errors;
  const bool ok = zoutside::engine::ParseAir(std::string(reinterpret_cast<const char*>(data), size), &air, &errors);
  if (ok != errors.empty()) std::abort();
  size_t events = 0;
  for (const auto& [name, reception] : air.receptions)
    for (const auto& [kind, carriers] : reception.byKind)
      for (const auto& carrier : carriers)
        for (const auto& service : carrier.services) events += service.guide.size();
  if (events > zoutside::engine::kMaxAirGuideEvents) std::abort();
  return 0;
}
