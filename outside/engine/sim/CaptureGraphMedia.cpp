// CaptureGraphMedia.cpp: the capture graphs' recording and time shift when the media back-end
// writes real files: the back-end's recording (paused until the graph runs, its preview in the
// renderer) and time shift, and the split notice.
#include "outside/engine/sim/CaptureGraph.h"

namespace zoutside::engine {

// --- GraphServices: the media back-end's recording and time shift ---

HRESULT GraphServices::StartMediaRecord(const ChannelLook& look, const RecordParams& params, uint64_t splitBytes) {
  RecordSource source;
  source.look = look;
  source.paused = true;
  RecordingEvents events;
  // A streaming thread: the notice goes out from the engine thread, tied to this graph.
  events.partStarted = [this](const std::string&) {
    Engine::Get().scheduler().Post(0, [this] { PostPartChanged(); }, owner_);
  };
  HRESULT hr = E_FAIL;
  mediaRecord_ = CurrentMediaBackend().StartRecording(source, params, splitBytes, renderer_.Slot(), events, &hr);
  return mediaRecord_ ? S_OK : hr;
}

HRESULT GraphServices::StartMediaTimeShift(const ChannelLook& look, TimeShiftRates rates, const std::string& path,
                                           bool keepFile) {
  HRESULT hr = E_FAIL;
  mediaShift_ = CurrentMediaBackend().StartTimeShift(look, rates, path, keepFile, renderer_.Slot(), &hr);
  if (mediaShift_) mediaShift_->Pause();
  return mediaShift_ ? S_OK : hr;
}

void GraphServices::ApplyMediaAction() {
  if (mediaRecord_) {
    if (action_ == 2 && !recordPaused_)
      mediaRecord_->Resume();
    else
      mediaRecord_->Pause();
  }
  if (mediaShift_) {
    if (action_ == 2 && !playerPaused_)
      mediaShift_->Resume();
    else
      mediaShift_->Pause();
  }
}

void GraphServices::PostPartChanged() {
  HWND wnd = nullptr;
  LONG msg = 0;
  zplatform::sys::MutexLock lock(mutex_);
  wnd = changeWnd_;
  msg = changeMsg_;
  // Posted under the lock, so no notice follows a registration that has ended.
  if (wnd) Engine::Get().poster().Post(wnd, static_cast<UINT>(msg), 0, 0);
}

std::string GraphServices::CurrentFileName() const {
  if (mediaRecord_) return mediaRecord_->FileName();
  if (mediaShift_) return mediaShift_->FileName();
  return mode_ == GraphMode::kTimeShift ? shiftFile_ : record_.Name();
}

}  // namespace zoutside::engine
