// IrBlaster.h: CIrBlaster, the IR blaster that sends keys to a set-top box: per device it finds
// its settings (IrSettings.h), the box's IR profile (IrProfile.h) and the emitter the settings
// name, turns each call into the profile's keys and emits them in turn.
// Created through the class table (CoCreateInstance, CLSCTX_LOCAL_SERVER) by the program's
// set-top-box client, which owns it; creation fails while the blaster is not set up. Calls may
// come from any thread; each call reads the settings afresh and holds no state between calls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "outside/services/irblaster/IrBlasterInterfaces.h"
#include "outside/services/irblaster/IrEmitter.h"
#include "outside/services/irblaster/IrSettings.h"
#include "platform/com/ClassTable.h"
#include "platform/com/UnknownImpl.h"

namespace zoutside::irblaster {

class CIrBlaster : public zplatform::com::CUnknownImpl<IZantiIrBlaster> {
 public:
  // profileFolder empty: "irblaster" beside the program.
  explicit CIrBlaster(std::string profileFolder = {});

  HRESULT Initialize() override;
  HRESULT SendKey(LPCWSTR application, LPCWSTR device, LPCWSTR keyText, LPCWSTR secondText) override;
  HRESULT SendPower(LPCWSTR application, LPCWSTR device) override;
  HRESULT ChannelStep(LPCWSTR application, LPCWSTR device, LONG step) override;

 private:
  ~CIrBlaster() override = default;
  HRESULT Send(LPCWSTR application, LPCWSTR device, const std::vector<std::string>& keys);
  std::unique_ptr<IrEmitter> EmitterFor(const BlasterDeviceSettings& settings) const;

  const std::string profileFolder_;
};

// The profile keys of a key text ("12" → "1", "2"; "" → "SEP"; "OK"); false for a text the
// blaster does not send. hasHundredKey: the profile offers "100".
bool KeysOfText(std::wstring_view text, bool hasHundredKey, std::vector<std::string>* keys);

// The class-table entry: REGDB_E_CLASSNOTREG while the blaster's own key is missing.
HRESULT CreateIrBlaster(REFIID riid, void** ppv);
inline constexpr zplatform::com::ClassEntry kIrBlasterClass = {&CLSID_ZantiIrBlaster, CLSCTX_LOCAL_SERVER,
                                                               &CreateIrBlaster};

}  // namespace zoutside::irblaster
