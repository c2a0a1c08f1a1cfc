// GuardedFields.h: a base for the sim's small settings objects whose fields are read and set
// whole under one mutex from any thread.
#pragma once

#include <mutex>

#include "platform/base/WinError.h"

namespace zoutside::engine {

class GuardedFields {
 protected:
  // E_POINTER for a null out, else the field.
  template <typename T>
  HRESULT Read(const T& field, T* out) const {
    if (!out) return E_POINTER;
    std::lock_guard lock(mutex_);
    *out = field;
    return S_OK;
  }
  template <typename T>
  HRESULT Write(T& field, T v) {
    std::lock_guard lock(mutex_);
    field = v;
    return S_OK;
  }
  // A constant answer.
  template <typename T>
  static HRESULT Put(T* out, T v) {
    if (!out) return E_POINTER;
    *out = v;
    return S_OK;
  }

  // True when v is a single bit and mask has it: a setting that takes one of a set.
  static bool OneBitOf(long v, unsigned long mask) { return v > 0 && !(v & (v - 1)) && (v & static_cast<long>(mask)); }

  mutable std::mutex mutex_;
};

}  // namespace zoutside::engine
