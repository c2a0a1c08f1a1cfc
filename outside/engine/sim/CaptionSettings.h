// CaptionSettings.h: the caption choices of a capture graph and its caption dump.
// CaptionSettings: which analog (CC1-CC4, Text1-Text4) and digital (DTVCC 1-63) caption service
// is shown, in which mode (0 line-21, 1 digital), the digital pen attributes, and the dump file
// that receives the chosen service's captions. Part of both capture graphs; any thread, guarded.
// The dump is written whole to a temporary file beside the named one and renamed over it, so a
// reader never sees half a dump and a link planted at the name is replaced, never followed.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "outside/engine/air/Air.h"
#include "outside/engine/sim/GuardedFields.h"

namespace zoutside::engine {

class CaptionSettings : private GuardedFields {
 public:
  static constexpr LONG kLine21 = 0;
  static constexpr LONG kDigital = 1;

  // 1-8; else E_INVALIDARG and nothing changes. CC1 at first.
  HRESULT ICaptionServiceSetting_SetAnalogServiceType(LONG type);
  // 1-63; else E_INVALIDARG. Service 1 at first.
  HRESULT ICaptionServiceSetting_SetDigitalServiceType(LONG type);
  // Pen attributes 0-15, any value; else E_INVALIDARG.
  HRESULT ICaptionServiceSetting_SetDigitalAttribute(LONG attribute, LONG value);
  // kLine21 or kDigital; else E_INVALIDARG. Line 21 at first.
  HRESULT ICaptionServiceSetting_SetUsedMode(LONG mode);

  // Names the dump file (UTF-16, its folder must exist) and, with start 1, writes the dump at
  // once; start 0 forgets the name. E_POINTER for a null path, E_INVALIDARG for an empty or
  // over-long one, a folder that is not there or a name that is a folder; then the earlier name
  // stays. The second value is kept for the caller and not used.
  HRESULT ICaptionFileSetting_SetCCFileNameW(const char16_t* path, LONG start, LONG reserved);
  // Writes the chosen service's captions, one line each, into the named file; E_UNEXPECTED when
  // none is named, E_FAIL when it cannot be written (the file keeps its earlier dump).
  HRESULT ICaptionSetting_DumpState();

 protected:
  // The captions the graph's tuning receives now; default none. The graphs override it.
  virtual std::vector<AirCaption> TunedCaptions() const { return {}; }

 private:
  // The dump text of captions for the choice now.
  std::string DumpText(const std::vector<AirCaption>& captions) const;

  LONG analog_ = 1;                 // guarded by mutex_
  LONG digital_ = 1;                // guarded by mutex_
  LONG mode_ = kLine21;             // guarded by mutex_
  std::map<LONG, LONG> attributes_;  // guarded by mutex_
  std::string dumpPath_;            // guarded by mutex_: UTF-8, empty when none is named
};

}  // namespace zoutside::engine
