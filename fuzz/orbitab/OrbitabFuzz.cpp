// OrbitabFuzz.cpp: any bytes as a downloaded channel file; every kept value must be in range.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "outside/orbitab/SatFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zoutside::orbitab::SatFile file;
  if (!zoutside::orbitab::ParseSatFile(std::string_view(reinterpret_cast<const char*>(data), size), &file)) return 0;
  size_t entries = 0;
  for (const auto& sat : file.satellites) {
    if (sat.position < 0 || sat.position > 3599 || sat.name.empty()) std::abort();
    for (const auto& ch : sat.channels) {
      const OrbitabEntry& e = ch.entry;
      if (e.polarisation < 1 || e.polarisation > 4 || e.frequency < 950000 || ch.name.empty()) std::abort();
      if (e.videoPid > 8191 || e.audioPid > 8191 || e.pcrPid > 8191 || e.scrambled > 1) std::abort();
    }
    entries += sat.channels.size();
  }
  if (file.satellites.size() > zoutside::orbitab::kMaxSatellites || entries > zoutside::orbitab::kMaxEntries) std::abort();
  return 0;
}
