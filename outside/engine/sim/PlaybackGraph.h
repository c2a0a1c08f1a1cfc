// PlaybackGraph.h: the file playback and DVD graphs. In the sim a file must exist to open; its
// duration comes from the air (60 s by default); the position moves with the clock while
// running, and the end of the file queues event 1. With a media back-end that plays files the
// file really plays into the renderer window (end of stream: event 1; a new video size: event
// 10). The DVD graph runs a disc in simulated form.
// Callers' threads call in; the engine thread announces the end.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/core/EngineObject.h"
#include "outside/engine/media/MediaBackend.h"
#include "outside/engine/sim/AudioLevels.h"
#include "outside/engine/sim/EventQueue.h"
#include "outside/engine/sim/RendererWindow.h"
#include "outside/engine/sim/StereoSettings.h"
#include "platform/com/ComPtr.h"
#include "platform/sys/ThreadSafety.h"

namespace zoutside::engine {

class PlaybackGraph : public EngineObject<PlaybackGraph, IPlaybackGraphGate<PlaybackGraph>,
                                          IWidePlaybackGate<PlaybackGraph>, IGraphControlGate<PlaybackGraph>,
                                          IStereoPresenterGate<PlaybackGraph>, IStereoPresenter2Gate<PlaybackGraph>,
                                          I2dTo3dConverterGate<PlaybackGraph>, IAc3SettingGate<PlaybackGraph>>,
                      public StereoSettings {
 public:
  PlaybackGraph() : EngineObject(ObjectKind::kPlaybackGraph, -1), events_(this) {}
  ~PlaybackGraph() override;

  // E_FAIL for a missing file, E_UNEXPECTED while a file is open.
  HRESULT IPlaybackGraph_OpenFile(IUnknown** filters, const char* path);
  HRESULT IPlaybackGraph_CloseFile();
  HRESULT IPlaybackGraph_GetGraphInterface(REFIID iid, void** out);
  HRESULT IWidePlayback_OpenFileW(IUnknown** filters, const char16_t* path);
  HRESULT IWidePlayback_OpenFileW3d(IUnknown** filters, const char16_t* path, LONG mode, LONG value);

  HRESULT IGraphControl_Run();
  HRESULT IGraphControl_Pause();
  HRESULT IGraphControl_Stop();
  HRESULT IGraphControl_SetNotifyWindow(HWND wnd, LONG msg) { return events_.SetWindow(wnd, msg), S_OK; }
  HRESULT IGraphControl_GetEvent(LONG* code, LONG* p1, LONG* p2) { return events_.Next(code, p1, p2); }
  HRESULT IGraphControl_GetVolume(LONG* v) { return audio_.GetVolume(v); }
  HRESULT IGraphControl_SetVolume(LONG v);
  HRESULT IGraphControl_GetBalance(LONG* v) { return audio_.GetBalance(v); }
  HRESULT IGraphControl_SetBalance(LONG v);
  HRESULT IGraphControl_SetOwner(HWND owner, LONG visible, LONG style) { return renderer_.SetOwner(owner, visible, style); }
  HRESULT IGraphControl_GetChildWindow(HWND* wnd) { return renderer_.Window(wnd); }
  HRESULT IGraphControl_SetWindowRect(LONG l, LONG t, LONG r, LONG b) { return renderer_.SetRect(l, t, r, b); }
  HRESULT IGraphControl_GetWindowRect(RECT* rect) { return renderer_.GetRect(rect); }
  HRESULT IGraphControl_GetDuration(double* seconds);
  HRESULT IGraphControl_GetPosition(double* seconds);
  // Clamped to the file.
  HRESULT IGraphControl_SetPosition(double seconds);
  // Playback speed, above 0.
  HRESULT IGraphControl_SetRate(double rate);
  // The played file's AC-3 switch, kept as given.
  HRESULT IAc3Setting_SetAc3Support(LONG support) { return ac3_ = support, S_OK; }

  bool QueueGraphEvent(LONG code, LONG param1, LONG param2) override {
    events_.Queue(code, param1, param2);
    return true;
  }

 private:
  std::atomic<LONG> ac3_{0};
  HRESULT Open(const std::string& path);
  // Moves the position to now; caller holds mutex_.
  void Advance() REQUIRES(mutex_);
  // (Re)arms the end-of-file task; caller holds mutex_.
  void ArmEnd() REQUIRES(mutex_);
  void OnEnd(unsigned arming);
  // The player's events, handed to the engine thread.
  FileEvents PlayerEvents();
  // The levels into a playing file; caller holds mutex_.
  void ApplyAudio() REQUIRES(mutex_);

  EventQueue events_;
  AudioLevels audio_;
  RendererWindow renderer_;
  zplatform::sys::Mutex mutex_;
  std::unique_ptr<FilePlayer> player_ GUARDED_BY(mutex_);  // the back-end's, while a file plays
  std::string path_ GUARDED_BY(mutex_);                    // empty while no file is open
  double durationMs_ GUARDED_BY(mutex_) = 0;
  double positionMs_ GUARDED_BY(mutex_) = 0;
  double rate_ GUARDED_BY(mutex_) = 1;
  int action_ GUARDED_BY(mutex_) = 0;  // 0 stopped, 1 paused, 2 running
  bool ended_ GUARDED_BY(mutex_) = false;
  unsigned arming_ GUARDED_BY(mutex_) = 0;  // the end task that counts
  ULONGLONG clockAt_ GUARDED_BY(mutex_) = 0;
};

class DvdNavigator;

// The DVD graph's lookup also hands out its navigator (IDvdControl2, IDvdInfo2), which reads
// the disc folder the shell names.
class DvdGraph : public EngineObject<DvdGraph, IDvdGraphGate<DvdGraph>, IGraphControlGate<DvdGraph>> {
 public:
  DvdGraph();
  ~DvdGraph() override;

