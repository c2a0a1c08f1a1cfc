// TimeShiftPlayer.h: plays the growing time-shift file from a keyframe's offset into a frame
// slot and the audio sink. Its reader feeds the demuxer only what the writer has completed and
// waits at the live point instead of seeing an end of file. Owned by the time shift; a seek
// makes a new player. Callers' threads call in; the reader and GStreamer run their own.
#pragma once

#include <gst/gst.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "outside/engine/media/FrameSlot.h"

namespace zoutside::engine::detail {

class TimeShiftPlayer {
 public:
  // `written` tells how many bytes of the file are complete (any thread). Null when the
  // pipeline cannot start (logged).
  static std::unique_ptr<TimeShiftPlayer> Start(const std::string& path, uint64_t offset, double startSeconds,
                                                std::function<uint64_t()> written, std::shared_ptr<FrameSlot> slot,
                                                bool paused);
  ~TimeShiftPlayer();
  TimeShiftPlayer(const TimeShiftPlayer&) = delete;
  TimeShiftPlayer& operator=(const TimeShiftPlayer&) = delete;

  void Pause();
  void Resume();
  void SetAudio(LONG volume, LONG balance, LONG channel);
  // Seconds from the buffer's start of the picture being shown.
  double Position() const;
  // Pictures that reached the slot since the player started.
  uint64_t Shown() const { return shown_.load(); }

 private:
  TimeShiftPlayer(GstElement* pipeline, std::string path, uint64_t offset, double startSeconds,
                  std::function<uint64_t()> written);
  void Read();
  static GstPadProbeReturn OnPicture(GstPad* pad, GstPadProbeInfo* info, gpointer self);

  GstElement* pipeline_;
  GstElement* source_;
  GstElement* volume_;
  GstElement* pan_;
  const std::string path_;
  uint64_t offset_;  // reader thread only
  const double startSeconds_;
  std::function<uint64_t()> written_;
  std::atomic<int64_t> firstPts_{-1};
  std::atomic<int64_t> lastPts_{-1};
  std::atomic<uint64_t> shown_{0};
  std::atomic<bool> stop_{false};
  std::thread reader_;
};

}  // namespace zoutside::engine::detail
