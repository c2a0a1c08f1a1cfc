// DvbsConnectScans.cpp: the scan models per dish connection: single LNB, switch, positioner.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/AppMessages.h"
#include "ui/pages/satellite/DvbsScanModel.h"

using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::DiseqcCommandRecord;

namespace zanti::satellite {

using namespace zanti::msg;

namespace {

// Id of the table command whose record SelectInput completes with the position and
// FillProgramInput then copies into the programs.
constexpr int kGotoPositionId = 206;
constexpr int kMotorCommandFlag = 0x10000000;
constexpr int kFirstEntrySeconds = 95;  // trunc(180 / 1.9 + 1)
constexpr int kHalfCircleSeconds = 94;  // trunc(180 / 1.9): 180 degrees of travel
constexpr DWORD kSecondMs = 1000;
constexpr int kMaxPositions = 60;

}  // namespace

// Port 1 gives 0xE01038F0, port 2 ends in F4, port 3 in F8 and port 4 in FC. Bits 0 and 1 stay
// clear for the band and polarity helpers. Any other port gets the default code.
int CommittedSwitchCode(int port) {
  if (port < 1 || port > 4) return kDefaultSwitchCode;
  return static_cast<int>(0xE01038F0u | static_cast<unsigned>(port - 1) << 2);
}

// --- CDirectScan ---

bool CDirectScan::LoadScanEntries() {
  // Entries are loaded once; a second call keeps them, so changes in the configuration are not
  // picked up until the list is empty again.
  if (!m_Entries.empty()) return true;
  ScanEntry entry;
  entry.satellite = m_Port.LoadSatellite(0, false, &entry.satellitePath);
  if (!entry.satellite) return false;
  entry.port = 0;
  entry.lnb = m_Port.ReadLnb(0, false);
  m_Entries.push_back(std::move(entry));
  return true;
}

// --- CSwitchScan ---

CSwitchScan::CSwitchScan(DvbsScanPort& port, int connectType, int listFlags)
    : CDvbsBaseScan(port, connectType, listFlags) {
  const int count = SwitchInputCount(connectType);
  // A type that has no inputs of its own is probed as if it had 16.
  m_nPortCount = count != 0 ? count : 16;
}

bool CSwitchScan::LoadScanEntries() {
  if (!m_Entries.empty()) return true;
  for (int port = 1; port <= m_nPortCount; ++port) {
    ScanEntry entry;
    entry.satellite = m_Port.LoadSatellite(port, false, &entry.satellitePath);
    // Inputs without a satellite are skipped, so an entry's index is not its port number. Use
    // entry.port for anything sent to the switch.
    if (!entry.satellite) continue;
    entry.port = port;
    entry.lnb = m_Port.ReadLnb(port, false);
    m_Entries.push_back(std::move(entry));
  }
  return !m_Entries.empty();
}

// With types 3 and 5 the input itself fixes the band, so an entry has either the low or the high
// one. For type 5, ports 3 and 4 are high and ports 1 and 2 low. The other types leave the choice
// to the base class.
bool CSwitchScan::HasLowBand(const ScanEntry& entry) const {
  if (entry.lnb.dualLo == 0) return false;
  if (m_nConnectType == 3) return entry.port != 1;
  if (m_nConnectType == 5) return entry.port != 3 && entry.port != 4;
  return CDvbsBaseScan::HasLowBand(entry);
}

bool CSwitchScan::HasHighBand(const ScanEntry& entry) const {
  if (entry.lnb.dualLo == 0) return false;
  if (m_nConnectType == 3) return entry.port == 1;
  if (m_nConnectType == 5) return entry.port == 3 || entry.port == 4;
  return CDvbsBaseScan::HasHighBand(entry);
}

// The DiSEqC types must reach their input, so a missing sender or a failed send returns false. The
// remaining types are best effort and return true even when nothing was sent. The record keeps the
// command for FillProgramInput.
bool CSwitchScan::SelectInput(const ScanEntry& entry, DiseqcCommandRecord& record) {
  if (IsDiseqcType()) {
    if (!m_Port.HasDiseqcSender() || !m_Port.SendSwitchPort(entry.port, m_nConnectType, &record)) {
      m_Port.Trace(L"\nSendDiseqCommand change switch fail\n");
      return false;
    }
    return true;
  }
  if (!m_Port.HasDiseqcSender()) return true;
  const int id = SwitchPortCommandId(m_nConnectType, entry.port);
  if (id < 0) return true;
  if (m_Port.GetCommandData(id, &record)) m_Port.SendRawCommand(record);
  return true;
}

void CSwitchScan::SetBandFlag(const CSatelliteProgram& transponder, const LnbInfo& lnb, int& input) const {
  if (!IsDiseqcType()) return;
  // The transponder frequency is in kHz and the LNB record in MHz: a switch frequency of 11700
  // compares as 11700000. A transponder exactly on it counts as low band.
  if (transponder.m_nFrequency > lnb.switchMhz * 1000) SetBandBit(input);
  else ClearBandBit(input);
}

void CSwitchScan::SetPolarityFlag(const CSatelliteProgram& transponder, int& input) const {
  if (!IsDiseqcType()) return;
  // The engine's horizontal setting (left circular too) is bit 1, as the blind scan sets it.
  const int engine = EnginePolarisation(transponder.m_nPolarization);
  // An unknown polarisation code yields -1 and leaves the bit as it was.
  if (engine == 1) SetPolarityBit(input);
  else if (engine == 2) ClearPolarityBit(input);
}

void CSwitchScan::FillProgramInput(const ScanEntry&, BaseProgramInfo& program, const DiseqcCommandRecord& record) const {
  program.SwitchCmdRID = record.sequence;
  program.SwitchCmdLen = record.length;
  // Copies the whole fixed array whatever the command's length, so message must hold at least that
  // many bytes; SwitchCmdLen tells how many of them count.
  std::memcpy(program.SwitchCmd, record.message.data(), sizeof program.SwitchCmd);
}

int CSwitchScan::GetSwitchCode(const ScanEntry& entry) const {
  const int port = entry.port;
  switch (m_nConnectType) {
    case 3: return kDefaultSwitchCode | (1 - port % 2);
    // The remainder turns odd ports into 0 and even ports into 1, so port 2 gives 0x30000001.
    case 4: return 0x30000000 | (1 - port % 2);
    case 5: return port == 3 || port == 4 ? kDefaultSwitchCode | 1 : kDefaultSwitchCode;
    default: return IsDiseqcType() ? CommittedSwitchCode(port) : kDefaultSwitchCode;
  }
}

// Bit 1 of the input code is the polarity and bit 0 the band. Horizontal in the high band on port
// 1 turns 0xE01038F0 into 0xE01038F3. These four helpers leave the codes of other connect types
// alone, where the low bit comes from the port.
void CSwitchScan::ClearPolarityBit(int& input) const {
  if (IsDiseqcType()) input &= ~2;
}
void CSwitchScan::SetPolarityBit(int& input) const {
  if (IsDiseqcType()) input |= 2;
}
void CSwitchScan::ClearBandBit(int& input) const {
  if (IsDiseqcType()) input &= ~1;
}
void CSwitchScan::SetBandBit(int& input) const {
  if (IsDiseqcType()) input |= 1;
}

// As the input fixes the band for types 3 and 5, an entry needs one pass per polarisation: one
// with a filter, two without. Four stored LNBs, one of them filtered, make 2 + 2 + 2 + 1 = 7
// passes. Entries whose LNB was not stored are not counted.
void CSwitchScan::CountSteps() {
  if (m_nConnectType != 3 && m_nConnectType != 5) return CDvbsBaseScan::CountSteps();
  int passes = 0;
  for (const ScanEntry& entry : m_Entries) {
    if (!entry.lnb.InUse() || (entry.lnb.band != 0 && entry.lnb.band != 1)) continue;
    passes += entry.lnb.polarisation != 0 ? 1 : 2;
  }
  m_nPassCount = passes;
}

bool CSwitchScan::IsEvenPort(const ScanEntry& entry) const {
  const int t = m_nConnectType;
  return (t == 3 || t == 5 || t == 8 || t == 9 || t == 10) && entry.port % 2 == 0;
}

// --- CMotorScan ---

bool CMotorScan::LoadScanEntries() {
  if (!m_Entries.empty()) return true;
  std::vector<int> positions = m_ChosenPositions;
  // Positions chosen by the caller are used as they are, even when there are none: the load then
  // fails instead of falling back to the full range.
  if (!m_bChosenByCaller)
    for (int n = 1; n <= kMaxPositions; ++n) positions.push_back(n);
  for (int n : positions) {
    ScanEntry entry;
    entry.satellite = m_Port.LoadSatellite(n, true, &entry.satellitePath);
    if (!entry.satellite) continue;
    entry.port = n;
    entry.lnb = m_Port.ReadLnb(n, true);
    m_Entries.push_back(std::move(entry));
  }
  return !m_Entries.empty();
}

// Estimates the travel from the previous entry. Positions are tenths of a degree and the division
// drops the fraction: from 192 to 130 is 6 degrees, 6 / 180 * 94 + 1 = 4.1, so 4 seconds. The
// first entry has no known starting point and gets the time of a half circle.
int CMotorScan::TravelSeconds(size_t index) const {
  if (index == 0 || index >= m_Entries.size()) return kFirstEntrySeconds;
  const ScanEntry& from = m_Entries[index - 1];
  const ScanEntry& to = m_Entries[index];
  if (!from.satellite || !to.satellite) return kFirstEntrySeconds;
  const int degrees = std::abs(to.satellite->m_nPosition - from.satellite->m_nPosition) / 10;
  return static_cast<int>(static_cast<double>(degrees) / 180.0 * kHalfCircleSeconds + 1.0);
}

bool CMotorScan::SelectInput(const ScanEntry& entry, DiseqcCommandRecord& record) {
  if (!m_Port.HasDiseqcSender()) return true;
  if (!IsStorablePosition(entry.port) || !m_Port.GotoPosition(entry.port)) return false;
  // GotoPosition has already driven the dish. This only completes the record to be stored with the
  // programs, whose fourth byte is the position.
  if (m_Port.GetCommandData(kGotoPositionId, &record)) record.message[3] = static_cast<BYTE>(entry.port);
  if (m_Port.IsInWizard()) return true;
  // The entry is found by address, so the caller must pass a reference to an element of m_Entries.
  // A copy would not be found and would get the first entry's travel time.
  const auto found = std::find_if(m_Entries.rbegin(), m_Entries.rend(), [&](const ScanEntry& e) { return &e == &entry; });
  const size_t index = found == m_Entries.rend() ? 0 : static_cast<size_t>(m_Entries.rend() - found - 1);
  const int seconds = TravelSeconds(index);
  // The travel is told by 1588 alone: a 1554 here would read as the scan's own start.
  for (int j = 0; j < seconds; ++j) {
    // The high word carries the total and the low word the seconds left, so a travel of 4 seconds
    // posts 4, 3, 2, 1. The page unpacks the same layout.
    m_Port.Post(kPositionerTravel, static_cast<WPARAM>(seconds) << 16 | static_cast<WPARAM>(seconds - j),
                static_cast<LPARAM>(entry.port & 0xFFFF));
    m_bMoving = true;
    // A stop ends the countdown within about a second. The arrival message below is still posted,
    // so the page can take down its animation and restore the progress bar.
    if (!m_bRunning) break;
    m_Port.Pause(kSecondMs);
  }
  m_bMoving = false;
  m_Port.Post(kPositionerTravel, 0, static_cast<LPARAM>(entry.port | 0x10000));
  return true;
}

void CMotorScan::FillProgramInput(const ScanEntry&, BaseProgramInfo& program, const DiseqcCommandRecord& record) const {
  program.MotorCmdRID = record.sequence | kMotorCommandFlag;
  program.MotorCmdLen = record.length;
  std::memcpy(program.MotorCmd, record.message.data(), sizeof program.MotorCmd);
}

// While the dish travels, clearing the running flag is enough, because the countdown in
// SelectInput watches it. Otherwise the base class stops the scan.
bool CMotorScan::StopScan() {
  if (m_bMoving) {
    SetRunning(false);
    return true;
  }
  return CDvbsBaseScan::StopScan();
}

bool CMotorScan::FilterTransponders() {
  if (!CDvbsBaseScan::FilterTransponders()) return false;
  if (!m_Port.IsInWizard()) return true;
  if (m_Entries.empty()) return false;
  const CString file = SatelliteFileOfPath(m_Entries.front().satellitePath);
  const CString user = m_Port.UserPath();
  // FindList does not create anything, so both lists of the satellite must exist before a wizard
  // scan starts. They replace the lists the model was given earlier.
  ZANTITV::PROGRAM::ProgramInfos* tv = m_Port.FindList(PerSatelliteListPath(user, 0, file));
  ZANTITV::PROGRAM::ProgramInfos* radio = m_Port.FindList(PerSatelliteListPath(user, 1, file));
  if (tv == nullptr || radio == nullptr) return false;
  SetProgramInfos(tv, false);
  SetProgramInfos(radio, true);
  return true;
}

}  // namespace zanti::satellite
