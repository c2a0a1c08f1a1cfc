// AudioEffects.h: the sim's audio enhancement behind an analog graph, on entries whose air says
// they have it: a virtual-surround mode (0 or 1) and stereo effect (0-100), bass and treble
// (-12 to 12) levels, each read back as (value, minimum, maximum); a value outside its range
// is refused. The settings live as long as the graph. Any thread; guarded.
#pragma once

#include <mutex>

#include "outside/engine/air/Air.h"
#include "outside/engine/boundary/RenderInterfaces.h"
#include "platform/sys/ThreadSafety.h"

namespace zoutside::engine {

class AudioEffects {
 public:
  void BindEffects(const AirEntry& entry);
  // The entry hands out the enhancement through the effect interface.
  bool HasEnhancement() const;

  HRESULT ISonabloomSetting_GetVirtualMode(LONG* mode);
  HRESULT ISonabloomSetting_SetVirtualMode(BYTE mode);
  HRESULT ISonabloomSetting_GetStereoEffect(LONG* value, LONG* minimum, LONG* maximum);
  HRESULT ISonabloomSetting_SetStereoEffect(LONG value);
  HRESULT ISonabloomSetting_GetBassLevel(LONG* value, LONG* minimum, LONG* maximum);
  HRESULT ISonabloomSetting_SetBassLevel(LONG value);
  HRESULT ISonabloomSetting_GetTrebleLevel(LONG* value, LONG* minimum, LONG* maximum);
  HRESULT ISonabloomSetting_SetTrebleLevel(LONG value);

 private:
  struct Level {
    LONG value, minimum, maximum;
  };
  HRESULT Read(const Level& level, LONG* value, LONG* minimum, LONG* maximum) const;
  HRESULT Write(Level* level, LONG value);

  mutable zplatform::sys::Mutex mutex_;
  bool supported_ GUARDED_BY(mutex_) = false;
  LONG virtualMode_ GUARDED_BY(mutex_) = 0;
  Level stereo_ GUARDED_BY(mutex_){50, 0, 100};
  Level bass_ GUARDED_BY(mutex_){0, -12, 12};
  Level treble_ GUARDED_BY(mutex_){0, -12, 12};
};

}  // namespace zoutside::engine
