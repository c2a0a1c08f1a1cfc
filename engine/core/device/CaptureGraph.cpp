// CaptureGraph.cpp: the one of two capture graphs a state works on.
#include "engine/core/device/CaptureGraph.h"

namespace ZANTITV::DEVICE {

HRESULT CaptureGraph::GetGraphInterface(REFIID iid, void** out) const {
  if (analog_) return analog_->GetGraphInterface(iid, out);
  if (digital_) return digital_->GetGraphInterface(iid, out);
  return E_FAIL;
}

void CaptureGraph::DestroyMode() const {
  if (analog_) analog_->DestroyMode();
  if (digital_) digital_->DestroyMode();
}

}  // namespace ZANTITV::DEVICE
