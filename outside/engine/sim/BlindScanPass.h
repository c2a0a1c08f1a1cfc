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
  bool Report(std::unique_lock<std::mutex>& lock, unsigned pass, LONG code, LONG value, const Found* found,
              const AirService* service);
  void DeliverStop(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable changed_;
  bool running_ = false;               // guarded by mutex_: a pass whose STOP is still to come
  bool stopping_ = false;              // guarded by mutex_
  unsigned pass_ = 0;                  // guarded by mutex_
  Deliver deliver_;                    // guarded by mutex_
  int step_ = 0;                       // guarded by mutex_
  std::vector<Found> found_;           // guarded by mutex_
  std::shared_ptr<const Air> air_;     // guarded by mutex_: keeps found_ alive
  bool inCallback_ = false;            // guarded by mutex_
  std::thread::id callbackThread_;     // guarded by mutex_
};

}  // namespace zoutside::engine
