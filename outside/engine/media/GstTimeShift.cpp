// GstTimeShift.cpp: the time shift of the GStreamer back-end: the live source written into a
// growing transport stream with its keyframe index, and a player behind the live point.
#include <array>
#include <filesystem>
#include <mutex>

#include "outside/engine/core/Log.h"
#include "outside/engine/media/CaptureSource.h"
#include "outside/engine/media/GstBackend_private.h"
#include "outside/engine/media/LavWriter.h"
#include "outside/engine/media/TimeShiftIndex.h"
#include "outside/engine/media/TimeShiftPlayer.h"
#include "platform/sys/ThreadSafety.h"

namespace zoutside::engine::detail {

namespace {

// Capture callbacks feed the writer, the writer's keyframe callback feeds the index, and the
// player reads the same file behind them. `mutex_` covers the player and the settings a new player
// must inherit, not the writer or the index.
class GstTimeShift final : public TimeShift {
 public:
  GstTimeShift(std::shared_ptr<FrameSlot> slot, bool keepFile) : slot_(std::move(slot)), keepFile_(keepFile) {}

  ~GstTimeShift() override {
    {
      // The order of this teardown matters. The player goes first, as it asks the writer for its
      // size through a bare pointer; then the capture, whose callbacks write into the writer; only
      // then is the file finished and perhaps removed.
      zplatform::sys::MutexLock lock(mutex_);
      player_.reset();
    }
    capture_.reset();
    if (writer_) writer_->Finish();
    // Only the file this time shift made (its name was claimed exclusively).
    if (writer_ && !keepFile_) {
      // With an error code the removal cannot throw out of the destructor; a failure is ignored.
      std::error_code ec;
      std::filesystem::remove(writer_->FileName(), ec);
    }
  }

  // A failed start leaves no buffer behind.
  void DropFileOnEnd() { keepFile_ = false; }

  bool Start(const ChannelLook& look, TimeShiftRates rates, const std::string& path, std::string* why) {
    RecordProfile profile = TimeShiftProfile(look.width, look.height, rates.videoKbit, rates.audioKbit);
    profile.wide = look.wide;
    LavWriter::Options options;
    // The player reads the file while it grows, so packets must reach it without waiting in a
    // buffer.
    options.flushEachPacket = true;
    options.keyframe = [this](double seconds, uint64_t offset) { index_.Add(seconds, offset); };
    // FreeFileName may pick another name than `path`, so later code asks the writer for the name.
    writer_ = LavWriter::Create(profile, FreeFileName(path), std::move(options), why);
    if (!writer_) return false;
    RecordSource source;
    source.look = look;
    CaptureCallbacks callbacks;
    // The callbacks use `writer_` unchecked, so it has to exist before the capture starts.
    callbacks.picture = [this](const uint8_t* const planes[3], const int strides[3], int64_t ns) {
      writer_->AddPicture(planes, strides, ns);
    };
    callbacks.sound = [this](const int16_t* samples, size_t frames) { writer_->AddSound(samples, frames); };
    capture_ = CaptureSource::Start(source, profile, nullptr, std::move(callbacks));
    if (!capture_) {
      *why = "the source does not start";
      return false;
    }
    zplatform::sys::MutexLock lock(mutex_);
    return StartPlayer(0, 0);
  }

  double Duration() const override { return writer_->Seconds(); }

  double Position() const override {
    zplatform::sys::MutexLock lock(mutex_);
    // Capped at what has been written, so the position never passes the live point.
    return player_ ? std::min(player_->Position(), writer_->Seconds()) : 0.0;
  }

  HRESULT Seek(double seconds) override {
    TimeShiftIndex::Entry at;
    zplatform::sys::MutexLock lock(mutex_);
    // Without an index entry, `at` becomes zero and playback starts at the beginning of the file.
    if (!index_.Find(std::clamp(seconds, 0.0, writer_->Seconds()), &at)) at = {};
    // Seeking replaces the player. The old one goes first, so that two never fill the slot
    // together; if the new one fails, Position gives 0.
    player_.reset();
    return StartPlayer(at.offset, at.seconds) ? S_OK : E_FAIL;
  }

  HRESULT Pause() override {
    zplatform::sys::MutexLock lock(mutex_);
    // Remembered even without a player, so that a seek while paused starts the next one paused.
    // The capture is untouched and the buffer goes on growing.
    paused_ = true;
    if (player_) player_->Pause();
    return S_OK;
  }

  HRESULT Resume() override {
    zplatform::sys::MutexLock lock(mutex_);
    paused_ = false;
    if (player_) player_->Resume();
    return S_OK;
  }

  void SetAudio(LONG volume, LONG balance, LONG channel) override {
    zplatform::sys::MutexLock lock(mutex_);
    // Kept because StartPlayer has to give the same sound settings to the next player.
    audio_ = {volume, balance, channel};
    if (player_) player_->SetAudio(volume, balance, channel);
  }

  // Changes what is captured from now on; a player behind live still shows the old channel until
  // it reaches that point.
  void Tune(const ChannelLook& look) override { capture_->Tune(look); }

  std::string FileName() const override { return writer_->FileName(); }
  uint64_t FileSize() const override { return writer_->TotalBytes(); }

 private:
  bool StartPlayer(uint64_t offset, double seconds) REQUIRES(mutex_) {
    player_ = TimeShiftPlayer::Start(writer_->FileName(), offset, seconds, [w = writer_.get()] { return w->TotalBytes(); },
                                     slot_, paused_);
    if (player_) player_->SetAudio(audio_[0], audio_[1], audio_[2]);
    return player_ != nullptr;
  }

  const std::shared_ptr<FrameSlot> slot_;
  bool keepFile_;
  TimeShiftIndex index_;
  std::unique_ptr<LavWriter> writer_;
  std::unique_ptr<CaptureSource> capture_;
  mutable zplatform::sys::Mutex mutex_;
  std::unique_ptr<TimeShiftPlayer> player_ GUARDED_BY(mutex_);
  bool paused_ GUARDED_BY(mutex_) = false;
  std::array<LONG, 3> audio_ GUARDED_BY(mutex_){0, 0, 0};  // volume, balance, channel
};

}  // namespace

std::unique_ptr<TimeShift> StartGstTimeShift(const ChannelLook& look, TimeShiftRates rates, const std::string& path,
                                             bool keepFile, std::shared_ptr<FrameSlot> slot, HRESULT* error) {
  if (path.empty()) {
    *error = E_INVALIDARG;
    return nullptr;
  }
  auto shift = std::make_unique<GstTimeShift>(std::move(slot), keepFile);
  std::string why;
  if (!shift->Start(look, rates, path, &why)) {
    LogLine("media: time shift: " + why);
    // A failed start deletes its file even when the caller asked to keep it; the removal happens
    // as `shift` is destroyed on return.
    shift->DropFileOnEnd();
    *error = E_FAIL;
    return nullptr;
  }
  *error = S_OK;
  return shift;
}

}  // namespace zoutside::engine::detail
