// SeedHome.h: user folders as a start that was set up and scanned leaves them, for the programs
// that start the whole program on the virtual card and want it past its first-start questions.
#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "app/shell/testing/AirChannels.h"

namespace zanti::shell::testing {

// Gives the active device of the registry in `registryFolder` (the one an earlier start of the
// program made) the channel list `channels` and marks every device as set up. The machine hive
// `machineDb` is copied beside it for the time of the writing, and the writer's own registry
// folder is given back afterwards. Empty when done; otherwise what failed.
std::string SeedHome(const std::filesystem::path& registryFolder, const std::filesystem::path& machineDb,
                     std::span<const AirChannel> channels = kAirChannels);

}  // namespace zanti::shell::testing
