// RuntimeFolder.h: the per-user runtime folder where the outside services put their sockets.
// The same folder as the window layer's cross-process sockets: $XDG_RUNTIME_DIR/zanti, else
// /tmp/zanti-<uid>; created 0700 when missing and refused unless it is the user's own folder
// that no one else can reach. Read afresh on each call (tests give each program its own).
#pragma once

#include <string>

namespace zoutside::common {

// The folder, or empty (with a line on standard error) when it is missing or not private.
std::string RuntimeFolder();

}  // namespace zoutside::common
