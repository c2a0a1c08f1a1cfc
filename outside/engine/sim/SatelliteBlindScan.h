// SatelliteBlindScan.h: the sim's satellite blind scan of one pass behind a DVB-S entry's digital
// graph: the transponders of the dish's band with the pass's polarisation whose IF (distance
// from the oscillator of the band record tuned before, kHz) lies in the range, found over ten
// steps of 100 ms: 1 START, then per step 4 (IF), 5 and 6 per service (the found service as a
// scan record, IF at 0) and 3 with the percent, and 2 STOP at the end. A start returns at once.
// A stop (start 0) from another thread returns only after STOP was delivered on the engine
// thread; from inside the procedure it only ends the pass, STOP following the procedure's
// return. Nothing of a pass follows its STOP. Under a test's manual pump the stopping thread
// waits until the test runs the engine. Any thread.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "outside/engine/boundary/ScanInterfaces.h"
#include "outside/engine/sim/DigitalFrontend.h"

namespace zoutside::engine {

class SatelliteBlindScan {
 public:
  static constexpr LONG kStart = 1, kStop = 2, kProgress = 3, kNewFrequency = 4, kParsing = 5, kProgram = 6;
  static constexpr ULONGLONG kStepMs = 100;
  static constexpr int kSteps = 10;

  // frontend: the graph's own, which outlives this.
  explicit SatelliteBlindScan(const DigitalFrontend* frontend) : frontend_(frontend) {}
  ~SatelliteBlindScan();
  SatelliteBlindScan(const SatelliteBlindScan&) = delete;
  SatelliteBlindScan& operator=(const SatelliteBlindScan&) = delete;

  HRESULT IDvbsScanSetting_SatelliteScan ZE_SATELLITE_SCAN_PARAMS { return Scan ZE_SATELLITE_SCAN_ARGS; }
  HRESULT IDvbsScanSetting2_SatelliteScanW ZE_SATELLITE_SCAN_PARAMS { return Scan ZE_SATELLITE_SCAN_ARGS; }
  HRESULT IDvbsScanSetting3_SatelliteScanWEx ZE_SATELLITE_SCAN_PARAMS { return Scan ZE_SATELLITE_SCAN_ARGS; }

 private:
  struct Found {
    LONG ifKhz;
    const AirCarrier* carrier;
  };
  HRESULT Scan ZE_SATELLITE_SCAN_PARAMS;
  HRESULT Stop();
  void Step(unsigned pass);
  // One report with no lock held; false when the pass was stopped meanwhile. Caller holds lock.
  bool Report(std::unique_lock<std::mutex>& lock, unsigned pass, LONG code, LONG value,
              const SatelliteScanRecordBytes& record);
  void DeliverStop(std::unique_lock<std::mutex>& lock);

  const DigitalFrontend* frontend_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool running_ = false;               // guarded by mutex_: a pass whose STOP is still to come
  bool stopping_ = false;              // guarded by mutex_
  unsigned pass_ = 0;                  // guarded by mutex_
  SatelliteScanProc proc_ = nullptr;   // guarded by mutex_
  void* context_ = nullptr;            // guarded by mutex_
  LONG input_ = 0;                     // guarded by mutex_
  int step_ = 0;                       // guarded by mutex_
  std::vector<Found> found_;           // guarded by mutex_
  std::shared_ptr<const Air> air_;     // guarded by mutex_: keeps found_ alive
  bool inCallback_ = false;            // guarded by mutex_
  std::thread::id callbackThread_;     // guarded by mutex_
};

}  // namespace zoutside::engine
