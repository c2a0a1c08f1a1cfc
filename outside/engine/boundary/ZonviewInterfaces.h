// ZonviewInterfaces.h: the multi-programme view of the digital graph: several services of the
// tuned multiplex at once, each in its own view window (index from 0) with its own renderer,
// sound and tracks. Only an exact S_OK counts.
#pragma once

#include "outside/engine/boundary/Guids.h"
#include "outside/engine/boundary/Records.h"
#include "outside/engine/boundary/XMacro.h"

using zoutside::engine::ZonviewServiceInfoBytes;

// The service list is a task-memory array of 276-byte records the caller frees; a record goes
// back to method 7 unchanged. The captured image is a task-memory BMP in memory.
#define ZE_IZONVIEWSETTING(M, I)                                                                   \
  M(I, 3, StartZonview, (LONG count), (count))                                                     \
  M(I, 4, EndZonview, (), ())                                                                      \
  M(I, 5, GetZonviewNumber, (LONG * number), (number))                                             \
  M(I, 6, GetServices, (LONG * count, BYTE** services), (count, services))                         \
  M(I, 7, ShowService, (LONG index, ZonviewServiceInfoBytes service), (index, service))            \
  M(I, 8, SetParentWindow, (LONG index, HWND parent, LONG value, LONG style), (index, parent, value, style)) \
  M(I, 9, GetChildWindow, (LONG index, HWND* wnd), (index, wnd))                                   \
  M(I, 10, SetVideoRect, (LONG index, RECT rect), (index, rect))                                   \
  M(I, 11, GetVideoRect, (LONG index, RECT* rect), (index, rect))                                  \
  M(I, 12, CanCaptureImage, (LONG index, LONG* supported), (index, supported))                     \
  M(I, 13, CaptureImage, (LONG index, BYTE** image), (index, image))                               \
  M(I, 14, Reserved14, (), ())                                                                     \
  M(I, 15, SetMute, (LONG index, LONG mute), (index, mute))                                        \
  M(I, 16, GetMute, (LONG index, LONG* mute), (index, mute))                                       \
  M(I, 17, SetAudioMix, (LONG index, LONG mix), (index, mix))                                      \
  M(I, 18, GetAudioMix, (LONG index, LONG* mix), (index, mix))                                     \
  M(I, 19, SetNextAudio, (LONG index), (index))                                                    \
  M(I, 20, GetCurrentAudio, (LONG index, LONG* track), (index, track))                             \
  M(I, 21, GetAudioCount, (LONG index, LONG* count), (index, count))                               \
  M(I, 22, GetAudioTrack, (LONG index, LONG track, LONG* pid, LONG* second, char* language),      \
    (index, track, pid, second, language))
ZE_INTERFACE(IZonviewSetting, IUnknown, ZE_IZONVIEWSETTING)

// Stands alone: its 5 is the picture's destination inside a view window.
#define ZE_IZONVIEWSETTINGEX(M, I)                                                                 \
  M(I, 3, Reserved3, (), ()) M(I, 4, Reserved4, (), ())                                            \
  M(I, 5, SetVideoDestination, (LONG index, RECT rect), (index, rect))
ZE_INTERFACE(IZonviewSettingEx, IUnknown, ZE_IZONVIEWSETTINGEX)
