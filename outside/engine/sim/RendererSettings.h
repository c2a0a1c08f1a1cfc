// RendererSettings.h: the sim's video renderer behind a graph: colour controls 0-8 (0-255,
// default 128; hue -180..180, default 0), overscan 1-20, aspect, mute, audio channel, the colour
// key, the snapshot (a task-memory BMP of a black frame, only while running) and the video
// information of a 720 x 576, 25 frames per second interlaced picture. Also the video position,
// the decoder's acceleration mode, picture enhancement and device power. A graph derives from
// it and tells it when it runs. Any thread; guarded inside.
#pragma once

#include <array>
#include <mutex>

#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/boundary/RenderInterfaces.h"

namespace zoutside::engine {

class RendererSettings {
 public:
  static constexpr int kColorControls = 9;
  static constexpr DWORD kColorKey = 0x100010;

  void SetRunning(bool running);

  HRESULT IVideoRenderSetting_GetCaptureCapability(LONG* capable);
  // A packed DIB in task memory (file header, information header, 24-bit rows); the caller
  // frees it. E_UNEXPECTED while not running.
  HRESULT IVideoRenderSetting_CaptureImage(BYTE** dib);
  HRESULT IVideoRenderSetting_SetOverscan(LONG overscan);
  HRESULT IVideoRenderSetting_GetOverscan(LONG* overscan);
  HRESULT IVideoRenderSetting_GetColorRange(LONG control, LONG* minimum, LONG* maximum, LONG* step, LONG* byDefault,
                                            LONG* flags);
  HRESULT IVideoRenderSetting_GetColor(LONG control, LONG* value, LONG* flags);
  HRESULT IVideoRenderSetting_SetColor(LONG control, LONG value, LONG flags);
  HRESULT IVideoRenderSetting_IsOverlay(LONG* overlay);
  HRESULT IVideoRenderSetting_GetColorKey(DWORD* key);
  HRESULT IVideoRenderSetting_CanKeepAspect(LONG* can);
  HRESULT IVideoRenderSetting_SetAspectMode(LONG mode);
  HRESULT IVideoRenderSetting_GetKeepAspect(LONG* keep);
  HRESULT IVideoRenderSetting_GetVideoInfo(VideoInfoBlockBytes* info);
  HRESULT IVideoRenderSetting_SetMute(LONG mute);
  HRESULT IVideoRenderSetting_GetMute(LONG* mute);
  // -1 left, 0 both, 1 right.
  HRESULT IVideoRenderSetting_SetAudioChannel(LONG channel);
  HRESULT IVideoRenderSetting_GetAudioChannel(LONG* channel);

  HRESULT IVideoPosition_ResetDestination();
  HRESULT IVideoPosition_GetSourceRect(LONG* left, LONG* top, LONG* right, LONG* bottom);
  HRESULT IVideoPosition_SetDestination(LONG left, LONG top, LONG right, LONG bottom);
  HRESULT IVideoDecoderSetting_GetAccelerationMode(LONG* mode);
  HRESULT IDevicePowerSetting_Resume();
  HRESULT IDevicePowerSetting_Suspend();

 private:
  struct Range {
    LONG minimum, maximum, byDefault;
  };
  static Range RangeOf(LONG control);

  mutable std::mutex mutex_;
  bool running_ = false;                      // guarded by mutex_
  std::array<LONG, kColorControls> colors_ = {128, 128, 0, 128, 128, 128, 128, 128, 128};  // guarded by mutex_
  LONG overscan_ = 1;                         // guarded by mutex_
  LONG aspect_ = 0;                           // guarded by mutex_
  LONG mute_ = 0;                             // guarded by mutex_
  LONG channel_ = 0;                          // guarded by mutex_
  RECT destination_{};                        // guarded by mutex_
  bool suspended_ = false;                    // guarded by mutex_
};

}  // namespace zoutside::engine
