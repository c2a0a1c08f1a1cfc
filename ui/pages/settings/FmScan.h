// FmScan.h: what the engine's FM band scan reports (1001 started, 1002 percent, 1003 a station
// at a frequency with its audio mode), turned into numbered stations and progress steps. The
// page gives FmScanPort; the tests give their own.
#pragma once

#include <memory>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "ui/pages/framework/ScanSweep.h"

namespace ZANTITV::PROGRAM {
class BaseProgramInfo;
}  // namespace ZANTITV::PROGRAM

namespace zanti::settings {

// Called on the engine's scan thread.
class FmScanPort {
 public:
  virtual ~FmScanPort() = default;
  // Posts message to the frame with wParam 0.
  virtual void Post(UINT message, LPARAM lParam) = 0;
  // Appends to the found list under its lock.
  virtual void Append(std::unique_ptr<ZANTITV::PROGRAM::BaseProgramInfo> station) = 0;
  virtual void Log(const CString& line) = 0;
  virtual void ReportOutOfMemory() = 0;
};

// A found station: number n (channel text and uid), the frequency in kHz, named by its MHz with
// two decimals; engine audio 0 (mono) is mode 1, 1 (stereo) mode 2, anything else none.
void FillFmStation(ZANTITV::PROGRAM::BaseProgramInfo& station, int number, LONG khz, LONG engineAudio);

class FmSweep {
 public:
  using Sweep = zanti::pages::ScanSweep<FmScanPort>;
  static constexpr LONG kStarted = Sweep::kStarted, kProgress = Sweep::kProgress, kFound = Sweep::kFound;
  void OnEvent(FmScanPort& port, LONG event, LONG value, LONG audio);

 private:
  Sweep m_Sweep;
};

}  // namespace zanti::settings
