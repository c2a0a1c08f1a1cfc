// DtvScan.cpp: the DVB-T and DMB-TH scans: lock wait, programme scan and grid scan.
#include "ui/pages/channels/DtvScan.h"

#include <algorithm>
#include <new>

#include "engine/core/AppMessages.h"
#include "engine/program/BaseProgramInfo.h"
#include "platform/sys/Time.h"

using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ChannelPlanEntry;

namespace zanti::channels {

namespace {

// Steps through a channel plan or a frequency grid, tunes each stop, waits for a signal and for
// parsed tables, and hands the services to the page. In each scan ResetWorking prepares one
// working record, the tune and waits follow, TakeInServices copies the services out, and progress
// steps are posted before Finish closes the scan. That working record serves both tuning and
// reading, so nothing may keep a reference to it. The Numbering counters live for a whole scan,
// which lets numbers run on from one multiplex to the next.
constexpr int kOverscan = 10;
constexpr int kScanIds = 9;  // an id no service has: the engine then gives the multiplex's first
constexpr int kSignalPollMs = 100;
constexpr int kParsePolls = 510;
constexpr int kMaxRaises = 5, kRaiseKhz = 500;
constexpr int kRadioSignalChecks = 11;
constexpr int kGridSettleMs = 1000, kGridParsePolls = 40, kGridParsePollMs = 500;

int EntryFrequency(const ChannelPlanEntry& entry) { return entry.frequency.frequency + entry.frequency.offset; }

// EntryFrequency has already added the plan's offset to khz, so the record's own offset is set to
// 0; otherwise it would count twice.
void ResetWorking(BaseProgramInfo& working, int khz, int bandwidth) {
  working.Reset();
  working.SetTStreamId(kScanIds);
  working.SetNetworkId(kScanIds);
  working.SetServiceId(kScanIds);
  working.SetFrequency(khz);
  working.SetFrequencyOffset(0);
  working.SetBandwidth(bandwidth);
}

bool IsTv(int serviceType) { return serviceType == 2 || serviceType == 7; }
bool IsRadio(int serviceType) { return serviceType == 4; }

// The counters that number services the broadcast leaves unnumbered.
struct Numbering {
  // The start values go with countEveryService: counting every service starts at 0 and increments
  // before use, the other way starts at 1 and increments after use. Either way the first number
  // given is 1.
  int tv = 0, radio = 0;
  bool countEveryService = true;  // programme scan: every service read takes a number
  bool radioPage = false;         // the radio page numbers ch only and logs every kept service
};

CString MhzText(const BaseProgramInfo& program) {
  CString text;
  text.Format(L"%s/%f", program.GetChNo().GetString(), program.GetFrequency(0) / 1000.0);
  return text;
}

// Reads the n services of the tuned multiplex into the lists, then posts 1556.
void TakeInServices(DtvScanPort& port, BaseProgramInfo& working, LONG count, Numbering& numbers, bool programScan) {
  for (LONG k = 0; k < count; ++k) {
    if (!port.ReadService(k, &working)) {
      if (programScan && !numbers.radioPage) port.Trace(L"[Debug][CSettingDtvFreqScanPage::OnScan] GetProgram False \n");
      continue;
    }
    const int type = working.GetServiceType();
    const bool tv = IsTv(type), radio = IsRadio(type);
    if (!tv && !radio) continue;
    // The next ReadService overwrites working, so each kept service needs its own record. If
    // memory runs out, only this service is dropped and the loop goes on.
    std::unique_ptr<BaseProgramInfo> copy;
    try {
      copy = std::make_unique<BaseProgramInfo>();
    } catch (const std::bad_alloc&) {
      continue;
    }
    BaseProgramInfo::CopyTo(working, *copy);
    int& counter = tv ? numbers.tv : numbers.radio;
    // Suppose the first TV service arrives as "7.1" and the second without a number. Counting
    // every service gives the second "2"; counting only the unnumbered ones gives it "1".
    if (numbers.countEveryService) ++counter;
    const CString ch = copy->GetChNo();
    if (ch == L"0" || ch.IsEmpty()) {
      CString number;
      number.Format(L"%d", counter);
      copy->SetChannel(number);
      if (!numbers.radioPage) copy->SetOrgChNo(number);
      if (!numbers.countEveryService) ++counter;
    }
    if (numbers.radioPage && programScan)
      port.Log(L"Locked channel:" + copy->GetChNo());
    else if (!programScan || tv)
      port.Log(L"Locked channel:" + MhzText(*copy));
    copy->SetEnable(copy->IsNotScrambled() ? 1 : 0);
    copy->SetOverscan(kOverscan);
    port.Append(std::move(copy), radio);
  }
  // Posted once per multiplex, after the last Append, so the lists already hold the new services.
  // It is also posted when count is 0.
  port.Post(zanti::msg::kScanFound, 0);
}

}  // namespace

BOOL TuneAndWaitForServices(DtvScanPort& port, ScanTuneRequest& request) {
  // The programme scan passes the same request several times, so results of an earlier attempt are
  // cleared before anything can fail.
  request.lockTries = 0;
  request.serviceCount = 0;
  request.parsingDone = 0;
  request.signalPresent = 0;
  if (request.program == nullptr || !port.Tune(*request.program)) return FALSE;
  // The clock starts after Tune returns, so time spent tuning doesn't use up lockLimitMs.
  const ULONGLONG start = port.SteadyMs();
  for (;;) {
    if (port.StopRequested()) break;
    LONG present = 0;
    if (port.GetSignalPresent(&present) && present != 0) {
      request.signalPresent = 1;
      break;
    }
    // lockTries counts the polls without a signal: a signal on the first poll leaves it at 0, and
    // with a limit of 10 the tenth miss gives up after nine waits of 100 ms.
    if (++request.lockTries >= request.lockTryLimit) break;
    if (port.SteadyMs() - start > static_cast<ULONGLONG>(request.lockLimitMs)) break;
    if (!port.Wait(kSignalPollMs)) break;
  }
  if (request.signalPresent == 0) return FALSE;
  // With the default pollMs of 40, 510 polls allow about 20 seconds for the tables.
  for (int poll = 0; poll < kParsePolls && !port.StopRequested(); ++poll) {
    LONG done = 0, count = 0;
    port.CheckParsing(&done, &count);
    request.parsingDone = done;
    request.serviceCount = count;
    if (done != 0) break;
    if (!port.Wait(static_cast<DWORD>(request.pollMs))) break;
  }
  if (request.parsingDone == 0) request.serviceCount = 0;  // a wait that did not end has no services
  return request.parsingDone != 0 && request.serviceCount != 0 ? TRUE : FALSE;
}

// Below five locked channels the current limit stays. With 5 locked and at most 2 tries needed,
// the limit is max(5, 6) = 6; with 20 locked and 1 try, max(3, 4) = 4. It can rise again when a
// later channel needs more tries, but never above 10.
int NextLockTryLimit(int lockedChannels, int largestTries, int currentLimit) {
  int limit = currentLimit;
  if (lockedChannels >= 20)
    limit = std::max(largestTries + 2, 4);
  else if (lockedChannels >= 10)
    limit = std::max(largestTries + 3, 5);
  else if (lockedChannels >= 5)
    limit = std::max(largestTries + 3, 6);
  return std::min(limit, 10);
}

void LogDtvScanStart(DtvScanPort& port, int stateCountry, bool allFrequencies, bool) {
  CString line;
  line.Format(L"Country:%d", stateCountry);
  port.Log(line);
  port.Log(L"TV Source:DVBT");
  port.Log(allFrequencies ? L"Scan mode:All Freq scan" : L"Scan mode:Program scan");
  port.Log(L"Signal Type:N/A");
}

void LogDtvScanTime(DtvScanPort& port, bool start) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  CString line;
  line.Format(L"%s:%04d%02d%02d%02d%02d%02d", start ? L"Start Time" : L"End Time", now.wYear, now.wMonth, now.wDay,
              now.wHour, now.wMinute, now.wSecond);
  port.Log(line);
}

