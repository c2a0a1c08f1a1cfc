// AudioLevels.h: a graph's volume (-10000..0, hundredths of a dB) and balance (-10000..10000),
// clamped on the way in. Any thread; guarded inside.
#pragma once

#include <algorithm>

#include "outside/engine/sim/GuardedFields.h"
#include "platform/base/WinTypes.h"

namespace zoutside::engine {

class AudioLevels : private GuardedFields {
 public:
  HRESULT GetVolume(LONG* v) const { return Read(volume_, v); }
  HRESULT SetVolume(LONG v) { return Write<LONG>(volume_, std::clamp<LONG>(v, -10000, 0)); }
  HRESULT GetBalance(LONG* v) const { return Read(balance_, v); }
  HRESULT SetBalance(LONG v) { return Write<LONG>(balance_, std::clamp<LONG>(v, -10000, 10000)); }

 private:
  LONG volume_ = 0;   // guarded by mutex_
  LONG balance_ = 0;  // guarded by mutex_
};

}  // namespace zoutside::engine
