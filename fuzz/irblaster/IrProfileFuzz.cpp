// IrProfileFuzz.cpp: any text as an IR profile: a profile it accepts names only what lircd's
// protocol can carry, within the bounds, never a crash.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "outside/services/irblaster/IrProfile.h"

namespace ir = zoutside::irblaster;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ir::IrProfile profile;
  if (!ir::ParseIrProfile(std::string_view(reinterpret_cast<const char*>(data), size), &profile)) return 0;
  if (!ir::IsIrName(profile.remote) || profile.keys.size() > ir::kMaxProfileKeys) std::abort();
  for (const auto& [key, button] : profile.keys)
    if (!ir::IsIrName(key) || !ir::IsIrName(button.button)) std::abort();
  return 0;
}
