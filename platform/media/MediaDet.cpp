// MediaDet.cpp: the frame grab, over uridecodebin, a converter and scaler, and an app sink
// that holds the first decoded picture. The file name goes into the decoder as a property,
// never into a pipeline description, so no name can add elements.
#include "platform/media/MediaDet.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <cstring>
#include <mutex>
#include <string>

#include "platform/base/CString.h"
#include "platform/base/WinError.h"
#include "platform/gdi/Gdi.h"

namespace {

// Grabs one picture of a media file as a packed 24-bit DIB: a BITMAPINFOHEADER followed by
// bottom-up rows. GrabVideoFrameBits builds the pipeline, OnPadAdded completes it once the decoder
// exposes a video pad, and Preroll pauses it, seeks if asked and pulls the held sample. The sample
// is then copied row by row into the caller's vector. The pipeline never goes to playing, and its
// destructor stops it on every way out.
constexpr LONG kLargestSide = 4096;

void InitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { gst_init(nullptr, nullptr); });
}

// A new decoded pad: the video one is linked to the converter; the others stay unlinked.
void OnPadAdded(GstElement*, GstPad* pad, gpointer data) {
  auto* convert = static_cast<GstElement*>(data);
  GstPad* sink = gst_element_get_static_pad(convert, "sink");
  GstCaps* caps = gst_pad_get_current_caps(pad);
  // A pad may not have negotiated yet; what it could produce is then enough to tell video from the
  // rest.
  if (caps == nullptr) caps = gst_pad_query_caps(pad, nullptr);
  const GstStructure* s = caps != nullptr && gst_caps_get_size(caps) > 0 ? gst_caps_get_structure(caps, 0) : nullptr;
  // The link check makes the first video pad win when a file has several.
  if (s != nullptr && g_str_has_prefix(gst_structure_get_name(s), "video/") && !gst_pad_is_linked(sink))
    gst_pad_link(pad, sink);
  if (caps != nullptr) gst_caps_unref(caps);
  gst_object_unref(sink);
}

// Owns the bin and, through it, the elements added to it. The bin must reach the NULL state before
// its last reference goes, because that stops the streaming threads.
struct Pipeline {
  GstElement* bin = nullptr;
  ~Pipeline() {
    if (bin == nullptr) return;
    gst_element_set_state(bin, GST_STATE_NULL);
    gst_object_unref(bin);
  }
};

// The sample the sink holds once the pipeline paused (after a seek, when asked), or null.
GstSample* Preroll(GstElement* bin, GstAppSink* sink, double seconds, GstClockTime timeout) {
  if (gst_element_set_state(bin, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) return nullptr;
  // Pausing completes asynchronously, once the sink holds a picture. Running out of time is not
  // SUCCESS and so gives null. The timeout applies to each wait separately, so a call with a seek
  // can take longer than one timeout.
  if (gst_element_get_state(bin, nullptr, nullptr, timeout) != GST_STATE_CHANGE_SUCCESS) return nullptr;
  // At 0 the first picture is already held and no seek is needed. Otherwise 1.5 seconds becomes
  // 1500000000 nanoseconds.
  if (seconds > 0.0) {
    const auto at = static_cast<gint64>(seconds * static_cast<double>(GST_SECOND));
    if (!gst_element_seek_simple(bin, GST_FORMAT_TIME,
                                 static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), at))
      return nullptr;
    // The flush dropped the picture held so far; without this second wait the new one might not
    // have arrived.
    if (gst_element_get_state(bin, nullptr, nullptr, timeout) != GST_STATE_CHANGE_SUCCESS) return nullptr;
  }
  return gst_app_sink_try_pull_preroll(sink, timeout);
}

}  // namespace

