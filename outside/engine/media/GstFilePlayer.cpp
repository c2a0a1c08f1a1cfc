// GstFilePlayer.cpp: file playback through playbin: our frame slot as its video sink, the
// shared audio sink, position and duration from queries, seeks, rate, end of stream and size
// changes handed to the graph.
#include "outside/engine/media/GstBackend_private.h"

#include <gst/gst.h>
#include <gst/video/navigation.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <type_traits>
#include <vector>

#include "outside/engine/core/Log.h"

namespace zoutside::engine::detail {

namespace {

constexpr GstClockTime kPrerollWait = 10 * GST_SECOND;

// The file's length as libavformat reads it (from its headers, else its size and rate); 0 when
// it cannot tell.
double FileSeconds(const std::string& path) {
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return 0;
  double seconds = 0;
  if (avformat_find_stream_info(format, nullptr) >= 0 && format->duration > 0)
    seconds = static_cast<double>(format->duration) / AV_TIME_BASE;
  avformat_close_input(&format);
  return seconds;
}

class GstFilePlayer final : public FilePlayer {
 public:
  GstFilePlayer(GstElement* playbin, GstElement* volume, GstElement* pan, FileEvents events, std::string path)
      : playbin_(playbin), volume_(volume), pan_(pan), events_(std::move(events)), path_(std::move(path)) {}

  ~GstFilePlayer() override {
    gst_element_set_state(playbin_, GST_STATE_NULL);
    stop_ = true;
    if (bus_.joinable()) bus_.join();
    gst_object_unref(volume_);
    gst_object_unref(pan_);
    gst_object_unref(playbin_);
  }

  // Prerolls; false with the bus's reason logged for a file that does not play.
  bool Preroll() {
    if (gst_element_set_state(playbin_, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) return Failed();
    if (gst_element_get_state(playbin_, nullptr, nullptr, kPrerollWait) != GST_STATE_CHANGE_SUCCESS) return Failed();
    // A program or transport stream's clock starts before its first picture (by the muxer's
    // delay): the prerolled picture is the file's time 0.
    gint64 first = 0;
    if (!disc_ && gst_element_query_position(playbin_, GST_FORMAT_TIME, &first) && first > 0 &&
        first < 5 * static_cast<gint64>(GST_SECOND))
      start_ = first;
    double known = 0;
    if (!disc_ && !StreamDuration(&known)) lengthOfFile_ = FileSeconds(path_);
    bus_ = std::thread([this] { WatchBus(); });
    return true;
  }

  HRESULT Run() override { return SetState(GST_STATE_PLAYING); }
  HRESULT Pause() override { return SetState(GST_STATE_PAUSED); }
  HRESULT Stop() override { return SetState(GST_STATE_PAUSED); }

  // The stream's own answer, else (a stream without a length in its headers, such as an MP3
  // without a frame index, answers only once it has been read a while) the file's.
  bool Duration(double* seconds) override {
    if (StreamDuration(seconds)) return true;
    if (lengthOfFile_ <= 0) return false;
    *seconds = lengthOfFile_;
    return true;
  }

  // From the first picture; never past the end.
  bool Position(double* seconds) override {
    gint64 ns = 0;
    if (!gst_element_query_position(playbin_, GST_FORMAT_TIME, &ns) || ns < 0) return false;
    double at = static_cast<double>(std::max<gint64>(ns - start_, 0)) / GST_SECOND;
    // A query walks the whole pipeline: the length once known is kept for this clamp.
    double duration = known_;
    if (duration <= 0 && Duration(&duration)) known_ = duration;
    if (duration > 0) at = std::min(at, duration);
    *seconds = at;
    return true;
  }

  HRESULT Seek(double seconds) override {
    double duration = 0;
    if (Duration(&duration)) seconds = std::min(seconds, duration);
    seconds = std::max(seconds, 0.0);
    ended_ = false;
    return SeekAt(rate_, static_cast<gint64>(seconds * GST_SECOND) + start_) ? S_OK : E_FAIL;
  }

  HRESULT SetRate(double rate) override {
    double at = 0;
    Position(&at);
    if (!SeekAt(rate, static_cast<gint64>(at * GST_SECOND) + start_)) return E_FAIL;
    rate_ = rate;
    return S_OK;
  }

  void SetAudio(LONG volume, LONG balance, LONG channel) override { ApplyAudio(volume_, pan_, volume, balance, channel); }

  // The DVD source's own formats: a title seek picks the title, a chapter seek the chapter in it.
  // They are registered at run time, past the enum's named values, so they are held as its
  // integer and become a GstFormat only as the seek's argument.
  HRESULT SeekChapter(ULONG title, ULONG chapter) override {
    using FormatValue = std::underlying_type_t<GstFormat>;
    const FormatValue titles = gst_format_get_by_nick("title");
    const FormatValue chapters = gst_format_get_by_nick("chapter");
    constexpr FormatValue undefined = GST_FORMAT_UNDEFINED;
    if (titles == undefined || chapters == undefined || title < 1 || chapter < 1) return E_NOTIMPL;
    const auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH);
    const auto seek = [&](FormatValue format, ULONG index) {
      return gst_element_seek(playbin_, 1.0, static_cast<GstFormat>(format), flags, GST_SEEK_TYPE_SET, index,
                              GST_SEEK_TYPE_NONE, -1);
    };
    if (!seek(titles, title - 1) || !seek(chapters, chapter - 1)) return E_FAIL;
    ended_ = false;
    return S_OK;
  }

