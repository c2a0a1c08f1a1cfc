// ControllayerText.h: the control layer's teletext page operations (display mode, page and
// subpage, reveal, hold, language, colour keys, background, alpha, jumps, the page event,
// search, hot spots, subtitle pages, page type) and the teletext country, each on the teletext
// interfaces of a device's current state.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/control/LayerDevices.h"
#include "engine/control/LayerOperationTable.h"
#include "outside/engine/boundary/TextInterfaces.h"
#include "platform/base/WinTypes.h"

// The page operations as one table: the layer's name, the ITeletextSetting method it calls with
// every argument after the index, the argument types and the entry line's tail (as in
// LayerOperationTable.h). SearchTeletextText and SetTeletextCurrentCountry are written by hand.
// clang-format off
#define ZANTI_TELETEXT_OPERATIONS(T) \
  T(SetTeletextDisplayMode, SetDisplayToVideo, (LONG), (" bIsDisplayToVideo=%d", a1)) \
  T(GetTeletextDisplayMode, GetDisplayToVideo, (LONG*), ("")) \
  T(SetTeletextCurrentPage, SetCurrentPage, (LONG, LONG), (" lPageNum=%d, lSubPageNum=%d", a1, a2)) \
  T(GetTeletextCurrentPage, GetCurrentPage, (LONG*, LONG*), ("")) \
  T(SetTeletextAnswerMode, SetReveal, (LONG), (" bAnswer=%d", a1)) \
  T(GetTeletextAnswerMode, GetReveal, (LONG*), ("")) \
  T(SetTeletextHoldPage, SetHold, (LONG), (" bHoldPage")) \
  T(GetTeletextHoldPage, GetHold, (LONG*), ("")) \
  T(SetTeletextCurrentLanguage, SetLanguage, (LONG), (" lLanguage=%d", a1)) \
  T(GetTeletextCurrentLanguage, GetLanguage, (LONG*), ("")) \
  T(SetTeletextActionButton, SetActionButton, (LONG), (" lButton=%d", a1)) \
  T(SetTeletextDrawBackgroundMode, SetTransparentBackground, (LONG), (" bTransparent=%d", a1)) \
  T(GetTeletextDrawBackgroundMode, GetTransparentBackground, (LONG*), ("")) \
  T(SetTeletextAlphaMode, SetAlpha, (float), (" fAlpha=%f", static_cast<double>(a1))) \
  T(GetTeletextAlphaMode, GetAlpha, (float*), ("")) \
  T(JumpTeletextPage, JumpPage, (LONG), (" lType=%d", a1)) \
  T(SetNotifyTeletextPageEvent, SetPageEventCallback, (TeletextPageProc, void*), ("")) \
  T(ActivateTeletextAtPosition, ActivateAt, (LONG, LONG), (" , point.x=%d, point.y=%d", a1, a2)) \
  T(SelectTeletextAtPosition, SelectAt, (LONG, LONG), ("")) \
  T(SetTeletextSubtitlePage, SetSubtitlePage, (LONG, LONG, LONG), \
    (" bEnable=%d, lPageNum%d, lSubPageNum=%d", a1, a2, a3)) \
  T(GetTeletextSubtitlePage, GetSubtitlePage, (LONG*, LONG*, LONG*), ("")) \
  T(GetTeletextPageType, GetPageType, (LONG*, LONG*, LONG*), (""))
// clang-format on

namespace ZANTITV::CONTROL {

// ControllayerText: a base of Controllayer, reaching the loaded devices through Devices().
// Each operation writes its entry line, then answers 0 for an index the layer refuses, a device
// without a current state, or a state that gives no teletext interface; otherwise it calls one
// method of the interface and answers 1 when its result is not negative, else 0. The interface
// is asked for and released within each call. Runs on the caller's thread; takes no lock.
class ControllayerText {
 public:
  // The longest search text in characters: a page holds 24 rows of 40.
  static constexpr size_t kMaxSearchText = 960;

#define ZC_TEXT_DECLARE(Name, Method, types, log) virtual BOOL Name(ZC_PARAMS types);
  ZANTI_TELETEXT_OPERATIONS(ZC_TEXT_DECLARE)
#undef ZC_TEXT_DECLARE

  // Searches for text, converted to the ANSI code page, with the two values as the engine takes
  // them (backward, match case). 0 for a null text or one longer than kMaxSearchText; out of
  // memory for the narrow copy shows the standard error box and answers 0.
  virtual BOOL SearchTeletextText(int index, LPCWSTR text, LONG value1, LONG value2);
  // The character set by country name on ITeletextCountrySetting. Also writes a result line
  // after the call, when nothing could be called too.
  virtual BOOL SetTeletextCurrentCountry(int index, LPCWSTR country);

 protected:
  ~ControllayerText() = default;
  // The layer's devices; Controllayer answers itself.
  virtual const LayerDevices& Devices() const = 0;
  // The narrow copy of the search text; bytes includes its terminating zero. Throws
  // std::bad_alloc when it cannot be had.
  virtual std::unique_ptr<char[]> AllocateSearchText(size_t bytes);

 private:
  // The interface I of the current state of the device at index, called once; 1 or 0.
  template <typename I, typename Call>
  BOOL CallState(int index, Call call) const;
};

}  // namespace ZANTITV::CONTROL
