// BlindScanPass.h: one pass of a blind scan on the engine clock, shared by the satellite and
// the DVB-C blind scans: over ten steps of 100 ms it reports 1 START, then per step 4 (a found
// carrier), 5 (parsing it) and 6 per service for the step's share of the carriers, and 3 with
// the percent; 2 STOP at the end. A start returns at once. A stop (start 0) from another thread
// returns only after STOP was delivered on the engine thread; from inside a report it only ends
// the pass, STOP following that report's return. Nothing of a pass follows its STOP. Under a
// test's manual pump the stopping thread waits until the test runs the engine. Any thread.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "outside/engine/air/Air.h"
#include "platform/sys/ThreadSafety.h"

namespace zoutside::engine {

class BlindScanPass {
 public:
  static constexpr LONG kStart = 1, kStop = 2, kProgress = 3, kNewFrequency = 4, kParsing = 5, kProgram = 6;
  static constexpr ULONGLONG kStepMs = 100;
  static constexpr int kSteps = 10;

  struct Found {
    LONG khz;  // as the scan reports it (the satellite scan: the IF)
    const AirCarrier* carrier;
  };
  // One report: the code, the value (kHz with 4 and 5, percent with 3, else 0), the carrier of
  // 4 to 6 and the service of 6 (else null). Called on the engine thread with no lock held.
  using Deliver = std::function<void(LONG code, LONG value, const Found* found, const AirService* service)>;

  BlindScanPass() = default;
  // Ends a pass still running without its STOP; waits for a report running on another thread.
  ~BlindScanPass();
  BlindScanPass(const BlindScanPass&) = delete;
  BlindScanPass& operator=(const BlindScanPass&) = delete;

  // Starts a pass over found (kept alive by air), in the order given; E_UNEXPECTED while one
  // runs.
  HRESULT Start(std::vector<Found> found, std::shared_ptr<const Air> air, Deliver deliver);
  // S_OK; no pass running is no error.
  HRESULT Stop();
  bool Running();

 private:
  void Step(unsigned pass);
  // One report with no lock held; false when the pass was stopped meanwhile. Caller holds lock.
  bool Report(zplatform::sys::MutexLock& lock, unsigned pass, LONG code, LONG value, const Found* found,
              const AirService* service) REQUIRES(mutex_);
  void DeliverStop(zplatform::sys::MutexLock& lock) REQUIRES(mutex_);

  zplatform::sys::Mutex mutex_;
  std::condition_variable changed_;
  bool running_ GUARDED_BY(mutex_) = false;  // a pass whose STOP is still to come
  bool stopping_ GUARDED_BY(mutex_) = false;
  unsigned pass_ GUARDED_BY(mutex_) = 0;
  Deliver deliver_ GUARDED_BY(mutex_);
  int step_ GUARDED_BY(mutex_) = 0;
  std::vector<Found> found_ GUARDED_BY(mutex_);
  std::shared_ptr<const Air> air_ GUARDED_BY(mutex_);  // keeps found_ alive
  bool inCallback_ GUARDED_BY(mutex_) = false;
  std::thread::id callbackThread_ GUARDED_BY(mutex_);
};

}  // namespace zoutside::engine
