// GstBackend.cpp: the GStreamer back-end: a live test source per tuned channel (its colour and
// tone, the station name and the clock overlaid, colour controls applied) into the renderer's
// frame slot, and its sound into PulseAudio or a clock-paced null sink.
#include "outside/engine/media/GstBackend_private.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "outside/engine/core/Log.h"

namespace zoutside::engine::detail {

namespace {
struct Feeder {
  std::shared_ptr<FrameSlot> slot;
  std::function<void(int, int)> sizeChanged;
  int width = 0;   // streaming thread only
  int height = 0;  // streaming thread only
};

// A sample's mapped pixels, kept while the frame slot holds them.
struct MappedSample {
  MappedSample(GstSample* s, GstBuffer* b, const GstMapInfo& m) : sample(s), buffer(b), map(m) {}
  MappedSample(const MappedSample&) = delete;
  MappedSample& operator=(const MappedSample&) = delete;
  GstSample* sample;
  GstBuffer* buffer;
  GstMapInfo map;
  ~MappedSample() {
    gst_buffer_unmap(buffer, &map);
    gst_sample_unref(sample);
  }
};

// A mapped video frame (its planes), kept while the frame slot holds it.
struct MappedFrame {
  MappedFrame(GstSample* s, const GstVideoFrame& f) : sample(s), frame(f) {}
  MappedFrame(const MappedFrame&) = delete;
  MappedFrame& operator=(const MappedFrame&) = delete;
  GstSample* sample;
  GstVideoFrame frame;
  ~MappedFrame() {
    gst_video_frame_unmap(&frame);
    gst_sample_unref(sample);
  }
};

GstFlowReturn Feed(GstSample* sample, Feeder* feeder) {
  if (!sample) return GST_FLOW_OK;
  GstVideoInfo info;
  GstBuffer* buffer = gst_sample_get_buffer(sample);
  if (!buffer || !gst_video_info_from_caps(&info, gst_sample_get_caps(sample))) {
    gst_sample_unref(sample);
    return GST_FLOW_OK;
  }
  const int width = GST_VIDEO_INFO_WIDTH(&info);
  const int height = GST_VIDEO_INFO_HEIGHT(&info);
  if (GST_VIDEO_INFO_FORMAT(&info) == GST_VIDEO_FORMAT_I420) {
    GstVideoFrame frame;
    if (!gst_video_frame_map(&frame, &info, buffer, GST_MAP_READ)) {
      gst_sample_unref(sample);
      return GST_FLOW_OK;
    }
    auto held = std::make_shared<MappedFrame>(sample, frame);
    FrameSlot::Yuv yuv;
    for (int i = 0; i < 3; ++i) {
      yuv.planes[i] = static_cast<const BYTE*>(GST_VIDEO_FRAME_PLANE_DATA(&held->frame, i));
      yuv.strides[i] = GST_VIDEO_FRAME_PLANE_STRIDE(&held->frame, i);
    }
    yuv.hd = info.colorimetry.matrix == GST_VIDEO_COLOR_MATRIX_BT709;
    yuv.fullRange = info.colorimetry.range == GST_VIDEO_COLOR_RANGE_0_255;
    feeder->slot->StoreYuv(std::move(held), yuv, width, height, GST_VIDEO_INFO_PAR_N(&info),
                           GST_VIDEO_INFO_PAR_D(&info));
  } else {
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ)) {
      gst_sample_unref(sample);
      return GST_FLOW_OK;
    }
    auto held = std::make_shared<MappedSample>(sample, buffer, map);
    const int stride = GST_VIDEO_INFO_PLANE_STRIDE(&info, 0);
    if (held->map.size < static_cast<size_t>(stride) * static_cast<size_t>(height)) return GST_FLOW_OK;
    const BYTE* pixels = held->map.data;
    feeder->slot->StoreShared(std::shared_ptr<const BYTE>(std::move(held), pixels), width, height, stride,
                              GST_VIDEO_INFO_PAR_N(&info), GST_VIDEO_INFO_PAR_D(&info));
  }
  // The first size is the opened one; later ones are changes.
  if ((width != feeder->width || height != feeder->height) && feeder->sizeChanged && feeder->width)
    feeder->sizeChanged(width, height);
  feeder->width = width;
  feeder->height = height;
  return GST_FLOW_OK;
}