  // Menu commands go upstream from the sinks to the disc's navigation source.
  HRESULT Command(DvdCommand command) override {
    if (!disc_) return E_NOTIMPL;
    GstNavigationCommand c = GST_NAVIGATION_COMMAND_ACTIVATE;
    switch (command) {
      case DvdCommand::kTitleMenu: c = GST_NAVIGATION_COMMAND_DVD_TITLE_MENU; break;
      case DvdCommand::kUp: c = GST_NAVIGATION_COMMAND_UP; break;
      case DvdCommand::kDown: c = GST_NAVIGATION_COMMAND_DOWN; break;
      case DvdCommand::kLeft: c = GST_NAVIGATION_COMMAND_LEFT; break;
      case DvdCommand::kRight: c = GST_NAVIGATION_COMMAND_RIGHT; break;
      case DvdCommand::kActivate: c = GST_NAVIGATION_COMMAND_ACTIVATE; break;
    }
    ended_ = false;
    return gst_element_send_event(playbin_, gst_navigation_event_new_command(c)) ? S_OK : E_FAIL;
  }

  void MarkDisc() { disc_ = true; }

 private:
  // The length the stream reports; a zero one (a short program stream) counts as none.
  bool StreamDuration(double* seconds) {
    gint64 ns = 0;
    if (!gst_element_query_duration(playbin_, GST_FORMAT_TIME, &ns) || ns <= 0) return false;
    *seconds = static_cast<double>(ns) / GST_SECOND;
    return true;
  }

  bool SeekAt(double rate, gint64 ns) {
    return gst_element_seek(playbin_, rate, GST_FORMAT_TIME,
                            static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT), GST_SEEK_TYPE_SET,
                            ns, GST_SEEK_TYPE_NONE, GST_CLOCK_TIME_NONE) != FALSE;
  }

  HRESULT SetState(GstState state) {
    return gst_element_set_state(playbin_, state) == GST_STATE_CHANGE_FAILURE ? E_FAIL : S_OK;
  }

  bool Failed() {
    GstBus* bus = gst_element_get_bus(playbin_);
    if (GstMessage* msg = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR)) {
      LogBusError(msg, "file does not play");
      gst_message_unref(msg);
    } else {
      LogLine("media: file does not play: it does not preroll");
    }
    gst_object_unref(bus);
    return false;
  }

