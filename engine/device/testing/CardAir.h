// CardAir.h: airs of one card entry for the device-class tests, the card record the factory
// makes of it, and journal lines by method prefix. The tests need their own small airs so that
// each edge case names exactly the capabilities it is about.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/CardInfo.h"
#include "engine/device/CardDevice.h"
#include "engine/device/testing/CardDevicePeer.h"
#include "engine/program/BaseProgramInfo.h"
#include "outside/engine/testing/Harness.h"

namespace zanti::device::testing {

// One maker's card of one entry named "Card A", "Card", "Card TV" with these capability names
// and further JSON members of the entry.
std::string OneEntryAir(const std::string& caps, const std::string& extra = "");

// The card record the factory makes of the air's only entry.
CardInfo CardOf();

// A device class made from a card record, for tables of classes: a table names a class by
// its maker.
using Maker = std::function<std::unique_ptr<ZANTITV::DEVICE::CardDevice>(const CardInfo&)>;
template <typename C>
Maker Make() {
  return [](const CardInfo& card) { return std::make_unique<C>(card); };
}

// Made from the record of the air's only entry, created and initialised as the control layer
// does it.
inline std::unique_ptr<ZANTITV::DEVICE::CardDevice> Ready(const Maker& make) {
  auto device = make(CardOf());
  EXPECT_EQ(device->DeviceCreate(), 1);
  EXPECT_EQ(device->DeviceInitial(0), 1);
  return device;
}

// A programme that tunes a service of a multiplex (modulation -1: none given).
ZANTITV::PROGRAM::BaseProgramInfo Tuning(int khz, int sid, int modulation = -1);

// Journal lines that begin with one of the prefixes, in order, from line `from` on.
std::vector<std::string> Lines(const zoutside::engine::testing::Harness& h, const std::vector<std::string>& prefixes,
                               size_t from = 0);

// Created and initialised; a class whose digital side the air cannot give gets its analog graph
// alone, and one without either stays uninitialised (the test then sees its refusals).
template <typename C>
std::unique_ptr<C> ReadyDevice() {
  auto device = std::make_unique<C>(CardOf());
  if (device->DeviceCreate() && !device->DeviceInitial(0))
    ZANTITV::DEVICE::CardDeviceTestPeer::BuildAnalogGraph(*device);
  return device;
}

// The graphs that received calls of the interface's method at position from journal entry
// `from` on, one letter a call: A analog, D digital, P playback, ? another object. The name is
// the form that declares the method ("IRecordFormatSetting" also where the Ex form was asked).
std::string GraphsCalled(const zoutside::engine::testing::Harness& h, const std::string& iface, int position,
                         size_t from = 0);

// The graphs that received calls of an engine method from journal entry `from` on, in order:
// 'A' the analog graph, 'D' the digital graph, 'P' the playback graph, '?' any other object.
std::string GraphsOf(const zoutside::engine::testing::Harness& h, const std::string& method, size_t from = 0);

}  // namespace zanti::device::testing
