// LayerDevices.h: how the control layer's operation families reach the devices the layer
// loaded. Controllayer implements it once; each family (the virtual operation table, the
// guide collection, the text services, the direct operations) is a base of Controllayer that
// asks through it, so the families stay in their own files.
#pragma once

#include "engine/core/Logger.h"
#include "engine/core/device/TVDevice.h"

namespace ZANTITV::CONTROL {

class LayerDevices {
 public:
  // The device at index, or null when the index fails the layer's index test (below 0 or not
  // below the number of loaded devices).
  virtual ZANTITV::DEVICE::TVDevice* CheckedDevice(int index) const = 0;
  virtual int DeviceCount() const = 0;
  // The layer's logger for the "[ENTRY]" lines; null without a log sink.
  virtual ZANTITV::LOG::Logger* LayerLogger() const = 0;

 protected:
  ~LayerDevices() = default;
};

}  // namespace ZANTITV::CONTROL
