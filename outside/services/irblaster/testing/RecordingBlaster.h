// RecordingBlaster.h: a stand-in for the IR blaster, for the tests of the program's set-top-box
// client: registered under the blaster's class id, it records every call with its arguments and
// tick count, answers scripted results, and models a box whose signal appears after a number
// of power keys. Not registering it is how a test has no blaster.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "outside/services/irblaster/IrBlasterInterfaces.h"
#include "platform/com/UnknownImpl.h"

namespace zoutside::irblaster::testing {

struct BlasterCall {
  std::string operation;  // "Initialize", "SendKey", "SendPower", "ChannelStep"
  std::wstring application, device, keyText, secondText;
  LONG step = -1;
  uint64_t tick = 0;
};

struct BlasterScript {
  HRESULT result = S_OK;          // the answer of every send
  int powerKeysUntilSignal = 1;   // the box shows a picture after this many power keys
};

class CRecordingBlaster : public zplatform::com::CUnknownImpl<IZantiIrBlaster> {
 public:
  explicit CRecordingBlaster(const BlasterScript& script) : script_(script) {}

  HRESULT Initialize() override;
  HRESULT SendKey(LPCWSTR application, LPCWSTR device, LPCWSTR keyText, LPCWSTR secondText) override;
  HRESULT SendPower(LPCWSTR application, LPCWSTR device) override;
  HRESULT ChannelStep(LPCWSTR application, LPCWSTR device, LONG step) override;

  std::vector<BlasterCall> Calls() const;
  // True once the scripted number of power keys has been sent.
  bool SignalPresent() const;

 private:
  ~CRecordingBlaster() override = default;
  HRESULT Record(BlasterCall call);

  const BlasterScript script_;
  mutable std::mutex mutex_;
  std::vector<BlasterCall> calls_;  // GUARDED_BY(mutex_)
  int powerKeys_ = 0;               // GUARDED_BY(mutex_)
};

// Registers the stand-in under the blaster's class id while it lives; Last() is the most
// recently created object (kept alive by the scope), or null.
class ScopedRecordingBlaster {
 public:
  explicit ScopedRecordingBlaster(BlasterScript script = {});
  ~ScopedRecordingBlaster();
  ScopedRecordingBlaster(const ScopedRecordingBlaster&) = delete;
  ScopedRecordingBlaster& operator=(const ScopedRecordingBlaster&) = delete;
  HRESULT registered() const { return registered_; }
  CRecordingBlaster* Last() const;

 private:
  DWORD cookie_ = 0;
  HRESULT registered_ = E_FAIL;
};

}  // namespace zoutside::irblaster::testing
