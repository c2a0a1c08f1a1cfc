// DeviceMaker.h: device classes as rows of a test table, made from the air's card and
// initialised as the control layer does it. Tables name a class by its maker.
#pragma once

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/device/CardDevice.h"
#include "engine/device/testing/CardAir.h"

namespace zanti::device::testing {

using Maker = std::function<std::unique_ptr<ZANTITV::DEVICE::CardDevice>(const CardInfo&)>;

template <typename C>
Maker Make() {
  return [](const CardInfo& card) { return std::make_unique<C>(card); };
}

// Made from the record of the air's only entry, created and initialised.
inline std::unique_ptr<ZANTITV::DEVICE::CardDevice> Ready(const Maker& make) {
  auto device = make(CardOf());
  EXPECT_EQ(device->DeviceCreate(), 1);
  EXPECT_EQ(device->DeviceInitial(0), 1);
  return device;
}

}  // namespace zanti::device::testing
