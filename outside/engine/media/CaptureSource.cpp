// CaptureSource.cpp: the source pipeline of recordings and time shift.
#include "outside/engine/media/CaptureSource.h"

#include <cmath>

#include <gst/app/gstappsink.h>
#include <gst/video/video.h>

#include "outside/engine/core/Log.h"
#include "outside/engine/media/GstBackend_private.h"

namespace zoutside::engine::detail {

namespace {

// Describes a GStreamer test pipeline as text, starts it, and passes what its recording sinks
// receive to the owner's callbacks. When the source is not live, both sinks report their progress
// to one StreamPacer, which blocks the streaming thread that leads; a live source has no pacer. A
// separate thread reads the bus for the end and for errors. Sinks are attached before the pipeline
// plays, and teardown releases the pacer before it stops the pipeline.
constexpr int64_t kAhead = 100'000'000;  // how far one stream of an unpaced source may lead

// One per recording sink, which frees it. samples counts the frames delivered so far, from which
// OnSound derives its time.
struct SinkContext {
  CaptureCallbacks* callbacks;
  StreamPacer* pacer;  // null for a live source
  GstClockTime first = GST_CLOCK_TIME_NONE;  // streaming thread only
  int64_t samples = 0;                       // streaming thread only
};



GstFlowReturn OnPicture(GstAppSink* sink, gpointer data) {
  auto* context = static_cast<SinkContext*>(data);
  GstSample* sample = gst_app_sink_pull_sample(sink);
  if (!sample) return GST_FLOW_OK;
  GstVideoInfo info;
  GstVideoFrame frame;
  if (gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) &&
      gst_video_frame_map(&frame, &info, gst_sample_get_buffer(sample), GST_MAP_READ)) {
    const GstClockTime pts = GST_BUFFER_PTS(frame.buffer);
    if (context->first == GST_CLOCK_TIME_NONE) context->first = pts;
    // Times are relative to the first picture: a first pts of 1000 ms and a pts of 1040 ms give 40
    // ms in ns. A picture without a timestamp counts as 0.
    const int64_t ns = GST_CLOCK_TIME_IS_VALID(pts) ? static_cast<int64_t>(pts - context->first) : 0;
    const uint8_t* planes[3];
    int strides[3];
    for (int i = 0; i < 3; ++i) {
      planes[i] = static_cast<const uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, i));
      strides[i] = GST_VIDEO_FRAME_PLANE_STRIDE(&frame, i);
    }
    // The planes point into the mapped frame, so the callback must copy whatever it keeps. It is
    // called without a test and must be set, as must sound; ended and failed may be empty.
    context->callbacks->picture(planes, strides, ns);
    if (context->pacer) context->pacer->Reached(StreamPacer::kVideo, ns);
    gst_video_frame_unmap(&frame);
  }
  gst_sample_unref(sample);
  return GST_FLOW_OK;
}

GstFlowReturn OnSound(GstAppSink* sink, gpointer data) {
  auto* context = static_cast<SinkContext*>(data);
  GstSample* sample = gst_app_sink_pull_sample(sink);
  if (!sample) return GST_FLOW_OK;
  GstBuffer* buffer = gst_sample_get_buffer(sample);
  GstMapInfo map;
  GstStructure* caps = gst_caps_get_structure(gst_sample_get_caps(sample), 0);
  int channels = 2;
  gst_structure_get_int(caps, "channels", &channels);
  int rate = 48000;
  gst_structure_get_int(caps, "rate", &rate);
  if (buffer && channels > 0 && rate > 0 && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
    // A frame is one 16-bit sample for each channel: 4096 stereo bytes are 1024 frames.
    const size_t frames = map.size / (2 * size_t(channels));
    context->callbacks->sound(reinterpret_cast<const int16_t*>(map.data), frames);
    gst_buffer_unmap(buffer, &map);
    context->samples += static_cast<int64_t>(frames);
    // The time comes from the running total, so rounding does not add up: 1024 frames at 48000 Hz
    // are 21333333 ns, 48000 frames exactly one second.
    if (context->pacer) context->pacer->Reached(StreamPacer::kAudio, context->samples * 1'000'000'000 / rate);
  }
  gst_sample_unref(sample);
  return GST_FLOW_OK;
}

struct EndContext {
  StreamPacer* pacer;
  StreamPacer::Stream stream;
};

void Attach(GstElement* pipeline, const char* name, GstFlowReturn (*handler)(GstAppSink*, gpointer),
            CaptureCallbacks* callbacks, StreamPacer* pacer, StreamPacer::Stream stream) {
  GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), name);
  if (!sink) {
    if (pacer) pacer->Ended(stream);  // a stream the profile does not have never holds the other
    return;
  }
  GstAppSinkCallbacks c{};
  c.new_sample = handler;
  if (pacer) {
    c.eos = [](GstAppSink* s, gpointer data) {
      auto* context = static_cast<SinkContext*>(data);
      // The sink's name tells the stream: vrec starts with v, arec does not. Renaming either in
      // Launch must keep this.
      context->pacer->Ended(g_str_has_prefix(GST_OBJECT_NAME(s), "v") ? StreamPacer::kVideo : StreamPacer::kAudio);
    };
  }
  // The sink copies the callback table, so c may be a local, and it deletes the context through
  // the last argument.
  gst_app_sink_set_callbacks(GST_APP_SINK(sink), &c, new SinkContext{callbacks, pacer},
                             [](gpointer data) { delete static_cast<SinkContext*>(data); });
  gst_object_unref(sink);
}

