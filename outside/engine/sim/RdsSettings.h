// RdsSettings.h: the sim's RDS decoder behind an analog graph: while active and given a window,
// it posts one message per RDS group of the tuned FM station (block A in the high and B in the
// low word of wParam, C and D likewise in lParam), about 11.4 a second on the engine clock; a
// null window or message 0 ends the posting. Tuning restarts the station's cycle. Any thread.
#pragma once

#include <mutex>
#include <optional>

#include "outside/engine/air/Air.h"
#include "outside/engine/boundary/TextInterfaces.h"
#include "platform/base/WinTypes.h"
#include "platform/sys/ThreadSafety.h"

namespace zoutside::engine {

class RdsSettings {
 public:
  RdsSettings() = default;
  virtual ~RdsSettings();
  RdsSettings(const RdsSettings&) = delete;
  RdsSettings& operator=(const RdsSettings&) = delete;

  HRESULT IRdsSetting_IsSupported(LONG* supported);
  // 1 while the tuned FM station sends RDS.
  HRESULT IRdsSetting_IsAvailable(LONG* available);
  HRESULT IRdsSetting_SetNotify(HWND wnd, LONG msg);
  HRESULT IRdsSetting_Activate(LONG on);
  HRESULT IRdsSetting_IsActive(LONG* active);

 protected:
  // The tuning changed: the new station's groups start from the beginning.
  void OnRdsRetuned();
  // The device sleeps: no groups while asleep, the cycle starting afresh on waking. Activity
  // and window stay as set.
  void OnRdsAsleep(bool asleep);
  // Ends the posting for good and waits for a send in flight; the derived class calls it
  // first in its destructor, since sends call its overrides.
  void StopRds();
  // The RDS of the station tuned in FM, or nothing.
  virtual std::optional<AirCarrier::Rds> TunedRds() const = 0;
  // Whether the entry has an FM tuner at all.
  virtual bool HasFmTuner() const = 0;

 private:
  void Restart();
  void Send(unsigned round);

  zplatform::sys::Mutex mutex_;
  HWND wnd_ GUARDED_BY(mutex_) = nullptr;
  UINT msg_ GUARDED_BY(mutex_) = 0;
  bool active_ GUARDED_BY(mutex_) = false;
  bool asleep_ GUARDED_BY(mutex_) = false;
  unsigned round_ GUARDED_BY(mutex_) = 0;           // a restart makes pending sends stale
  ULONGLONG startMs_ GUARDED_BY(mutex_) = 0;        // when group 0 of this round went out
  unsigned long long sent_ GUARDED_BY(mutex_) = 0;  // groups of this round
  size_t next_ GUARDED_BY(mutex_) = 0;              // place in the cycle
  long long minute_ GUARDED_BY(mutex_) = -1;        // of the last clock-time group
};

}  // namespace zoutside::engine
