// AudioLevels.h: a graph's volume (-10000..0, hundredths of a dB) and balance (-10000..10000),
// clamped on the way in. Any thread; guarded inside.
#pragma once

#include <algorithm>
#include <mutex>

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

namespace zoutside::engine {

class AudioLevels {
 public:
  HRESULT GetVolume(LONG* v) const { return Read(volume_, v); }
  HRESULT SetVolume(LONG v) { return Write(volume_, std::clamp<LONG>(v, -10000, 0)); }
  HRESULT GetBalance(LONG* v) const { return Read(balance_, v); }
  HRESULT SetBalance(LONG v) { return Write(balance_, std::clamp<LONG>(v, -10000, 10000)); }

 private:
  HRESULT Read(const LONG& field, LONG* out) const {
    if (!out) return E_POINTER;
    std::lock_guard lock(mutex_);
    *out = field;
    return S_OK;
  }
  HRESULT Write(LONG& field, LONG v) {
    std::lock_guard lock(mutex_);
    field = v;
    return S_OK;
  }
  mutable std::mutex mutex_;
  LONG volume_ = 0;   // guarded by mutex_
  LONG balance_ = 0;  // guarded by mutex_
};

}  // namespace zoutside::engine
