// GstRecording.cpp: a recording of the GStreamer back-end: the capture source feeding the
// writer, pauses cut out of the recorded time, the end of a non-live source awaited.
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "outside/engine/core/Log.h"
#include "outside/engine/media/CaptureSource.h"
#include "outside/engine/media/GstBackend_private.h"
#include "outside/engine/media/LavWriter.h"
#include "platform/base/Utf.h"
#include "platform/sys/ThreadSafety.h"

namespace zoutside::engine::detail {

namespace {

// Joins a capture source, which calls back with pictures and sound, to the writer that stores
// them. Pause and Resume only flip a flag that those callbacks read; the capture itself keeps
// running. SetAudio and Tune use the capture unchecked, so they need a Start that returned true.
class GstRecording final : public Recording {
 public:
  explicit GstRecording(std::unique_ptr<LavWriter> writer) : writer_(std::move(writer)) {}

  ~GstRecording() override {
    // The callbacks hold a bare this. Left to member destruction, the mutex and condition
    // variable, declared later, would go before the capture that can still call Ended.
    capture_.reset();  // no callback runs after this
    writer_->Finish();
  }

  bool Start(const RecordSource& source, const RecordProfile& profile, std::shared_ptr<FrameSlot> preview) {
    // Set before the capture starts, so a recording that begins paused does not let its first
    // pictures through.
    paused_ = source.paused;
    CaptureCallbacks callbacks;
    callbacks.picture = [this](const uint8_t* const planes[3], const int strides[3], int64_t ns) {
      OnPicture(planes, strides, ns);
    };
    callbacks.sound = [this](const int16_t* samples, size_t frames) {
      if (!paused_) writer_->AddSound(samples, frames);
    };
    // The writer finishes before Ended wakes a waiter, so a true from WaitFinished means the file
    // is complete. The destructor calls Finish again.
    callbacks.ended = [this] { Ended(writer_->Finish()); };
    callbacks.failed = [this](const std::string&) { Ended(false); };
    capture_ = CaptureSource::Start(source, profile, std::move(preview), std::move(callbacks));
    return capture_ != nullptr;
  }

  void SetAudio(LONG volume, LONG balance, LONG channel) override { capture_->SetAudio(volume, balance, channel); }
  void Tune(const ChannelLook& look) override { capture_->Tune(look); }
  void Pause() override { paused_ = true; }
  void Resume() override { paused_ = false; }
  std::string FileName() const override { return writer_->FileName(); }
  uint64_t FileSize() const override { return writer_->PartBytes(); }
  double Seconds() const override { return writer_->Seconds(); }
  bool Failed() const override { return writer_->Failed(); }

  // False covers both a timeout and a recording that ended badly. An end that came before the call
  // is seen at once through done_.
  bool WaitFinished(int ms) override {
    zplatform::sys::MutexLock lock(mutex_);
    return ended_.wait_for(lock.Native(), std::chrono::milliseconds(ms), [this]() REQUIRES(mutex_) { return done_; }) &&
           ok_;
  }

 private:
  // Streaming thread: a paused stretch is cut out, so the file plays on without a gap.
  void OnPicture(const uint8_t* const planes[3], const int strides[3], int64_t ns) {
    if (paused_) {
      // Only the first picture of a pause marks its start; -1 means no pause is open.
      if (pausedAt_ < 0) pausedAt_ = ns;
      return;
    }
    if (pausedAt_ >= 0) {
      // Pauses add up. With the first paused picture at 2000 and the next recorded one at 5000,
      // cut_ grows by 3000 and that picture is written at 2000.
      cut_ += ns - pausedAt_;
      pausedAt_ = -1;
    }
    writer_->AddPicture(planes, strides, ns - cut_);
  }

  void Ended(bool ok) {
    zplatform::sys::MutexLock lock(mutex_);
    // The first outcome stands: a later end or failure cannot change what a waiter has read.
    if (done_) return;
    done_ = true;
    ok_ = ok && !writer_->Failed();
    ended_.notify_all();
  }

  std::unique_ptr<LavWriter> writer_;
  std::unique_ptr<CaptureSource> capture_;
  // Written by the caller's thread and read in the capture's callbacks, hence atomic.
  std::atomic<bool> paused_{false};
  int64_t pausedAt_ = -1;  // video streaming thread only
  int64_t cut_ = 0;        // video streaming thread only
  zplatform::sys::Mutex mutex_;
  std::condition_variable ended_;
  bool done_ GUARDED_BY(mutex_) = false;
  bool ok_ GUARDED_BY(mutex_) = false;
};

}  // namespace

std::unique_ptr<Recording> StartGstRecording(const RecordSource& source, const RecordParams& params,
                                             uint64_t splitBytes, std::shared_ptr<FrameSlot> preview,
                                             RecordingEvents events, HRESULT* error) {
  RecordProfile profile;
  std::string why;
  if (!ProfileOfParams(params, &profile, &why)) {
    LogLine("media: recording refused: " + why);
    *error = E_INVALIDARG;
    return nullptr;
  }
  profile.wide = source.look.wide;
  namespace t = zplatform::base;
  const std::string path = t::WideToUtf8(t::Utf16ToWide(params.fileName));
  if (path.empty()) {
    *error = E_INVALIDARG;
    return nullptr;
  }
  LavWriter::Options options;
  options.splitBytes = splitBytes;
  bool first = true;
  // The first part is not reported, only those that follow a split: of three parts, the second and
  // third reach the handler. The lambda is mutable because it keeps its own copy of first.
  options.partStarted = [first, started = std::move(events.partStarted)](const std::string& name) mutable {
    if (!first && started) started(name);
    first = false;
  };
  auto writer = LavWriter::Create(profile, FreeFileName(path), std::move(options), &why);
  if (!writer) {
    LogLine("media: recording: " + why);
    *error = E_FAIL;
    return nullptr;
  }
  // Copied now because the writer moves into the recording, which is gone by the time a failed
  // start needs the name.
  const std::string name = writer->FileName();
  auto recording = std::make_unique<GstRecording>(std::move(writer));
  if (!recording->Start(source, profile, std::move(preview))) {
    // Destroying the recording finishes the writer, so the file is removed only after the last
    // write to it. A failed removal is ignored and the caller still gets E_FAIL.
    recording.reset();
    std::error_code ec;
    std::filesystem::remove(name, ec);
    *error = E_FAIL;
    return nullptr;
  }
  *error = S_OK;
  return recording;
}

}  // namespace zoutside::engine::detail
