// DeviceKey.h: the owning handle of one opened device key ("Device\<id>" below the user key).
#pragma once

#include <cstddef>
#include <memory>

#include "platform/base/CString.h"
#include "platform/registry/RegKey.h"

class CMorlConfigure;

namespace zanti::config {

// DeviceKey: owns the key object the configuration opened or created for a device and closes it
// when the handle is reset, assigned or destroyed, so every path out of a caller closes it. Empty
// when the key could not be opened. Moves, never copies. The configuration's device-value calls
// take the handle where they take the key; a temporary handle converts to nothing, since its key
// would be closed before the call returned. Not shared between threads.
class DeviceKey {
 public:
  DeviceKey() = default;
  DeviceKey(std::nullptr_t) {}  // NOLINT: an empty handle where a null key was written
  explicit DeviceKey(std::unique_ptr<CRegKey> key) : key_(std::move(key)) {}
  // The existing key of deviceName; empty without a configuration or a name.
  DeviceKey(CMorlConfigure* configure, const CString& deviceName);
  DeviceKey(DeviceKey&&) noexcept = default;
  DeviceKey& operator=(DeviceKey&&) noexcept = default;

  CRegKey* get() const { return key_.get(); }
  CRegKey* operator->() const { return key_.get(); }
  operator CRegKey*() const& { return key_.get(); }  // NOLINT: as the key it owns
  operator CRegKey*() const&& = delete;
  // Closes the key now; the handle is empty afterwards.
  void reset() { key_.reset(); }

 private:
  std::unique_ptr<CRegKey> key_;
};

}  // namespace zanti::config
