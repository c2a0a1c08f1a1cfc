// AtvScan.cpp: the analog programme scan and the sweep recorder.
#include "ui/pages/channels/AtvScan.h"

#include <new>
#include <stdexcept>

#include "app/config/MorlConfigure.h"
#include "engine/core/AppMessages.h"
#include "engine/program/BaseProgramInfo.h"
#include "platform/sys/Time.h"

using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ChannelPlanEntry;

namespace zanti::channels {

namespace {

constexpr int kOverscan = 10;
constexpr int kTvService = 1;
constexpr int kDetectingCountry = 7;  // the country whose channels carry mixed standards
// These share their numbering with the analog source type, which is why the scan can take the type
// directly as its working plan.
constexpr int kStandardPlan = 1, kHrcPlan = 2, kIrcPlan = 3, kAutomaticPlan = 4;

// The record fields both plan attempts fill alike.
void FillPlanRecord(BaseProgramInfo& program, int channel) {
  CString text;
  text.Format(L"%d", channel);
  program.SetChannel(text);
  program.SetOrgChNo(text);
  // The channel number doubles as the uid, the value later stored as the last channel.
  program.SetUid(channel);
  program.SetOverscan(kOverscan);
  program.SetServiceType(kTvService);
  CString name;
  name.Format(L"<CH %d>", channel);
  program.SetUserName(name);
  program.SetProgramName(name);
}

// The format comes by value, so the getter that fills it must have run in an earlier statement,
// not in this call's argument list.
LONG FormatOr(BOOL ok, LONG format, LONG fallback) { return ok ? format : fallback; }

}  // namespace

// Type 0 is air with or without cable plans. With them, 1 to 5 all mean cable; without them 1 is
// cable, 5 is both, and 2, 3 and 4 are refused. A refusal leaves the choice unwritten.
bool ChooseAtvSignal(int analogSourceType, bool cablePlans, AtvSignalChoice* choice) {
  // Input type and signal kind number air and cable the opposite way round, so the two must not be
  // swapped. Air and cable together use the cable input with kind 3.
  static constexpr AtvSignalChoice kAir{1, 2, L"Air"}, kCable{2, 1, L"Cable"}, kBoth{2, 3, L"Air + Cable"};
  if (analogSourceType == 0) {
    *choice = kAir;
    return true;
  }
  if (cablePlans && analogSourceType >= 1 && analogSourceType <= 5) {
    *choice = kCable;  // the country's cable plans stand for the air-and-cable plan too
    return true;
  }
  if (!cablePlans && (analogSourceType == 1 || analogSourceType == 5)) {
    *choice = analogSourceType == 1 ? kCable : kBoth;
    return true;
  }
  return false;
}

// Channels 5 and 6 are shifted differently from the rest. In the HRC plan channel 7 at 175250 kHz
// is tuned at 174000, while channel 5 goes up by 750.
int CableOffset(int workingPlan, int channel) {
  const bool low = channel == 5 || channel == 6;
  if (workingPlan == kHrcPlan) return low ? 750 : -1250;
  if (workingPlan == kIrcPlan) return low ? 2000 : 0;
  return 0;
}

int VideoStandardFamily(const CString& standardName) {
  if (standardName.Find(L"NTSC") >= 0) return 0;
  if (standardName.Find(L"PAL") >= 0) return 1;
  return 2;
}

void LogAtvScanStart(AtvScanPort& port, int stateCountry, bool allFrequencies) {
  CString line;
  line.Format(L"Country:%d", stateCountry);
  port.Log(line);
  port.Log(L"TV Source:Analog");
  port.Log(allFrequencies ? L"Scan mode:All Freq scan" : L"Scan mode:Program scan");
}

CString ScanTimeLine(bool start) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  CString line;
  line.Format(L"%s:%04d%02d%02d%02d%02d%02d", start ? L"Start Time" : L"End Time", now.wYear, now.wMonth, now.wDay,
              now.wHour, now.wMinute, now.wSecond);
  return line;
}

void LogAtvScanTime(AtvScanPort& port, bool start) { port.Log(ScanTimeLine(start)); }