GstFlowReturn OnSample(GstAppSink* sink, gpointer data) {
  return Feed(gst_app_sink_pull_sample(sink), static_cast<Feeder*>(data));
}

// A paused pipeline's picture (after opening or a seek) is shown too, not only played ones.
GstFlowReturn OnPreroll(GstAppSink* sink, gpointer data) {
  return Feed(gst_app_sink_pull_preroll(sink), static_cast<Feeder*>(data));
}
}  // namespace

void FeedSlotFromAppSink(GstElement* appsink, std::shared_ptr<FrameSlot> slot,
                         std::function<void(int, int)> sizeChanged) {
  GstAppSinkCallbacks callbacks{};
  callbacks.new_sample = &OnSample;
  callbacks.new_preroll = &OnPreroll;
  auto* feeder = new Feeder{std::move(slot), std::move(sizeChanged)};
  gst_app_sink_set_callbacks(GST_APP_SINK(appsink), &callbacks, feeder,
                             [](gpointer data) { delete static_cast<Feeder*>(data); });
}

void LogBusError(GstMessage* msg, const char* what) {
  GError* error = nullptr;
  gst_message_parse_error(msg, &error, nullptr);
  LogLine(std::string("media: ") + what + ": " + (error ? error->message : "unknown"));
  if (error) g_error_free(error);
}

void ApplyAudio(GstElement* volume, GstElement* panorama, LONG volume100thDb, LONG balance, LONG channel) {
  const double db = std::clamp<LONG>(volume100thDb, -10000, 0) / 100.0;
  g_object_set(volume, "volume", volume100thDb <= -10000 ? 0.0 : std::pow(10.0, db / 20.0), nullptr);
  float pan = static_cast<float>(std::clamp<LONG>(balance, -10000, 10000) / 10000.0);
  if (channel < 0) pan = -1.0f;
  if (channel > 0) pan = 1.0f;
  g_object_set(panorama, "panorama", pan, nullptr);
}

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// The channel's picture is painted into each frame as the live source pushes it, not when the
// source fills it a frame period earlier: a zap shows in the next frame out.
struct ChannelPainter {
  std::atomic<bool> paint{false};
  std::atomic<uint32_t> colour{0};  // 0xRRGGBB

  static GstPadProbeReturn OnBuffer(GstPad* pad, GstPadProbeInfo* info, gpointer data) {
    auto* self = static_cast<ChannelPainter*>(data);
    if (!self->paint) return GST_PAD_PROBE_OK;
    GstCaps* caps = gst_pad_get_current_caps(pad);
    GstVideoInfo vinfo;
    const bool known = caps && gst_video_info_from_caps(&vinfo, caps);
    if (caps) gst_caps_unref(caps);
    if (!known || GST_VIDEO_INFO_FORMAT(&vinfo) != GST_VIDEO_FORMAT_I420) return GST_PAD_PROBE_OK;
    GstBuffer* buffer = gst_buffer_make_writable(gst_pad_probe_info_get_buffer(info));
    GST_PAD_PROBE_INFO_DATA(info) = buffer;
    GstVideoFrame frame;
    if (!gst_video_frame_map(&frame, &vinfo, buffer, GST_MAP_WRITE)) return GST_PAD_PROBE_OK;
    const uint32_t rgb = self->colour;
    const BYTE yuv[3] = {Luma(rgb), ChromaBlue(rgb), ChromaRed(rgb)};
    for (int plane = 0; plane < 3; ++plane) {
      auto* row = static_cast<BYTE*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, plane));
      const int stride = GST_VIDEO_FRAME_PLANE_STRIDE(&frame, plane);
      const int width = GST_VIDEO_FRAME_COMP_WIDTH(&frame, plane);
      const int height = GST_VIDEO_FRAME_COMP_HEIGHT(&frame, plane);
      for (int y = 0; y < height; ++y, row += stride) std::memset(row, yuv[plane], static_cast<size_t>(width));
    }
    gst_video_frame_unmap(&frame);
    return GST_PAD_PROBE_OK;
  }

  // Studio-range BT.601, as the converter downstream reads I420 at these sizes.
  static BYTE Clamp(double v) { return static_cast<BYTE>(std::clamp(std::lround(v), 0L, 255L)); }
  static BYTE Luma(uint32_t c) { return Clamp(16 + 0.257 * R(c) + 0.504 * G(c) + 0.098 * B(c)); }
  static BYTE ChromaBlue(uint32_t c) { return Clamp(128 - 0.148 * R(c) - 0.291 * G(c) + 0.439 * B(c)); }
  static BYTE ChromaRed(uint32_t c) { return Clamp(128 + 0.439 * R(c) - 0.368 * G(c) - 0.071 * B(c)); }
  static double R(uint32_t c) { return c >> 16 & 255; }
  static double G(uint32_t c) { return c >> 8 & 255; }
  static double B(uint32_t c) { return c & 255; }
};

