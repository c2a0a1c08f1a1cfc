// DtvScan.h: the terrestrial digital scans of the channel setup (DVB-T and DMB-TH): the lock
// wait, the programme scan over the country's digital plan with its adaptive lock-try limit and
// raised retries, and the all-frequency scan over the 500 kHz grid with its jump over wide plan
// gaps. They reach the device, the page and the found lists only through DtvScanPort, so the
// scan page supplies the real ones and the tests their own.
#pragma once

#include <memory>
#include <vector>

#include "engine/program/NativeSelector.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

namespace ZANTITV::PROGRAM {
class BaseProgramInfo;
}  // namespace ZANTITV::PROGRAM

namespace zanti::channels {

// Everything a digital scan reaches; called on the scan's worker. The list calls take the
// page's list lock themselves.
class DtvScanPort {
 public:
  virtual ~DtvScanPort() = default;
  // --- the device ---
  // Tunes the scanned device to program (no guide, preview).
  virtual BOOL Tune(const ZANTITV::PROGRAM::BaseProgramInfo& program) = 0;
  virtual BOOL GetSignalPresent(LONG* present) = 0;
  virtual BOOL CheckParsing(LONG* done, LONG* serviceCount) = 0;
  // Service index of the tuned multiplex into program.
  virtual BOOL ReadService(LONG index, ZANTITV::PROGRAM::BaseProgramInfo* program) = 0;
  // --- the page ---
  virtual bool StopRequested() = 0;
  // Waits up to ms; false (early) when a stop was asked.
  virtual bool Wait(DWORD ms) = 0;
  // A steady clock in milliseconds (never the wall clock).
  virtual ULONGLONG SteadyMs() = 0;
  virtual void Post(UINT message, LPARAM lParam) = 0;
  virtual void Log(const CString& line) = 0;
  virtual void Trace(const CString& line) = 0;
  // --- the found lists: television (the main list) or radio (the companion list) ---
  virtual void Append(std::unique_ptr<ZANTITV::PROGRAM::BaseProgramInfo> program, bool radio) = 0;
  // The end of a scan that had a plan, stopped or not: both lists sorted by uid and numbered
  // from 1; the companion list saved when asked.
  virtual void Finish(bool saveCompanion) = 0;
};

// The tune-and-wait request of the programme scan.
struct ScanTuneRequest {
  ZANTITV::PROGRAM::BaseProgramInfo* program = nullptr;
  int pollMs = 40;
  int lockLimitMs = 1000;
  int lockTryLimit = 10;
  // out
  int lockTries = 0;
  LONG serviceCount = 0;
  LONG parsingDone = 0;
  int signalPresent = 0;
};

// Tunes, waits for a signal and for the service tables; TRUE when parsing ended with services.
// Every wait sees the stop flag.
BOOL TuneAndWaitForServices(DtvScanPort& port, ScanTuneRequest& request);

// The lock-try limit for the entries after a lock, from the channels locked so far and the
// most tries one of them needed.
int NextLockTryLimit(int lockedChannels, int largestTries, int currentLimit);

// What the scan log says of the scan.
struct DtvScanSetup {
  int stateCountry = 0;
  bool radio = false;  // the radio page: radio services are the main list's, TV the companion's
};

// The programme scan over plan: 1554 (plan size) once, a 1557 per entry, 1556 per locked entry.
void RunDtvProgramScan(DtvScanPort& port, const std::vector<ZANTITV::PROGRAM::ChannelPlanEntry>& plan,
                       const DtvScanSetup& setup);

// The radio page's programme scan: one tune per entry with its signal and table waits (no
// repeat, no raise); 1556 for every parsed entry, also without services.
void RunDtvRadioProgramScan(DtvScanPort& port, const std::vector<ZANTITV::PROGRAM::ChannelPlanEntry>& plan,
                            const DtvScanSetup& setup);

// The all-frequency scan over the 500 kHz grid from one bandwidth below the first entry to one
// above the last; the 1557 steps posted never exceed the 1554 total.
void RunDtvAllFreqScan(DtvScanPort& port, const std::vector<ZANTITV::PROGRAM::ChannelPlanEntry>& plan,
                       const DtvScanSetup& setup);

// The grid walk of the all-frequency scan, without the tuner: where the scan goes after a
// frequency, and the band it tunes with there.
class DtvGrid {
 public:
  static constexpr int kStepKhz = 500, kGapKhz = 180000;
  explicit DtvGrid(const std::vector<ZANTITV::PROGRAM::ChannelPlanEntry>& plan);
  bool Empty() const { return m_Plan.empty(); }
  int Frequency() const { return m_nFrequency; }
  int Bandwidth() const { return m_nBandwidth; }
  int End() const { return m_nEnd; }
  // The number of grid steps the progress bar counts.
  int TotalSteps() const;
  // Moves past the frequency just scanned; returns the grid steps passed.
  int Advance(bool found);

 private:
  int EntryKhz(size_t i) const;
  int EntryBandwidth(size_t i) const;
  const std::vector<ZANTITV::PROGRAM::ChannelPlanEntry>& m_Plan;
  size_t m_nPos = 0;
  int m_nFrequency = 0, m_nBandwidth = 0, m_nStart = 0, m_nEnd = 0;
};

// The log lines both scans start with, and the time lines.
void LogDtvScanStart(DtvScanPort& port, int stateCountry, bool allFrequencies, bool radio);
void LogDtvScanTime(DtvScanPort& port, bool start);

}  // namespace zanti::channels
