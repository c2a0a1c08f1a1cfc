// TextServices.cpp: the text-service switches of the sim.
#include "outside/engine/sim/TextServices.h"

namespace zoutside::engine {

void TextServices::BindTextServices(const AirEntry& entry) {
  static const char* const kNames[kServices] = {"teletext", "mheg5", "captions", "dvb_subtitles"};
  std::lock_guard lock(mutex_);
  for (int s = 0; s < kServices; ++s) {
    supported_[s] = entry.HasTextService(kNames[s]);
    enabled_[s] = false;
  }
}

HRESULT TextServices::Supported(Service s, LONG* out) const {
  if (!out) return E_POINTER;
  std::lock_guard lock(mutex_);
  *out = supported_[s] ? 1 : 0;
  return S_OK;
}

HRESULT TextServices::Enabled(Service s, LONG* out) const {
  if (!out) return E_POINTER;
  std::lock_guard lock(mutex_);
  *out = enabled_[s] ? 1 : 0;
  return S_OK;
}

HRESULT TextServices::Enable(Service s, LONG on) {
  std::lock_guard lock(mutex_);
  if (on && !supported_[s]) return E_FAIL;
  enabled_[s] = on != 0;
  return S_OK;
}

}  // namespace zoutside::engine