void RunDtvProgramScan(DtvScanPort& port, const std::vector<ChannelPlanEntry>& plan, const DtvScanSetup& setup) {
  LogDtvScanStart(port, setup.stateCountry, false, setup.radio);
  const int count = static_cast<int>(plan.size());
  port.Post(zanti::msg::kScanRange, count);
  CString total;
  total.Format(L"Total channel:%d", count);
  port.Log(total);
  LogDtvScanTime(port, true);

  Numbering numbers;
  int locked = 0, largestTries = 0, tryLimit = 10;
  BaseProgramInfo working;
  for (int i = 0; i < count && !port.StopRequested(); ++i) {
    const ChannelPlanEntry& entry = plan[static_cast<size_t>(i)];
    ResetWorking(working, EntryFrequency(entry), entry.frequency.bandwidth);
    working.SetRFCh(entry.number);
    ScanTuneRequest request;
    request.program = &working;
    request.lockTryLimit = tryLimit;
    if (!TuneAndWaitForServices(port, request)) {
      port.Post(zanti::msg::kScanStep, 0);
      continue;
    }
    // The tables were seen once; the second wait finds where the multiplex really locks.
    BOOL ok = TuneAndWaitForServices(port, request);
    // Retries go on only while the last attempt still saw a signal; signalPresent is refreshed by
    // each call, so losing the signal ends them. Five raises of 500 kHz reach at most 2500 kHz.
    for (int raise = 0; !ok && raise < kMaxRaises && request.signalPresent != 0 && !port.StopRequested(); ++raise) {
      working.SetFrequency(working.GetFrequency(1) + kRaiseKhz);
      ok = TuneAndWaitForServices(port, request);
    }
    if (!ok || request.serviceCount == 0) {
      port.Post(zanti::msg::kScanStep, 0);
      continue;
    }
    ++locked;
    largestTries = std::max(largestTries, request.lockTries);
    // Learned from this lock, so the new limit applies from the next entry on.
    tryLimit = NextLockTryLimit(locked, largestTries, tryLimit);
    TakeInServices(port, working, request.serviceCount, numbers, true);
    port.Post(zanti::msg::kScanStep, 0);
  }
  port.Finish(true);
}

