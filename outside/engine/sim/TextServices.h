// TextServices.h: the sim's text-service switches behind a graph: teletext, MHEG-5, captions
// and DVB subtitles are supported when the entry's air lists them; enabling an unsupported one
// fails with E_FAIL and changes nothing. The subtitle pages are the tuned service's. Bound to the
// entry at build. Any thread; guarded.
#pragma once

#include <string>
#include <vector>

#include "outside/engine/air/Air.h"
#include "outside/engine/boundary/TextInterfaces.h"
#include "outside/engine/sim/GuardedFields.h"

namespace zoutside::engine {

class TextServices : private GuardedFields {
 public:
  void BindTextServices(const AirEntry& entry);

  HRESULT ITeletextControl_IsSupported(LONG* v) { return Supported(kTeletext, v); }
  HRESULT ITeletextControl_IsEnabled(LONG* v) { return Enabled(kTeletext, v); }
  HRESULT ITeletextControl_Enable(LONG on) { return Enable(kTeletext, on); }
  HRESULT IMheg5Setting_IsSupported(LONG* v) { return Supported(kMheg5, v); }
  HRESULT IMheg5Setting_IsEnabled(LONG* v) { return Enabled(kMheg5, v); }
  HRESULT IMheg5Setting_Enable(LONG on) { return Enable(kMheg5, on); }
  HRESULT ICaptionSetting_IsSupported(LONG* v) { return Supported(kCaptions, v); }
  HRESULT ICaptionSetting_IsEnabled(LONG* v) { return Enabled(kCaptions, v); }
  HRESULT ICaptionSetting_Enable(LONG on) { return Enable(kCaptions, on); }
  HRESULT IDvbSubtitleSetting_IsSupported(LONG* v) { return Supported(kSubtitles, v); }
  HRESULT IDvbSubtitleSetting_IsEnabled(LONG* v) { return Enabled(kSubtitles, v); }
  HRESULT IDvbSubtitleSetting_Enable(LONG on) { return Enable(kSubtitles, on); }
  // Pages of the tuned service, counted from 0; -1 is "no page" (the current page at first and
  // after a tune). A page outside the count is E_INVALIDARG and changes nothing.
  HRESULT IDvbSubtitleSetting_GetPageCount(LONG* count);
  HRESULT IDvbSubtitleSetting_GetPage(LONG* page);
  HRESULT IDvbSubtitleSetting_SetPage(LONG page);
  // Fills all 10 bytes: the page's name cut to 9 and zeros after it; untouched on failure.
  HRESULT IDvbSubtitleSetting_GetPageText(LONG index, SubtitlePageTextBytes* text);

 protected:
  // The tuned service's subtitle pages; default none. The digital graph overrides it.
  virtual std::vector<std::string> SubtitlePages() const { return {}; }
  // A tune leaves no page chosen.
  void ResetSubtitlePage();

 private:
  enum Service { kTeletext, kMheg5, kCaptions, kSubtitles, kServices };
  HRESULT Supported(Service s, LONG* out) const;
  HRESULT Enabled(Service s, LONG* out) const;
  HRESULT Enable(Service s, LONG on);

  bool supported_[kServices] = {};  // guarded by mutex_
  bool enabled_[kServices] = {};    // guarded by mutex_
  LONG subtitlePage_ = -1;          // guarded by mutex_
};

}  // namespace zoutside::engine
