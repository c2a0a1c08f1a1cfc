// SystemPower.cpp: the power calls over the process's one power source.
#include "platform/win/SystemPower.h"

#include "platform/win/ExitWindows.h"

#include <mutex>

#include "platform/base/WinError.h"
#include "platform/sys/ThreadSafety.h"
#include "platform/win/WinTrace_private.h"

namespace zplatform::win {
namespace {

// Both power calls end in Ask, which hands one request to the shared source and turns a refusal
// into FALSE with a last error. The mutex guards the source pointer and is held during the
// request, so requests run one at a time and a replacement waits for the one in progress.
struct PowerState {
  zplatform::sys::Mutex mu;
  std::unique_ptr<SystemPowerSource> source GUARDED_BY(mu);  // made on first use
};

PowerState& P() {
  static PowerState state;
  return state;
}

BOOL Ask(PowerRequest request) {
  PowerState& p = P();
  zplatform::sys::MutexLock lk(p.mu);
  if (!p.source) p.source = MakeDbusPowerSource();
  // On success the last error is left untouched.
  if (p.source->Request(request)) return TRUE;
  SetLastError(ERROR_PRIVILEGE_NOT_HELD);
  return FALSE;
}

}  // namespace

void SetSystemPowerSource(std::unique_ptr<SystemPowerSource> source) {
  PowerState& p = P();
  zplatform::sys::MutexLock lk(p.mu);
  p.source = std::move(source);
}

}  // namespace zplatform::win

using zplatform::win::PowerRequest;

BOOL SetSystemPowerState(BOOL fSuspend, BOOL fForce) {
  WIN_TRACE("SetSystemPowerState(%d, %d)", fSuspend, fForce);
  return zplatform::win::Ask(fSuspend ? PowerRequest::kSuspend : PowerRequest::kHibernate);
}

BOOL ExitWindowsEx(UINT uFlags, DWORD dwReason) {
  WIN_TRACE("ExitWindowsEx(0x%x, 0x%x)", uFlags, dwReason);
  // EWX_LOGOFF is 0 and cannot be tested as a bit, so the remaining flags are compared whole.
  // EWX_POWEROFF | EWX_FORCE is 0xC and becomes 0x8, a power-off; EWX_SHUTDOWN | EWX_POWEROFF is
  // 0x9 and is rejected.
  const UINT action = uFlags & ~static_cast<UINT>(EWX_FORCE);
  if (action == EWX_LOGOFF) return zplatform::win::LogOffOwnSession();
  if (action != EWX_POWEROFF) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return zplatform::win::Ask(PowerRequest::kPowerOff);
}
