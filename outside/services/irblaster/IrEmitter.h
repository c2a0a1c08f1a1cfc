// IrEmitter.h: where the blaster's keys go: a narrow interface with one implementation per
// kind of transmitter (the journal; lircd's SEND_ONCE for real transmitters; a virtual box of
// the engine's air). The blaster calls Emit on the caller's thread, one key at a time.
#pragma once

#include <cstdint>
#include <string>

namespace zoutside::irblaster {

// One key, checked already: every name is an IsIrName.
struct IrKey {
  std::string device;  // the device subkey name the settings came from
  std::string key;     // the profile's key name ("5", "OK", "POWER", ...)
  std::string remote;  // lircd's remote name
  std::string button;  // lircd's button name
  uint32_t code = 0;
};

class IrEmitter {
 public:
  virtual ~IrEmitter() = default;
  // True when the key went out. May block (at most a second) on a transmitter.
  virtual bool Emit(const IrKey& key) = 0;
};

}  // namespace zoutside::irblaster
