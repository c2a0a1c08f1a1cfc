// ChannelPlan.h: the analog channel plans the sim's tuner knows, by country code (the
// telephone code the device layer passes): the vision carrier of a channel number in kHz. The
// air's own channels come first; the plan covers channels the air does not list. The engine
// keeps this table itself so it never reads the programme data of the layers above it.
#pragma once

#include "platform/base/WinTypes.h"

namespace zoutside::engine {

// The vision carrier of channel in country's plan, or 0 when the plan has no such channel.
LONG PlanCarrierKhz(LONG country, LONG channel);
// The first and last channel numbers of country's plan.
void PlanChannelRange(LONG country, LONG* first, LONG* last);

}  // namespace zoutside::engine
