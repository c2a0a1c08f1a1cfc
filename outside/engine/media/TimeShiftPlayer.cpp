// TimeShiftPlayer.cpp: appsrc fed by our reader, the transport stream demuxed and decoded.
#include "outside/engine/media/TimeShiftPlayer.h"

#include <fcntl.h>
#include <gst/app/gstappsrc.h>
#include <unistd.h>

#include <chrono>

#include "outside/engine/core/Log.h"
#include "outside/engine/media/GstBackend_private.h"

namespace zoutside::engine::detail {

namespace {
// Plays a file that is still being written by pushing its completed bytes into an appsrc pipeline
// that demuxes and decodes them. Start builds the pipeline, puts a probe on the picture sink and
// then starts the reader thread, which loops in Read until it is stopped or the source refuses a
// buffer. The probe publishes timestamps through atomics, which Position turns into seconds. The
// reader and the probe both hold the player as a raw pointer, so the destructor halts them before
// it drops any reference.
constexpr uint64_t kPacket = 188;  // transport-stream packets: reads start on their boundary
constexpr size_t kChunk = 188 * 256;
constexpr auto kLiveWait = std::chrono::milliseconds(10);
}  // namespace

std::unique_ptr<TimeShiftPlayer> TimeShiftPlayer::Start(const std::string& path, uint64_t offset, double startSeconds,
                                                        std::function<uint64_t()> written,
                                                        std::shared_ptr<FrameSlot> slot, bool paused) {
  if (!InitGstreamer(nullptr)) return nullptr;
  // With block=true a push waits once about 1000000 bytes are queued, roughly 21 chunks of 48128,
  // so the reader cannot run far ahead of playback.
  const char* launch =
      "appsrc name=src format=bytes stream-type=stream block=true max-bytes=1000000 "
      "caps=video/mpegts,systemstream=true,packetsize=188 ! tsdemux name=d "
      "d. ! video/mpeg ! queue ! decodebin ! videoconvert ! video/x-raw,format=BGRA "
      "! appsink name=s max-buffers=2 drop=false sync=true "
      "d. ! audio/mpeg ! queue ! decodebin ! audioconvert ! volume name=vol ! audioconvert ! audiopanorama name=pan "
      "! audioconvert ! audioresample name=out";
  GstElement* pipeline = ParsePipeline(launch, "time-shift player");
  if (!pipeline) return nullptr;
  // No player owns the pipeline yet, so this exit has to release it; later exits leave that to the
  // destructor.
  if (!LinkAudioSink(pipeline, "out", "time-shift player")) {
    gst_object_unref(pipeline);
    return nullptr;
  }
  std::unique_ptr<TimeShiftPlayer> player(
      new TimeShiftPlayer(pipeline, path, offset - offset % kPacket, startSeconds, std::move(written)));
  if (GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "s")) {
    FeedSlotFromAppSink(sink, std::move(slot), nullptr);
    GstPad* pad = gst_element_get_static_pad(sink, "sink");
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, &TimeShiftPlayer::OnPicture, player.get(), nullptr);
    gst_object_unref(pad);
    gst_object_unref(sink);
  }
  if (gst_element_set_state(pipeline, paused ? GST_STATE_PAUSED : GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
    LogLine("media: the time-shift player does not start");
    return nullptr;
  }
  // The source refuses buffers while the pipeline is in the NULL state, and a refusal ends Read
  // for good, so the thread starts only after the state change.
  player->reader_ = std::thread([p = player.get()] { p->Read(); });
  return player;
}

TimeShiftPlayer::TimeShiftPlayer(GstElement* pipeline, std::string path, uint64_t offset, double startSeconds,
                                 std::function<uint64_t()> written)
    : pipeline_(pipeline),
      source_(gst_bin_get_by_name(GST_BIN(pipeline), "src")),
      volume_(gst_bin_get_by_name(GST_BIN(pipeline), "vol")),
      pan_(gst_bin_get_by_name(GST_BIN(pipeline), "pan")),
      path_(std::move(path)),
      offset_(offset),
      startSeconds_(startSeconds),
      written_(std::move(written)) {}