HRESULT GrabVideoFrameBits(LPCWSTR path, double seconds, LONG width, LONG height, DWORD timeoutMs,
                           std::vector<BYTE>* bits) {
  // The negated comparison also refuses NaN. The caller's vector is emptied even when the
  // arguments are bad.
  if (path == nullptr || bits == nullptr || width <= 0 || height <= 0 || width > kLargestSide ||
      height > kLargestSide || !(seconds >= 0.0))
    return bits != nullptr ? (bits->clear(), E_INVALIDARG) : E_INVALIDARG;
  bits->clear();
  InitOnce();
  const std::string file = zplatform::base::WideToUtf8(path);
  gchar* uri = gst_filename_to_uri(file.c_str(), nullptr);
  if (uri == nullptr) return E_FAIL;

  Pipeline pipeline;
  pipeline.bin = gst_pipeline_new(nullptr);
  GstElement* source = gst_element_factory_make("uridecodebin", nullptr);
  GstElement* convert = gst_element_factory_make("videoconvert", nullptr);
  GstElement* scale = gst_element_factory_make("videoscale", nullptr);
  GstElement* sink = gst_element_factory_make("appsink", nullptr);
  if (pipeline.bin == nullptr || source == nullptr || convert == nullptr || scale == nullptr || sink == nullptr) {
    // These elements are not in the bin yet, so its destructor would not release them.
    for (GstElement* e : {source, convert, scale, sink})
      if (e != nullptr) gst_object_unref(e);
    g_free(uri);
    return E_FAIL;
  }
  g_object_set(source, "uri", uri, nullptr);
  // The picture is stretched to the size asked, as the detector does, without borders.
  g_object_set(scale, "add-borders", FALSE, nullptr);
  g_free(uri);
  GstCaps* caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGR", "width", G_TYPE_INT,
                                      static_cast<int>(width), "height", G_TYPE_INT, static_cast<int>(height),
                                      "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1, nullptr);
  // Without sync the sink does not wait for the clock, and it queues at most one buffer.
  g_object_set(sink, "caps", caps, "sync", FALSE, "max-buffers", 1u, nullptr);
  gst_caps_unref(caps);
  gst_bin_add_many(GST_BIN(pipeline.bin), source, convert, scale, sink, nullptr);
  // Linking works only between elements of the same bin, so it follows the add. The source has no
  // pads yet and is linked in OnPadAdded.
  if (!gst_element_link_many(convert, scale, sink, nullptr)) return E_FAIL;
  g_signal_connect(source, "pad-added", G_CALLBACK(OnPadAdded), convert);

  const GstClockTime timeout = static_cast<GstClockTime>(timeoutMs) * GST_MSECOND;
  GstSample* sample = Preroll(pipeline.bin, GST_APP_SINK(sink), seconds, timeout);
  if (sample == nullptr) return E_FAIL;
  HRESULT hr = E_FAIL;
  GstVideoInfo info;
  GstBuffer* buffer = gst_sample_get_buffer(sample);
  GstMapInfo map;
  if (buffer != nullptr && gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) &&
      GST_VIDEO_INFO_WIDTH(&info) == width && GST_VIDEO_INFO_HEIGHT(&info) == height &&
      gst_buffer_map(buffer, &map, GST_MAP_READ)) {
    // DIB rows are padded to 4 bytes: width 5 needs 15 bytes and takes 16. The decoder's stride
    // may differ, so it is read separately.
    const size_t row = (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3);
    const size_t stride = static_cast<size_t>(GST_VIDEO_INFO_PLANE_STRIDE(&info, 0));
    if (stride >= static_cast<size_t>(width) * 3 && map.size >= stride * static_cast<size_t>(height)) {
      BITMAPINFOHEADER header{};
      header.biSize = sizeof(BITMAPINFOHEADER);
      header.biWidth = width;
      header.biHeight = height;
      header.biPlanes = 1;
      header.biBitCount = 24;
      header.biCompression = BI_RGB;
      header.biSizeImage = static_cast<DWORD>(row * static_cast<size_t>(height));
      // Zero filling also sets the padding bytes, which the row copies leave alone.
      bits->assign(sizeof header + row * static_cast<size_t>(height), 0);
      std::memcpy(bits->data(), &header, sizeof header);
      // A positive biHeight means bottom-up rows, so the top picture row goes last: at 5x3, row 0
      // lands at 40 + 16 * 2 = 72 of 88 bytes.
      for (LONG y = 0; y < height; ++y)
        std::memcpy(bits->data() + sizeof header + row * static_cast<size_t>(height - 1 - y),
                    map.data + stride * static_cast<size_t>(y), static_cast<size_t>(width) * 3);
      hr = S_OK;
    }
    gst_buffer_unmap(buffer, &map);
  }
  gst_sample_unref(sample);
  return hr;
}