class GstPreview final : public LivePreview {
 public:
  GstPreview(GstElement* pipeline, std::shared_ptr<FrameSlot> slot) : pipeline_(pipeline), slot_(std::move(slot)) {
    video_ = gst_bin_get_by_name(GST_BIN(pipeline_), "v");
    audio_ = gst_bin_get_by_name(GST_BIN(pipeline_), "a");
    text_ = gst_bin_get_by_name(GST_BIN(pipeline_), "t");
    balance_ = gst_bin_get_by_name(GST_BIN(pipeline_), "b");
    gate_ = gst_bin_get_by_name(GST_BIN(pipeline_), "g");
    soundGate_ = gst_bin_get_by_name(GST_BIN(pipeline_), "ag");
    volume_ = gst_bin_get_by_name(GST_BIN(pipeline_), "vol");
    pan_ = gst_bin_get_by_name(GST_BIN(pipeline_), "pan");
    shape_ = gst_bin_get_by_name(GST_BIN(pipeline_), "c");
    GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline_), "s");
    if (sink) {
      FeedSlotFromAppSink(sink, slot_, nullptr);
      gst_object_unref(sink);
    }
    if (GstPad* out = video_ ? gst_element_get_static_pad(video_, "src") : nullptr) {
      gst_pad_add_probe(out, GST_PAD_PROBE_TYPE_BUFFER, &ChannelPainter::OnBuffer, &painter_, nullptr);
      gst_object_unref(out);
    }
  }

  ~GstPreview() override {
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    stop_ = true;
    if (bus_.joinable()) bus_.join();
    for (GstElement* e : {video_, audio_, text_, balance_, gate_, soundGate_, volume_, pan_, shape_})
      if (e) gst_object_unref(e);
    gst_object_unref(pipeline_);
    slot_->Clear();
  }

  bool Start(const ChannelLook& look) {
    if (!video_ || !audio_ || !text_ || !balance_ || !gate_ || !soundGate_ || !volume_ || !pan_ || !shape_)
      return false;
    size_ = {look.width, look.height, std::max(1, look.framesPerSecond)};
    wide_ = look.wide;
    Tune(look);
    if (gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) return false;
    bus_ = std::thread([this] { WatchBus(); });
    return true;
  }

  void Tune(const ChannelLook& look) override {
    const bool pictures = !look.scrambled && !look.soundOnly;
    // The test sources rebuild the frame they cache on every property set, which races with
    // their streaming thread; a look that only opens or closes the gates leaves them alone.
    // The picture's colour is the painter's, so a colour change leaves the video source alone.
    const bool signalChanged = !tuned_ || look.signal != tunedSignal_;
    const bool toneChanged = signalChanged || (look.signal && look.toneHz != tunedTone_);
    if (look.wide != wide_) {
      // A service of the other shape: the same pictures with the pixels shown wider or narrower.
      wide_ = look.wide;
      const std::string text = PictureCaps("I420", size_[0], size_[1], wide_) + ",framerate=" +
                               std::to_string(size_[2]) + "/1";
      if (GstCaps* caps = gst_caps_from_string(text.c_str())) {
        g_object_set(shape_, "caps", caps, nullptr);
        gst_caps_unref(caps);
      }
    }
    tuned_ = true;
    tunedSignal_ = look.signal;
    tunedTone_ = look.toneHz;
    painter_.colour = look.colour;
    painter_.paint = look.signal;
    if (signalChanged)
      gst_util_set_object_arg(G_OBJECT(video_), "pattern", look.signal ? "solid-color" : "snow");
    if (toneChanged && look.signal) {
      gst_util_set_object_arg(G_OBJECT(audio_), "wave", "sine");
      g_object_set(audio_, "freq", static_cast<double>(look.toneHz), nullptr);
    } else if (toneChanged) {
      gst_util_set_object_arg(G_OBJECT(audio_), "wave", "silence");
    }
    g_object_set(text_, "text", look.signal ? look.station.c_str() : "", nullptr);
    g_object_set(gate_, "drop", pictures ? FALSE : TRUE, nullptr);
    g_object_set(soundGate_, "drop", look.scrambled ? TRUE : FALSE, nullptr);
    if (!pictures) slot_->Clear();
  }

  void SetAudio(LONG volume, LONG balance, LONG channel) override { ApplyAudio(volume_, pan_, volume, balance, channel); }

  void SetColour(LONG brightness, LONG contrast, LONG saturation, LONG hue) override {
    g_object_set(balance_, "brightness", std::clamp((brightness - 128) / 128.0, -1.0, 1.0), "contrast",
                 std::clamp(contrast / 128.0, 0.0, 2.0), "saturation", std::clamp(saturation / 128.0, 0.0, 2.0), "hue",
                 std::clamp(hue / 180.0, -1.0, 1.0), nullptr);
  }

 private:
  void WatchBus() {
    GstBus* bus = gst_element_get_bus(pipeline_);
    while (!stop_) {
      GstMessage* msg = gst_bus_timed_pop_filtered(bus, 100 * GST_MSECOND, GST_MESSAGE_ERROR);
      if (!msg) continue;
      LogBusError(msg, "preview error");
      gst_message_unref(msg);
    }
    gst_object_unref(bus);
  }

  GstElement* pipeline_;
  std::shared_ptr<FrameSlot> slot_;
  GstElement *video_, *audio_, *text_, *balance_, *gate_, *soundGate_, *volume_, *pan_, *shape_;
  std::atomic<bool> stop_{false};
  // The source settings applied last; Tune runs under the owning graph's preview lock.
  bool tuned_ = false;
  bool tunedSignal_ = false;
  int tunedTone_ = 0;
  bool wide_ = false;          // the shape the pictures carry
  std::array<int, 3> size_{};  // the source's width, height and rate
  ChannelPainter painter_;  // outlives the pipeline's streaming threads (stopped in the destructor)
  std::thread bus_;
};

}  // namespace

