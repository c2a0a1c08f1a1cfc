// DvbsScanPort.h: everything a DVB-S scan model reaches outside itself: the scanned device's
// antenna configuration and satellites, its channel lists, its DiSEqC sender, the device's
// tuning and blind scan, and the page (wizard state, posted messages, pauses, trace). The scan
// page supplies the real one over the frame's roles; the tests give a scripted one.
#pragma once

#include <memory>

#include "engine/program/BaseProgramInfo.h"
#include "outside/engine/boundary/ScanInterfaces.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "ui/pages/satellite/DvbsAntenna.h"

class CCriticalSection;
class CSatelliteInfo;
namespace ZANTITV::PROGRAM {
class ProgramInfos;
}  // namespace ZANTITV::PROGRAM

namespace zanti::satellite {

// Called on the scan worker; the blind-scan members also reach it from the engine's thread
// (only Post and the lists' owner, through the model's lock). Lives longer than the model.
class DvbsScanPort {
 public:
  virtual ~DvbsScanPort() = default;

  // --- antenna configuration of the scanned device ---
  // The satellite named for input or position n (motor: "Motor\Pos<n>"), with its file path;
  // null when none is named or the file does not load.
  virtual std::unique_ptr<CSatelliteInfo> LoadSatellite(int n, bool motor, CString* path) = 0;
  // The LNB record of n, the default record when none is stored.
  virtual LnbInfo ReadLnb(int n, bool motor) = 0;

  // --- channel lists (owned by the programme collector) ---
  // The device's DVB-S list (sub 0 TV, 1 radio), found or created empty-handed; null when it
  // can be neither.
  virtual ZANTITV::PROGRAM::ProgramInfos* DeviceList(int sub) = 0;
  // The collector's list of path; null when it holds none.
  virtual ZANTITV::PROGRAM::ProgramInfos* FindList(const CString& path) = 0;
  virtual CString UserPath() = 0;
  virtual void SaveList(ZANTITV::PROGRAM::ProgramInfos* list) = 0;
  // The lock every change of those lists takes while a scan runs (the page's found-list lock).
  virtual CCriticalSection& ListLock() = 0;

  // --- DiSEqC sender of the device ---
  virtual bool HasDiseqcSender() = 0;
  virtual bool GetCommandData(int id, ZANTITV::PROGRAM::DiseqcCommandRecord* record) = 0;
  virtual bool SendRawCommand(const ZANTITV::PROGRAM::DiseqcCommandRecord& record) = 0;
  virtual bool SendSwitchPort(int port, int connectType, ZANTITV::PROGRAM::DiseqcCommandRecord* stored) = 0;
  virtual bool GotoPosition(int position) = 0;

  // --- the device ---
  virtual bool SetProgram(const ZANTITV::PROGRAM::BaseProgramInfo& program) = 0;
  virtual bool GetSignalPresent(LONG* present) = 0;
  virtual bool CheckProgramParsingOK(LONG* done, LONG* count) = 0;
  virtual bool GetCurrentProgram(LONG index, ZANTITV::PROGRAM::BaseProgramInfo* program) = 0;
  virtual bool SatelliteAutoScanW(SatelliteScanProc proc, LONG action, LONG startKhz, LONG endKhz, LONG input,
                                  LONG polarisation, void* context) = 0;

  // --- the page ---
  virtual bool IsInWizard() = 0;
  virtual void Post(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  virtual void Pause(DWORD milliseconds) = 0;
  virtual void Trace(const CString& line) = 0;
};

}  // namespace zanti::satellite
