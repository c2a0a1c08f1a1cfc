// AtvScan.h: the analog TV scans of the channel setup: the programme scan over the country's
// analog channel plan (air, cable with the standard, HRC or IRC frequencies, or the automatic
// choice between standard and HRC), and the recording of what the engine's all-frequency sweep
// reports. Both talk to the device, the country data, the page and its found list only through
// AtvScanPort, so the scan page supplies the real ones and the tests their own.
#pragma once

#include <memory>
#include <vector>

#include "engine/program/NativeSelector.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "ui/pages/framework/ScanSweep.h"

namespace ZANTITV::PROGRAM {
class BaseProgramInfo;
}  // namespace ZANTITV::PROGRAM

namespace zanti::channels {

// Everything a scan reaches. Device calls go to the scanned device; the found-list calls take
// the page's list lock themselves. Called on the scan's worker (and, for the sweep, on the
// engine's thread).
class AtvScanPort {
 public:
  virtual ~AtvScanPort() = default;
  // --- the device ---
  virtual BOOL SetTunerInputType(LONG type) = 0;
  virtual BOOL SetTunerTVFormat(int format) = 0;
  virtual BOOL TuneChannel(LONG channel) = 0;
  virtual BOOL TuneFrequency(DWORD khz) = 0;
  virtual BOOL GetCurrentFrequency(LONG* khz) = 0;
  virtual BOOL GetSignalPresent(LONG* present) = 0;
  virtual BOOL GetDetectTVFormat(LONG* format) = 0;
  virtual BOOL GetTunerTVFormat(LONG* format) = 0;
  // --- the country's data ---
  virtual std::vector<CString> TvOuts() = 0;
  // Throws std::invalid_argument for a country without plan data.
  virtual std::vector<ZANTITV::PROGRAM::ChannelPlanEntry> Plan(int signalKind, int family) = 0;
  // --- the page ---
  virtual bool StopRequested() = 0;
  virtual void ClearStop() = 0;
  // The wait after each tuning, before the signal is tested.
  virtual void Settle() = 0;
  virtual void Post(UINT message, LPARAM lParam) = 0;
  virtual void Log(const CString& line) = 0;
  virtual void ReportOutOfMemory() = 0;
  // --- the found list ---
  virtual void Append(std::unique_ptr<ZANTITV::PROGRAM::BaseProgramInfo> program) = 0;
  virtual void SetFrequencyAt(int index, int khz) = 0;
  // The device's last channel of analog TV.
  virtual void StoreLastChannel(int uid) = 0;
};

struct AtvScanSetup {
  int analogSourceType = 0;  // the device's "AnalogSourceType"
  int countryCode = 0;       // the page's country
  int stateCountry = 0;      // the country kept for the scanned device, for the log
  bool cablePlans = false;   // whether the country has cable channel plans
};

// How an analog source type is scanned; false for a type the country does not offer.
struct AtvSignalChoice {
  LONG inputType;  // tuner input: 1 air, 2 cable
  int signalKind;  // the plan's: 2 air, 1 cable, 3 air and cable
  const wchar_t* name;
};
bool ChooseAtvSignal(int analogSourceType, bool cablePlans, AtvSignalChoice* choice);

// The tuning offset (kHz) of a channel in working plan 2 (HRC) or 3 (IRC); 0 otherwise.
int CableOffset(int workingPlan, int channel);

// 0 NTSC, 1 PAL, 2 any other standard name.
int VideoStandardFamily(const CString& standardName);

// The programme scan: walks the plan, posting 1554 (plan size) once and 1556 / 1557 per entry,
// until the end or a stop. Ends early, with the stop cleared and nothing posted, for a type
// the country does not offer, a failed input or format, or a country without plan data.
void RunAtvProgramScan(AtvScanPort& port, const AtvScanSetup& setup);

// The log lines a scan starts with (country, source, mode) and its time lines.
void LogAtvScanStart(AtvScanPort& port, int stateCountry, bool allFrequencies);
void LogAtvScanTime(AtvScanPort& port, bool start);
// "Start Time:..." or "End Time:..." of the local time now, as every scan log writes it.
CString ScanTimeLine(bool start);

// The engine's sweep reports (events 1001 started, 1002 progress in percent, 1003 a channel at
// the frequency given), turned into records numbered in the order found and progress steps.
class AtvSweep {
 public:
  using Sweep = zanti::pages::ScanSweep<AtvScanPort>;
  static constexpr LONG kStarted = Sweep::kStarted, kProgress = Sweep::kProgress, kFound = Sweep::kFound;
  void OnEvent(AtvScanPort& port, LONG event, LONG value);

 private:
  Sweep m_Sweep;
};

}  // namespace zanti::channels
