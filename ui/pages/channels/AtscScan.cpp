// AtscScan.cpp: the ATSC programme scan.
#include "ui/pages/channels/AtscScan.h"

#include <new>

#include "engine/core/AppMessages.h"
#include "engine/program/BaseProgramInfo.h"
#include "ui/pages/channels/AtvScan.h"

using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ChannelPlanEntry;

namespace zanti::channels {

namespace {
constexpr int kQam64 = 3, kQam256 = 11, kVsb8 = 23;
constexpr int kScanIds = 9;
constexpr int kLockChecks = 5, kLockPollMs = 100;
constexpr int kParsePolls = 40, kParsePollMs = 500;
constexpr int kOverscan = 10;
constexpr int kVsbCableCountry = 82;
}  // namespace

AtscScanChoice ChooseAtscScan(int type, int countryCode, bool cablePlans) {
  if (type == 1) return {L"Signal Type:Cable", 9, {kQam64, kQam256}, 1};
  if (countryCode == kVsbCableCountry && type == 5) return {L"Signal Type:Cable(8vbs)", 9, {kVsb8}, 5};
  if (cablePlans && type >= 2 && type <= 4) return {L"Signal Type:Cable", 9, {kQam64, kQam256}, type};
  return {L"Signal Type:Air", 8, {kVsb8}, 0};
}

int AtscTuningKhz(int scanType, int channelId, int planKhz) { return planKhz + CableOffset(scanType, channelId); }

CString AtscNameSuffix(int scanType, int modulation) {
  if (scanType >= 1 && scanType <= 4) return modulation == kQam64 ? L"(64QAM)" : L"(256QAM)";
  return scanType == 5 ? L"(8VBS)" : L"";
}

CString AtscNumber(int channelId, int programIndex) {
  CString text;
  text.Format(L"%d.%d", channelId, programIndex);
  return text;
}

void RunAtscProgramScan(DtvScanPort& port, const std::vector<ChannelPlanEntry>& plan, const AtscScanSetup& setup) {
  CString line;
  line.Format(L"Country:%d", setup.stateCountry);
  port.Log(line);
  port.Log(L"TV Source:ATSC");
  port.Log(L"Scan mode:Program scan");
  port.Log(setup.choice.signalLine);
  const int count = static_cast<int>(plan.size());
  port.Post(zanti::msg::kScanRange, count);
  line.Format(L"Total channel:%d", count);
  port.Log(line);
  LogDtvScanTime(port, true);

  int scanType = setup.choice.scanType;
  bool automatic = false;
  if (scanType == 4) {
    automatic = true;
    scanType = 1;
  }
  const std::vector<int>& modulations = setup.choice.modulations;
  BaseProgramInfo working;
  for (int i = 0; i < count && !port.StopRequested(); ++i) {
    const ChannelPlanEntry& entry = plan[static_cast<size_t>(i)];
    const int planKhz = entry.frequency.frequency + entry.frequency.offset;
    bool again = false;  // the automatic choice tries the entry on the HRC plan too
    for (size_t m = 0; m < modulations.size() && !port.StopRequested(); ++m) {
      const bool last = m + 1 == modulations.size();
      working.Reset();
      working.SetTStreamId(kScanIds);
      working.SetNetworkId(kScanIds);
      working.SetServiceId(kScanIds);
      working.SetRFCh(-1);
      working.SetFrequency(AtscTuningKhz(scanType, entry.number, planKhz));
      working.SetFrequencyOffset(0);
      working.SetBandwidth(entry.frequency.bandwidth);
      working.SetModulation(modulations[m]);
      if (!port.Tune(working)) {
        // A failed tune ends the entry like any other miss, so the automatic choice still
        // gets its HRC attempt.
        if (last) {
          if (automatic && scanType == 1) {
            scanType = 2;
            again = true;
          } else {
            if (automatic) scanType = 1;
            port.Post(zanti::msg::kScanStep, 0);
          }
        }
        continue;
      }
      LONG present = 0;
      for (int check = 0; check < kLockChecks && !port.StopRequested(); ++check) {
        if (port.GetSignalPresent(&present) && present != 0) break;
        present = 0;
        if (check + 1 < kLockChecks && !port.Wait(kLockPollMs)) break;
      }
      LONG done = 0, services = 0;
      if (present != 0) {
        for (int poll = 0; poll < kParsePolls; ++poll) {
          if (!port.Wait(kParsePollMs)) break;
          port.CheckParsing(&done, &services);
          if (done != 0) break;
        }
        if (done != 0) automatic = false;
      }
      if (done == 0) {
        if (last) {
          if (automatic && scanType == 1) {
            scanType = 2;
            again = true;
          } else {
            if (automatic) scanType = 1;
            port.Post(zanti::msg::kScanStep, 0);
          }
        }
        continue;
      }
      for (LONG k = 0; k < services; ++k) {
        if (!port.ReadService(k, &working) || working.GetServiceType() != setup.serviceType) continue;
        std::unique_ptr<BaseProgramInfo> program;
        try {
          program = std::make_unique<BaseProgramInfo>();
        } catch (const std::bad_alloc&) {
          continue;
        }
        BaseProgramInfo::CopyTo(working, *program);
        if (program->GetChNo() == L"0.0") {
          const CString number = AtscNumber(entry.number, static_cast<int>(k) + 1);
          program->SetChannel(number);
          if (setup.serviceType != 4) program->SetOrgChNo(number);  // radio keeps the engine's
          program->MajorCh = entry.number;
          program->MinorCh = static_cast<int>(k) + 1;
        }
        program->SetEnable(program->IsNotScrambled() ? 1 : 0);
        program->SetOverscan(kOverscan);
        const CString suffix = AtscNameSuffix(scanType, modulations[m]);
        if (!suffix.IsEmpty()) program->SetUserName(program->GetDisplayName() + suffix);
        port.Log(L"Locked channel:" + program->GetChNo());
        port.Append(std::move(program), setup.serviceType == 4);
      }
      port.Post(zanti::msg::kScanFound, 0);
      port.Post(zanti::msg::kScanStep, 0);
      break;
    }
    if (again) --i;  // the same entry on the HRC plan, no progress step
  }
  port.Finish(false);
  LogDtvScanTime(port, false);
}

}  // namespace zanti::channels
