// LavWriter.h: encodes raw pictures (I420) and sound (interleaved S16) into a file of a record
// profile through libavcodec and libavformat. It moves on to "<stem>_<n>.<ext>" when a part
// reaches the split size, at a keyframe, each part a complete file of its own, and can report
// every keyframe's time and byte offset (the time-shift index). Thread-safe: pictures and
// sound come from different streaming threads; one lock serialises them.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "outside/engine/media/RecordProfile.h"
#include "platform/sys/ThreadSafety.h"

namespace zoutside::engine {

namespace detail {
struct LavPart;
}

class ZOUTSIDE_API LavWriter {
 public:
  struct Options {
    uint64_t splitBytes = 0;  // 0: one part
    // Called (under the writer's lock; it must not call back in) with each new part's name.
    std::function<void(const std::string&)> partStarted;
    // Called (likewise) before each video keyframe is written: its time from the part's start
    // in seconds and the byte offset where its packets begin.
    std::function<void(double, uint64_t)> keyframe;
    bool flushEachPacket = false;  // so a reader of the growing file sees every packet
  };

  // The first part created at `path` (which must not exist: the file is made exclusively);
  // null with *error on failure, and no file left behind.
  static std::unique_ptr<LavWriter> Create(const RecordProfile& profile, const std::string& path, Options options,
                                           std::string* error);
  ~LavWriter();
  LavWriter(const LavWriter&) = delete;
  LavWriter& operator=(const LavWriter&) = delete;

  // One I420 picture of the profile's size (three planes with their strides) at `ns`
  // nanoseconds of recorded time (pauses left out). A picture at or before the last one's
  // frame slot is dropped.
  bool AddPicture(const uint8_t* const planes[3], const int strides[3], int64_t ns);
  // Sound at the profile's rate and channel count.
  bool AddSound(const int16_t* samples, size_t frames);
  // Drains the encoders and closes the file; later calls do nothing. False when the file
  // could not be completed.
  bool Finish();

  uint64_t PartBytes() const { return partBytes_.load(); }
  uint64_t TotalBytes() const { return doneBytes_.load() + partBytes_.load(); }
  double Seconds() const { return seconds_.load(); }
  std::string FileName() const;
  bool Failed() const { return failed_.load(); }

 private:
  LavWriter(const RecordProfile& profile, Options options);
  // Opens part `name`; caller holds mutex_.
  bool OpenPart(const std::string& name, std::string* error) REQUIRES(mutex_);
  // Drains and closes the current part; caller holds mutex_.
  bool ClosePart() REQUIRES(mutex_);
  // A new part when the current one reached the split size; caller holds mutex_.
  bool SplitIfDue() REQUIRES(mutex_);
  void Published() REQUIRES(mutex_);
  // Hands what the muxer wrote to the file every half second of recording, so a program that
  // dies leaves a streamable file whole up to then; caller holds mutex_.
  void FlushIfDue() REQUIRES(mutex_);

  const RecordProfile profile_;
  const Options options_;
  mutable zplatform::sys::Mutex mutex_;
  std::unique_ptr<detail::LavPart> part_ GUARDED_BY(mutex_);
  std::string basePath_ GUARDED_BY(mutex_);
  std::string name_ GUARDED_BY(mutex_);
  int partNumber_ GUARDED_BY(mutex_) = 1;
  int64_t partStartNs_ GUARDED_BY(mutex_) = -1;
  int64_t lastFrame_ GUARDED_BY(mutex_) = -1;
  int64_t soundSamples_ GUARDED_BY(mutex_) = 0;  // since the part's start
  int64_t recordedNs_ GUARDED_BY(mutex_) = 0;    // before this part
  bool finished_ GUARDED_BY(mutex_) = false;
  double flushedAt_ GUARDED_BY(mutex_) = 0;  // recorded seconds at the last flush
  std::atomic<uint64_t> partBytes_{0};
  std::atomic<uint64_t> doneBytes_{0};
  std::atomic<double> seconds_{0};
  std::atomic<bool> failed_{false};
};

}  // namespace zoutside::engine
