// CaptureSource.h: the channel's test source as a recording sees it: raw I420 pictures and
// interleaved S16 sound handed to callbacks on GStreamer's streaming threads, with the live
// picture and sound branched off for the user when a frame slot is given. Created and owned by
// a recording or time shift; its callbacks run until it is destroyed.
#pragma once

#include <gst/gst.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "outside/engine/media/MediaBackend.h"
#include "outside/engine/media/RecordProfile.h"
#include "platform/sys/ThreadSafety.h"

namespace zoutside::engine::detail {

struct CaptureCallbacks {
  // Planes and strides of one picture; ns from the source's first picture.
  std::function<void(const uint8_t* const planes[3], const int strides[3], int64_t ns)> picture;
  std::function<void(const int16_t* samples, size_t frames)> sound;
  std::function<void()> ended;           // end of a non-live source, both streams done
  std::function<void(const std::string&)> failed;  // a pipeline error, its text
};

// Keeps the two streams of an unpaced source in step, as a live source is: a stream that runs
// more than a little ahead waits for the other (or for its end), so a muxer never holds one
// stream back and a split cuts both at the same moment.
class StreamPacer {
 public:
  enum Stream { kVideo, kAudio };
  // Streaming threads: the stream reached `ns`; waits while it is ahead.
  void Reached(Stream stream, int64_t ns);
  void Ended(Stream stream);
  // Releases every wait for good.
  void Stop();

 private:
  zplatform::sys::Mutex mutex_;
  std::condition_variable moved_;
  int64_t at_[2] GUARDED_BY(mutex_) = {0, 0};
  bool ended_[2] GUARDED_BY(mutex_) = {false, false};
  bool stopped_ GUARDED_BY(mutex_) = false;
};

class CaptureSource {
 public:
  // Pictures at the profile's size and rate when it has video, sound at its rate and channels
  // when it has audio; `preview` (may be null) receives the live picture. Null when the
  // pipeline cannot start (the reason is logged).
  static std::unique_ptr<CaptureSource> Start(const RecordSource& source, const RecordProfile& profile,
                                              std::shared_ptr<FrameSlot> preview, CaptureCallbacks callbacks);
  ~CaptureSource();
  // The live sound branched off for the user (no effect without a preview).
  void SetAudio(LONG volume, LONG balance, LONG channel);
  // The running source shows and sounds like `look` (its size stays).
  void Tune(const ChannelLook& look);
  CaptureSource(const CaptureSource&) = delete;
  CaptureSource& operator=(const CaptureSource&) = delete;

 private:
  CaptureSource(GstElement* pipeline, CaptureCallbacks callbacks);
  void WatchBus();

  GstElement* pipeline_;
  GstElement* volume_ = nullptr;  // the preview's, or null
  GstElement* pan_ = nullptr;
  CaptureCallbacks callbacks_;
  StreamPacer pacer_;
  std::atomic<bool> stop_{false};
  std::thread bus_;
};

}  // namespace zoutside::engine::detail