  void WatchBus() {
    GstBus* bus = gst_element_get_bus(playbin_);
    while (!stop_) {
      GstMessage* msg = gst_bus_timed_pop_filtered(
          bus, 100 * GST_MSECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
      if (!msg) continue;
      if (GST_MESSAGE_TYPE(msg) == GST_MESSAGE_EOS) {
        if (!ended_.exchange(true) && events_.ended) events_.ended();
      } else {
        LogBusError(msg, "playback error");
      }
      gst_message_unref(msg);
    }
    gst_object_unref(bus);
  }

  GstElement* playbin_;
  GstElement* volume_;
  GstElement* pan_;
  FileEvents events_;
  const std::string path_;        // empty for a disc
  gint64 start_ = 0;              // stream time of the first picture; set before the player is handed out
  double lengthOfFile_ = 0;       // libavformat's length when the stream had none at preroll; likewise
  std::atomic<double> known_{0};  // the length, once a position was clamped to it
  std::atomic<double> rate_{1.0};
  std::atomic<bool> ended_{false};
  std::atomic<bool> stop_{false};
  bool disc_ = false;  // set once before the player is handed out
  std::thread bus_;
};

// playbin's audio sink: our volume and panorama in front of the shared sink.
GstElement* AudioBranch(GstElement** volume, GstElement** pan) {
  GError* error = nullptr;
  // No automatic ghost pads: the source end links to the sink inside the bin.
  GstElement* bin = gst_parse_bin_from_description("audioconvert name=in ! volume name=vol ! audioconvert "
                                                   "! audiopanorama name=pan ! audioconvert name=out", FALSE, &error);
  if (error) {
    g_error_free(error);
    return nullptr;
  }
  GstElement* sink = MakeAudioSink();
  GstElement* out = gst_bin_get_by_name(GST_BIN(bin), "out");
  const bool ok = sink && out && gst_bin_add(GST_BIN(bin), sink) && gst_element_link(out, sink);
  if (out) gst_object_unref(out);
  GstElement* in = gst_bin_get_by_name(GST_BIN(bin), "in");
  GstPad* target = in ? gst_element_get_static_pad(in, "sink") : nullptr;
  const bool ghosted = target && gst_element_add_pad(bin, gst_ghost_pad_new("sink", target));
  if (target) gst_object_unref(target);
  if (in) gst_object_unref(in);
  if (!ok || !ghosted) {
    gst_object_unref(bin);
    return nullptr;
  }
  *volume = gst_bin_get_by_name(GST_BIN(bin), "vol");
  *pan = gst_bin_get_by_name(GST_BIN(bin), "pan");
  return bin;
}

}  // namespace

