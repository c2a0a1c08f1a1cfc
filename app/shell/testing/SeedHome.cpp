// SeedHome.cpp: the seeding, through the program's own configuration code.
#include "app/shell/testing/SeedHome.h"

#include <cstdlib>
#include <optional>

#include "app/config/ConfigHost.h"
#include "app/config/MorlConfigure.h"
#include "app/config/RegistryPaths.h"
#include "app/shell/testing/AirChannels.h"
#include "platform/registry/RegistryHives.h"

namespace zanti::shell::testing {

namespace {

namespace fs = std::filesystem;
namespace reg = zplatform::registry;

// Writes a channel list and the set-up marks into another folder's registry by pointing this
// process at that folder for a while. SeedHome copies the machine hive there, switches
// ZANTI_REGISTRY_DIR, lets Write do its work through a CMorlConfigure, then restores the variable
// and removes the copy. Write's configuration is local, so it is gone before the hives are reset
// again. Errors travel as text, and an empty string means success.
std::string Write(std::span<const AirChannel> channels) {
  CMorlConfigure config(zanti::config::MakeSystemConfigHost());
  if (!config.Init()) return "the configuration did not open";
  // The device the program showed: the one it starts on again.
  CString device;
  if (config.GetActiveDevicePnpID(device) != ERROR_SUCCESS || device.IsEmpty())
    return "no active device: the earlier start did not keep one";
  if (SaveAirChannels(&config, device, channels) == nullptr) return "the channel list could not be written";
  // Every device counts as set up, so the next start asks no set-up question whatever the
  // earlier start's question got.
  CRegKey devices;
  if (devices.Open(HKEY_CURRENT_USER, zanti::config::keys::kProductDevice, KEY_READ) !=
      ERROR_SUCCESS)
    return "no device key";
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    // Set anew on each pass, because the call replaces it with the length of the name found; a
    // shorter leftover would make a longer name fail and end the loop early.
    DWORD length = 256;
    if (RegEnumKeyExW(devices, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    if (auto key = config.OpenDeviceKey(name)) {
      config.SetIsFirstRun(key, 0);
    }
  }
  config.Flush();
  return {};
}

}  // namespace

std::string SeedHome(const fs::path& registryFolder, const fs::path& machineDb, std::span<const AirChannel> channels) {
  const fs::path copy = registryFolder / "machine.db";
  std::error_code copied;
  // Overwriting lets a copy left by an interrupted run pass. A failure here returns before the
  // environment has been touched.
  fs::copy_file(machineDb, copy, fs::copy_options::overwrite_existing, copied);
  if (copied) return "the machine hive was not copied: " + copied.message();
  const char* const was = std::getenv("ZANTI_REGISTRY_DIR");
  // Copied, since setenv may invalidate the pointer from getenv; the optional keeps an unset
  // variable apart from an empty one.
  const std::optional<std::string> previous = was ? std::optional<std::string>(was) : std::nullopt;
  ::setenv("ZANTI_REGISTRY_DIR", registryFolder.c_str(), 1);
  reg::ResetHives();
  std::string error = Write(channels);
  // Runs on Write's failures too, as they come back as text, so the variable is restored either
  // way.
  reg::ResetHives();
  if (previous) {
    ::setenv("ZANTI_REGISTRY_DIR", previous->c_str(), 1);
  } else {
    ::unsetenv("ZANTI_REGISTRY_DIR");
  }
  reg::ResetHives();
  std::error_code ignored;
  // A failed removal is ignored, and the caller gets Write's result.
  fs::remove(copy, ignored);
  return error;
}

}  // namespace zanti::shell::testing