void RunDtvRadioProgramScan(DtvScanPort& port, const std::vector<ChannelPlanEntry>& plan, const DtvScanSetup& setup) {
  LogDtvScanStart(port, setup.stateCountry, false, true);
  const int count = static_cast<int>(plan.size());
  port.Post(zanti::msg::kScanRange, count);
  CString total;
  total.Format(L"Total channel:%d", count);
  port.Log(total);
  LogDtvScanTime(port, true);
  Numbering numbers;
  numbers.radioPage = true;
  BaseProgramInfo working;
  for (int i = 0; i < count && !port.StopRequested(); ++i) {
    const ChannelPlanEntry& entry = plan[static_cast<size_t>(i)];
    ResetWorking(working, EntryFrequency(entry), entry.frequency.bandwidth);
    working.SetRFCh(entry.number);
    LONG present = 0, done = 0, services = 0;
    if (port.Tune(working)) {
      // Each check waits first: 11 checks of 100 ms for the signal, then up to 40 polls of 500 ms
      // for the tables. A stop makes Wait return false, which ends either loop.
      for (int check = 0; check < kRadioSignalChecks && port.Wait(kSignalPollMs); ++check)
        if (port.GetSignalPresent(&present) && present != 0) break;
      if (present != 0)
        for (int poll = 0; poll < kGridParsePolls && port.Wait(kGridParsePollMs); ++poll) {
          port.CheckParsing(&done, &services);
          if (done != 0) break;
        }
    }
    if (done != 0) TakeInServices(port, working, services, numbers, true);
    port.Post(zanti::msg::kScanStep, 0);
  }
  port.Finish(false);
  LogDtvScanTime(port, false);
}

// The plan is held by reference and must outlive the grid. For a first entry at 474000 kHz and a
// last at 858000, both 8 MHz wide, the walk runs from 466000 to 866000, and TotalSteps gives
// 400000 / 500 + 1 = 801.
DtvGrid::DtvGrid(const std::vector<ChannelPlanEntry>& plan) : m_Plan(plan) {
  if (plan.empty()) return;
  m_nBandwidth = EntryBandwidth(0);
  m_nFrequency = m_nStart = EntryKhz(0) - m_nBandwidth * 1000;
  m_nEnd = EntryKhz(plan.size() - 1) + EntryBandwidth(plan.size() - 1) * 1000;
}

