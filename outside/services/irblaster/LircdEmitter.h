// LircdEmitter.h: the emitter for real transmitters: lircd's "SEND_ONCE <remote> <button>" on
// its Unix socket, one connection per key, the reply awaited for at most a second.
// Thread-safe (nothing shared between calls).
#pragma once

#include <string>

#include "outside/services/irblaster/IrEmitter.h"

namespace zoutside::irblaster {

inline constexpr const char* kDefaultLircdSocket = "/run/lirc/lircd";

class CLircdEmitter : public IrEmitter {
 public:
  explicit CLircdEmitter(std::string socketPath) : socketPath_(std::move(socketPath)) {}
  // True only for lircd's SUCCESS reply to this very command.
  bool Emit(const IrKey& key) override;

 private:
  std::string socketPath_;
};

}  // namespace zoutside::irblaster
