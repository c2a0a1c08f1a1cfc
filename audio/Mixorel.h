/* Mixorel.h: the audio endpoint library's exports: wave-out and wave-in device lists, devices,
 * the program's session volume and mute, the line controls on a device's path, and the
 * window notices of their changes.
 * Every handle is created and freed by the library; the caller frees only the context, with
 * FreeAudioCtrl, which frees its devices and controls with it. The exports for one context
 * must not be called from two threads at once. Notices are posted from the audio system's
 * threads: the session notice with wParam = trunc(volume x 100) and lParam = mute (0 or 1),
 * a line-control notice with wParam 0 (volume) or 1 (mute) and lParam the control handle.
 * When the context is freed, a line-control volume or mute the library set that still stands
 * as it left it is put back to what it was before; the session, being the program's own
 * streams, stays as set. */
#pragma once

#include "platform/base/WinTypes.h"

#if defined(MIXOREL_BUILD)
#define MIXOREL_API __attribute__((visibility("default")))
#else
#define MIXOREL_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AudioCtrlContext AudioCtrlContext;
typedef struct AudioEndpoint AudioEndpoint;
typedef struct AudioLineControl AudioLineControl;

/* --- context and device lists --- */
/* Null when the endpoint enumerator cannot be had or memory runs out. */
MIXOREL_API AudioCtrlContext* InitAudioCtrl(void);
/* Frees every device, control and notifier of the context; null is ignored. */
MIXOREL_API void FreeAudioCtrl(AudioCtrlContext* context);
MIXOREL_API int GetAudioWaveOutDeviceNum(AudioCtrlContext* context);
MIXOREL_API int GetAudioWaveInDeviceNum(AudioCtrlContext* context);
/* The friendly name, owned by the library until FreeAudioCtrl; null outside the list. */
MIXOREL_API LPCWSTR GetAudioWaveOutDeviceName(AudioCtrlContext* context, int index);
MIXOREL_API LPCWSTR GetAudioWaveInDeviceName(AudioCtrlContext* context, int index);
/* 1 and the default multimedia endpoint's name (render when the flag is nonzero) copied with
 * its terminator into *buffer; 0 when there is none or it does not fit in capacity chars. */
MIXOREL_API BOOL GetAudioCtrlDefaultDeviceName(AudioCtrlContext* context, BOOL render, LPWSTR* buffer, int capacity);

/* --- devices --- */
/* The device handle, or null. Opening an open device answers it again, texts not applied. */
MIXOREL_API AudioEndpoint* OpenAudioWaveOutDevice(AudioCtrlContext* context, int index, LPCWSTR displayName, LPCWSTR iconPath);
MIXOREL_API AudioEndpoint* OpenAudioWaveInDevice(AudioCtrlContext* context, int index);
MIXOREL_API AudioEndpoint* OpenAudioWaveOutDefaultDevice(AudioCtrlContext* context, LPCWSTR displayName, LPCWSTR iconPath);
/* From now on session changes post the message to the window; no effect without a session. */
MIXOREL_API void SetAudioWaveOutNotifyHandle(AudioEndpoint* device, HWND window, UINT message);

/* --- the program's session on a wave-out device (0 for a device without one) --- */
MIXOREL_API BOOL GetAudioVolume(AudioEndpoint* device, int* percent);
MIXOREL_API BOOL SetAudioVolume(AudioEndpoint* device, UINT percent);
MIXOREL_API BOOL GetAudioMute(AudioEndpoint* device, BOOL* mute);
MIXOREL_API BOOL SetAudioMute(AudioEndpoint* device, BOOL mute);

/* --- line controls: index 0 is the device's own, 1..N the nested ones --- */
MIXOREL_API int GetMixorelNum(AudioEndpoint* device);
MIXOREL_API LPCWSTR GetMixorelName(AudioEndpoint* device, int index);
/* The same handle each time; a window arms the control's notices. */
MIXOREL_API AudioLineControl* OpenMixorel(AudioEndpoint* device, int index, HWND window, UINT message);
MIXOREL_API BOOL GetAudioCtrlVolume(AudioLineControl* control, int* percent);
MIXOREL_API BOOL SetAudioCtrlVolume(AudioLineControl* control, UINT percent);
MIXOREL_API BOOL GetAudioCtrlMute(AudioLineControl* control, BOOL* mute);
MIXOREL_API BOOL SetAudioCtrlMute(AudioLineControl* control, BOOL mute);

#ifdef __cplusplus
}
#endif
