// ThreadSafety.h: the compiler-checked lock annotations and the mutex they check against.
// Under clang with -Wthread-safety each member marked GUARDED_BY(m) may be touched only while m
// is held, and each function marked REQUIRES(m) called only then; under other compilers the
// macros are empty. Mutex is std::mutex with the capability attribute (std::mutex has none);
// MutexLock holds it for a scope and may be unlocked early or relocked. A condition variable
// waits on MutexLock::Native(); its predicate, a lambda, is checked as a function of its own,
// so it is written REQUIRES(the mutex) to say the wait holds it.
#pragma once

#include <mutex>

#if defined(__clang__)
#define ZANTI_TSA(x) __attribute__((x))
#else
#define ZANTI_TSA(x)
#endif

#define CAPABILITY(name) ZANTI_TSA(capability(name))
#define SCOPED_CAPABILITY ZANTI_TSA(scoped_lockable)
#define GUARDED_BY(m) ZANTI_TSA(guarded_by(m))
#define PT_GUARDED_BY(m) ZANTI_TSA(pt_guarded_by(m))
#define ACQUIRED_BEFORE(...) ZANTI_TSA(acquired_before(__VA_ARGS__))
#define ACQUIRED_AFTER(...) ZANTI_TSA(acquired_after(__VA_ARGS__))
#define REQUIRES(...) ZANTI_TSA(requires_capability(__VA_ARGS__))
#define ACQUIRE(...) ZANTI_TSA(acquire_capability(__VA_ARGS__))
#define RELEASE(...) ZANTI_TSA(release_capability(__VA_ARGS__))
#define TRY_ACQUIRE(...) ZANTI_TSA(try_acquire_capability(__VA_ARGS__))
#define EXCLUDES(...) ZANTI_TSA(locks_excluded(__VA_ARGS__))
#define ASSERT_CAPABILITY(m) ZANTI_TSA(assert_capability(m))
#define RETURN_CAPABILITY(m) ZANTI_TSA(lock_returned(m))
#define NO_THREAD_SAFETY_ANALYSIS ZANTI_TSA(no_thread_safety_analysis)

namespace zplatform::sys {

// Mutex: a plain (not recursive) mutex the analysis knows; any thread.
class CAPABILITY("mutex") Mutex {
 public:
  Mutex() = default;
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;
  void lock() ACQUIRE() { m_.lock(); }
  void unlock() RELEASE() { m_.unlock(); }
  bool try_lock() TRY_ACQUIRE(true) { return m_.try_lock(); }
  // For code the analysis cannot follow (a wait's own unlock and relock): tells it the caller
  // holds the mutex.
  void AssertHeld() const ASSERT_CAPABILITY(this) {}
  std::mutex& Native() { return m_; }

 private:
  std::mutex m_;
};

// MutexLock: holds a Mutex from construction to destruction, or to unlock(); lock() takes it again.
class SCOPED_CAPABILITY MutexLock {
 public:
  explicit MutexLock(Mutex& m) ACQUIRE(m) : lock_(m.Native()) {}
  ~MutexLock() RELEASE() {}
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;
  void unlock() RELEASE() { lock_.unlock(); }
  void lock() ACQUIRE() { lock_.lock(); }
  // What std::condition_variable waits on; the wait gives the mutex back before it returns.
  std::unique_lock<std::mutex>& Native() { return lock_; }

 private:
  std::unique_lock<std::mutex> lock_;
};

// MutexUnlock: gives a held MutexLock's mutex back for a scope (a callback made without the
// lock) and takes it again at the scope's end.
class SCOPED_CAPABILITY MutexUnlock {
 public:
  MutexUnlock(MutexLock& lock, [[maybe_unused]] Mutex& m) RELEASE(m) NO_THREAD_SAFETY_ANALYSIS : lock_(lock) {
    lock_.unlock();
  }
  ~MutexUnlock() RELEASE() NO_THREAD_SAFETY_ANALYSIS { lock_.lock(); }
  MutexUnlock(const MutexUnlock&) = delete;
  MutexUnlock& operator=(const MutexUnlock&) = delete;

 private:
  MutexLock& lock_;
};

}  // namespace zplatform::sys
