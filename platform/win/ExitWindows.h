// ExitWindows.h: ending the user's own session (the log-off form of ExitWindowsEx, which
// SystemPower.h declares with the power-off form). Backed by logind over D-Bus (GIO): the
// caller's own session is terminated through the session manager, which applies its own policy.
// Differs from Windows: the shutdown reason is accepted and ignored; nothing is forced: when the
// session manager refuses (no session, not allowed), the call fails with ERROR_ACCESS_DENIED and
// the session goes on.
#pragma once

#include <functional>

#include "platform/win/SystemPower.h"
#include "platform/win/WinUser.h"

#define SHTDN_REASON_MAJOR_APPLICATION 0x00040000

namespace zplatform::win {

// ExitWindowsEx(EWX_LOGOFF): TRUE when the session manager accepted.
BOOL LogOffOwnSession();

// Who ends the session: true when the session manager accepted. Null: logind again.
using SessionTerminator = std::function<bool()>;
void SetSessionTerminator(SessionTerminator terminator);

}  // namespace zplatform::win
