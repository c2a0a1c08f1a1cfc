// DvbsScanModel.h: the DVB-S scan models: the common model (list preparation, transponder
// filter, the programme scan with tune-and-wait, the blind scan over the engine's satellite
// search) and one model per way the dish is connected: a single LNB, a switch (tone burst,
// 22 kHz, DiSEqC committed and uncommitted ports) and a DiSEqC positioner.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "engine/program/BaseProgramInfo.h"
#include "engine/program/SatelliteInfo.h"
#include "platform/sys/SyncObject.h"
#include "ui/pages/satellite/DvbsAntenna.h"
#include "ui/pages/satellite/DvbsScanPort.h"

namespace ZANTITV::PROGRAM {
class ProgramInfos;
}  // namespace ZANTITV::PROGRAM

namespace zanti::satellite {

// List flags handed to a model: what it fills.
inline constexpr int kFillTv = 2, kFillRadio = 4;
inline constexpr int kDefaultSwitchCode = 0x10000000;
// Upper bound of one blind-scan pass whose engine never reports its end.
inline constexpr DWORD kBlindPassLimitMs = 600000;

// One switch port or positioner position that has a satellite.
struct ScanEntry {
  int port = 0;  // 0 single LNB, 1-16 switch ports, 1-59 positions
  LnbInfo lnb;
  std::unique_ptr<CSatelliteInfo> satellite;
  CString satellitePath;  // the satellite's file
};
using ScanEntries = std::vector<ScanEntry>;

class IBaseScanCtrl {
 public:
  virtual ~IBaseScanCtrl() = default;
  virtual void OnScan() = 0;
  virtual void OnAllFreqScan() = 0;
  // Asks a running scan to end; always true.
  virtual bool StopScan() = 0;
  virtual bool IsScanning() const = 0;
};

class IDvbsConnectType {
 public:
  virtual ~IDvbsConnectType() = default;
  virtual bool IsDirect() const = 0;
  virtual bool IsSwitch() const = 0;
  virtual bool IsMotor() const = 0;
  virtual int GetConnectType() const = 0;
};

class IDvbsBaseScan : public IBaseScanCtrl, public IDvbsConnectType {
 public:
  virtual int GetEntryCount() const = 0;
  virtual int GetTotalStep() const = 0;
  virtual void SetProgramInfos(ZANTITV::PROGRAM::ProgramInfos* list, const bool& radio) = 0;
  // Positioner models only: these entries replace the loaded ones and are the only ones scanned.
  virtual void SetMotorPositions(ScanEntries& entries) = 0;
  // Positioner models: a position to scan, in the order added.
  virtual void AddScanEntry(const int& position) = 0;
  virtual ZANTITV::PROGRAM::ProgramInfos* GetTvList() const = 0;
  // Builds the entries from the configuration once; false when nothing is to scan.
  virtual bool LoadScanEntries() = 0;
};

// CDvbsBaseScan: made by the scan page through DvbsScanModelFactory and deleted after the page
// stopped and joined its worker. OnScan and OnAllFreqScan run on the worker; IsScanning and
// StopScan on the UI thread; BlindScanMsgProc on the engine's thread. The flags and counters
// the threads share are atomic; changes of the lists take the port's list lock. The port outlives it.
class CDvbsBaseScan : public IDvbsBaseScan {
 public:
  CDvbsBaseScan(DvbsScanPort& port, int connectType, int listFlags);
  ~CDvbsBaseScan() override;
  CDvbsBaseScan(const CDvbsBaseScan&) = delete;
  CDvbsBaseScan& operator=(const CDvbsBaseScan&) = delete;

