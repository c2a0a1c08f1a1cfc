// CardAir.h: airs of one card entry for the device-class tests, the card record the factory
// makes of it, and journal lines by method prefix. The tests need their own small airs so that
// each edge case names exactly the capabilities it is about.
#pragma once

#include <memory>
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

// Created and initialised; a class whose digital side the air cannot give gets its analog graph
// alone, and one without either stays uninitialised (the test then sees its refusals).
template <typename C>
std::unique_ptr<C> ReadyDevice() {
  auto device = std::make_unique<C>(CardOf());
  if (device->DeviceCreate() && !device->DeviceInitial(0)) device->BuildAnalogGraphForTesting();
  return device;
}

// The graphs that received calls of the interface's method at position from journal entry
// `from` on, one letter a call: A analog, D digital, P playback, ? another object. The name is
// the form that declares the method ("IRecordFormatSetting" also where the Ex form was asked).
std::string GraphsCalled(const zoutside::engine::testing::Harness& h, const std::string& iface, int position,
                         size_t from = 0);

}  // namespace zanti::device::testing
