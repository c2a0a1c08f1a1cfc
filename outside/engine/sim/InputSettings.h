// InputSettings.h: the sim's audio inputs and HD input of an entry, as its analog graph
// answers them (names and the HD signal come from the air), and the digital graph's systems
// (the entry's digital capabilities). Bound to the entry at build. Any thread; guarded inside.
#pragma once

#include <memory>

#include "outside/engine/air/Air.h"
#include "outside/engine/boundary/TunerInterfaces.h"
#include "outside/engine/sim/GuardedFields.h"

namespace zoutside::engine {

class InputSettings : private GuardedFields {
 public:
  void BindInputs(std::shared_ptr<const Air> air, int entry);

  HRESULT IAudioInputSetting_GetAudioInputCount(LONG* count);
  // Indexes 1 to the count, else E_INVALIDARG; 128 units with the terminator.
  HRESULT IAudioInputSetting_GetAudioInputName(LONG index, char16_t* name);
  HRESULT IHDInputSetting_GetHDVideoInfo(LONG* scanType, LONG* second, LONG* width, LONG* height);
  HRESULT IHDInputSetting_GetPreviewVideoInfo(LONG* scanType, LONG* second, LONG* width, LONG* height);
  HRESULT IHDInputSetting_GetHDAudioInfo(LONG* channels, LONG* rate);
  HRESULT IHDInputSetting_GetPreviewAudioInfo(LONG* channels, LONG* rate);
  HRESULT IHDInputSetting_Reconnect();
  HRESULT IDtvSystemSetting_GetSupportedSystems(LONG* systems);
  HRESULT IDtvSystemSetting_GetCurrentSystem(LONG* system);
  // One supported bit.
  HRESULT IDtvSystemSetting_SetSystem(LONG system);

 private:
  LONG SupportedLocked() const;

  std::shared_ptr<const Air> air_;   // guarded by mutex_
  const AirEntry* entry_ = nullptr;  // guarded by mutex_
  LONG system_ = 0;                  // guarded by mutex_
};

}  // namespace zoutside::engine
