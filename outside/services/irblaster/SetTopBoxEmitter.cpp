// SetTopBoxEmitter.cpp: hands each key to the box through the engine's hook.
#include "outside/services/irblaster/SetTopBoxEmitter.h"

#include <atomic>

#include "outside/services/irblaster/IrBlasterTrace_private.h"

namespace zoutside::irblaster {
namespace {

std::atomic<VirtualBoxPress> g_press{nullptr};

}  // namespace

void SetVirtualBoxPress(VirtualBoxPress press) { g_press.store(press); }

bool CSetTopBoxEmitter::Emit(const IrKey& key) {
  const VirtualBoxPress press = g_press.load();
  if (!press) {
    ZIRBLASTER_TRACE("no virtual set-top box reachable for \"%s\"", box_.c_str());
    return false;
  }
  if (!press(box_, key.key)) {
    ZIRBLASTER_TRACE("the air has no set-top box \"%s\"", box_.c_str());
    return false;
  }
  return true;
}

}  // namespace zoutside::irblaster
