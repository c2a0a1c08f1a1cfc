// MorlPageStepping.h: what the page base's channel and source stepping shares with its tests:
// the step worker's context, its retune and the source search.
#pragma once

#include <vector>

#include "engine/core/device/InSourceEntry.h"
#include "platform/base/WinTypes.h"

class IPageTuning;

namespace zanti::pages {

// What a step needs, copied when it is handed to the frame's tune worker so that it outlives the page.
struct ChannelStepContext {
  IPageTuning* pTuning = nullptr;  // the frame's; outlives every worker
  BYTE direction = 0;  // 1 up (next programme), 0 down
};

// The retune a step runs under the frame's channel-change mutex (on the frame's tune worker), or
// first on the interface thread while recording: the frame's ChannelUp (direction 1) or
// ChannelDown; 1 when it tuned.
int RetuneChannel(IPageTuning* tuning, BYTE direction);

// The index of the source to switch to from current (sources.size() when none matched): the
// next entry after it, wrapping, that is FM radio or digital for a radio view, or anything but
// FM radio otherwise. current itself when nothing else qualifies or when the first digital
// entry a radio view finds is ATSC on a device whose digital radio is removed.
size_t NextSourceIndex(const std::vector<ZANTITV::DEVICE::InSourceEntry>& sources, size_t current, bool radio,
                       bool removeDigitalRadio);

}  // namespace zanti::pages
