// AnalogScan.h: the sim's analog and FM scan of one analog tuner: a sweep over the band in a
// hundred steps on the engine clock, reporting 1001 at the start, 1003 (kHz, audio mode on FM)
// for each carrier in a step's slice and 1002 (percent) after it. The start call blocks its
// caller until the sweep ends or a stop ends it. Callbacks run on the engine thread with no
// lock held. A stop from another thread returns only once no callback of the scan runs or
// will run; from inside the callback it only marks the scan ended. Any thread.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "outside/engine/boundary/TunerInterfaces.h"
#include "platform/sys/ThreadSafety.h"

namespace zoutside::engine {

class AnalogScan {
 public:
  static constexpr LONG kStarted = 1001;
  static constexpr LONG kProgress = 1002;
  static constexpr LONG kFound = 1003;
  static constexpr ULONGLONG kStepMs = 50;

  struct Found {
    LONG khz;
    LONG audioMode;  // the third value of 1003
  };

  AnalogScan() = default;
  // Ends a scan still running (its starter is then released).
  ~AnalogScan();
  AnalogScan(const AnalogScan&) = delete;
  AnalogScan& operator=(const AnalogScan&) = delete;

  // Sweeps [lowKhz, highKhz]; carriers are reported in frequency order. E_UNEXPECTED while a
  // scan runs or on the engine thread (whose pump would never run the sweep), E_POINTER for a
  // null callback. S_OK when the sweep ended or was stopped.
  HRESULT Run(AnalogScanProc proc, void* context, LONG lowKhz, LONG highKhz, std::vector<Found> carriers);
  // S_OK; a scan not running is no error.
  HRESULT Stop();

 private:
  void Step(unsigned generation);
  void Post(unsigned generation, ULONGLONG delayMs);
  // One callback with no lock held; false when the scan ended meanwhile. Caller holds lock.
  bool Call(zplatform::sys::MutexLock& lock, unsigned generation, LONG event, LONG value, LONG third) REQUIRES(mutex_);

  zplatform::sys::Mutex mutex_;
  std::condition_variable changed_;
  bool running_ GUARDED_BY(mutex_) = false;
  unsigned generation_ GUARDED_BY(mutex_) = 0;
  AnalogScanProc proc_ GUARDED_BY(mutex_) = nullptr;
  void* context_ GUARDED_BY(mutex_) = nullptr;
  LONG lowKhz_ GUARDED_BY(mutex_) = 0;
  LONG highKhz_ GUARDED_BY(mutex_) = 0;
  int step_ GUARDED_BY(mutex_) = 0;     // 0 before 1001, then 1-100
  size_t next_ GUARDED_BY(mutex_) = 0;  // the next carrier to report
  std::vector<Found> carriers_ GUARDED_BY(mutex_);
  bool inCallback_ GUARDED_BY(mutex_) = false;
  std::thread::id callbackThread_ GUARDED_BY(mutex_);
};

}  // namespace zoutside::engine
