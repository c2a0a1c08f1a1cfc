// NoThrow.h: how the library keeps running out of memory from crossing its exports and its
// destructors: the work's answer, or the given failure when an allocation fails.
#pragma once

#include <new>

namespace zanti::audio {

template <class R, class F>
R NoThrow(R failure, F&& work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    return failure;
  }
}

}  // namespace zanti::audio
