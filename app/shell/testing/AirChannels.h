// AirChannels.h: the analog tuner's channel list as a scan of the virtual card's home air leaves
// it, for the tests that change channel without running a scan first.
#pragma once

#include <memory>
#include <span>

#include "app/config/MorlConfigure.h"
#include "engine/program/ProgramInfos.h"

namespace zanti::shell::testing {

// The channels' frequencies and names, in the list's order.
struct AirChannel {
  int frequency;
  const wchar_t* name;
};
inline constexpr AirChannel kAirChannels[] = {{471250, L"Eins"}, {495250, L"Zwei"}};
// Every analog channel of the home air, numbered as the tuner's full sweep finds them (by
// frequency).
inline constexpr AirChannel kSweptAirChannels[] = {
    {175250, L"Lumen"}, {189250, L"Vista"}, {203250, L"Copper"}, {217250, L"Willow"},  {471250, L"Eins"},
    {495250, L"Zwei"},  {519250, L"Heron"}, {551250, L"Marble"}, {583250, L"Thistle"}, {631250, L"Juniper"}};

// Writes `channels`, numbered from 1, where `config` has the analog list of `device`; the saved
// list, or null when the device has no key or the file could not be written.
std::unique_ptr<ZANTITV::PROGRAM::ProgramInfos> SaveAirChannels(CMorlConfigure* config, LPCWSTR device,
                                                                std::span<const AirChannel> channels = kAirChannels);

}  // namespace zanti::shell::testing