// The audio sink: PulseAudio when a server answers (unless told otherwise), else a
// null sink paced by the pipeline clock. Streams carry the program's name.
GstElement* MakeAudioSink() {
  const std::string mode = Env("ZANTI_ENGINE_AUDIO");
  if (mode != "fake") {
    if (GstElement* pulse = gst_element_factory_make("pulsesink", nullptr)) {
      g_object_set(pulse, "client-name", "ZantiQuorvane", nullptr);
      if (gst_element_set_state(pulse, GST_STATE_READY) != GST_STATE_CHANGE_FAILURE) {
        gst_element_set_state(pulse, GST_STATE_NULL);
        return pulse;
      }
      gst_object_unref(pulse);
    }
    if (mode == "pulse") LogLine("media: no PulseAudio server answers; sound goes to the null sink");
  }
  GstElement* sink = gst_element_factory_make("fakesink", nullptr);
  if (sink) g_object_set(sink, "sync", TRUE, nullptr);
  return sink;
}

std::string PictureCaps(const char* format, int width, int height, bool wide) {
  const Aspect pixel = PixelAspectOf(width, height, DisplayAspectOf(width, height, wide));
  return std::string("video/x-raw,format=") + format + ",width=" + std::to_string(width) +
         ",height=" + std::to_string(height) + ",pixel-aspect-ratio=" + std::to_string(pixel.num) + "/" +
         std::to_string(pixel.den);
}

std::string StationOverlays(int width, int height) {
  // A tenth of each edge, the usual title-safe margin.
  const std::string x = std::to_string(std::max(0, width / 10));
  const std::string y = std::to_string(std::max(0, height / 10));
  return "textoverlay name=t valignment=bottom halignment=center xpad=" + x + " ypad=" + y +
         " font-desc=\"Sans 24\" ! clockoverlay halignment=right valignment=top xpad=" + x + " ypad=" + y +
         " font-desc=\"Sans 18\" ";
}

GstElement* ParsePipeline(const std::string& launch, const char* what) {
  GError* error = nullptr;
  GstElement* pipeline = gst_parse_launch(launch.c_str(), &error);
  if (!error) return pipeline;
  LogLine(std::string("media: ") + what + " pipeline: " + error->message);
  g_error_free(error);
  if (pipeline) gst_object_unref(pipeline);
  return nullptr;
}

