// SetTopBoxEmitter.h: keys for a virtual set-top box of the engine's air. The engine, when it
// is in the process, installs how a key reaches a box; without it the emitter fails.
#pragma once

#include <string>

#include "outside/services/irblaster/IrEmitter.h"

namespace zoutside::irblaster {

// True when the box exists and heard the key.
using VirtualBoxPress = bool (*)(const std::string& box, const std::string& key);
void SetVirtualBoxPress(VirtualBoxPress press);

class CSetTopBoxEmitter : public IrEmitter {
 public:
  explicit CSetTopBoxEmitter(std::string box) : box_(std::move(box)) {}
  bool Emit(const IrKey& key) override;

 private:
  const std::string box_;
};

}  // namespace zoutside::irblaster
