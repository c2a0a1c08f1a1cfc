// CaptureGraph.h: the device's analog or digital capture graph as a state holds it: exactly one
// of the two, borrowed from the device, which owns it and outlives the state.
#pragma once

#include "outside/engine/boundary/CaptureInterfaces.h"

namespace ZANTITV::DEVICE {

class CaptureGraph {
 public:
  explicit CaptureGraph(IDigitalGraph* digital) : digital_(digital) {}
  explicit CaptureGraph(IAnalogGraph* analog) : analog_(analog) {}

  IDigitalGraph* digital() const { return digital_; }
  IAnalogGraph* analog() const { return analog_; }
  bool IsAnalog() const { return analog_ != nullptr; }
  // The graph's get-interface method; E_FAIL without a graph.
  HRESULT GetGraphInterface(REFIID iid, void** out) const;
  // The graph's tear-down of its mode (method 9).
  void DestroyMode() const;

 private:
  IDigitalGraph* digital_ = nullptr;
  IAnalogGraph* analog_ = nullptr;
};

}  // namespace ZANTITV::DEVICE
