// RendererSettings.h: the sim's video renderer behind a graph: colour controls 0-8 (0-255,
// default 128; hue -180..180, default 0), overscan 1-20, aspect, mute, audio channel, the colour
// key, the snapshot (a task-memory BMP of a black frame, only while running) and the video
// information of a 720 x 576, 25 frames per second interlaced picture; it is an overlay while
// the overlay mixer is chosen. Also the video position,
// the decoder's acceleration mode, picture enhancement, the enhanced renderer, AC-3 and device
// power. A graph derives from
// it and tells it when it runs. Any thread; guarded inside.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/boundary/RenderInterfaces.h"
#include "outside/engine/media/FrameSlot.h"
#include "outside/engine/sim/GuardedFields.h"

namespace zoutside::engine {

class RendererSettings : private GuardedFields {
 public:
  static constexpr int kColorControls = 9;
  static constexpr DWORD kColorKey = 0x100010;

  void SetRunning(bool running);
  // The overlay mixer is the renderer in use (renderer code 1); off at first.
  void SetOverlay(bool on);

  HRESULT IVideoRenderSetting_GetCaptureCapability(LONG* capable);
  // A packed DIB in task memory (file header, information header, 24-bit rows); the caller
  // frees it. E_UNEXPECTED while not running.
  HRESULT IVideoRenderSetting_CaptureImage(BYTE** dib);
  // The same bytes as a file at path (UTF-8, at most size bytes); E_FAIL when it cannot be written.
  HRESULT IVideoRenderSetting_CaptureImageToFile(const char* path, LONG size);
  // Where snapshots come from when pictures really flow; the slot also paints with this
  // renderer's overscan and aspect.
  void SetSnapshotSource(std::shared_ptr<FrameSlot> slot);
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

  // Picture enhancement: both supported, off at first.
  HRESULT IVideoProcessSetting_IsNoiseReductionSupported(LONG* supported) { return Put<LONG>(supported, 1); }
  HRESULT IVideoProcessSetting_IsNoiseReductionEnabled(LONG* enabled) { return Read(noiseReduction_, enabled); }
  HRESULT IVideoProcessSetting_EnableNoiseReduction(LONG enable) { return Write<LONG>(noiseReduction_, enable ? 1 : 0); }
  HRESULT IVideoProcessSetting_IsDeinterlaceSupported(LONG* supported) { return Put<LONG>(supported, 1); }
  HRESULT IVideoProcessSetting_IsDeinterlaceEnabled(LONG* enabled) { return Read(deinterlace_, enabled); }
  HRESULT IVideoProcessSetting_EnableDeinterlace(LONG enable) { return Write<LONG>(deinterlace_, enable ? 1 : 0); }
  // The enhanced renderer is present.
  HRESULT IEvrSetting_IsPresent(LONG* present) { return Put<LONG>(present, 1); }
  HRESULT IEvrSetting_Repaint() { return S_OK; }
  HRESULT IEvrSetting_SetFullScreen(LONG on) { return Write<LONG>(fullScreen_, on ? 1 : 0); }
  HRESULT IEvrSetting_GetFullScreen(LONG* on) { return Read(fullScreen_, on); }
  HRESULT IEvrSetting_SetNonLinearStretch(LONG on) { return Write<LONG>(stretch_, on ? 1 : 0); }
  HRESULT IEvrSetting_GetNonLinearStretch(LONG* on) { return Read(stretch_, on); }
  HRESULT IAc3Setting_SetAc3Support(LONG support) { return Write<LONG>(ac3_, support); }

 private:
  std::vector<BYTE> SnapshotBytes() const;
  // The overscan and aspect into the slot.
  void ApplyView();
  struct Range {
    LONG minimum, maximum, byDefault;
  };
  static Range RangeOf(LONG control);
  bool running_ = false;                      // guarded by mutex_
  bool overlay_ = false;                      // guarded by mutex_
  std::shared_ptr<FrameSlot> snapshotSource_;  // guarded by mutex_
  std::array<LONG, kColorControls> colors_ = {128, 128, 0, 128, 128, 128, 128, 128, 128};  // guarded by mutex_
  LONG overscan_ = 1;                         // guarded by mutex_
  LONG aspect_ = 0;                           // guarded by mutex_
  LONG mute_ = 0;                             // guarded by mutex_
  LONG channel_ = 0;                          // guarded by mutex_
  RECT destination_{};                        // guarded by mutex_
  LONG noiseReduction_ = 0;                   // guarded by mutex_
  LONG deinterlace_ = 0;                      // guarded by mutex_
  LONG fullScreen_ = 0;                       // guarded by mutex_
  LONG stretch_ = 0;                          // guarded by mutex_
  LONG ac3_ = 0;                              // guarded by mutex_
};

}  // namespace zoutside::engine
