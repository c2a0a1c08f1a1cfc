// RenderInterfaces.h: what a graph's renderer answers by IID: the renderer settings, video
// position, decoder, picture enhancement, the enhanced renderer and the stereo presenter with
// its 2D-to-3D converter, the renderer and decoder choice, the OSD and the audio effects.
#pragma once

#include "outside/engine/boundary/Guids.h"
#include "outside/engine/boundary/Records.h"
#include "outside/engine/boundary/XMacro.h"

using zoutside::engine::OsdItemBytes;
using zoutside::engine::VideoInfoBlockBytes;

// Colour controls 0-8; the capture capability holds only while running; the captured image is a
// task-memory packed DIB (the caller frees it), and only an exact S_OK counts.
#define ZE_IVIDEORENDERSETTING(M, I) \
  M(I, 3, GetCaptureCapability, (LONG* capable), (capable)) \
  M(I, 4, CaptureImage, (BYTE** dib), (dib)) \
  M(I, 5, CaptureImageToFile, (const char* path, LONG size), (path, size)) \
  M(I, 6, SetOverscan, (LONG overscan), (overscan)) \
  M(I, 7, GetOverscan, (LONG* overscan), (overscan)) \
  M(I, 8, GetColorRange, (LONG control, LONG* minimum, LONG* maximum, LONG* step, LONG* byDefault, LONG* flags), (control, minimum, maximum, step, byDefault, flags)) \
  M(I, 9, GetColor, (LONG control, LONG* value, LONG* flags), (control, value, flags)) \
  M(I, 10, SetColor, (LONG control, LONG value, LONG flags), (control, value, flags)) \
  M(I, 11, IsOverlay, (LONG* overlay), (overlay)) \
  M(I, 12, GetColorKey, (DWORD* key), (key)) \
  M(I, 13, CanKeepAspect, (LONG* can), (can)) \
  M(I, 14, SetAspectMode, (LONG mode), (mode)) \
  M(I, 15, GetKeepAspect, (LONG* keep), (keep)) \
  M(I, 16, Reserved16, (), ()) \
  M(I, 17, GetAccelerationMode, (LONG* mode), (mode)) \
  M(I, 18, Reserved18, (), ()) \
  M(I, 19, GetVideoInfo, (VideoInfoBlockBytes* info), (info)) \
  M(I, 20, SetMute, (LONG mute), (mute)) \
  M(I, 21, GetMute, (LONG* mute), (mute)) \
  M(I, 22, SetAudioChannel, (LONG channel), (channel)) \
  M(I, 23, GetAudioChannel, (LONG* channel), (channel))
ZE_INTERFACE(IVideoRenderSetting, IUnknown, ZE_IVIDEORENDERSETTING)

#define ZE_IVIDEOPOSITION(M, I) \
  M(I, 3, ResetDestination, (), ()) \
  M(I, 4, GetSourceRect, (LONG* left, LONG* top, LONG* right, LONG* bottom), (left, top, right, bottom)) \
  M(I, 5, SetDestination, (LONG left, LONG top, LONG right, LONG bottom), (left, top, right, bottom))
ZE_INTERFACE(IVideoPosition, IUnknown, ZE_IVIDEOPOSITION)

#define ZE_IVIDEODECODERSETTING(M, I) \
  M(I, 3, Reserved3, (), ()) \
  M(I, 4, GetAccelerationMode, (LONG* mode), (mode))
ZE_INTERFACE(IVideoDecoderSetting, IUnknown, ZE_IVIDEODECODERSETTING)

#define ZE_IVIDEOPROCESSSETTING(M, I) \
  M(I, 3, IsNoiseReductionSupported, (LONG* supported), (supported)) \
  M(I, 4, IsNoiseReductionEnabled, (LONG* enabled), (enabled)) \
  M(I, 5, EnableNoiseReduction, (LONG enable), (enable)) \
  M(I, 6, IsDeinterlaceSupported, (LONG* supported), (supported)) \
  M(I, 7, IsDeinterlaceEnabled, (LONG* enabled), (enabled)) \
  M(I, 8, EnableDeinterlace, (LONG enable), (enable))
