// RuntimeFolder.h: the per-user runtime folder where the processes of one user meet: the lock
// files of named mutexes and the window layer's sockets for windows of other processes.
// Stands in for the session namespace Windows gives named objects and windows. Backed by a
// folder private to the user: $XDG_RUNTIME_DIR/zanti when XDG_RUNTIME_DIR is an absolute
// folder of this user that no one else may enter, else zantiquorvane/run in the user's state
// folder ($XDG_STATE_HOME, else ~/.local/state), where no other user can make it first. When
// that path is too long for socket names, a mkdtemp folder in the temporary folder ($TMPDIR,
// else /tmp), recorded in the state folder as long as it exists, so every process finds it.
// Threads: any thread.
#pragma once

#include <string>

#include "platform/base/WinTypes.h"

namespace zplatform::sys {

// The folder (made with mode 0700 when missing). Empty with *error set when it cannot be made
// (the errno's Win32 code) or is not safely ours: not a folder, another user's, or open to
// others (ERROR_ACCESS_DENIED); nothing may then be shared through it.
std::string RuntimeFolder(DWORD* error);

}  // namespace zplatform::sys