namespace {

// The disc source skips the disc's first-play commands for its menu unless told otherwise; the
// disc then starts where its author meant, as the navigator expects.
void HonourFirstPlay(GstBin*, GstBin*, GstElement* element, gpointer) {
  if (g_object_class_find_property(G_OBJECT_GET_CLASS(element), "fast-start"))
    g_object_set(element, "fast-start", FALSE, nullptr);
}

// The packet ids of a transport stream's AAC streams, as libavformat finds them from their
// content; empty for any other file.
std::vector<int> AacStreamIds(const std::string& path) {
  std::vector<int> ids;
  AVFormatContext* format = nullptr;
  if (path.empty() || avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return ids;
  if (std::string(format->iformat->name) == "mpegts" && avformat_find_stream_info(format, nullptr) >= 0)
    for (unsigned i = 0; i < format->nb_streams; ++i)
      if (format->streams[i]->codecpar->codec_id == AV_CODEC_ID_AAC) ids.push_back(format->streams[i]->id);
  avformat_close_input(&format);
  return ids;
}

// A transport stream's demuxer types each stream by the program map alone: AAC that the map
// calls MPEG audio (stream type 4, as some muxers write it) would reach an MPEG audio decoder,
// which finds no frame in it, and the whole file would be refused. Such a stream gets its
// true caps before anything is linked to it.
struct AacRelabel {
  std::vector<int> ids;
};

void RelabelAacPad(GstElement*, GstPad* pad, gpointer data) {
  const auto* relabel = static_cast<const AacRelabel*>(data);
  gchar* name = gst_pad_get_name(pad);
  const std::string padName = name ? name : "";
  g_free(name);
  bool listed = false;
  for (int id : relabel->ids) {
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "_%04x", id);
    listed = listed || (padName.rfind("audio_", 0) == 0 && padName.size() > 5 &&
                        padName.compare(padName.size() - 5, 5, suffix) == 0);
  }
  GstCaps* caps = listed ? gst_pad_get_current_caps(pad) : nullptr;
  if (!caps) return;
  int version = 0;
  const GstStructure* s = gst_caps_get_structure(caps, 0);
  if (gst_structure_has_name(s, "audio/mpeg") && gst_structure_get_int(s, "mpegversion", &version) && version == 1) {
    // Stored as the pad's caps even though nothing is linked yet; decodebin reads them next.
    gst_pad_push_event(pad, gst_event_new_caps(gst_caps_new_simple("audio/mpeg", "mpegversion", G_TYPE_INT, 4,
                                                                   "stream-format", G_TYPE_STRING, "adts", nullptr)));
  }
  gst_caps_unref(caps);
}

void WatchTransportDemuxer(GstBin*, GstBin*, GstElement* element, gpointer data) {
  GstElementFactory* factory = gst_element_get_factory(element);
  if (factory && std::string(GST_OBJECT_NAME(factory)) == "tsdemux")
    g_signal_connect(element, "pad-added", G_CALLBACK(&RelabelAacPad), data);
}

// playbin on `uri` with our sinks, prerolled; null (the reason logged) when it does not play.
std::unique_ptr<FilePlayer> OpenUri(const std::string& uri, const std::string& path, std::shared_ptr<FrameSlot> slot,
                                    FileEvents events, HRESULT* error, bool disc) {
  *error = E_FAIL;
  GError* gerror = nullptr;
  GstElement* playbin = gst_element_factory_make("playbin", nullptr);
  GstElement* video = gst_parse_bin_from_description(
      "videoconvert ! video/x-raw,format=I420 ! appsink name=s max-buffers=2 drop=false sync=true", TRUE, &gerror);
  if (gerror) g_error_free(gerror);
  GstElement* volume = nullptr;
  GstElement* pan = nullptr;
  GstElement* audio = AudioBranch(&volume, &pan);
  if (!playbin || !video || !audio || !volume || !pan) {
    LogLine("media: playbin or its sinks cannot be made");
    for (GstElement* e : {playbin, video, audio, volume, pan})
      if (e) gst_object_unref(e);
    return nullptr;
  }
  GstElement* appsink = gst_bin_get_by_name(GST_BIN(video), "s");
  auto sizeChanged = events.sizeChanged;
  FeedSlotFromAppSink(appsink, std::move(slot), std::move(sizeChanged));
  gst_object_unref(appsink);
  g_object_set(playbin, "uri", uri.c_str(), "video-sink", video, "audio-sink", audio, nullptr);
  if (disc) g_signal_connect(playbin, "deep-element-added", G_CALLBACK(&HonourFirstPlay), nullptr);
  // Connected before decodebin connects its own handler to the demuxer it adds.
  if (auto relabel = std::make_unique<AacRelabel>(AacRelabel{AacStreamIds(path)}); !relabel->ids.empty())
    g_signal_connect_data(playbin, "deep-element-added", G_CALLBACK(&WatchTransportDemuxer), relabel.release(),
                          [](gpointer data, GClosure*) { delete static_cast<AacRelabel*>(data); },
                          static_cast<GConnectFlags>(0));
  auto player = std::make_unique<GstFilePlayer>(playbin, volume, pan, std::move(events), path);
  if (disc) player->MarkDisc();
  if (!player->Preroll()) return nullptr;
  *error = S_OK;
  return player;
}

}  // namespace

std::unique_ptr<FilePlayer> OpenGstFile(const std::string& path, std::shared_ptr<FrameSlot> slot, FileEvents events,
                                        HRESULT* error) {
  *error = E_FAIL;
  if (!InitGstreamer(nullptr)) return nullptr;
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec || !std::filesystem::is_regular_file(absolute, ec)) return nullptr;
  gchar* uri = gst_filename_to_uri(absolute.c_str(), nullptr);
  if (!uri) return nullptr;
  const std::string text(uri);
  g_free(uri);
  return OpenUri(text, absolute.string(), std::move(slot), std::move(events), error, false);
}

std::unique_ptr<FilePlayer> OpenGstDisc(const std::string& folder, std::shared_ptr<FrameSlot> slot, FileEvents events,
                                        HRESULT* error) {
  *error = E_FAIL;
  if (!InitGstreamer(nullptr)) return nullptr;
  std::error_code ec;
  std::filesystem::path root = std::filesystem::absolute(folder, ec);
  if (root.filename() == "VIDEO_TS") root = root.parent_path();
  if (ec || !std::filesystem::is_regular_file(root / "VIDEO_TS" / "VIDEO_TS.IFO", ec)) return nullptr;
  if (GstElementFactory* navigation = gst_element_factory_find("rsndvdbin")) {
    gst_object_unref(navigation);
  } else {
    LogLine("media: GStreamer element missing (rsndvdbin); install gstreamer1.0-plugins-bad");
    return nullptr;
  }
  return OpenUri("dvd://" + root.string(), "", std::move(slot), std::move(events), error, true);
}

}  // namespace zoutside::engine::detail
