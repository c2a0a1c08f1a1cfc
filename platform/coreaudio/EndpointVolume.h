// EndpointVolume.h: the master volume and mute of an endpoint (IAudioEndpointVolume).
// Stands in for endpointvolume.h. Backed by the audio back-end of AudioBackend.h: the
// endpoint's master control (on PulseAudio the sink's or source's volume and mute).
// Differs from Windows: no change callbacks (use IAudioSessionEvents or IControlChangeNotify),
// no volume stepping; scalar levels are linear amplitude over the decibel range.
#pragma once

#include "platform/com/Unknown.h"
#include "platform/coreaudio/CoreAudioTypes.h"

typedef const GUID* LPCGUID;

// {5CDF2C82-841E-4546-9722-0CF74078229A}
inline constexpr IID IID_IAudioEndpointVolume = {0x5CDF2C82, 0x841E, 0x4546, {0x97, 0x22, 0x0C, 0xF7, 0x40, 0x78, 0x22, 0x9A}};

struct IAudioEndpointVolume : IUnknown {
  STDMETHOD(GetChannelCount)(UINT* pnChannelCount) = 0;
  // E_INVALIDARG outside the range.
  STDMETHOD(SetMasterVolumeLevel)(float fLevelDB, LPCGUID pguidEventContext) = 0;
  // E_INVALIDARG outside 0.0 to 1.0.
  STDMETHOD(SetMasterVolumeLevelScalar)(float fLevel, LPCGUID pguidEventContext) = 0;
  // The loudest channel.
  STDMETHOD(GetMasterVolumeLevel)(float* pfLevelDB) = 0;
  STDMETHOD(GetMasterVolumeLevelScalar)(float* pfLevel) = 0;
  STDMETHOD(SetMute)(BOOL bMute, LPCGUID pguidEventContext) = 0;
  STDMETHOD(GetMute)(BOOL* pbMute) = 0;
  STDMETHOD(GetVolumeRange)(float* pflVolumeMindB, float* pflVolumeMaxdB, float* pflVolumeIncrementdB) = 0;
};

DECLARE_INTERFACE_IID(IAudioEndpointVolume, IID_IAudioEndpointVolume);
