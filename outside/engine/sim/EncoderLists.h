// EncoderLists.h: the lists a card's encoder hands out: the AVI video and audio codec names,
// the audio formats of each audio codec, and the Windows Media system profiles. Each list is a
// fresh task-memory array the caller frees (null for an empty list). The names come from the
// encoder profile, the video names from the air where it gives them. Any thread; constant
// after binding.
#pragma once

#include "outside/engine/air/Air.h"
#include "outside/engine/boundary/EncoderInterfaces.h"
#include "outside/engine/sim/EncoderProfile.h"

namespace zoutside::engine {

class EncoderLists {
 public:
  void BindLists(const AirEntry& entry, const EncoderProfile& profile);

  HRESULT IAviCodecSetting_GetVideoCodecNames(LONG* count, char16_t** names);
  // five: the engine's fixed first value; anything else is E_INVALIDARG.
  HRESULT IAviCodecSetting_GetAudioCodecNames(LONG five, LONG* count, char16_t** names);
  // E_INVALIDARG for a codec not listed.
  HRESULT IAviCodecSetting_GetAudioFormats(const char16_t* codec, LONG* count, BYTE** formats);
  HRESULT IWmfProfileSetting_GetSystemProfiles(LONG* count, BYTE** profiles);

 private:
  std::vector<std::u16string> videoCodecs_;
  bool avi_ = false;
  bool wmf_ = false;
};

}  // namespace zoutside::engine
