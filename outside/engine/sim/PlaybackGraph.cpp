// PlaybackGraph.cpp: file playback and DVD graphs of the sim.
#include "outside/engine/sim/PlaybackGraph.h"

#include "outside/engine/media/DvdNavigator.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/base/Utf.h"
#include "platform/sys/Clock.h"

namespace zoutside::engine {

namespace {
// Implements file playback and DVD graphs that work with or without a real player. With a player,
// control calls are forwarded to it; otherwise the file graph computes its position from the tick
// count and posts a task for the moment the file should end. Events from the player or that task
// go through the scheduler into the event queue. State is guarded by each graph's mutex, but
// players are destroyed and tasks cancelled outside it. The DVD graph adds a life cycle of stages
// and a navigator that calls back into it.
constexpr double kDefaultDurationMs = 60000;
constexpr LONG kEventEndOfFile = 1;
constexpr LONG kEventSizeChanged = 10;
}  // namespace

// --- PlaybackGraph ---

PlaybackGraph::~PlaybackGraph() {
  // The player's threads end before the tasks they may have posted are cancelled.
  std::unique_ptr<FilePlayer> player;
  {
    zplatform::sys::MutexLock lock(mutex_);
    player = std::move(player_);
  }
  player.reset();
  // The address of ended_ serves as a key for the end and size tasks, so CloseFile can cancel
  // those without touching tasks posted under this.
  Engine::Get().scheduler().Cancel(&ended_);
  Engine::Get().scheduler().Cancel(this);
}

HRESULT PlaybackGraph::Open(const std::string& path) {
  std::error_code ec;
  // The error_code overload reports a bad path as false and does not throw. This test comes first,
  // so a missing file gives E_FAIL even while another is open.
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return E_FAIL;
  const auto air = Engine::Get().CurrentAir();
  double duration = kDefaultDurationMs;
  // Listed durations are in seconds; if a path is listed twice, the last one counts.
  for (const AirMediaFile& f : air->media)
    if (f.path == path) duration = f.duration * 1000;
  zplatform::sys::MutexLock lock(mutex_);
  if (!path_.empty()) return E_UNEXPECTED;
  if (CurrentMediaBackend().PlaysFiles()) {
    HRESULT error = E_FAIL;
    // Runs before path_ is set, so a failed open leaves the graph closed and ready for another
    // try.
    player_ = CurrentMediaBackend().OpenFile(path, renderer_.Slot(), PlayerEvents(), &error);
    if (!player_) return error;
    // Levels set before the file was opened have to be passed to the new player.
    ApplyAudio();
  }
  // A non-empty path_ is what marks the file as open for the other methods.
  path_ = path;
  durationMs_ = duration;
  positionMs_ = 0;
  action_ = 0;
  ended_ = false;
  clockAt_ = GetTickCount64();
  return S_OK;
}

HRESULT PlaybackGraph::IPlaybackGraph_OpenFile(IUnknown**, const char* path) {
  if (!path) return E_POINTER;
  // Bounds the read to 260 bytes when no terminator turns up.
  return Open(std::string(path, strnlen(path, 260)));
}

HRESULT PlaybackGraph::IWidePlayback_OpenFileW(IUnknown**, const char16_t* path) {
  if (!path) return E_POINTER;
  size_t n = 0;
  while (n < 32768 && path[n]) ++n;
  namespace t = zplatform::base;
  return Open(t::WideToUtf8(t::Utf16ToWide(std::u16string_view(path, n))));
}

HRESULT PlaybackGraph::IWidePlayback_OpenFileW3d(IUnknown** filters, const char16_t* path, LONG, LONG) {
  return IWidePlayback_OpenFileW(filters, path);
}

HRESULT PlaybackGraph::IPlaybackGraph_CloseFile() {
  std::unique_ptr<FilePlayer> player;
  {
    zplatform::sys::MutexLock lock(mutex_);
    if (path_.empty()) return E_UNEXPECTED;
    // Moved out under the lock and destroyed after it, so the player's threads are not waited for
    // with mutex_ held.
    player = std::move(player_);
    path_.clear();
    action_ = 0;
  }
  player.reset();
  // Comes after the player is gone, because a live player could still post. It is outside the lock
  // because a running OnEnd may need mutex_.
  Engine::Get().scheduler().Cancel(&ended_);
  return S_OK;
}

FileEvents PlaybackGraph::PlayerEvents() {
  FileEvents events;
  // The player's thread merely posts; the queueing itself runs as a scheduler task.
  events.ended = [this] {
    Engine::Get().scheduler().Post(0, [this] { events_.Queue(kEventEndOfFile, 0, 0); }, &ended_);
  };
  events.sizeChanged = [this](int width, int height) {
    Engine::Get().scheduler().Post(0, [this, width, height] { events_.Queue(kEventSizeChanged, width, height); },
                                   &ended_);
  };
  return events;
}

void PlaybackGraph::ApplyAudio() {
  if (!player_) return;
  LONG volume = 0, balance = 0;
  audio_.GetVolume(&volume);
  audio_.GetBalance(&balance);
  player_->SetAudio(volume, balance, 0);
}

HRESULT PlaybackGraph::IGraphControl_SetVolume(LONG v) {
  // Stored even without a player, so the level is there for the next open. ApplyAudio then sends
  // the stored levels, whatever the result was.
  const HRESULT hr = audio_.SetVolume(v);
  zplatform::sys::MutexLock lock(mutex_);
  ApplyAudio();
  return hr;
}

HRESULT PlaybackGraph::IGraphControl_SetBalance(LONG v) {
  const HRESULT hr = audio_.SetBalance(v);
  zplatform::sys::MutexLock lock(mutex_);
  ApplyAudio();
  return hr;
}

HRESULT PlaybackGraph::IPlaybackGraph_GetGraphInterface(REFIID iid, void** out) { return Lookup(iid, out); }

void PlaybackGraph::Advance() {
  const ULONGLONG now = GetTickCount64();
  // Running for 1000 ms at rate 2 moves 5000 to 7000, and the position stops at the duration.
  if (action_ == 2) positionMs_ = std::min(durationMs_, positionMs_ + static_cast<double>(now - clockAt_) * rate_);
  // Updated even when not running, so paused time is never added later. Call Advance before
  // changing action_, rate_ or positionMs_, so the time already passed is counted under the old
  // values.
  clockAt_ = now;
}

// An earlier arming stays queued but finds itself stale: cancelling here, under the lock, could
// wait for an end task that waits for the lock.
void PlaybackGraph::ArmEnd() {
  // Raised even if nothing is posted below, which is how a pause or stop disarms the earlier task.
  const unsigned arming = ++arming_;
  if (action_ != 2 || ended_) return;
  // File time turned into clock time: 30000 ms left at rate 2 takes 15000 ms.
  const double left = (durationMs_ - positionMs_) / rate_;
  // The cast truncates, so adding 0.999 rounds up: 10.2 ms becomes 11. An early task would find
  // the position short of the end, and OnEnd does not arm another.
  Engine::Get().scheduler().Post(static_cast<ULONGLONG>(std::max(0.0, left) + 0.999), [this, arming] { OnEnd(arming); },
                                 &ended_);
}

void PlaybackGraph::OnEnd(unsigned arming) {
  {
    zplatform::sys::MutexLock lock(mutex_);
    if (arming != arming_) return;
    Advance();
    if (action_ != 2 || ended_ || positionMs_ < durationMs_) return;
    // Keeps a second Run from announcing the same end again; SetPosition clears it.
    ended_ = true;
  }
  // Queued after the lock is released, so mutex_ is not held during event delivery.
  events_.Queue(kEventEndOfFile, 0, 0);
}

HRESULT PlaybackGraph::IGraphControl_Run() {
  zplatform::sys::MutexLock lock(mutex_);
  if (path_.empty()) return E_UNEXPECTED;
  if (player_) return player_->Run();
  Advance();
  action_ = 2;
  ArmEnd();
  return S_OK;
}

HRESULT PlaybackGraph::IGraphControl_Pause() {
  zplatform::sys::MutexLock lock(mutex_);
  if (path_.empty()) return E_UNEXPECTED;
  if (player_) return player_->Pause();
  Advance();
  action_ = 1;
  ArmEnd();
  return S_OK;
}

// The position is kept, so a later Run continues from there and does not start over.
HRESULT PlaybackGraph::IGraphControl_Stop() {
  zplatform::sys::MutexLock lock(mutex_);
  if (path_.empty()) return E_UNEXPECTED;
  if (player_) return player_->Stop();
  Advance();
  action_ = 0;
  ArmEnd();
  return S_OK;
}

HRESULT PlaybackGraph::IGraphControl_GetDuration(double* seconds) {
  if (!seconds) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  if (path_.empty()) return E_UNEXPECTED;
  if (player_) return player_->Duration(seconds) ? S_OK : E_FAIL;
  *seconds = durationMs_ / 1000;
  return S_OK;
}

HRESULT PlaybackGraph::IGraphControl_GetPosition(double* seconds) {
  if (!seconds) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  if (path_.empty()) return E_UNEXPECTED;
  if (player_) return player_->Position(seconds) ? S_OK : E_FAIL;
  // Between calls the stored position is out of date while running, so it is brought up to now
  // first.
  Advance();
  *seconds = positionMs_ / 1000;
  return S_OK;
}

HRESULT PlaybackGraph::IGraphControl_SetPosition(double seconds) {
  zplatform::sys::MutexLock lock(mutex_);
  if (path_.empty()) return E_UNEXPECTED;
  if (player_) return player_->Seek(seconds);
  Advance();
  // In a 60 s file, 90 becomes 60000 ms and -5 becomes 0.
  positionMs_ = std::clamp(seconds * 1000, 0.0, durationMs_);
  ended_ = false;
  // The time left has changed. If running at the very end, the end is announced again at once.
  ArmEnd();
  return S_OK;
}

HRESULT PlaybackGraph::IGraphControl_SetRate(double rate) {
  // Written as a negation so that NaN is refused along with zero and negative rates.
  if (!(rate > 0)) return E_INVALIDARG;
  zplatform::sys::MutexLock lock(mutex_);
  // No open file is needed here; in simulated form the rate is kept for later.
  if (player_) return player_->SetRate(rate);
  Advance();
  rate_ = rate;
  ArmEnd();
  return S_OK;
}

// --- DvdGraph ---

DvdGraph::DvdGraph() : EngineObject(ObjectKind::kDvdGraph, -1), events_(this) {
  // The three handlers set below capture this and take mutex_, so do not call into the navigator's
  // handlers with the lock held.
  navigator_.Attach(new DvdNavigator());
  navigator_->SetJumpHandler([this](ULONG title, ULONG chapter) {
    zplatform::sys::MutexLock lock(mutex_);
    if (player_) player_->SeekChapter(title, chapter);
  });
  navigator_->SetCommandHandler([this](DvdCommand command) {
    zplatform::sys::MutexLock lock(mutex_);
    if (player_) player_->Command(command);
  });
  navigator_->SetTitleTimeSource([this](double* seconds) {
    zplatform::sys::MutexLock lock(mutex_);
    return player_ && player_->Position(seconds);
  });
}

DvdGraph::~DvdGraph() {
  // The navigator may outlive the graph in its holders' hands.
  navigator_->SetJumpHandler(nullptr);
  navigator_->SetCommandHandler(nullptr);
  navigator_->SetTitleTimeSource(nullptr);
  // The player goes before the tasks are cancelled, since its end event is posted under this.
  EndPlayer();
  Engine::Get().scheduler().Cancel(this);
}

void DvdGraph::EndPlayer() {
  std::unique_ptr<FilePlayer> player;
  {
    zplatform::sys::MutexLock lock(mutex_);
    // The local outlives the inner block, so the player is destroyed after the unlock.
    player = std::move(player_);
  }
}

HRESULT DvdGraph::ActOnPlayer(int action) {
  // A player is made on run alone. Pause or stop without one falls through to S_OK, as does a run
  // in simulated form.
  if (!player_ && action == 2 && CurrentMediaBackend().PlaysFiles() && !navigator_->Folder().empty()) {
    FileEvents events;
    events.ended = [this] {
      Engine::Get().scheduler().Post(0, [this] { events_.Queue(kEventEndOfFile, 0, 0); }, this);
    };
    HRESULT error = E_FAIL;
    player_ = CurrentMediaBackend().OpenDisc(navigator_->Folder(), renderer_.Slot(), std::move(events), &error);
    if (!player_) return error;
  }
  if (!player_) return S_OK;
  return action == 2 ? player_->Run() : action == 1 ? player_->Pause() : player_->Stop();
}

HRESULT DvdGraph::IDvdGraph_Initialize() {
  zplatform::sys::MutexLock lock(mutex_);
  // Stages move one way: Initialize works once, from new, and Start needs it to have been called.
  if (stage_ != Stage::kNew) return E_UNEXPECTED;
  stage_ = Stage::kInitialised;
  return S_OK;
}

HRESULT DvdGraph::IDvdGraph_Start() {
  zplatform::sys::MutexLock lock(mutex_);
  if (stage_ != Stage::kInitialised) return E_UNEXPECTED;
  stage_ = Stage::kStarted;
  return S_OK;
}

HRESULT DvdGraph::IDvdGraph_BeforeClose() {
  EndPlayer();
  zplatform::sys::MutexLock lock(mutex_);
  // Accepted from any stage but closed, even before Start. Afterwards Act refuses, because the
  // stage is no longer started.
  if (stage_ == Stage::kClosed) return E_UNEXPECTED;
  stage_ = Stage::kClosing;
  action_ = 0;
  return S_OK;
}

HRESULT DvdGraph::IDvdGraph_Close() {
  EndPlayer();
  zplatform::sys::MutexLock lock(mutex_);
  // BeforeClose is not required first; a second Close returns E_UNEXPECTED.
  if (stage_ == Stage::kClosed) return E_UNEXPECTED;
  stage_ = Stage::kClosed;
  action_ = 0;
  return S_OK;
}

HRESULT DvdGraph::IDvdGraph_GetGraphInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  // These two interfaces belong to the navigator, a separate COM object, so the graph's own lookup
  // is bypassed.
  if (IsEqualIID(iid, IID_IDvdControl2) || IsEqualIID(iid, IID_IDvdInfo2)) return navigator_->QueryInterface(iid, out);
  return Lookup(iid, out);
}

HRESULT DvdGraph::Act(int action) {
  zplatform::sys::MutexLock lock(mutex_);
  if (stage_ != Stage::kStarted) return E_UNEXPECTED;
  const HRESULT hr = ActOnPlayer(action);
  if (FAILED(hr)) return hr;
  // Recorded once the player has accepted, so a failed run leaves the previous action in place.
  action_ = action;
  return S_OK;
}

}  // namespace zoutside::engine
