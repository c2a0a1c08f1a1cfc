// CardDevicePeer.h: sets up a card device's private state that no input of the engine reaches on
// its own in a test: the analog flag of a class with one graph, or one graph built alone.
#pragma once

#include "engine/device/CardDevice.h"

namespace ZANTITV::DEVICE {

class CardDeviceTestPeer {
 public:
  // What SetInputSource sets for analog kinds and clears for digital ones.
  static void SetAnalogMode(CardDevice& device, BYTE on) { device.m_AnalogMode = on; }
  // The analog graph alone (classes whose digital side the engine cannot make yet).
  static BOOL BuildAnalogGraph(CardDevice& device) { return device.StepAnalog(false) ? 1 : 0; }
  // The digital graph alone (a device whose analog side is missing).
  static BOOL BuildDigitalGraph(CardDevice& device) { return device.StepDigital() ? 1 : 0; }
};

}  // namespace ZANTITV::DEVICE
