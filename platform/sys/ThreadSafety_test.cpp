// The annotated mutex and its scoped holders: who holds the mutex when.
#include "platform/sys/ThreadSafety.h"

#include <gtest/gtest.h>

#include <future>

namespace zplatform::sys {
namespace {

// Whether another thread can take m now (a thread may not try a mutex it holds itself).
bool FreeForOthers(Mutex& m) NO_THREAD_SAFETY_ANALYSIS {
  return std::async(std::launch::async,
                    [&m]() NO_THREAD_SAFETY_ANALYSIS {
                      if (!m.try_lock()) return false;
                      m.unlock();
                      return true;
                    })
      .get();
}

TEST(MutexLock, HoldsForItsScopeAndUnlockGivesItBackEarly) {
  Mutex m;
  {
    MutexLock lock(m);
    EXPECT_FALSE(FreeForOthers(m));
    lock.unlock();
    EXPECT_TRUE(FreeForOthers(m));
    lock.lock();
    EXPECT_FALSE(FreeForOthers(m));
  }
  EXPECT_TRUE(FreeForOthers(m));
}

TEST(MutexUnlock, GivesTheMutexBackForItsScopeOnly) {
  Mutex m;
  MutexLock lock(m);
  {
    MutexUnlock unlocked(lock, m);
    EXPECT_TRUE(FreeForOthers(m));
  }
  EXPECT_FALSE(FreeForOthers(m));
  EXPECT_TRUE(lock.Native().owns_lock());
}

}  // namespace
}  // namespace zplatform::sys