  void OnScan() override;
  void OnAllFreqScan() override;
  bool StopScan() override;
  bool IsScanning() const override { return m_bRunning.load(); }
  int GetConnectType() const override { return m_nConnectType; }
  int GetEntryCount() const override { return static_cast<int>(m_Entries.size()); }
  int GetTotalStep() const override { return m_nTotalStep; }
  void SetProgramInfos(ZANTITV::PROGRAM::ProgramInfos* list, const bool& radio) override;
  void SetMotorPositions(ScanEntries& entries) override;
  void AddScanEntry(const int& position) override;
  ZANTITV::PROGRAM::ProgramInfos* GetTvList() const override { return m_pTvList; }
  ZANTITV::PROGRAM::ProgramInfos* GetRadioList() const { return m_pRadioList; }
  // Default: no entries.
  bool LoadScanEntries() override { return false; }

  // --- connection-kind rules (defaults below; the kinds override) ---
  // Default: both need a dual-LO LNB; low band when the lower limit lies below the switch
  // frequency, high band when the upper limit reaches it.
  virtual bool HasLowBand(const ScanEntry& entry) const;
  virtual bool HasHighBand(const ScanEntry& entry) const;
  // Sends what selects the entry's input and fills record with it; default true, nothing sent.
  virtual bool SelectInput(const ScanEntry& entry, ZANTITV::PROGRAM::DiseqcCommandRecord& record);
  // Default leave the input code as it is.
  virtual void SetBandFlag(const CSatelliteProgram& transponder, const LnbInfo& lnb, int& input) const;
  virtual void SetPolarityFlag(const CSatelliteProgram& transponder, int& input) const;
  // Stores the entry's switch or positioner command in program; default nothing.
  virtual void FillProgramInput(const ScanEntry& entry, ZANTITV::PROGRAM::BaseProgramInfo& program,
                                const ZANTITV::PROGRAM::DiseqcCommandRecord& record) const;
  // Default the model's default code 0x10000000.
  virtual int GetSwitchCode(const ScanEntry& entry) const;
  virtual void ClearPolarityBit(int&) const {}
  virtual void SetPolarityBit(int&) const {}
  virtual void ClearBandBit(int&) const {}
  virtual void SetBandBit(int&) const {}
  // The blind scan's pass count into m_nPassCount.
  virtual void CountSteps();
  virtual bool IsEvenPort(const ScanEntry&) const { return false; }
  // Keeps the transponders each entry's LNB receives (removing the others from the loaded
  // satellites) and counts them as the total steps.
  virtual bool FilterTransponders();

  // The engine's blind-scan reports (context: the model).
  static void BlindScanMsgProc(LONG code, LONG value, SatelliteScanRecordBytes record, void* context);

  int GetPassCount() const { return m_nPassCount; }
  const ScanEntries& GetEntries() const { return m_Entries; }

 protected:
  // Finds or creates the device's lists for the list flags and empties them.
  bool PrepareProgramInfos();
  // Tunes program and waits for signal and parsing; count gets the programmes found.
  bool TuneAndWait(const ZANTITV::PROGRAM::BaseProgramInfo& program, LONG* count);
  void AddService(const ScanEntry& entry, const ZANTITV::PROGRAM::BaseProgramInfo& program,
                  const ZANTITV::PROGRAM::DiseqcCommandRecord& record, bool radio);
  // Clearing also ends a blind-scan pass.
  void SetRunning(bool running);
  void BlindPass(LONG startKhz, LONG endKhz, int polarisation, int input);
  void BlindBand(const ScanEntry& entry, LONG startKhz, LONG endKhz, LONG loKhz, bool tune, bool* stopped);
  void OnBlindProgram(const SatelliteScanRecordBytes& record);
  void OnBlindProgress(LONG percent);
  void TraceLine(LPCWSTR format, ...);
  // Uids (and nothing else) renumbered 1..n in list order, which is the order found.
  static void RenumberInOrder(ZANTITV::PROGRAM::ProgramInfos* list);