std::string Launch(const RecordSource& source, const RecordProfile& p, bool preview) {
  const std::string live = source.live ? "true" : "false";
  std::string text;
  // A preview needs pictures even when the profile has none; the size then comes from the look,
  // but the frame rate still from the profile.
  const bool pictures = p.HasVideo() || preview;
  if (pictures) {
    const int width = p.HasVideo() ? p.width : source.look.width;
    const int height = p.HasVideo() ? p.height : source.look.height;
    std::string frames;
    // An unpaced source ends after a fixed number of pictures: 1.5 s at 25/1 is 37.5, rounded to
    // 38.
    if (!source.live)
      frames = " num-buffers=" + std::to_string(std::lround(source.seconds * p.fpsNum / p.fpsDen));
    text += "videotestsrc name=v is-live=" + live + frames + " ! " +
            PictureCaps("I420", width, height, source.look.wide) + ",framerate=" + std::to_string(p.fpsNum) + "/" +
            std::to_string(p.fpsDen) +
            " ! " + StationOverlays(width, height) + "! tee name=vt ";
    if (p.HasVideo())
      text += "vt. ! queue max-size-buffers=0 max-size-bytes=0 max-size-time=4000000000 ! appsink name=vrec sync=false ";
    // The leaky queue drops old pictures when the display is slow; a full queue that blocked would
    // stall the tee and the recording with it.
    if (preview)
      text += "vt. ! queue leaky=downstream max-size-buffers=3 ! videoconvert ! video/x-raw,format=BGRA "
              "! appsink name=s max-buffers=2 drop=true sync=true ";
  }
  const bool sound = p.HasAudio() || preview;
  if (sound) {
    const int samples = 1024;
    std::string buffers;
    // Rounded up to whole buffers so the sound is not cut short: 1.5 s at 48000 Hz is 70.3
    // buffers, so 71.
    if (!source.live)
      buffers = " num-buffers=" + std::to_string(static_cast<int>(source.seconds * p.sampleRate / samples + 0.999));
    text += "audiotestsrc name=a is-live=" + live + buffers + " samplesperbuffer=" + std::to_string(samples) +
            " ! audio/x-raw,format=S16LE,layout=interleaved,rate=" +
            std::to_string(p.sampleRate) + ",channels=" + std::to_string(p.channels) + " ! tee name=at ";
    if (p.HasAudio())
      text += "at. ! queue max-size-buffers=0 max-size-bytes=0 max-size-time=4000000000 ! appsink name=arec sync=false ";
    // This branch ends at out without a sink; Start links one there.
    if (preview)
      text += "at. ! queue ! volume name=vol ! audioconvert ! audiopanorama name=pan ! audioconvert name=out ";
  }
  return text;
}

}  // namespace

std::unique_ptr<CaptureSource> CaptureSource::Start(const RecordSource& source, const RecordProfile& profile,
                                                    std::shared_ptr<FrameSlot> preview, CaptureCallbacks callbacks) {
  std::string missing;
  if (!InitGstreamer(&missing)) return nullptr;
  GstElement* pipeline = ParsePipeline(Launch(source, profile, preview != nullptr), "record source");
  if (!pipeline) return nullptr;
  if (preview) {
    if (!LinkAudioSink(pipeline, "out", "recording")) {
      gst_object_unref(pipeline);
      return nullptr;
    }
    if (GstElement* s = gst_bin_get_by_name(GST_BIN(pipeline), "s")) {
      FeedSlotFromAppSink(s, preview, nullptr);
      gst_object_unref(s);
    }
  }
  // From here the object owns the pipeline, and an early return cleans up through its destructor.
  std::unique_ptr<CaptureSource> capture(new CaptureSource(pipeline, std::move(callbacks)));
  capture->Tune(source.look);
  StreamPacer* pacer = source.live ? nullptr : &capture->pacer_;
  // The sinks keep pointers into the heap object, so it must outlive the running pipeline.
  Attach(pipeline, "vrec", &OnPicture, &capture->callbacks_, pacer, StreamPacer::kVideo);
  Attach(pipeline, "arec", &OnSound, &capture->callbacks_, pacer, StreamPacer::kAudio);
  if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
    LogLine("media: the record source does not start");
    return nullptr;
  }
  capture->bus_ = std::thread([c = capture.get()] { c->WatchBus(); });
  return capture;
}

