// FailingAllocation.cpp: the test program's operator new with a planned failure per thread.
#include "audio/testing/FailingAllocation.h"

#include <cstdlib>
#include <new>

namespace {
thread_local int t_countdown = -1;
thread_local bool t_failed = false;
}  // namespace

namespace zanti::audio::testing {

void FailAllocationAfter(int after) {
  t_countdown = after;
  t_failed = false;
}

bool AllocationFailed() { return t_failed; }

}  // namespace zanti::audio::testing

void* operator new(std::size_t size) {
  if (t_countdown == 0) {
    t_countdown = -1;
    t_failed = true;
    throw std::bad_alloc();
  }
  if (t_countdown > 0) --t_countdown;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