  DvbsScanPort& m_Port;
  std::vector<int> m_ChosenPositions;
  bool m_bChosenByCaller = false;
  std::atomic<bool> m_bRunning{false};
  std::atomic<bool> m_bBlindScanActive{false};
  int m_nConnectType;
  int m_nListFlags;
  int m_nTotalStep = 0;
  int m_nDefaultSwitchCode = kDefaultSwitchCode;
  ZANTITV::PROGRAM::ProgramInfos* m_pTvList = nullptr;     // the collector's
  ZANTITV::PROGRAM::ProgramInfos* m_pRadioList = nullptr;  // the collector's
  ScanEntries m_Entries;
  // --- blind scan (the engine's thread writes the atomics) ---
  int m_nPassCount = 0;
  std::atomic<int> m_nPassIndex{0};
  std::atomic<int> m_nNextChannel{1};
  std::atomic<const ScanEntry*> m_pCurrentEntry{nullptr};
  std::atomic<bool> m_bHighBand{false};
  std::atomic<bool> m_bPassDone{false};
  std::atomic<int> m_nLastPercent{0};
  ZANTITV::PROGRAM::DiseqcCommandRecord m_DiseqcRecord{};
};

// --- the connection kinds ---

class CDirectScan : public CDvbsBaseScan {
 public:
  using CDvbsBaseScan::CDvbsBaseScan;
  bool IsDirect() const override { return true; }
  bool IsSwitch() const override { return false; }
  bool IsMotor() const override { return false; }
  bool LoadScanEntries() override;
  int GetSwitchCode(const ScanEntry&) const override { return 0; }
};

class CSwitchScan : public CDvbsBaseScan {
 public:
  CSwitchScan(DvbsScanPort& port, int connectType, int listFlags);
  bool IsDirect() const override { return false; }
  bool IsSwitch() const override { return true; }
  bool IsMotor() const override { return false; }
  bool LoadScanEntries() override;
  bool HasLowBand(const ScanEntry& entry) const override;
  bool HasHighBand(const ScanEntry& entry) const override;
  bool SelectInput(const ScanEntry& entry, ZANTITV::PROGRAM::DiseqcCommandRecord& record) override;
  void SetBandFlag(const CSatelliteProgram& transponder, const LnbInfo& lnb, int& input) const override;
  void SetPolarityFlag(const CSatelliteProgram& transponder, int& input) const override;
  void FillProgramInput(const ScanEntry& entry, ZANTITV::PROGRAM::BaseProgramInfo& program,
                        const ZANTITV::PROGRAM::DiseqcCommandRecord& record) const override;
  int GetSwitchCode(const ScanEntry& entry) const override;
  void ClearPolarityBit(int& input) const override;
  void SetPolarityBit(int& input) const override;
  void ClearBandBit(int& input) const override;
  void SetBandBit(int& input) const override;
  void CountSteps() override;
  bool IsEvenPort(const ScanEntry& entry) const override;
  int GetPortCount() const { return m_nPortCount; }

 private:
  bool IsDiseqcType() const { return m_nConnectType >= 6 && m_nConnectType <= 10; }
  int m_nPortCount;
};

class CMotorScan : public CDvbsBaseScan {
 public:
  using CDvbsBaseScan::CDvbsBaseScan;
  bool IsDirect() const override { return false; }
  bool IsSwitch() const override { return false; }
  bool IsMotor() const override { return true; }
  bool StopScan() override;
  bool LoadScanEntries() override;
  bool SelectInput(const ScanEntry& entry, ZANTITV::PROGRAM::DiseqcCommandRecord& record) override;
  void FillProgramInput(const ScanEntry& entry, ZANTITV::PROGRAM::BaseProgramInfo& program,
                        const ZANTITV::PROGRAM::DiseqcCommandRecord& record) const override;
  bool FilterTransponders() override;
  // Seconds the positioner needs to reach entry index from the one before (95 for the first).
  int TravelSeconds(size_t index) const;

 private:
  std::atomic<bool> m_bMoving{false};
};

// Committed-switch code of DiSEqC port p (1-4): 0xE01038F0 | (p-1) << 2; 0x10000000 beyond.
int CommittedSwitchCode(int port);
// A model for the connect type; an unknown type gets a single-LNB model that keeps the type.
std::unique_ptr<CDvbsBaseScan> DvbsScanModelFactory(const int& connectType, const int& listFlags, DvbsScanPort& port);

}  // namespace zanti::satellite