bool LinkAudioSink(GstElement* pipeline, const char* from, const char* what, SinkLatency latency) {
  GstElement* sink = MakeAudioSink();
  if (sink && latency == SinkLatency::kLive) {
    // A live pipeline waits for its slowest sink: with the server's default 200 ms buffer every
    // picture would wait for the sound. 40 ms of buffer keeps the sound within the pictures' own
    // one frame.
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(sink), "buffer-time"))
      g_object_set(sink, "buffer-time", static_cast<gint64>(40000), "latency-time", static_cast<gint64>(10000), nullptr);
    g_object_set(sink, "processing-deadline", static_cast<guint64>(0), nullptr);
  }
  GstElement* out = gst_bin_get_by_name(GST_BIN(pipeline), from);
  const bool added = sink && gst_bin_add(GST_BIN(pipeline), sink);
  const bool linked = added && out && gst_element_link(out, sink);
  if (sink && !added) gst_object_unref(sink);
  if (out) gst_object_unref(out);
  if (!linked) LogLine(std::string("media: the ") + what + "'s audio sink cannot be linked");
  return linked;
}

const std::vector<const char*>& NeededElements() {
  static const std::vector<const char*> names = {
      "videotestsrc", "audiotestsrc", "textoverlay",   "clockoverlay", "videobalance", "videoconvert", "appsink",
      "valve",        "volume",       "audiopanorama", "audioconvert", "fakesink",     "playbin",
      "tee",          "queue",        "appsrc",        "tsdemux",      "decodebin"};
  return names;
}

const std::vector<const char*>& DiscElements() {
  static const std::vector<const char*> names = {"rsndvdbin"};
  return names;
}

std::vector<std::string> MissingElements(const std::vector<const char*>& names) {
  static std::once_flag once;
  std::call_once(once, [] { gst_init(nullptr, nullptr); });
  std::vector<std::string> missing;
  for (const char* name : names) {
    if (GstElementFactory* f = gst_element_factory_find(name))
      gst_object_unref(f);
    else
      missing.emplace_back(name);
  }
  return missing;
}

bool InitGstreamer(std::string* missing) {
  static const std::vector<std::string> absent = [] {
    auto names = MissingElements(NeededElements());
    for (const std::string& name : names) LogLine("media: GStreamer element missing: " + name);
    return names;
  }();
  if (missing) {
    missing->clear();
    for (const std::string& name : absent) *missing += (missing->empty() ? "" : ", ") + name;
  }
  return absent.empty();
}

std::unique_ptr<LivePreview> StartGstPreview(const ChannelLook& look, std::shared_ptr<FrameSlot> slot) {
  if (!InitGstreamer(nullptr)) return nullptr;
  // The live source's frame is painted as it is pushed (ChannelPainter), so the sink need not
  // hold it for the source's one frame of latency: the picture leads the sound by that frame,
  // well within what viewers notice, and a zap shows a frame earlier. The path to the sink takes
  // a millisecond or two, so the sink's default 20 ms allowance for it would only delay every
  // picture (a late one is shown at once all the same).
  const int fps = std::max(1, look.framesPerSecond);
  const std::string launch =
      "videotestsrc name=v is-live=true ! capsfilter name=c caps=\"" +
      PictureCaps("I420", look.width, look.height, look.wide) + ",framerate=" + std::to_string(fps) +
      "/1\" ! valve name=g ! " + StationOverlays(look.width, look.height) +
      "! videobalance name=b ! videoconvert "
      "! video/x-raw,format=BGRA ! appsink name=s max-buffers=2 drop=true sync=true processing-deadline=0 "
      "ts-offset=-" +
      std::to_string(GST_SECOND / fps) +
      // Sound in 10 ms buffers: the source's latency is one buffer.
      " audiotestsrc name=a is-live=true samplesperbuffer=441 ! valve name=ag ! volume name=vol ! audioconvert "
      "! audiopanorama name=pan "
      "! audioconvert name=out";
  GstElement* pipeline = ParsePipeline(launch, "preview");
  if (!pipeline) return nullptr;
  if (!LinkAudioSink(pipeline, "out", "preview", SinkLatency::kLive)) {
    gst_object_unref(pipeline);
    return nullptr;
  }
  auto preview = std::make_unique<GstPreview>(pipeline, std::move(slot));
  if (!preview->Start(look)) {
    LogLine("media: the preview pipeline does not start");
    return nullptr;
  }
  return preview;
}

}  // namespace zoutside::engine::detail