TimeShiftPlayer::~TimeShiftPlayer() {
  // Set before the flush, so that a reader woken from a push or from its sleep leaves the loop.
  // source_ is released only after the join because Read pushes into it.
  stop_ = true;
  // Flushing unblocks a reader waiting in the source's full queue.
  gst_element_set_state(pipeline_, GST_STATE_NULL);
  if (reader_.joinable()) reader_.join();
  for (GstElement* e : {source_, volume_, pan_})
    if (e) gst_object_unref(e);
  gst_object_unref(pipeline_);
}

void TimeShiftPlayer::SetAudio(LONG volume, LONG balance, LONG channel) {
  if (volume_ && pan_) ApplyAudio(volume_, pan_, volume, balance, channel);
}

void TimeShiftPlayer::Pause() { gst_element_set_state(pipeline_, GST_STATE_PAUSED); }
void TimeShiftPlayer::Resume() { gst_element_set_state(pipeline_, GST_STATE_PLAYING); }

double TimeShiftPlayer::Position() const {
  const int64_t first = firstPts_.load();
  const int64_t last = lastPts_.load();
  // Without a timestamped picture yet, the start itself is the position. With a start of 12, a
  // first timestamp of 1 s and a last of 3.5 s, the result is 14.5.
  if (first < 0 || last < first) return startSeconds_;
  return startSeconds_ + static_cast<double>(last - first) / GST_SECOND;
}

GstPadProbeReturn TimeShiftPlayer::OnPicture(GstPad*, GstPadProbeInfo* info, gpointer self) {
  auto* player = static_cast<TimeShiftPlayer*>(self);
  GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
  if (buffer && GST_BUFFER_PTS_IS_VALID(buffer)) {
    const auto pts = static_cast<int64_t>(GST_BUFFER_PTS(buffer));
    int64_t none = -1;
    // Succeeds only while firstPts_ is still -1, so the first timestamp stays the zero point.
    player->firstPts_.compare_exchange_strong(none, pts);
    player->lastPts_ = pts;
  }
  ++player->shown_;
  return GST_PAD_PROBE_OK;
}

// Reads what the writer completed, in whole packets; at the live point it waits for more.
void TimeShiftPlayer::Read() {
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    LogLine("media: time-shift player: the buffer file cannot be read");
    return;
  }
  while (!stop_) {
    // 1000 completed bytes count as 940, five packets, so a half-written packet is not fed.
    const uint64_t complete = written_() / kPacket * kPacket;
    if (complete <= offset_) {
      std::this_thread::sleep_for(kLiveWait);
      continue;
    }
    const size_t want = static_cast<size_t>(std::min<uint64_t>(complete - offset_, kChunk));
    GstBuffer* buffer = gst_buffer_new_allocate(nullptr, want, nullptr);
    GstMapInfo map;
    gst_buffer_map(buffer, &map, GST_MAP_WRITE);
    const ssize_t got = ::pread(fd, map.data, want, static_cast<off_t>(offset_));
    gst_buffer_unmap(buffer, &map);
    // An empty or failed read is retried after the wait, so neither ends playback.
    if (got <= 0) {
      gst_buffer_unref(buffer);
      std::this_thread::sleep_for(kLiveWait);
      continue;
    }
    gst_buffer_set_size(buffer, static_cast<gsize>(got));
    offset_ += static_cast<uint64_t>(got);
    // The push takes over the buffer whatever it returns, so nothing is released here on failure.
    if (gst_app_src_push_buffer(GST_APP_SRC(source_), buffer) != GST_FLOW_OK) break;
  }
  ::close(fd);
}

}  // namespace zoutside::engine::detail