int DtvGrid::EntryKhz(size_t i) const { return EntryFrequency(m_Plan[i]); }
int DtvGrid::EntryBandwidth(size_t i) const { return m_Plan[i].frequency.bandwidth; }

int DtvGrid::TotalSteps() const { return Empty() ? 0 : (m_nEnd - m_nStart) / kStepKhz + 1; }

// A found multiplex is skipped by its full bandwidth, 16 steps for 8 MHz; otherwise the walk moves
// one step. The plan entry at m_nPos then decides whether to jump a gap, go on to a later entry or
// take this entry's bandwidth.
int DtvGrid::Advance(bool found) {
  const int from = m_nFrequency;
  m_nFrequency += found ? m_nBandwidth * 1000 : kStepKhz;
  const int f = EntryKhz(m_nPos), b = EntryBandwidth(m_nPos);
  if (f - m_nFrequency > kGapKhz) {
    const int before = m_nFrequency;
    // Integer division rounds the jump down to whole steps. From 226500 towards an 8 MHz entry at
    // 474167, 239667 / 500 gives 479 steps and lands on 466000, just short of 466167.
    m_nFrequency = before + ((f - b * 1000 - before) / kStepKhz) * kStepKhz;  // on the grid of before
    m_nBandwidth = b;
  } else if (m_nFrequency > f + b * 500) {
    while (m_nPos + 1 < m_Plan.size() && m_nFrequency > EntryKhz(m_nPos) + EntryBandwidth(m_nPos) * 500) ++m_nPos;
    m_nBandwidth = EntryBandwidth(m_nPos);
  } else if (m_nFrequency >= f - b * 500) {
    m_nBandwidth = b;
  }
  return (m_nFrequency - from) / kStepKhz;
}

void RunDtvAllFreqScan(DtvScanPort& port, const std::vector<ChannelPlanEntry>& plan, const DtvScanSetup& setup) {
  LogDtvScanStart(port, setup.stateCountry, true, setup.radio);
  port.Log(L"Total channel:N/A");
  LogDtvScanTime(port, true);
  DtvGrid grid(plan);
  // An empty plan posts no range and tunes nothing, but still reaches Finish and the end time.
  if (!grid.Empty()) {
    const int total = grid.TotalSteps();
    port.Post(zanti::msg::kScanRange, total);
    int posted = 0;
    // Advance can carry the walk past End, so posted is capped at total.
    auto step = [&](int n) {
      for (; n > 0 && posted < total; --n, ++posted) port.Post(zanti::msg::kScanStep, 0);
    };
    Numbering numbers;
    numbers.tv = numbers.radio = 1;
    numbers.countEveryService = false;
    numbers.radioPage = setup.radio;
    BaseProgramInfo working;
    while (grid.Frequency() < grid.End()) {
      ResetWorking(working, grid.Frequency(), grid.Bandwidth());
      bool found = false;
      LONG present = 0;
      // The order matters: the signal is read only after a successful tune and a full second of
      // settling, and a stop during that wait skips the read.
      if (port.Tune(working) && port.Wait(kGridSettleMs) && port.GetSignalPresent(&present) && present != 0) {
        LONG done = 0, count = 0;
        for (int poll = 0; poll < kGridParsePolls; ++poll) {
          port.CheckParsing(&done, &count);
          if (done != 0 || !port.Wait(kGridParsePollMs)) break;
        }
        // The radio page counts a parsed frequency as found even without services.
        if (done != 0 && (count > 0 || setup.radio)) {
          found = true;
          TakeInServices(port, working, count, numbers, false);
        }
      }
      // Checked before Advance, so a stopped scan counts one step for the frequency it was on and
      // none for a jump it never made.
      if (port.StopRequested()) {
        step(1);
        break;
      }
      step(grid.Advance(found));
    }
  }
  port.Finish(false);
  LogDtvScanTime(port, false);
}

}  // namespace zanti::channels
