// ControllayerDiseqc.h: the control layer's DiSEqC operations: tone burst, repeats, sending a
// message, reading the reply and the support test, each on the device at an index.
#pragma once

#include "engine/control/LayerDevices.h"
#include "engine/program/BaseProgramInfo.h"
#include "platform/base/WinTypes.h"

namespace ZANTITV::CONTROL {

// ControllayerDiseqc: a base of Controllayer, reaching the loaded devices through Devices().
// Each operation writes its entry line, answers 0 for an index the layer refuses and otherwise
// the device's 1 or 0. Runs on the caller's thread; takes no lock.
class ControllayerDiseqc {
 public:
  BOOL SetDiSEqCToneburst(int index, LONG value);
  BOOL SetDiSEqCRepeats(int index, LONG count);
  BOOL SendDiSEqCCommand(int index, const PROGRAM::DiseqcCommandRecord* command);
  // The reply form: the device fills reply with its answer to the last command. Its entry line
  // is the send form's.
  BOOL SendDiSEqCCommand(int index, PROGRAM::DiseqcCommandRecord* reply);
  BOOL IsSupportDiSEqC(int index);

 protected:
  ~ControllayerDiseqc() = default;
  // The layer's devices; Controllayer answers itself.
  virtual const LayerDevices& Devices() const = 0;

 private:
  // Writes the entry line and answers the device at index, or null.
  DEVICE::TVDevice* Enter(LPCWSTR name, int index) const;
};

}  // namespace ZANTITV::CONTROL
