// RuntimeFolder.h: the per-user runtime folder where the outside services put their sockets.
// It is platform/sys's one runtime folder (RuntimeFolder.h), where the window layer's sockets
// and named objects live too; read afresh on each call (tests give each program its own).
#pragma once

#include <string>

namespace zoutside::common {

// The folder, or empty (with a line on standard error) when it is missing or not private.
std::string RuntimeFolder();

}  // namespace zoutside::common