// In automatic mode an entry without a signal is tried again on its HRC frequency. The first lock,
// on either frequency, ends automatic mode and fixes the working plan for the remaining entries.
void RunAtvProgramScan(AtvScanPort& port, const AtvScanSetup& setup) {
  const std::vector<CString> tvOuts = port.TvOuts();
  if (tvOuts.empty()) {  // no standard to tune with
    port.ClearStop();
    return;
  }
  const CString& standard = tvOuts.front();
  const LONG countryFormat = static_cast<LONG>(VideoStandardFromName(standard));
  LogAtvScanStart(port, setup.stateCountry, false);
  AtvSignalChoice signal{};
  // The order matters: a refused type returns before the tuner's input is touched.
  if (!ChooseAtvSignal(setup.analogSourceType, setup.cablePlans, &signal) || !port.SetTunerInputType(signal.inputType)) {
    port.ClearStop();
    return;
  }
  port.Log(CString(L"Signal Type:") + signal.name);
  std::vector<ChannelPlanEntry> plan;
  try {
    plan = port.Plan(signal.signalKind, VideoStandardFamily(standard));
  } catch (const std::invalid_argument&) {
    port.ClearStop();
    return;
  }
  if (!port.SetTunerTVFormat(static_cast<int>(countryFormat))) {
    port.ClearStop();
    return;
  }
  const int count = static_cast<int>(plan.size());
  port.Post(zanti::msg::kScanRange, count);
  CString total;
  total.Format(L"Total channel:%d", count);
  port.Log(total);
  LogAtvScanTime(port, true);

  int working = setup.analogSourceType;
  bool automatic = false;
  if (working == kAutomaticPlan) {
    automatic = true;
    working = kStandardPlan;
  }
  std::vector<int> remembered;  // HRC frequencies of the records made before the first lock
  int firstKept = 0;
  bool anyKept = false;
  // The header has no increment because the HRC retry repeats the same entry. Each path that
  // finishes an entry must advance i itself, or the loop would stay on it.
  for (int i = 0; i < count && !port.StopRequested();) {
    const int channel = plan[static_cast<size_t>(i)].number;
    const int planKhz = plan[static_cast<size_t>(i)].frequency.frequency + plan[static_cast<size_t>(i)].frequency.offset;
    LONG khz = planKhz;
    BOOL tuned = FALSE;
    // -1 asks for tuning by channel number, so it is tested before the branch that skips other
    // values of 0 or below. Skipped entries still post a step, which keeps the progress in line
    // with the plan size.
    if (planKhz == -1) {
      tuned = port.TuneChannel(channel);
    } else if (planKhz <= 0) {
      port.Post(zanti::msg::kScanStep, 0);
      ++i;
      continue;
    } else {
      // The offset goes into khz alone; planKhz keeps the plan's frequency for a record made after
      // both attempts failed.
      khz += CableOffset(working, channel);
      tuned = port.TuneFrequency(static_cast<DWORD>(khz));
    }
    port.Settle();
    std::unique_ptr<BaseProgramInfo> program;
    try {
      program = std::make_unique<BaseProgramInfo>();
    } catch (const std::bad_alloc&) {
      port.ReportOutOfMemory();
      port.ClearStop();
      return;
    }
    LONG present = 0;
    if (tuned && port.GetSignalPresent(&present) && present != 0) {
      program->SetEnable(1);
      automatic = false;
      CString line;
      line.Format(L"Locked channel:%d", channel);
      port.Log(line);
    } else {
      program->SetEnable(0);
    }
    // The record of the failed standard attempt is dropped here, so an entry tried twice still
    // yields at most one record.
    if (automatic && working == kStandardPlan) {
      working = kHrcPlan;  // the same entry once more, on its HRC frequency
      continue;
    }
    // Still automatic at this point means that both attempts found nothing. The working plan goes
    // back to standard so that the next entry starts there.
    const bool hrcAttempt = automatic;  // recorded unkept, on the plan frequency
    if (hrcAttempt) working = kStandardPlan;
    FillPlanRecord(*program, channel);
    // Without this reading khz would still be -1. If it fails, the entry is left out of both the
    // found list and the remembered frequencies.
    if (planKhz == -1 && !port.GetCurrentFrequency(&khz)) {
      port.Post(zanti::msg::kScanStep, 0);
      ++i;
      continue;
    }
    LONG format = 0;
    if (hrcAttempt) {
      // Detection comes first, then the tuner's current format, then the country's.
      const BOOL detected = port.GetDetectTVFormat(&format) == 1;
      if (!detected && port.GetTunerTVFormat(&format) != 1) format = countryFormat;
    } else {
      const BOOL ok = setup.countryCode == kDetectingCountry ? port.GetDetectTVFormat(&format) : port.GetTunerTVFormat(&format);
      format = FormatOr(ok, format, countryFormat);
    }
    program->SetTVFormat(static_cast<int>(format));
    // An entry tuned by number has no plan frequency: it keeps the one the tuner reported.
    program->SetFrequency(hrcAttempt && planKhz != -1 ? planKhz : static_cast<int>(khz));
    if (hrcAttempt) remembered.push_back(static_cast<int>(khz));
    // The uid has to be read before the record is moved into the list, since the pointer is null
    // afterwards.
    if (program->GetEnable() == 1 && !anyKept) {
      anyKept = true;
      firstKept = program->GetUid();
    }
    port.Append(std::move(program));
    port.Post(zanti::msg::kScanFound, 0);
    port.Post(zanti::msg::kScanStep, 0);
    ++i;
  }
  // A lock on HRC shows that the earlier records should carry HRC frequencies too: one stored at
  // 175250 becomes 174000. Index k fits because each record before the lock added one remembered
  // value and skipped entries added none; this relies on the list being empty when the scan
  // starts.
  if (!automatic && setup.analogSourceType == kAutomaticPlan && working == kHrcPlan)
    for (size_t k = 0; k < remembered.size(); ++k) port.SetFrequencyAt(static_cast<int>(k), remembered[k]);
  LogAtvScanTime(port, false);
  // A stopped scan gets here as well, so it keeps its records and stores its first locked channel.
  if (anyKept) port.StoreLastChannel(firstKept);
}

void AtvSweep::OnEvent(AtvScanPort& port, LONG event, LONG value) {
  // The sweep supplies the record and its number, and this callback fills the record and returns
  // the log line. It holds port by reference, so it must not be kept beyond this call.
  m_Sweep.OnEvent(port, event, value, [&port, value](BaseProgramInfo& program, int number) {
    // Named and typed as the plan scan's channels, so the channel keys step through them.
    FillPlanRecord(program, number);
    program.SetEnable(1);
    program.SetFrequency(static_cast<int>(value));
    LONG format = 0;
    // When the tuner gives no format, the record keeps the one it was created with.
    if (port.GetTunerTVFormat(&format)) program.SetTVFormat(static_cast<int>(format));
    CString line;
    // The value is in kHz and is logged in MHz: 175250 is written as 175.250000.
    line.Format(L"Locked channel:%s/%f", program.ch.GetString(), static_cast<double>(value) / 1000.0);
    return line;
  });
}

}  // namespace zanti::channels
