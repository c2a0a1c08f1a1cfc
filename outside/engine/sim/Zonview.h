// Zonview.h: the sim's multi-programme view behind a digital graph: up to sixteen view windows,
// each showing a service of the tuned multiplex with its own parent window, rectangles, mute,
// audio mix and audio track. The service list is the multiplex's, as 276-byte records whose
// engine bytes carry the transport stream id (at 4) and the service's place (at 12); a record
// shown must come from the tuned multiplex. Each view window has a renderer window of its own
// (made under the parent it is given) showing its service: the media back-end's live picture,
// or the service's colour where the back-end makes none, its sound muted with the window; its
// snapshot is a BMP of that picture.
// Every method answers S_OK only when it did what was asked. Callers' threads; guarded; no
// lock is held while a window or a preview is made or ended.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "outside/engine/boundary/ZonviewInterfaces.h"
#include "outside/engine/media/MediaBackend.h"
#include "outside/engine/sim/DigitalFrontend.h"
#include "outside/engine/sim/RendererWindow.h"
#include "platform/sys/ThreadSafety.h"

namespace zoutside::engine {

class Zonview {
 public:
  static constexpr LONG kMaxWindows = 16;
  // frontend: the graph's own, which outlives this.
  explicit Zonview(const DigitalFrontend* frontend) : frontend_(frontend) {}
  ~Zonview();

  // The multiplex service a view window shows, or -1 (no view, no such window, nothing shown).
  int ServiceOfWindow(LONG index) const;

  HRESULT IZonviewSetting_StartZonview(LONG count);
  HRESULT IZonviewSetting_EndZonview();
  HRESULT IZonviewSetting_GetZonviewNumber(LONG* number);
  // A task-memory array the caller frees; count 0 and a null array when nothing is tuned.
  HRESULT IZonviewSetting_GetServices(LONG* count, BYTE** services);
  HRESULT IZonviewSetting_ShowService(LONG index, ZonviewServiceInfoBytes service);
  // The view window's renderer window under parent with style; visible non-zero shows it.
  HRESULT IZonviewSetting_SetParentWindow(LONG index, HWND parent, LONG visible, LONG style);
  // E_UNEXPECTED before a parent was given.
  HRESULT IZonviewSetting_GetChildWindow(LONG index, HWND* wnd);
  HRESULT IZonviewSetting_SetVideoRect(LONG index, RECT rect);
  HRESULT IZonviewSetting_GetVideoRect(LONG index, RECT* rect);
  // Supported while the window shows a picture.
  HRESULT IZonviewSetting_CanCaptureImage(LONG index, LONG* supported);
  // A task-memory BMP of the window's newest picture (the caller frees it); E_UNEXPECTED
  // while it shows none.
  HRESULT IZonviewSetting_CaptureImage(LONG index, BYTE** image);
  HRESULT IZonviewSetting_SetMute(LONG index, LONG mute);
  HRESULT IZonviewSetting_GetMute(LONG index, LONG* mute);
  HRESULT IZonviewSetting_SetAudioMix(LONG index, LONG mix);
  HRESULT IZonviewSetting_GetAudioMix(LONG index, LONG* mix);
  HRESULT IZonviewSetting_SetNextAudio(LONG index);
  HRESULT IZonviewSetting_GetCurrentAudio(LONG index, LONG* track);
  HRESULT IZonviewSetting_GetAudioCount(LONG index, LONG* count);
  // The language goes into a 10-byte 8-bit buffer, terminated inside it.
  HRESULT IZonviewSetting_GetAudioTrack(LONG index, LONG track, LONG* pid, LONG* second, char* language);
  HRESULT IZonviewSettingEx_SetVideoDestination(LONG index, RECT rect);

 private:
  struct Window {
    int service = -1;
    HWND parent = nullptr;
    RECT rect{};
    RECT destination{};
    LONG mute = 0;
    LONG mix = 0;
    int audio = 0;
    // Shared so that a call can make or end it with mutex_ released.
    std::shared_ptr<RendererWindow> renderer = std::make_shared<RendererWindow>();
    std::shared_ptr<LivePreview> live;
  };
  // The window, or null with the answer in *hr (E_UNEXPECTED without a view, E_INVALIDARG for a
  // bad index). Caller holds mutex_.
  Window* WindowAt(LONG index, HRESULT* hr) REQUIRES(mutex_);
  // The renderer window of a view window, or null with the answer in *hr.
  std::shared_ptr<RendererWindow> RendererOf(LONG index, HRESULT* hr);
  // The tracks of a window's service; caller holds mutex_.
  const std::vector<AirTrack>* TracksOf(const Window& w, std::shared_ptr<const Air>* keep) const;

  const DigitalFrontend* frontend_;
  mutable zplatform::sys::Mutex mutex_;
  bool started_ GUARDED_BY(mutex_) = false;
  std::vector<Window> windows_ GUARDED_BY(mutex_);
};

}  // namespace zoutside::engine