ZE_INTERFACE(IVideoProcessSetting, IUnknown, ZE_IVIDEOPROCESSSETTING)

#define ZE_IEVRSETTING(M, I) \
  M(I, 3, IsPresent, (LONG* present), (present)) \
  M(I, 4, Repaint, (), ()) \
  M(I, 5, SetFullScreen, (LONG on), (on)) \
  M(I, 6, GetFullScreen, (LONG* on), (on)) \
  M(I, 7, SetNonLinearStretch, (LONG on), (on)) \
  M(I, 8, GetNonLinearStretch, (LONG* on), (on))
ZE_INTERFACE(IEvrSetting, IUnknown, ZE_IEVRSETTING)

// As IEvrSetting, each with the view-window index first.
#define ZE_IZONVIEWEVRSETTING(M, I) \
  M(I, 3, IsPresent, (LONG index, LONG* present), (index, present)) \
  M(I, 4, Repaint, (LONG index), (index)) \
  M(I, 5, SetFullScreen, (LONG index, LONG on), (index, on)) \
  M(I, 6, GetFullScreen, (LONG index, LONG* on), (index, on)) \
  M(I, 7, SetNonLinearStretch, (LONG index, LONG on), (index, on)) \
  M(I, 8, GetNonLinearStretch, (LONG index, LONG* on), (index, on))
ZE_INTERFACE(IZonviewEvrSetting, IUnknown, ZE_IZONVIEWEVRSETTING)

// The 2D-to-3D converter is asked from the presenter with QueryInterface.
#define ZE_ISTEREOPRESENTER(M, I) \
  M(I, 3, Enable, (LONG enable), (enable)) \
  M(I, 4, IsActive, (LONG* active), (active)) \
  M(I, 5, SetInputFormat, (LONG format), (format)) \
  M(I, 6, GetInputFormat, (LONG* format), (format)) \
  M(I, 7, SetOutputMode, (LONG mode), (mode)) \
  M(I, 8, GetOutputMode, (LONG* mode), (mode)) \
  M(I, 9, GetSupported3dMode, (LONG* mode), (mode)) \
  M(I, 10, Set3dMode, (LONG mode), (mode)) \
  M(I, 11, Get3dMode, (LONG* mode), (mode)) \
  M(I, 12, GetAvailable3dModes, (LONG* modes), (modes))
ZE_INTERFACE(IStereoPresenter, IUnknown, ZE_ISTEREOPRESENTER)

// The second form repeats 3-8 of the first under its own id.
#define ZE_ISTEREOPRESENTER2(M, I) \
  M(I, 3, Enable, (LONG enable), (enable)) \
  M(I, 4, IsActive, (LONG* active), (active)) \
  M(I, 5, SetInputFormat, (LONG format), (format)) \
  M(I, 6, GetInputFormat, (LONG* format), (format)) \
  M(I, 7, SetOutputMode, (LONG mode), (mode)) \
  M(I, 8, GetOutputMode, (LONG* mode), (mode))
ZE_INTERFACE(IStereoPresenter2, IUnknown, ZE_ISTEREOPRESENTER2)

#define ZE_I2DTO3DCONVERTER(M, I) \
  M(I, 3, Enable, (LONG enable), (enable)) \
  M(I, 4, IsEnabled, (LONG* enabled), (enabled)) \
  M(I, 5, SetDepthPosition, (double value), (value)) \
  M(I, 6, GetDepthPosition, (double* value), (value)) \
  M(I, 7, SetDepthField, (double value), (value)) \
  M(I, 8, GetDepthField, (double* value), (value))
ZE_INTERFACE(I2dTo3dConverter, IUnknown, ZE_I2DTO3DCONVERTER)


