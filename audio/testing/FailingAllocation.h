// FailingAllocation.h: makes one allocation of the calling thread fail on purpose, so that a
// test shows that running out of memory gives the library's documented failure and not an
// exception. It replaces the global operator new of the test program (test code only).
#pragma once

namespace zanti::audio::testing {

// From now on, allocation number `after` of the calling thread (0: the next one) throws
// std::bad_alloc, once; -1 plans none.
void FailAllocationAfter(int after);
// Whether the planned failure has happened since FailAllocationAfter.
bool AllocationFailed();

}  // namespace zanti::audio::testing
