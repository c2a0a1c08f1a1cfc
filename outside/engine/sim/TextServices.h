// TextServices.h: the sim's text-service switches behind a graph: teletext, MHEG-5, captions
// and DVB subtitles are supported when the entry's air lists them; enabling an unsupported one
// fails with E_FAIL and changes nothing. Bound to the entry at build. Any thread; guarded.
#pragma once

#include <string>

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
  HRESULT ICaptionSetting_DumpState() { return S_OK; }
  HRESULT IDvbSubtitleSetting_IsSupported(LONG* v) { return Supported(kSubtitles, v); }
  HRESULT IDvbSubtitleSetting_IsEnabled(LONG* v) { return Enabled(kSubtitles, v); }
  HRESULT IDvbSubtitleSetting_Enable(LONG on) { return Enable(kSubtitles, on); }
  // The sim's services carry no subtitle pages yet: no page to choose.
  HRESULT IDvbSubtitleSetting_GetPageCount(LONG* count) { return Put<LONG>(count, 0); }
  HRESULT IDvbSubtitleSetting_GetPage(LONG* page) { return Put<LONG>(page, -1); }
  HRESULT IDvbSubtitleSetting_SetPage(LONG) { return E_INVALIDARG; }
  HRESULT IDvbSubtitleSetting_GetPageText(LONG, char*) { return E_INVALIDARG; }

 private:
  enum Service { kTeletext, kMheg5, kCaptions, kSubtitles, kServices };
  HRESULT Supported(Service s, LONG* out) const;
  HRESULT Enabled(Service s, LONG* out) const;
  HRESULT Enable(Service s, LONG on);

  bool supported_[kServices] = {};  // guarded by mutex_
  bool enabled_[kServices] = {};    // guarded by mutex_
};

}  // namespace zoutside::engine
