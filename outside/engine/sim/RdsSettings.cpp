// RdsSettings.cpp: the RDS posting on the engine's scheduler.
#include "outside/engine/sim/RdsSettings.h"

#include <cmath>
#include <ctime>

#include "outside/engine/core/Engine.h"
#include "outside/engine/sim/RdsGenerator.h"
#include "platform/sys/Clock.h"

namespace zoutside::engine {
namespace {

// The local offset from UTC at `utc`, in minutes rounded to the half hour RDS can carry.
int LocalOffsetMinutes(time_t utc) {
  struct tm local {};
  localtime_r(&utc, &local);
  return static_cast<int>(std::lround(local.tm_gmtoff / 1800.0)) * 30;
}

}  // namespace

RdsSettings::~RdsSettings() { StopRds(); }

void RdsSettings::StopRds() {
  {
    zplatform::sys::MutexLock lock(mutex_);
    active_ = false;
    ++round_;
  }
  Engine::Get().scheduler().Cancel(this);
}

HRESULT RdsSettings::IRdsSetting_IsSupported(LONG* supported) {
  if (!supported) return E_POINTER;
  *supported = HasFmTuner() ? 1 : 0;
  return S_OK;
}

HRESULT RdsSettings::IRdsSetting_IsAvailable(LONG* available) {
  if (!available) return E_POINTER;
  *available = TunedRds() ? 1 : 0;
  return S_OK;
}

HRESULT RdsSettings::IRdsSetting_SetNotify(HWND wnd, LONG msg) {
  {
    zplatform::sys::MutexLock lock(mutex_);
    wnd_ = msg ? wnd : nullptr;
    msg_ = wnd ? static_cast<UINT>(msg) : 0;
  }
  Restart();
  return S_OK;
}

HRESULT RdsSettings::IRdsSetting_Activate(LONG on) {
  if (!HasFmTuner()) return E_FAIL;
  {
    zplatform::sys::MutexLock lock(mutex_);
    active_ = on != 0;
  }
  Restart();
  return S_OK;
}

HRESULT RdsSettings::IRdsSetting_IsActive(LONG* active) {
  if (!active) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  *active = active_ ? 1 : 0;
  return S_OK;
}

void RdsSettings::OnRdsRetuned() { Restart(); }

void RdsSettings::OnRdsAsleep(bool asleep) {
  {
    zplatform::sys::MutexLock lock(mutex_);
    asleep_ = asleep;
  }
  Restart();
}

void RdsSettings::Restart() {
  unsigned round = 0;
  {
    zplatform::sys::MutexLock lock(mutex_);
    round = ++round_;
    startMs_ = GetTickCount64();
    sent_ = 0;
    next_ = 0;
    minute_ = -1;
    if (!active_ || !wnd_ || asleep_) return;
  }
  Engine::Get().scheduler().Post(
      0, [this, round] { Send(round); }, this);
}

void RdsSettings::Send(unsigned round) {
  // Asked before taking the lock: the tuner has a lock of its own.
  const std::optional<AirCarrier::Rds> rds = TunedRds();
  HWND wnd = nullptr;
  UINT msg = 0;
  RdsGroup group;
  ULONGLONG delay = 0;
  {
    zplatform::sys::MutexLock lock(mutex_);
    if (round != round_ || !active_ || !wnd_ || asleep_ || !rds) return;
    wnd = wnd_;
    msg = msg_;
    const time_t now = static_cast<time_t>(NowSeconds());
    if (!rds->groups.empty()) {
      const auto& raw = rds->groups[next_ % rds->groups.size()];
      group = {raw[0], raw[1], raw[2], raw[3]};
      next_ = (next_ + 1) % rds->groups.size();
    } else if (now / 60 != minute_) {
      // Clock time goes out once at the start of each minute, between the cycle's groups.
      minute_ = now / 60;
      group = RdsClockGroup(*rds, now, LocalOffsetMinutes(now));
    } else {
      const std::vector<RdsGroup> cycle = RdsCycle(*rds);
      group = cycle[next_ % cycle.size()];
      next_ = (next_ + 1) % cycle.size();
    }
    ++sent_;
    // Paced from the round's start, so rounding never drifts the rate.
    const ULONGLONG due = startMs_ + static_cast<ULONGLONG>(std::llround(sent_ * 1000.0 / kRdsGroupsPerSecond));
    const ULONGLONG now_ms = GetTickCount64();
    delay = due > now_ms ? due - now_ms : 0;
    // Posted under the lock, so once a null window or a stop returns no group follows.
    Engine::Get().poster().Post(wnd, msg, static_cast<WPARAM>(group.a) << 16 | group.b,
                                static_cast<LPARAM>(static_cast<DWORD>(group.c) << 16 | group.d));
  }
  Engine::Get().scheduler().Post(
      delay, [this, round] { Send(round); }, this);
}

}  // namespace zoutside::engine
