// ExitWindows.h: ending the user's session when a program asks (ExitWindowsEx).
// Stands in for ExitWindowsEx of user32. Backed by logind over D-Bus (GIO): the caller's own
// session is terminated through the session manager, which applies its own policy.
// Differs from Windows:
// - only EWX_LOGOFF is offered; every other action fails with ERROR_NOT_SUPPORTED (power
//   actions belong to the session manager's power interface, not to this call);
// - the shutdown reason is accepted and ignored;
// - nothing is forced: when the session manager refuses (no session, not allowed), the call
//   fails with ERROR_ACCESS_DENIED and the session goes on.
#pragma once

#include <functional>

#include "platform/win/WinUser.h"

#define EWX_LOGOFF 0x00000000
#define EWX_SHUTDOWN 0x00000001
#define EWX_REBOOT 0x00000002
#define EWX_FORCE 0x00000004
#define EWX_POWEROFF 0x00000008
#define SHTDN_REASON_MAJOR_APPLICATION 0x00040000

BOOL ExitWindowsEx(UINT uFlags, DWORD dwReason);

namespace zplatform::win {

// Who ends the session: true when the session manager accepted. Null: logind again.
using SessionTerminator = std::function<bool()>;
void SetSessionTerminatorForTesting(SessionTerminator terminator);

}  // namespace zplatform::win
