// DvbcScan.h: the DVB-C scans of the channel setup: the programme scan over the region and
// provider plan, the grid scan over frequency x symbol rate (with the automatic QAM order), and
// the engine's blind scan: its modulation mask, its 1644-byte message decoded to a record, and
// the filing and progress of what it reports. The scans reach the device and the lists through
// the digital scans' DtvScanPort.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/pages/channels/DtvScan.h"

namespace zanti::channels {

// The settings of the next all-frequency scan (kHz, ksym/s, a BDA modulation code).
struct DvbcScanInfo {
  int valid = 0;
  int startFrequency = 300000;
  int endFrequency = 850000;
  int startSymbolRate = 3420;
  int endSymbolRate = 6960;
  int frequencyStep = 200;
  int modulation = 0;
};

// What is wrong with settings before a scan may use them: 0 none, else the first field that is
// out of its range (1 frequencies, 2 symbol rates, 3 step).
int CheckDvbcScanInfo(const DvbcScanInfo& info);

// Whether the all-frequency scan takes the grid (a single frequency or symbol rate) or the blind path.
bool IsDvbcGridScan(const DvbcScanInfo& info);
// The grid's step count, 0 for settings CheckDvbcScanInfo refuses.
int64_t DvbcGridSteps(const DvbcScanInfo& info);
// The blind scan's mask bit of a QAM order; 0 for "not set" (-1), every bit for an unknown code.
LONG DvbcModulationMask(int modulation);
// The modulation code of a plan entry's "QAM" (16 ... 256); 0 otherwise.
int DvbcModulationOfQam(int qam);
// The grid scan's automatic QAM order.
const std::vector<int>& DvbcAutomaticModulations();

struct DvbcPlanEntry {
  int id = 0, khz = 0, symbolRateK = 0, qam = 0;
};

// Files found services: TV (2, 7) and radio (4) to the main or the other list by the page's
// radio flag, unnumbered ones numbered by their list's own counter (which counts every service
// filed); ticked, overscan 10.
class DvbcFiler {
 public:
  explicit DvbcFiler(bool radioPage) : m_bRadio(radioPage) {}
  // FALSE for a type that is not filed; true when it went to the main list.
  bool File(DtvScanPort& port, std::unique_ptr<ZANTITV::PROGRAM::BaseProgramInfo> program, bool* mainList);

 private:
  bool m_bRadio;
  int m_nMain = 0, m_nOther = 0;
};

// The programme scan: 1554 (entries) once, a 1557 per entry, a 1556 per parsed entry.
void RunDvbcProgramScan(DtvScanPort& port, const std::vector<DvbcPlanEntry>& plan, bool radioPage);
// The grid scan; nothing for settings CheckDvbcScanInfo refuses. Progress never passes the total.
void RunDvbcGridScan(DtvScanPort& port, const DvbcScanInfo& info, bool radioPage);

// One engine message, decoded from its bytes.
struct DvbcBlindMessage {
  static constexpr size_t kSize = 1644, kServiceOffset = 8, kContextOffset = 1640;
  static constexpr int kStart = 1, kStop = 2, kProgress = 3, kNewFrequency = 4, kParsing = 5, kNewService = 6;
  int code = 0, progress = 0;
  int frequencyHz = 0, symbolRate = 0, modulation = 0, networkId = 0, tstreamId = 0, serviceId = 0;
  int channelNumber = 0, selectVideo = 0, selectAudio = 0, pmtPid = 0, pcrPid = 0, dvbServiceType = 0, scrambled = 0;
  CString provider, name;  // bounded by their 260-character fields
  DWORD context = 0;
  static DvbcBlindMessage Decode(const uint8_t* bytes, size_t length);
};

// The programme record of a found service; servicetype mapped from the DVB service type.
std::unique_ptr<ZANTITV::PROGRAM::BaseProgramInfo> MakeDvbcBlindProgram(const DvbcBlindMessage& message);
int MapDvbServiceType(int dvbServiceType);

// The page's side of one blind scan: progress steps (at most 100, counted as posted, not read
// from the bar), filing, and the end. Any thread; the messages of one scan come one at a time.
class DvbcBlindScan {
 public:
  static constexpr int kFullScale = 100;
  explicit DvbcBlindScan(bool radioPage) : m_Filer(radioPage) {}
  // Returns true when the message ended the scan.
  bool OnMessage(DtvScanPort& port, const DvbcBlindMessage& message);
  bool Done() const { return m_bDone.load(); }
  // Before a scan starts, while no message can come.
  void Reset(bool radioPage) {
    m_Filer = DvbcFiler(radioPage);
    m_nPosted = 0;
    m_bDone = false;
  }
  void MarkDone() { m_bDone = true; }

 private:
  DvbcFiler m_Filer;
  int m_nPosted = 0;
  std::atomic<bool> m_bDone{false};
};

}  // namespace zanti::channels
