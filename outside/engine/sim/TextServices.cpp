// TextServices.cpp: the text-service switches of the sim.
#include "outside/engine/sim/TextServices.h"

#include <algorithm>
#include <cstring>

namespace zoutside::engine {

// Answers the support, switch and subtitle-page calls from flags and a chosen page kept under
// mutex_. Binding copies support from the entry, switches every service off and clears the chosen
// page; the names in kNames must stay in the order of the Service enum that indexes both arrays.
// The subtitle pages are not stored: calls that need them ask the virtual SubtitlePages, without
// holding mutex_ themselves.
void TextServices::BindTextServices(const AirEntry& entry) {
  static const char* const kNames[kServices] = {"teletext", "mheg5", "captions", "dvb_subtitles"};
  std::lock_guard lock(mutex_);
  for (int s = 0; s < kServices; ++s) {
    supported_[s] = entry.HasTextService(kNames[s]);
    enabled_[s] = false;
  }
  subtitlePage_ = -1;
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
  // Switching off is accepted for an unsupported service too.
  if (on && !supported_[s]) return E_FAIL;
  enabled_[s] = on != 0;
  return S_OK;
}

HRESULT TextServices::IDvbSubtitleSetting_GetPageCount(LONG* count) {
  return Put<LONG>(count, static_cast<LONG>(SubtitlePages().size()));
}

HRESULT TextServices::IDvbSubtitleSetting_GetPage(LONG* page) { return Read(subtitlePage_, page); }

HRESULT TextServices::IDvbSubtitleSetting_SetPage(LONG page) {
  const LONG count = static_cast<LONG>(SubtitlePages().size());
  // With three pages -1 to 2 pass; with none, only -1 does.
  if (page < -1 || page >= count) return E_INVALIDARG;
  return Write(subtitlePage_, page);
}

HRESULT TextServices::IDvbSubtitleSetting_GetPageText(LONG index, SubtitlePageTextBytes* text) {
  if (!text) return E_POINTER;
  const std::vector<std::string> pages = SubtitlePages();
  if (index < 0 || index >= static_cast<LONG>(pages.size())) return E_INVALIDARG;
  constexpr size_t kText = sizeof text->bytes;
  SubtitlePageTextBytes out{};
  // Copies at most one byte less than the buffer into zeroed bytes, so a terminator remains: "Hard
  // of hearing" becomes "Hard of h".
  std::memcpy(out.bytes, pages[index].data(), std::min(pages[index].size(), kText - 1));
  *text = out;
  return S_OK;
}

void TextServices::ResetSubtitlePage() { Write<LONG>(subtitlePage_, -1); }

}  // namespace zoutside::engine
