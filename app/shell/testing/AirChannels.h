// AirChannels.h: the analog tuner's channel list as a scan of the virtual card's home air leaves
// it, for the tests that change channel without running a scan first.
#pragma once

#include <memory>

#include "app/config/MorlConfigure.h"
#include "engine/program/ProgramInfos.h"

namespace zanti::shell::testing {

// The channels' frequencies and names, in the list's order.
struct AirChannel {
  int frequency;
  const wchar_t* name;
};
inline constexpr AirChannel kAirChannels[] = {{471250, L"Eins"}, {495250, L"Zwei"}};

// Writes the list where `config` has the analog list of `device`; the saved list, or null when
// the device has no key or the file could not be written.
std::unique_ptr<ZANTITV::PROGRAM::ProgramInfos> SaveAirChannels(CMorlConfigure* config, LPCWSTR device);

}  // namespace zanti::shell::testing