  HRESULT IDvdGraph_Initialize();
  HRESULT IDvdGraph_Start();
  HRESULT IDvdGraph_BeforeClose();
  HRESULT IDvdGraph_Close();
  HRESULT IDvdGraph_GetGraphInterface(REFIID iid, void** out);

  // Run, pause and stop need a started disc.
  HRESULT IGraphControl_Run() { return Act(2); }
  HRESULT IGraphControl_Pause() { return Act(1); }
  HRESULT IGraphControl_Stop() { return Act(0); }
  HRESULT IGraphControl_SetNotifyWindow(HWND wnd, LONG msg) { return events_.SetWindow(wnd, msg), S_OK; }
  HRESULT IGraphControl_GetEvent(LONG* code, LONG* p1, LONG* p2) { return events_.Next(code, p1, p2); }
  HRESULT IGraphControl_GetVolume(LONG* v) { return audio_.GetVolume(v); }
  HRESULT IGraphControl_SetVolume(LONG v) { return audio_.SetVolume(v); }
  HRESULT IGraphControl_SetOwner(HWND owner, LONG visible, LONG style) { return renderer_.SetOwner(owner, visible, style); }
  HRESULT IGraphControl_GetChildWindow(HWND* wnd) { return renderer_.Window(wnd); }
  HRESULT IGraphControl_SetWindowRect(LONG l, LONG t, LONG r, LONG b) { return renderer_.SetRect(l, t, r, b); }
  HRESULT IGraphControl_GetWindowRect(RECT* rect) { return renderer_.GetRect(rect); }

 private:
  HRESULT Act(int action);
  // Moves the disc's player (made at the first run once the navigator has a disc, with a media
  // back-end that plays discs) to the action; caller holds mutex_.
  HRESULT ActOnPlayer(int action) REQUIRES(mutex_);
  // Ends the player outside the lock.
  void EndPlayer();

  CComPtr<DvdNavigator> navigator_;  // made with the graph
  RendererWindow renderer_;
  std::unique_ptr<FilePlayer> player_ GUARDED_BY(mutex_);
  EventQueue events_;
  AudioLevels audio_;
  zplatform::sys::Mutex mutex_;
  enum class Stage { kNew, kInitialised, kStarted, kClosing, kClosed } stage_ GUARDED_BY(mutex_) = Stage::kNew;
  int action_ GUARDED_BY(mutex_) = 0;
};

}  // namespace zoutside::engine
