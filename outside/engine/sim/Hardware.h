// Hardware.h: the hardware-information object of an entry (chosen by HWInitEx) with its start
// and signal sub-interfaces and the extended information. It keeps the order the device layer
// must follow (filters, then HWInitEx, then information and start; stop, then close, before
// the last release): a read or start before HWInitEx answers E_UNEXPECTED; other slips are
// journalled as violations.
#pragma once

#include <mutex>

#include "outside/engine/boundary/HardwareInterfaces.h"
#include "outside/engine/core/EngineObject.h"
#include "platform/sys/ThreadSafety.h"

namespace zoutside::engine {

class Hardware : public EngineObject<Hardware, IZantiApiGate<Hardware>, IZantiApiStartGate<Hardware>,
                                     IZantiApiSignalGate<Hardware>, IHardwareInfoExGate<Hardware>> {
 public:
  Hardware() : EngineObject(ObjectKind::kHardware, -1) {}
  ~Hardware() override;

  HRESULT IZantiApi_HWInitEx(const char* nameA, const char* nameB, const DWORD* filterSlots);
  HRESULT IZantiApi_Close();
  HRESULT IZantiApi_GetHardwareInfo(HardwareRecordBytes* record);
  // The start and signal interfaces; E_UNEXPECTED before HWInitEx.
  HRESULT IZantiApi_GetSubInterface(REFIID iid, void** out);
  HRESULT IZantiApiStart_Start();
  HRESULT IZantiApiStart_Stop();
  HRESULT IZantiApiSignal_GetStrength(LONG* strength);
  HRESULT IZantiApiSignal_GetQuality(LONG* quality);
  HRESULT IZantiApiSignal_Refresh();
  HRESULT IZantiApiSignal_Reset();
  HRESULT IHardwareInfoEx_GetHardwareInfoEx(HardwareRecordBytes* record, DWORD* capabilityB, DWORD* capabilityC);

 private:
  // The entry after a successful HWInitEx, else null (with why in *hr).
  const AirEntry* Ready(HRESULT* hr, const char* what) REQUIRES(mutex_);
  void Slip(const std::string& text);

  zplatform::sys::Mutex mutex_;
  std::shared_ptr<const Air> air_ GUARDED_BY(mutex_);  // the air HWInitEx chose from
  const AirEntry* entry_ GUARDED_BY(mutex_) = nullptr;
  bool triedInit_ GUARDED_BY(mutex_) = false;
  bool started_ GUARDED_BY(mutex_) = false;
  bool closed_ GUARDED_BY(mutex_) = false;
};

// The latency timer: one card by display name per open.
class LatencyTimer : public EngineObject<LatencyTimer, ILatencyTimerGate<LatencyTimer>> {
 public:
  LatencyTimer() : EngineObject(ObjectKind::kLatencyTimer, -1) {}
  ~LatencyTimer() override;

  HRESULT ILatencyTimer_Open(const char16_t* displayName);
  HRESULT ILatencyTimer_Close();
  HRESULT ILatencyTimer_IsSupportLatencyTimer();
  HRESULT ILatencyTimer_GetLatencyTimer(LONG* value);
  HRESULT ILatencyTimer_SetLatencyTimer(LONG value);

 private:
  // The open entry's latency, or null with the failure in *hr.
  const AirLatency* Opened(HRESULT* hr) REQUIRES(mutex_);

  zplatform::sys::Mutex mutex_;
  std::shared_ptr<const Air> air_ GUARDED_BY(mutex_);
  int entry_ GUARDED_BY(mutex_) = -1;
};

}  // namespace zoutside::engine
