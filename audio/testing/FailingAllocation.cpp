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

// Every other plain form goes through the two above, so what one form allocates any form frees
// (a sanitizer's own nothrow or array form would not match this free).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