CaptureSource::CaptureSource(GstElement* pipeline, CaptureCallbacks callbacks)
    : pipeline_(pipeline),
      volume_(gst_bin_get_by_name(GST_BIN(pipeline), "vol")),
      pan_(gst_bin_get_by_name(GST_BIN(pipeline), "pan")),
      callbacks_(std::move(callbacks)) {}

void CaptureSource::Tune(const ChannelLook& look) {
  if (GstElement* video = gst_bin_get_by_name(GST_BIN(pipeline_), "v")) {
    gst_util_set_object_arg(G_OBJECT(video), "pattern", look.signal ? "solid-color" : "snow");
    // The top byte is the alpha, forced opaque: 0x102030 becomes 0xFF102030.
    g_object_set(video, "foreground-color", 0xFF000000u | look.colour, nullptr);
    gst_object_unref(video);
  }
  if (GstElement* text = gst_bin_get_by_name(GST_BIN(pipeline_), "t")) {
    g_object_set(text, "text", look.signal ? look.station.c_str() : "", nullptr);
    gst_object_unref(text);
  }
  if (GstElement* audio = gst_bin_get_by_name(GST_BIN(pipeline_), "a")) {
    gst_util_set_object_arg(G_OBJECT(audio), "wave", look.signal ? "sine" : "silence");
    // The property is read as a double from variable arguments, so the cast is required.
    g_object_set(audio, "freq", static_cast<double>(look.toneHz), nullptr);
    gst_object_unref(audio);
  }
}

void CaptureSource::SetAudio(LONG volume, LONG balance, LONG channel) {
  if (volume_ && pan_) ApplyAudio(volume_, pan_, volume, balance, channel);
}

CaptureSource::~CaptureSource() {
  // A streaming thread waiting in Reached would keep the change to NULL from finishing, so the
  // pacer goes first. Do not destroy the object from one of its own callbacks: the state change
  // and the join wait for those threads.
  pacer_.Stop();
  gst_element_set_state(pipeline_, GST_STATE_NULL);
  stop_ = true;
  if (bus_.joinable()) bus_.join();
  if (volume_) gst_object_unref(volume_);
  if (pan_) gst_object_unref(pan_);
  gst_object_unref(pipeline_);
}

void CaptureSource::WatchBus() {
  GstBus* bus = gst_element_get_bus(pipeline_);
  while (!stop_) {
    GstMessage* msg =
        gst_bus_timed_pop_filtered(bus, 100 * GST_MSECOND, GstMessageType(GST_MESSAGE_ERROR | GST_MESSAGE_EOS));
    if (!msg) continue;
    if (GST_MESSAGE_TYPE(msg) == GST_MESSAGE_EOS) {
      if (callbacks_.ended) callbacks_.ended();
    } else {
      GError* error = nullptr;
      gst_message_parse_error(msg, &error, nullptr);
      const std::string text = error ? error->message : "unknown";
      if (error) g_error_free(error);
      LogLine("media: record source: " + text);
      if (callbacks_.failed) callbacks_.failed(text);
    }
    gst_message_unref(msg);
  }
  gst_object_unref(bus);
}

// --- StreamPacer ---

void StreamPacer::Reached(Stream stream, int64_t ns) {
  zplatform::sys::MutexLock lock(mutex_);
  at_[stream] = ns;
  // This progress may free the other stream, so it is announced before waiting here.
  moved_.notify_all();
  const int other = 1 - stream;
  // With video at 240 ms and audio at 120 ms, video waits, being over 100 ms ahead; audio reaching
  // 140 ms frees it. Only the leader can wait, so the two never block each other.
  moved_.wait(lock.Native(),
              [&]() REQUIRES(mutex_) { return stopped_ || ended_[other] || at_[stream] <= at_[other] + kAhead; });
}

void StreamPacer::Ended(Stream stream) {
  zplatform::sys::MutexLock lock(mutex_);
  // An ended stream makes no more progress, so without this flag the other would wait on its last
  // time forever.
  ended_[stream] = true;
  moved_.notify_all();
}

void StreamPacer::Stop() {
  zplatform::sys::MutexLock lock(mutex_);
  stopped_ = true;
  moved_.notify_all();
}

}  // namespace zoutside::engine::detail
