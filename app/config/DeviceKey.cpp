// DeviceKey.cpp: the owning handle of a device key.
#include "app/config/DeviceKey.h"

#include "app/config/MorlConfigure.h"

namespace zanti::config {

DeviceKey::DeviceKey(CMorlConfigure* configure, const CString& deviceName) {
  if (configure && !deviceName.IsEmpty()) *this = configure->OpenDeviceKey(deviceName);
}

}  // namespace zanti::config
