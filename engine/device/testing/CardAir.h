// CardAir.h: airs of one card entry for the device-class tests, the card record the factory
// makes of it, and journal lines by method prefix. The tests need their own small airs so that
// each edge case names exactly the capabilities it is about.
#pragma once

#include <string>
#include <vector>

#include "engine/core/CardInfo.h"
#include "outside/engine/testing/Harness.h"

namespace zanti::device::testing {

// One maker's card of one entry named "Card A", "Card", "Card TV" with these capability names
// and further JSON members of the entry.
std::string OneEntryAir(const std::string& caps, const std::string& extra = "");

// The card record the factory makes of the air's only entry.
CardInfo CardOf();

// Journal lines that begin with one of the prefixes, in order, from line `from` on.
std::vector<std::string> Lines(const zoutside::engine::testing::Harness& h, const std::vector<std::string>& prefixes,
                               size_t from = 0);

}  // namespace zanti::device::testing
