// IrSettings.h: the blaster's settings in the user's registry: what the blaster itself reads
// per device (profile, emitter) and what the program reads (input source, digits, display
// mode, pause, hundred key), which the set-up tool writes. Safe on any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/registry/Registry.h"

namespace zoutside::irblaster {

// The device subkey of a display name: without its two-character instance tail, unless it
// ends in "#" (the rule the program's readers apply). Empty for a name that is empty, longer
// than 200 characters, holds a backslash or a control character, or trims to nothing: such a
// name would reach another key.
std::wstring DeviceSubkeyName(std::wstring_view displayName);

struct BlasterDeviceSettings {
  std::wstring profile;      // a file name in "irblaster/" beside the program
  std::wstring emitter;      // "journal", "lircd" or "stb" (a virtual box of the engine's air)
  std::wstring lircdSocket;  // empty: the default socket
  std::wstring box;          // the virtual box's id, with "stb"
};

// What the program reads; unset values are left as they are when written.
struct ProgramDeviceSettings {
  std::optional<DWORD> inputSource;  // 2, 3, 11 or 12; written as text
  std::optional<DWORD> digital;
  std::optional<DWORD> displayMode;
  std::optional<DWORD> intervalSpeed;  // at most kMaxIrIntervalMs
  std::optional<DWORD> hundredKey;
};

// True once the blaster's own key exists (it is set up on this machine).
bool BlasterInstalled();
// Reads the blaster's values of a device subkey; false when the key or "Profile" is missing
// or a value is not text of a sane length.
bool ReadBlasterDeviceSettings(const std::wstring& subkey, BlasterDeviceSettings* out);
// Creates the blaster's key and the device's keys and writes the values given. ERROR_SUCCESS,
// ERROR_INVALID_PARAMETER for a bad name or value (nothing written), or the registry's error.
LSTATUS WriteDeviceSettings(std::wstring_view displayName, const BlasterDeviceSettings* blaster,
                            const ProgramDeviceSettings& program);

}  // namespace zoutside::irblaster
