// AudioPolicy.h: the program's audio sessions on an endpoint (IAudioSessionManager,
// ISimpleAudioVolume, IAudioSessionControl) and their events (IAudioSessionEvents).
// Stands in for audiopolicy.h. Backed by the audio back-end of AudioBackend.h.
// Differs from Windows: each render endpoint has one session of the program (the null
// session id; other ids and cross-process sessions give E_INVALIDARG). Session state,
// grouping and disconnect events are never raised.
#pragma once

#include "platform/com/Unknown.h"
#include "platform/coreaudio/CoreAudioTypes.h"

typedef const GUID* LPCGUID;

// {BFA971F1-4D5E-40BB-935E-967039BFBEE4}
inline constexpr IID IID_IAudioSessionManager = {0xBFA971F1, 0x4D5E, 0x40BB, {0x93, 0x5E, 0x96, 0x70, 0x39, 0xBF, 0xBE, 0xE4}};
// {87CE5498-68D6-44E5-9215-6DA47EF883D8}
inline constexpr IID IID_ISimpleAudioVolume = {0x87CE5498, 0x68D6, 0x44E5, {0x92, 0x15, 0x6D, 0xA4, 0x7E, 0xF8, 0x83, 0xD8}};
// {F4B1A599-7266-4319-A8CA-E70ACB11E8CD}
inline constexpr IID IID_IAudioSessionControl = {0xF4B1A599, 0x7266, 0x4319, {0xA8, 0xCA, 0xE7, 0x0A, 0xCB, 0x11, 0xE8, 0xCD}};
// {24918ACC-64B3-37C1-8CA9-74A66E9957A8}
inline constexpr IID IID_IAudioSessionEvents = {0x24918ACC, 0x64B3, 0x37C1, {0x8C, 0xA9, 0x74, 0xA6, 0x6E, 0x99, 0x57, 0xA8}};

enum AudioSessionState { AudioSessionStateInactive = 0, AudioSessionStateActive = 1, AudioSessionStateExpired = 2 };
enum AudioSessionDisconnectReason {
  DisconnectReasonDeviceRemoval = 0,
  DisconnectReasonServerShutdown,
  DisconnectReasonFormatChanged,
  DisconnectReasonSessionLogoff,
  DisconnectReasonSessionDisconnected,
  DisconnectReasonExclusiveModeOverride
};

// Called on the audio system's threads; a callee must not call back into the session's
// registration methods from there.
struct IAudioSessionEvents : IUnknown {
  STDMETHOD(OnDisplayNameChanged)(LPCWSTR NewDisplayName, LPCGUID EventContext) = 0;
  STDMETHOD(OnIconPathChanged)(LPCWSTR NewIconPath, LPCGUID EventContext) = 0;
  // After any change of the session's master volume or mute, by this or another program.
  STDMETHOD(OnSimpleVolumeChanged)(float NewVolume, BOOL NewMute, LPCGUID EventContext) = 0;
  STDMETHOD(OnChannelVolumeChanged)(DWORD ChannelCount, float NewChannelVolumeArray[], DWORD ChangedChannel, LPCGUID EventContext) = 0;
  STDMETHOD(OnGroupingParamChanged)(LPCGUID NewGroupingParam, LPCGUID EventContext) = 0;
  STDMETHOD(OnStateChanged)(AudioSessionState NewState) = 0;
  STDMETHOD(OnSessionDisconnected)(AudioSessionDisconnectReason DisconnectReason) = 0;
};

struct ISimpleAudioVolume : IUnknown {
  // E_INVALIDARG for a level outside 0.0 to 1.0.
  STDMETHOD(SetMasterVolume)(float fLevel, LPCGUID EventContext) = 0;
  STDMETHOD(GetMasterVolume)(float* pfLevel) = 0;
  STDMETHOD(SetMute)(BOOL bMute, LPCGUID EventContext) = 0;
  STDMETHOD(GetMute)(BOOL* pbMute) = 0;
};

struct IAudioSessionControl : IUnknown {
  STDMETHOD(GetState)(AudioSessionState* pRetVal) = 0;
  // The caller frees the text with CoTaskMemFree.
  STDMETHOD(GetDisplayName)(LPWSTR* pRetVal) = 0;
  STDMETHOD(SetDisplayName)(LPCWSTR Value, LPCGUID EventContext) = 0;
  STDMETHOD(GetIconPath)(LPWSTR* pRetVal) = 0;
  STDMETHOD(SetIconPath)(LPCWSTR Value, LPCGUID EventContext) = 0;
  STDMETHOD(GetGroupingParam)(GUID* pRetVal) = 0;
  STDMETHOD(SetGroupingParam)(LPCGUID Override, LPCGUID EventContext) = 0;
  // The session holds a reference to the client until it is unregistered.
  STDMETHOD(RegisterAudioSessionNotification)(IAudioSessionEvents* NewNotifications) = 0;
  // E_NOTFOUND for a client that is not registered.
  STDMETHOD(UnregisterAudioSessionNotification)(IAudioSessionEvents* NewNotifications) = 0;
};

struct IAudioSessionManager : IUnknown {
  // The program's session on the endpoint: AudioSessionGuid null or GUID_NULL and
  // StreamFlags 0 (not cross-process).
  STDMETHOD(GetAudioSessionControl)(LPCGUID AudioSessionGuid, DWORD StreamFlags, IAudioSessionControl** SessionControl) = 0;
  STDMETHOD(GetSimpleAudioVolume)(LPCGUID AudioSessionGuid, DWORD StreamFlags, ISimpleAudioVolume** AudioVolume) = 0;
};

DECLARE_INTERFACE_IID(IAudioSessionEvents, IID_IAudioSessionEvents);
DECLARE_INTERFACE_IID(ISimpleAudioVolume, IID_ISimpleAudioVolume);
DECLARE_INTERFACE_IID(IAudioSessionControl, IID_IAudioSessionControl);
DECLARE_INTERFACE_IID(IAudioSessionManager, IID_IAudioSessionManager);
