// DvbsScanModel.cpp: the common DVB-S scan model: lists, transponder filter, programme scan,
// blind scan and the factory.
#include "ui/pages/satellite/DvbsScanModel.h"

#include <cstdarg>
#include <cstring>

#include "engine/core/AppMessages.h"
#include "engine/program/ProgramInfos.h"
#include "platform/sys/Sync.h"

using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::DiseqcCommandRecord;
using ZANTITV::PROGRAM::ProgramInfos;

namespace zanti::satellite {

using namespace zanti::msg;

namespace {

// Up to 10 polls of 100 ms give the signal 1 second to appear; up to 40 polls of 500 ms give
// parsing 20 seconds.
constexpr int kSignalPolls = 10, kParsePolls = 40;
constexpr DWORD kSignalPollMs = 100, kParsePollMs = 500, kBlindPollMs = 1000;
constexpr int kUnknownId = 9;
constexpr int kTvType = 2, kTvTypeAdvanced = 7, kRadioType = 4;
constexpr LONG kBlindStart = 1, kBlindStop = 0;
// Limits in kHz of the range searched behind a dual-LO LNB; OnAllFreqScan clamps both of its bands
// to them.
constexpr LONG kIfLowest = 950000, kIfHighest = 2150000;
// The engine's service types of blind-scan records.
constexpr int kBlindTv = 1, kBlindRadio = 2, kBlindTvAdvanced = 22;
constexpr size_t kBlindRecordSize = 1628, kTypeOffset = 60;
enum : LONG { kBlindStartMsg = 1, kBlindStopMsg, kBlindProgressMsg, kBlindNewFreqMsg, kBlindParsingMsg, kBlindProgramMsg };

static_assert(SatelliteScanRecordBytes::kSize == kBlindRecordSize, "the blind scan's record is 1628 bytes");

// Puts the value together byte by byte, lowest byte first, so neither alignment nor host byte
// order matters: bytes 01 02 00 00 give 513.
int32_t RecordInt(const SatelliteScanRecordBytes& record, size_t offset) {
  uint32_t u = 0;
  for (size_t i = 0; i < 4; ++i) u |= static_cast<uint32_t>(record.bytes[offset + i]) << (8 * i);
  return static_cast<int32_t>(u);
}

// GetCurrentProgram writes into the same object that held the tuning, so these fields have to be
// put back from a copy made before the call.
void KeepTuning(const BaseProgramInfo& tuned, BaseProgramInfo& program) {
  program.frequency.frequency = tuned.frequency.frequency;
  program.LnbLow = tuned.LnbLow;
  program.LnbHigh = tuned.LnbHigh;
  program.LnbSwitch = tuned.LnbSwitch;
  program.SymbolRate = tuned.SymbolRate;
  program.Polarisation = tuned.Polarisation;
  program.Input = tuned.Input;
  program.SwitchInput = tuned.SwitchInput;
}

// Clears what the previous transponder or service left in a reused record, then gives all three
// ids the same placeholder value.
void ResetWorking(BaseProgramInfo& program) {
  program.Reset();
  program.tstreamid = program.networkid = program.serviceid = kUnknownId;
}

}  // namespace

CDvbsBaseScan::CDvbsBaseScan(DvbsScanPort& port, int connectType, int listFlags)
    : m_Port(port), m_nConnectType(connectType), m_nListFlags(listFlags) {}

CDvbsBaseScan::~CDvbsBaseScan() = default;

// The arguments are not type-checked against the format, so strings must be passed as wide
// character pointers, as OnScan does with GetString().
void CDvbsBaseScan::TraceLine(LPCWSTR format, ...) {
  va_list args;
  va_start(args, format);
  CString line(zplatform::base::FormatV(format, args));
  va_end(args);
  m_Port.Trace(line);
}

// The conditional picks which member is assigned. PrepareProgramInfos later replaces the pointer
// of each list whose flag is set.
void CDvbsBaseScan::SetProgramInfos(ProgramInfos* list, const bool& radio) { (radio ? m_pRadioList : m_pTvList) = list; }

// Makes deep copies, because an entry owns its satellite through a unique_ptr. The caller's
// entries stay whole even when FilterTransponders later erases transponders from the copies. Other
// connect types ignore the call.
void CDvbsBaseScan::SetMotorPositions(ScanEntries& entries) {
  if (m_nConnectType != kConnectMotor) return;
  m_Entries.clear();
  for (ScanEntry& given : entries) {
    ScanEntry copy;
    copy.port = given.port;
    copy.lnb = given.lnb;
    copy.satellitePath = given.satellitePath;
    if (given.satellite) copy.satellite = std::make_unique<CSatelliteInfo>(*given.satellite);
    m_Entries.push_back(std::move(copy));
  }
  m_bChosenByCaller = true;
}

void CDvbsBaseScan::AddScanEntry(const int& position) {
  m_ChosenPositions.push_back(position);
  m_bChosenByCaller = true;
}

// Setting the flag leaves the blind-scan state alone; clearing it also marks the pass as done,
// which lets the wait loop in BlindPass end.
void CDvbsBaseScan::SetRunning(bool running) {
  m_bRunning = running;
  if (!running) {
    m_bBlindScanActive = false;
    m_bPassDone = true;
  }
}

// The running flag falls before the pass is marked done, so a worker leaving BlindPass already
// sees the stop and starts no second polarisation. A programme scan notices the stop after the
// transponder it is working on.
bool CDvbsBaseScan::StopScan() {
  m_bRunning = false;
  // The exchange lets one caller send the engine's stop command per blind scan; a repeated call
  // finds the flag already cleared.
  if (m_bBlindScanActive.exchange(false)) {
    m_Port.SatelliteAutoScanW(&BlindScanMsgProc, kBlindStop, kDefaultSwitchCode, kDefaultSwitchCode, kDefaultSwitchCode,
                              -1, this);
  }
  m_bPassDone = true;
  return true;
}

// --- band rules ---

bool CDvbsBaseScan::HasLowBand(const ScanEntry& entry) const {
  // With limits 10700 to 12750 and a switch frequency of 11700, both band tests hold. A lower
  // limit of exactly 11700 has no low band, while an upper limit of exactly 11700 still has a high
  // band.
  return entry.lnb.dualLo != 0 && entry.lnb.lowerMhz < entry.lnb.switchMhz;
}

bool CDvbsBaseScan::HasHighBand(const ScanEntry& entry) const {
  return entry.lnb.dualLo != 0 && entry.lnb.upperMhz >= entry.lnb.switchMhz;
}

bool CDvbsBaseScan::SelectInput(const ScanEntry&, DiseqcCommandRecord&) { return true; }
void CDvbsBaseScan::SetBandFlag(const CSatelliteProgram&, const LnbInfo&, int&) const {}
void CDvbsBaseScan::SetPolarityFlag(const CSatelliteProgram&, int&) const {}
void CDvbsBaseScan::FillProgramInput(const ScanEntry&, BaseProgramInfo&, const DiseqcCommandRecord&) const {}
int CDvbsBaseScan::GetSwitchCode(const ScanEntry&) const { return m_nDefaultSwitchCode; }

// --- lists ---

bool CDvbsBaseScan::PrepareProgramInfos() {
  // Ties each list flag to the device's list number and to the member that receives the pointer.
  const struct {
    int flag, sub;
    ProgramInfos** target;
  } lists[] = {{kFillTv, 0, &m_pTvList}, {kFillRadio, 1, &m_pRadioList}};
  for (const auto& l : lists) {
    if ((m_nListFlags & l.flag) == 0) continue;
    ProgramInfos* list = m_Port.DeviceList(l.sub);
    if (list == nullptr) return false;
    // Taken after DeviceList has returned and released at the end of each round, so the lock
    // covers just the emptying and the pointer change.
    CSingleLock lock(&m_Port.ListLock(), TRUE);
    list->RemoveAll();
    *l.target = list;
  }
  return true;
}

bool CDvbsBaseScan::FilterTransponders() {
  // Starts from zero so that a second scan with the same model does not add to the old total.
  m_nTotalStep = 0;
  for (ScanEntry& entry : m_Entries) {
    if (!entry.satellite) continue;
    auto& programs = entry.satellite->m_Programs;
    const LnbInfo& lnb = entry.lnb;
    std::erase_if(programs, [&lnb](const std::unique_ptr<CSatelliteProgram>& t) {
      // LNB limits are in MHz and transponder frequencies in kHz, hence the factor: a limit of
      // 10700 compares as 10700000. Both ends are inclusive.
      const bool inBand = t->m_nFrequency >= lnb.lowerMhz * 1000 && t->m_nFrequency <= lnb.upperMhz * 1000;
      return !(inBand && FilterKeeps(lnb.polarisation, t->m_nPolarization));
    });
    m_nTotalStep += static_cast<int>(programs.size());
  }
  return true;
}

// Takes no lock itself; OnScan calls it while holding the list lock.
void CDvbsBaseScan::RenumberInOrder(ProgramInfos* list) {
  if (list == nullptr) return;
  for (int i = 0; i < list->GetCount(); ++i) list->GetAt(i)->SetUid(i + 1);
}

void CDvbsBaseScan::AddService(const ScanEntry& entry, const BaseProgramInfo& program, const DiseqcCommandRecord& record,
                               bool radio) {
  // Held from counting to adding, so the channel number matches the place in the list: with four
  // programmes present the new one becomes "5".
  CSingleLock lock(&m_Port.ListLock(), TRUE);
  ProgramInfos* list = radio ? m_pRadioList : m_pTvList;
  if (list == nullptr) return;
  auto copy = std::make_unique<BaseProgramInfo>(program);
  // Read before SetChannel replaces it; the channel text the programme came with lives on as the
  // original channel number.
  const CString kept = copy->ch;
  CString number;
  number.Format(L"%d", list->GetCount() + 1);
  copy->SetChannel(number);
  copy->SetOrgChNo(kept);
  if (entry.satellite) copy->SetSatelliteName(entry.satellite->m_strName);
  FillProgramInput(entry, *copy, record);
  copy->SetEnable(1);
  copy->SetOverscan(10);
  // After release this function no longer owns the copy.
  list->AddProgram(copy.release());
}

// --- programme scan ---

bool CDvbsBaseScan::TuneAndWait(const BaseProgramInfo& program, LONG* count) {
  // False means that tuning was refused or parsing did not finish in time. No signal is a normal
  // result: it returns true and leaves count untouched, so the caller must set count to 0 first.
  if (!m_Port.SetProgram(program)) return false;
  bool signal = false;
  for (int i = 0; i < kSignalPolls && !signal; ++i) {
    m_Port.Pause(kSignalPollMs);
    LONG present = 0;
    signal = m_Port.GetSignalPresent(&present) && present != 0;
  }
  if (!signal) return true;
  for (int i = 0; i < kParsePolls; ++i) {
    m_Port.Pause(kParsePollMs);
    LONG done = 0, found = 0;
    if (m_Port.CheckProgramParsingOK(&done, &found) && done != 0) {
      *count = found;
      return true;
    }
  }
  return false;
}

void CDvbsBaseScan::OnScan() {
  // Keeps StopScan from sending the engine a blind-scan stop during a programme scan.
  m_bBlindScanActive = false;
  // The device's lists are emptied only once there is something to scan.
  if (!LoadScanEntries()) return;
  if (!PrepareProgramInfos()) return;
  if (!FilterTransponders()) return;
  SetRunning(true);
  BaseProgramInfo working;
  // The range equals the number of transponders left by the filter, and the loop posts one step
  // for each, so this must follow FilterTransponders.
  m_Port.Post(kScanRange, 0, m_nTotalStep);
  for (const ScanEntry& entry : m_Entries) {
    DiseqcCommandRecord record{};
    const int switchCode = GetSwitchCode(entry);
    // A failed selection ends the loop over the entries, but the renumbering and saving below
    // still run. The blind scan instead goes on with the next entry.
    if (!SelectInput(entry, record)) break;
    if (entry.satellite) {
      for (const auto& transponder : entry.satellite->m_Programs) {
        // Starts afresh from the entry's code for every transponder, because the band and polarity
        // hooks change it in place.
        int input = switchCode;
        ResetWorking(working);
        // Ports count from 1 and switch inputs from 0, so port 1 becomes input 0; a single LNB
        // with port 0 yields -1.
        working.SetSwitchInput(entry.port - 1);
        m_Port.Post(kScanStep, 0, 0);
        const LnbInfo& lnb = entry.lnb;
        if (lnb.band != 0 && lnb.dualLo != 0) {
          working.LnbSwitch = lnb.switchMhz * 1000;
          SetBandFlag(*transponder, lnb, input);
          working.LnbLow = lnb.lowLoMhz * 1000;
          working.LnbHigh = lnb.highLoMhz * 1000;
        } else {
          // With a single oscillator both fields get the same frequency, and -1 stands in place of
          // a switch frequency.
          working.LnbLow = working.LnbHigh = lnb.lowLoMhz * 1000;
          working.LnbSwitch = -1;
        }
        working.SymbolRate = transponder->m_nSymbolRate;
        working.SetFrequency(transponder->m_nFrequency);
        if (IsUsableConnectType(m_nConnectType)) {
          working.Polarisation = EnginePolarisation(transponder->m_nPolarization);
          SetPolarityFlag(*transponder, input);
        }
        working.Input = input;
        LONG count = 0;
        if (TuneAndWait(working, &count)) {
          // Snapshot of the complete tuning, taken before the loop below lets GetCurrentProgram
          // overwrite working.
          const BaseProgramInfo tuned = working;
          for (LONG i = 0; i < count; ++i) {
            if (!m_Port.GetCurrentProgram(i, &working)) continue;
            // The engine describes the service; the programme keeps the tuning it was found with.
            KeepTuning(tuned, working);
            TraceLine(L"[Debug][%s] %s\n", L"CDvbsBaseScan::OnScan", working.programname.GetString());
            const int type = working.servicetype;
            if ((m_nListFlags & kFillTv) && (type == kTvType || type == kTvTypeAdvanced)) AddService(entry, working, record, false);
            if ((m_nListFlags & kFillRadio) && type == kRadioType) AddService(entry, working, record, true);
          }
          // Posted once per transponder that TuneAndWait finished, even when it found no services.
          m_Port.Post(kScanFound, 0, 0);
        }
        if (!m_bRunning) break;
      }
    }
    if (!m_bRunning) break;
  }
  TraceLine(L"\n-----------Finish Scan ----------\n");
  // Covers renumbering and saving together, so the lists cannot change between them. This part
  // also runs after a stop, which keeps what was found so far.
  CSingleLock lock(&m_Port.ListLock(), TRUE);
  if (m_nListFlags & kFillTv) RenumberInOrder(m_pTvList);
  if (m_nListFlags & kFillRadio) {
    RenumberInOrder(m_pRadioList);
    if (m_pRadioList != nullptr) m_Port.SaveList(m_pRadioList);
  }
}

// --- blind scan ---

void CDvbsBaseScan::CountSteps() {
  // The count must mirror the passes OnAllFreqScan and BlindBand make, since OnBlindProgress
  // divides by it. One entry with both bands and both polarisations gives 2 * (1 + 1) = 4.
  int passes = 0;
  for (const ScanEntry& entry : m_Entries) {
    if (!entry.lnb.InUse()) continue;
    const int perBand = entry.lnb.polarisation != 0 ? 1 : 2;
    if (entry.lnb.band == 0) {
      passes += perBand;
    } else if (entry.lnb.dualLo != 0) {
      passes += perBand * ((HasLowBand(entry) ? 1 : 0) + (HasHighBand(entry) ? 1 : 0));
    } else {
      passes += perBand;
    }
  }
  m_nPassCount = passes;
}

void CDvbsBaseScan::BlindPass(LONG startKhz, LONG endKhz, int polarisation, int input) {
  // Cleared before the engine is started, because its stop report arrives on another thread and
  // would be lost if the flag were reset afterwards.
  m_bPassDone = false;
  // Input is a by-value copy, so the changed polarity bit does not reach the caller's next pass.
  if (polarisation == 2) ClearPolarityBit(input);
  if (polarisation == 1) SetPolarityBit(input);
  m_Port.SatelliteAutoScanW(&BlindScanMsgProc, kBlindStart, startKhz, endKhz, input, polarisation, this);
  // An engine that never reports the pass's end must not hold the scan for ever.
  for (DWORD waited = 0; !m_bPassDone; waited += kBlindPollMs) {
    // Time is counted in pauses of one second, so the limit of 600000 ms is reached after 600 of
    // them, about ten minutes.
    if (waited >= kBlindPassLimitMs) {
      TraceLine(L"[Error][%s] %s\n", L"CDvbsBaseScan::OnAllFreqScan", L"blind-scan pass ended without STOP");
      m_Port.SatelliteAutoScanW(&BlindScanMsgProc, kBlindStop, kDefaultSwitchCode, kDefaultSwitchCode, kDefaultSwitchCode,
                                -1, this);
      break;
    }
    m_Port.Pause(kBlindPollMs);
  }
}

// Passes of one band: tuned to the band record first when asked, one pass for a fixed
// polarisation or two (2, then 1) for both; stopped tells a stop between them.
void CDvbsBaseScan::BlindBand(const ScanEntry& entry, LONG startKhz, LONG endKhz, LONG loKhz, bool tune, bool* stopped) {
  const LnbInfo& lnb = entry.lnb;
  const int input = GetSwitchCode(entry);
  BaseProgramInfo band;
  // Without tune the record is not sent to the port; it then just carries the polarisation for
  // BlindPass.
  if (tune) {
    ResetWorking(band);
    band.SetSwitchInput(0);
    band.LnbLow = lnb.lowLoMhz * 1000;
    band.LnbHigh = lnb.band != 0 ? lnb.highLoMhz * 1000 : lnb.lowLoMhz * 1000;
    band.LnbSwitch = lnb.band != 0 ? lnb.switchMhz * 1000 : -1;
    band.SymbolRate = 1000;
    band.SetFrequency(loKhz);
    band.Input = 0x30000000;
  }
  if (lnb.polarisation != 0) {
    band.Polarisation = EnginePolarisationOfFilter(lnb.polarisation);
    if (tune) m_Port.SetProgram(band);
    BlindPass(startKhz, endKhz, band.Polarisation, input);
    // Counts finished passes; OnBlindProgress uses it as the base to which the current pass's
    // percentage is added.
    ++m_nPassIndex;
    return;
  }
  band.Polarisation = 2;
  if (tune) m_Port.SetProgram(band);
  BlindPass(startKhz, endKhz, 2, input);
  ++m_nPassIndex;
  // StopScan also ends the wait in BlindPass, so a return from there does not mean the pass was
  // completed.
  if (!m_bRunning) {
    *stopped = true;
    return;
  }
  band.Polarisation = 1;
  if (tune) m_Port.SetProgram(band);
  BlindPass(startKhz, endKhz, 1, input);
  ++m_nPassIndex;
}

void CDvbsBaseScan::OnAllFreqScan() {
  if (!LoadScanEntries()) return;
  if (!PrepareProgramInfos()) return;
  // The engine's reports read and change these counters, so they are reset before the first pass
  // starts.
  m_nLastPercent = 0;
  m_nPassIndex = 0;
  m_nNextChannel = 1;
  m_Port.Post(kScanRange, 0, 100);
  CountSteps();
  m_Port.Post(kScanStarted, 0, 0);
  m_bBlindScanActive = true;
  SetRunning(true);
  bool stopped = false;
  for (const ScanEntry& entry : m_Entries) {
    if (!entry.lnb.InUse()) continue;
    if (!m_bRunning) break;
    // The engine's thread reads the entry through this pointer, so m_Entries must not change while
    // a pass runs.
    m_pCurrentEntry = &entry;
    m_DiseqcRecord = DiseqcCommandRecord{};
    if (!SelectInput(entry, m_DiseqcRecord)) continue;
    const LnbInfo& lnb = entry.lnb;
    if (lnb.band == 0) {
      m_bHighBand = false;
      // Here the oscillator lies above the signal, so the band is mirrored and the upper limit
      // gives the start. With an oscillator at 5150 and limits 3700 to 4200, the pass runs from
      // 950000 to 1450000 kHz.
      BlindBand(entry, (lnb.lowLoMhz - lnb.upperMhz) * 1000, (lnb.lowLoMhz - lnb.lowerMhz) * 1000, lnb.lowLoMhz * 1000,
                true, &stopped);
    } else if (lnb.dualLo != 0) {
      if (HasLowBand(entry)) {
        m_bHighBand = false;
        // Limits 10700 to 12750, oscillator 9750 and switch frequency 11700 give 950000 to
        // 3000000; the next line cuts the end to 1950000, where the high band takes over.
        LONG start = (lnb.lowerMhz - lnb.lowLoMhz) * 1000, end = (lnb.upperMhz - lnb.lowLoMhz) * 1000;
        end = std::min<LONG>(end, (lnb.switchMhz - lnb.lowLoMhz) * 1000);
        end = std::min(end, kIfHighest);
        start = std::max(start, kIfLowest);
        BlindBand(entry, start, end, lnb.lowLoMhz * 1000, true, &stopped);
      }
      // Needed besides stopped, because BlindBand does not set that flag when the stop comes
      // during its last or single pass.
      if (stopped || !m_bRunning) break;
      if (HasHighBand(entry)) {
        m_bHighBand = true;
        // With the same limits and an oscillator at 10600 the start is first 100000, then raised
        // to 1100000 by the switch frequency; the end is 2150000.
        LONG start = (lnb.lowerMhz - lnb.highLoMhz) * 1000, end = (lnb.upperMhz - lnb.highLoMhz) * 1000;
        start = std::max<LONG>(start, (lnb.switchMhz - lnb.highLoMhz) * 1000);
        end = std::min(end, kIfHighest);
        start = std::max(start, kIfLowest);
        BlindBand(entry, start, end, lnb.highLoMhz * 1000, true, &stopped);
      }
    } else {
      m_bHighBand = false;
      // No tuning is done for this kind, so the oscillator argument is unused and passed as 0.
      BlindBand(entry, (lnb.lowerMhz - lnb.lowLoMhz) * 1000, (lnb.upperMhz - lnb.lowLoMhz) * 1000, 0, false, &stopped);
    }
    if (stopped) break;
  }
  // A programme report that comes in after this finds no entry and is dropped by OnBlindProgram.
  m_pCurrentEntry = nullptr;
  m_Port.Post(kScanFinished, 0, 0);
}

void CDvbsBaseScan::OnBlindProgress(LONG percent) {
  const int passes = m_nPassCount;
  // Guards the divisions below when there are no passes.
  if (passes == 0) return;
  const int whole = m_nPassIndex * 100 + percent;
  const int last = m_nLastPercent;
  // Turns progress within a pass into whole steps of the total. With 4 passes, one finished, the
  // current at 50 and 25 posted so far: whole is 150, gained is (150 - 100) / 4 = 12, and the new
  // last value is 37.
  const int gained = (whole - last * passes) / passes;
  if (gained >= 0) m_nLastPercent = whole / passes;
  for (int i = 0; i < gained; ++i) m_Port.Post(kScanStep, 0, 0);
  TraceLine(L"[Debug][%s] %s  %d\n", L"CDvbsBaseScan::BlindScanMsgProc", L"BLINDSCAN_PROGRESS", percent);
}

void CDvbsBaseScan::OnBlindProgram(const SatelliteScanRecordBytes& record) {
  const int type = RecordInt(record, kTypeOffset);
  TraceLine(L"[Debug][%s] %s %d\n", L"CDvbsBaseScan::BlindScanMsgProc", L"Service Type = ", type);
  const bool tv = type == kBlindTv || type == kBlindTvAdvanced;
  // When TV is wanted, other service types leave here before they use up a channel number.
  if ((m_nListFlags & kFillTv) && !tv && type != kBlindRadio) return;
  // Loaded once, since the worker may change the pointer while this runs on the engine's thread.
  const ScanEntry* entry = m_pCurrentEntry.load();
  if (entry == nullptr) return;
  const LnbInfo& lnb = entry->lnb;
  BaseProgramInfo program(record.bytes, sizeof record.bytes);
  const int ifKhz = program.frequency.frequency;
  // Turns the reported intermediate frequency back into the transponder's, reversing the sums in
  // OnAllFreqScan: 5150000 - 950000 = 4200000 for band 0, or 1100000 + 10600000 = 11700000 in the
  // high band. Other band values keep the reported frequency.
  if (lnb.band == 0) program.SetFrequency(lnb.lowLoMhz * 1000 - ifKhz);
  else if (lnb.band == 1) program.SetFrequency(ifKhz + (m_bHighBand ? lnb.highLoMhz : lnb.lowLoMhz) * 1000);
  program.LnbLow = lnb.lowLoMhz * 1000;
  program.LnbHigh = lnb.highLoMhz * 1000;
  program.LnbSwitch = lnb.switchMhz * 1000;
  // TV and radio share one counter, so a TV, a radio and another TV programme get 1, 2 and 3, and
  // each list alone may have gaps.
  const int number = m_nNextChannel++;
  CString text;
  text.Format(L"%d", number);
  program.ch = program.OrgChNo = text;
  program.uid = number;
  program.SetSwitchInput(entry->port - 1);
  if (entry->satellite) program.SetSatelliteName(entry->satellite->m_strName);
  // AddService numbers the channel by its list; the blind scan keeps its own number.
  auto add = [&](bool radio) {
    AddService(*entry, program, m_DiseqcRecord, radio);
    // AddService has released the lock by now, so it is taken again to change the last programme
    // in the list.
    CSingleLock lock(&m_Port.ListLock(), TRUE);
    ProgramInfos* list = radio ? m_pRadioList : m_pTvList;
    if (list != nullptr && list->GetCount() > 0) {
      BaseProgramInfo* added = list->GetAt(list->GetCount() - 1);
      added->SetChannel(text);
      added->SetOrgChNo(text);
    }
  };
  if ((m_nListFlags & kFillTv) && tv) add(false);
  if ((m_nListFlags & kFillRadio) && type == kBlindRadio) add(true);
  m_Port.Post(kScanFound, 0, 0);
  TraceLine(L"[Debug][%s] %s\n", L"CDvbsBaseScan::BlindScanMsgProc", L"BLINDSCAN_PROGRAM");
}

// Static so that the engine can call it as a plain function; context brings back the model passed
// to SatelliteAutoScanW.
void CDvbsBaseScan::BlindScanMsgProc(LONG code, LONG value, SatelliteScanRecordBytes record, void* context) {
  auto* model = static_cast<CDvbsBaseScan*>(context);
  constexpr LPCWSTR kTag = L"CDvbsBaseScan::BlindScanMsgProc";
  switch (code) {
    case kBlindStartMsg:
    case kBlindNewFreqMsg:
    case kBlindParsingMsg: {
      // Indexed by the message code, so the empty entries keep 1, 4 and 5 in place. A change to
      // the message enum must be matched here.
      static constexpr LPCWSTR kNames[] = {L"", L"BLINDSCAN_START", L"", L"", L"BLINDSCAN_NEWFREQFOUND", L"BLINDSCAN_PARSINGPROG"};
      if (model != nullptr) model->TraceLine(L"[Debug][%s] %s\n", kTag, kNames[code]);
      break;
    }
    case kBlindStopMsg:
      if (model == nullptr) return;
      // Ends the wait in BlindPass on the worker thread.
      model->m_bPassDone = true;
      model->TraceLine(L"[Debug][%s] %s\n", kTag, L"BLINDSCAN_STOP");
      break;
    case kBlindProgressMsg:
      if (model != nullptr) model->OnBlindProgress(value);
      break;
    case kBlindProgramMsg:
      if (model != nullptr) model->OnBlindProgram(record);
      break;
    default:
      break;
  }
}

// --- factory ---

std::unique_ptr<CDvbsBaseScan> DvbsScanModelFactory(const int& connectType, const int& listFlags, DvbsScanPort& port) {
  if (connectType == kConnectDirect) return std::make_unique<CDirectScan>(port, connectType, listFlags);
  if (connectType == kConnectMotor) return std::make_unique<CMotorScan>(port, connectType, listFlags);
  if (IsSwitchConnectType(connectType)) return std::make_unique<CSwitchScan>(port, connectType, listFlags);
  CString line;
  line.Format(L"[Debug][%s] %s %d\n", L"DvbsScanModelFactory", L"UnknowType = ", connectType);
  // An unknown type is traced and then handled below, so the caller still gets a model and not
  // null.
  port.Trace(line);
  return std::make_unique<CDirectScan>(port, connectType, listFlags);
}

}  // namespace zanti::satellite
