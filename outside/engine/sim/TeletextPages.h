// TeletextPages.h: the sim's teletext decoder pages behind a capture graph: the page shown,
// reveal, hold, language, background, alpha and the subtitle page, the text search, and the
// page event: once teletext is on and a callback registered, each page of the entry arrives
// once (page 100 first when carried) as (1, page, subpage, context), 200 ms apart on the engine
// clock, subpage 0 for a single page and 1 for one with subpages; then every 5 s each page with
// subpages arrives again with its next one. Under the registration rule. Any thread; guarded.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "outside/engine/air/Air.h"
#include "outside/engine/boundary/TextInterfaces.h"
#include "outside/engine/sim/CallbackSlot.h"
#include "platform/sys/ThreadSafety.h"

namespace zoutside::engine {

class TeletextPages {
 public:
  static constexpr ULONGLONG kArrivalMs = 200;
  static constexpr ULONGLONG kRotateMs = 5000;
  TeletextPages() = default;
  ~TeletextPages();
  TeletextPages(const TeletextPages&) = delete;
  TeletextPages& operator=(const TeletextPages&) = delete;

  void BindPages(const AirEntry& entry);
  // Teletext switched on or off: pages arrive afresh after each switch on.
  void OnTeletextEnabled(bool on);

  HRESULT ITeletextSetting_SetDisplayToVideo(LONG on) { return Set(&TeletextPages::display_, on); }
  HRESULT ITeletextSetting_GetDisplayToVideo(LONG* on) { return Get(&TeletextPages::display_, on); }
  // Pages 100-899, subpages 0-79.
  HRESULT ITeletextSetting_SetCurrentPage(LONG page, LONG subpage);
  HRESULT ITeletextSetting_GetCurrentPage(LONG* page, LONG* subpage);
  HRESULT ITeletextSetting_SetReveal(LONG on) { return Set(&TeletextPages::reveal_, on); }
  HRESULT ITeletextSetting_GetReveal(LONG* on) { return Get(&TeletextPages::reveal_, on); }
  HRESULT ITeletextSetting_SetHold(LONG on) { return Set(&TeletextPages::hold_, on); }
  HRESULT ITeletextSetting_GetHold(LONG* on) { return Get(&TeletextPages::hold_, on); }
  HRESULT ITeletextSetting_SetLanguage(LONG language) { return Set(&TeletextPages::language_, language); }
  HRESULT ITeletextSetting_GetLanguage(LONG* language) { return Get(&TeletextPages::language_, language); }
  HRESULT ITeletextSetting_SetTransparentBackground(LONG on) { return Set(&TeletextPages::transparent_, on); }
  HRESULT ITeletextSetting_GetTransparentBackground(LONG* on) { return Get(&TeletextPages::transparent_, on); }
  HRESULT ITeletextSetting_SetAlpha(float alpha);
  HRESULT ITeletextSetting_GetAlpha(float* alpha);
  // Type 0 steps to the next carried page, 1 to the previous one, 2 to page 100.
  HRESULT ITeletextSetting_JumpPage(LONG type);
  HRESULT ITeletextSetting_SetPageEventCallback(TeletextPageProc proc, void* context);
  // The next page (backward when backward is not 0) after the current one, round to it last,
  // whose text holds text (letter case ignored unless matchCase is not 0) becomes the current
  // page at the subpage that holds it. S_FALSE when none does, the page unchanged; E_POINTER or
  // E_INVALIDARG for a null or empty text.
  HRESULT ITeletextSetting_SearchText(const char* text, LONG backward, LONG matchCase);
  // The character set by country name; kept as given.
  HRESULT ITeletextCountrySetting_SetCountry(const char16_t* name);

 private:
  HRESULT Set(LONG TeletextPages::*field, LONG v);
  HRESULT Get(LONG TeletextPages::*field, LONG* out);
  void ScheduleArrivals();
  void Arrive(unsigned round, size_t next);
  void Rotate(unsigned round);
  // The subpage a page first arrives with: 1 for a page with subpages, else 0.
  LONG FirstSubpage(int page) const REQUIRES(mutex_);

  CallbackSlot<TeletextPageProc> slot_;
  zplatform::sys::Mutex mutex_;
  std::vector<int> pages_ GUARDED_BY(mutex_);  // 100 first when carried
  std::map<int, std::vector<std::string>> text_ GUARDED_BY(mutex_);
  std::map<int, LONG> rotation_ GUARDED_BY(mutex_);  // subpage each rotating page shows
  bool on_ GUARDED_BY(mutex_) = false;
  unsigned round_ GUARDED_BY(mutex_) = 0;  // arrivals of an older round stop
  LONG display_ GUARDED_BY(mutex_) = 0;
  LONG page_ GUARDED_BY(mutex_) = 100;
  LONG subpage_ GUARDED_BY(mutex_) = 0;
  LONG reveal_ GUARDED_BY(mutex_) = 0;
  LONG hold_ GUARDED_BY(mutex_) = 0;
  LONG language_ GUARDED_BY(mutex_) = 0;
  LONG transparent_ GUARDED_BY(mutex_) = 0;
  float alpha_ GUARDED_BY(mutex_) = 1.0f;
  std::u16string country_ GUARDED_BY(mutex_);
};

}  // namespace zoutside::engine