// --- renderer and decoder choice ---
// Codes and names are kept for the graph's next build; decoder names are UTF-16.
#define ZE_IRENDERSETTING(M, I) \
  M(I, 3, Reserved3, (), ()) \
  M(I, 4, SetVideoRenderer, (LONG code), (code)) \
  M(I, 5, SetTimeShiftMode, (LONG mode), (mode)) \
  M(I, 6, Reserved6, (), ()) \
  M(I, 7, SetVideoDecoder, (LONG zero, const char16_t* name), (zero, name)) \
  M(I, 8, SetAudioDecoder, (LONG zero, const char16_t* name), (zero, name))
ZE_INTERFACE(IRenderSetting, IUnknown, ZE_IRENDERSETTING)

#define ZE_IRENDERSETTINGEX(M, I) M(I, 9, SetOsdMode, (LONG mode), (mode))
ZE_INTERFACE(IRenderSettingEx, IRenderSetting, ZE_IRENDERSETTINGEX)

#define ZE_IAUDIORENDERSETTING(M, I) M(I, 3, SetAudioRendererMode, (LONG mode), (mode))
ZE_INTERFACE(IAudioRenderSetting, IUnknown, ZE_IAUDIORENDERSETTING)

// --- OSD ---
// Items are 36-byte OsdItem records; the engine copies the bitmap's pixels during the call (the
// caller deletes it on return); pixels of the colour key stay transparent. Ids count from 1.
// The design size is the coordinate space of the item rectangles (1280 x 1024 unless set).
#define ZE_IOSDSETTING(M, I) \
  M(I, 3, GetOsdItemCount, (LONG* count), (count)) \
  M(I, 4, GetOsdItemPos, (LONG id, LONG* position), (id, position)) \
  M(I, 5, InsertOsdItem, (const OsdItemBytes* item, LONG position, LONG* id), (item, position, id)) \
  M(I, 6, AppendOsdItem, (const OsdItemBytes* item, LONG* id), (item, id)) \
  M(I, 7, Reserved7, (), ()) \
  M(I, 8, UpdateOsdItem, (LONG* id, HBITMAP bitmap, const RECT* rect), (id, bitmap, rect)) \
  M(I, 9, ShowOsdItem, (LONG id, LONG show), (id, show)) \
  M(I, 10, Reserved10, (), ()) \
  M(I, 11, SetOsdDesignSize, (LONG* width, LONG* height), (width, height)) \
  M(I, 12, GetOsdDesignSize, (LONG* width, LONG* height), (width, height)) \
  M(I, 13, ClearOsdItem, (LONG id), (id)) \
  M(I, 14, ClearAllOsdItem, (), ()) \
  M(I, 15, IsOsdAvailable, (LONG* available), (available))
ZE_INTERFACE(IOsdSetting, IUnknown, ZE_IOSDSETTING)

// --- audio effects ---
// Hands out the effect processor named by the id (ISonabloomSetting).
#define ZE_IAUDIOEFFECTSETTING(M, I) M(I, 3, GetEffect, (REFIID iid, void** out), (iid, out))
ZE_INTERFACE(IAudioEffectSetting, IUnknown, ZE_IAUDIOEFFECTSETTING)

// Levels read as (value, minimum, maximum).
#define ZE_ISONABLOOMSETTING(M, I) \
  M(I, 3, GetVirtualMode, (LONG* mode), (mode)) \
  M(I, 4, SetVirtualMode, (BYTE mode), (mode)) \
  M(I, 5, GetStereoEffect, (LONG* value, LONG* minimum, LONG* maximum), (value, minimum, maximum)) \
  M(I, 6, SetStereoEffect, (LONG value), (value)) \
  M(I, 7, Reserved7, (), ()) \
  M(I, 8, GetBassLevel, (LONG* value, LONG* minimum, LONG* maximum), (value, minimum, maximum)) \
  M(I, 9, SetBassLevel, (LONG value), (value)) \
  M(I, 10, Reserved10, (), ()) \
  M(I, 11, GetTrebleLevel, (LONG* value, LONG* minimum, LONG* maximum), (value, minimum, maximum)) \
  M(I, 12, SetTrebleLevel, (LONG value), (value))
ZE_INTERFACE(ISonabloomSetting, IUnknown, ZE_ISONABLOOMSETTING)
