// SystemPower.h: the program's own standby, hibernation and power-off.
// Stands in for SetSystemPowerState of kernel32 and the power-off form of ExitWindowsEx of
// user32. Backed by a source: logind's Manager over D-Bus (GIO) by default, asked never to
// prompt; a test source in tests.
// Differs from Windows:
// - no shutdown privilege is adjusted: logind decides for the caller, and a request it would
//   refuse or only grant after asking (CanSuspend ... answering other than "yes"), or no bus,
//   fails with ERROR_PRIVILEGE_NOT_HELD and changes nothing;
// - SetSystemPowerState returns once logind took the request, before the machine sleeps; the
//   suspend and resume notices follow as WM_POWERBROADCAST (SystemNotify.h);
// - of ExitWindowsEx only EWX_POWEROFF and EWX_LOGOFF (ExitWindows.h; EWX_FORCE ignored) are
//   offered; any other form fails with ERROR_INVALID_PARAMETER. The reason code is ignored.
#pragma once

#include <memory>

#include "platform/base/WinTypes.h"

#define EWX_LOGOFF 0x00000000
#define EWX_SHUTDOWN 0x00000001
#define EWX_REBOOT 0x00000002
#define EWX_FORCE 0x00000004
#define EWX_POWEROFF 0x00000008

// fSuspend TRUE: standby; FALSE: hibernation. fForce is ignored (logind never forces).
BOOL SetSystemPowerState(BOOL fSuspend, BOOL fForce);
BOOL ExitWindowsEx(UINT uFlags, DWORD dwReason);

namespace zplatform::win {

enum class PowerRequest { kSuspend, kHibernate, kPowerOff };

// Where the requests go; any thread.
class SystemPowerSource {
 public:
  virtual ~SystemPowerSource() = default;
  // false when the system refuses or cannot be asked.
  virtual bool Request(PowerRequest request) = 0;
};

// The logind source (the default one).
std::unique_ptr<SystemPowerSource> MakeDbusPowerSource();

// Replaces the source (null: back to a new default one): a simulation, a session of its own.
void SetSystemPowerSource(std::unique_ptr<SystemPowerSource> source);

}  // namespace zplatform::win
