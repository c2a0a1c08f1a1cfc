// RuntimeProcesses.h: the processes a program run on temporary user folders left behind (the
// schedule service it starts), for the programs that run it and then remove those folders.
#pragma once

#include <filesystem>

namespace zanti::shell::testing {

// Sends SIGTERM to every process whose XDG_RUNTIME_DIR is `runtime` and waits, up to ten
// seconds each, until they have ended: they write their state as they end.
void EndProcessesOf(const std::filesystem::path& runtime);

}  // namespace zanti::shell::testing
