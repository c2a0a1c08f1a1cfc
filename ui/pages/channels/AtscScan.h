// AtscScan.h: the ATSC programme scan: the plan and modulations chosen from the device's ATSC
// source type, the cable plans' tuning offsets, the automatic standard-or-HRC choice, and the
// "major.minor" numbers of unnumbered programmes. It reaches the device and the lists through
// the digital scans' DtvScanPort.
#pragma once

#include <vector>

#include "ui/pages/channels/DtvScan.h"

namespace zanti::channels {

// One scan's plan, from "AtscSourceType", the country and whether it has cable plans.
struct AtscScanChoice {
  const wchar_t* signalLine;  // the log's "Signal Type:..." line
  int planSourceKind;         // 8 air, 9 cable
  std::vector<int> modulations;
  int scanType;  // 0 air, 1 standard, 2 HRC, 3 IRC, 4 automatic, 5 the 8-VSB cable of country 82
};
AtscScanChoice ChooseAtscScan(int atscSourceType, int countryCode, bool cablePlans);

// The tuning frequency of a plan entry under the scan type (offsets of the HRC and IRC plans).
int AtscTuningKhz(int scanType, int channelId, int planKhz);

// The name suffix of a cable programme found with modulation on the scan type; empty on air.
CString AtscNameSuffix(int scanType, int modulation);

// "major.minor" of plan channel id and the programme's index on it counted from 1.
CString AtscNumber(int channelId, int programIndex);

struct AtscScanSetup {
  int stateCountry = 0;
  AtscScanChoice choice{L"Signal Type:Air", 8, {23}, 0};
  int atscSourceType = 0;
  int serviceType = 2;  // what the scan keeps: 2 television, 4 radio
};

// The programme scan over plan: 1554 (plan size) once, one 1557 per entry scanned to its end,
// 1556 per parsed entry; the lists finished at the end (also when stopped).
void RunAtscProgramScan(DtvScanPort& port, const std::vector<ZANTITV::PROGRAM::ChannelPlanEntry>& plan,
                        const AtscScanSetup& setup);

}  // namespace zanti::channels
