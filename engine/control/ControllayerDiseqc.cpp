// ControllayerDiseqc.cpp: the layer's DiSEqC operations.
#include "engine/control/ControllayerDiseqc.h"

namespace ZANTITV::CONTROL {

// The entry line is written before the index is checked, so a refused index still shows in the
// log. Callers must test the answer for null.
DEVICE::TVDevice* ControllayerDiseqc::Enter(LPCWSTR name, int index) const {
  LOG::Logger::Debug(Devices().LayerLogger(), L"[Entry]%s", name);
  return Devices().CheckedDevice(index);
}

BOOL ControllayerDiseqc::SetDiSEqCToneburst(int index, LONG value) {
  DEVICE::TVDevice* device = Enter(L"SetDiSEqCToneburst", index);
  // The device gets the address of this call's own copy, so anything written back through it never
  // reaches the caller.
  return device ? device->SetDiseqCToneBurst(&value) : 0;
}

BOOL ControllayerDiseqc::SetDiSEqCRepeats(int index, LONG count) {
  DEVICE::TVDevice* device = Enter(L"SetDiSEqCRepeats", index);
  return device ? device->SetDiSEqCRepeats(&count) : 0;
}

BOOL ControllayerDiseqc::SendDiSEqCCommand(int index, const PROGRAM::DiseqcCommandRecord* command) {
  DEVICE::TVDevice* device = Enter(L"SendDiSEqCCommand", index);
  return device && command ? device->SendDiSEqCCommand(command) : 0;
}

// Overload resolution picks this form for a pointer to a non-const record. A caller that wants to
// send a record it can also modify must pass it as const.
BOOL ControllayerDiseqc::SendDiSEqCCommand(int index, PROGRAM::DiseqcCommandRecord* reply) {
  DEVICE::TVDevice* device = Enter(L"SendDiSEqCCommand", index);
  return device && reply ? device->ReceiveDiSEqCCommand(reply) : 0;
}

BOOL ControllayerDiseqc::IsSupportDiSEqC(int index) {
  DEVICE::TVDevice* device = Enter(L"IsSupportDiSEqC", index);
  return device ? device->IsSupportDiSEqC() : 0;
}

}  // namespace ZANTITV::CONTROL
