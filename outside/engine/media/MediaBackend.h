// MediaBackend.h: the seam between the graphs and what really makes pictures and sound. The sim
// back-end makes none (tests default to it); the GStreamer back-end runs one live pipeline per
// previewing graph. Chosen once per process by ZANTI_ENGINE_MEDIA (`sim`, `gst`); tests pick
// with SelectMediaBackendForTesting. Graphs call in from their callers' threads.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "outside/engine/media/FrameSlot.h"
#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

namespace zoutside::engine {

// What the tuned channel or service looks and sounds like.
struct ChannelLook {
  std::string station;      // overlaid with the clock
  uint32_t colour = 0;      // 0xRRGGBB: the channel's own picture
  int toneHz = 440;         // the channel's own sound
  bool signal = true;       // false: snow and silence
  bool scrambled = false;   // a scrambled service without a ready CAM: no frames at all
  bool soundOnly = false;   // FM: sound, no pictures
  int width = 720;
  int height = 576;
};

// The look of carrier `index` of a band: a distinct colour and tone per channel.
ZOUTSIDE_API ChannelLook LookOfCarrier(const std::string& name, int index);

// One running preview. Every call returns quickly; the pipeline keeps running on its threads.
class LivePreview {
 public:
  virtual ~LivePreview() = default;
  // A zap: the running source changes to the new channel's look, no rebuild.
  virtual void Tune(const ChannelLook& look) = 0;
  // Volume -10000..0 (hundredths of a dB), balance -10000..10000, channel -1 left, 0 both, 1 right.
  virtual void SetAudio(LONG volume, LONG balance, LONG channel) = 0;
  // Colour controls 0-255 (hue -180..180) as the renderer holds them, 128 neutral.
  virtual void SetColour(LONG brightness, LONG contrast, LONG saturation, LONG hue) = 0;
};

// What a playing file tells its graph. Called on GStreamer threads: the graph hands the work
// on to its scheduler and takes none of its locks there.
struct FileEvents {
  std::function<void()> ended;                      // end of stream
  std::function<void(int, int)> sizeChanged;        // the video's width and height changed
};

// What a disc's navigation asks of its player beyond title and chapter jumps.
enum class DvdCommand { kTitleMenu, kUp, kDown, kLeft, kRight, kActivate };

// One open file: playbin with our sinks, prerolled (paused at the start) when opened.
class FilePlayer {
 public:
  virtual ~FilePlayer() = default;
  virtual HRESULT Run() = 0;
  virtual HRESULT Pause() = 0;
  // Paused, at the position reached.
  virtual HRESULT Stop() = 0;
  // Seconds; false while the stream cannot answer yet.
  virtual bool Duration(double* seconds) = 0;
  virtual bool Position(double* seconds) = 0;
  // A flushing key-unit seek, clamped to the file.
  virtual HRESULT Seek(double seconds) = 0;
  // Speed above 0, from the current position.
  virtual HRESULT SetRate(double rate) = 0;
  // A disc's title and chapter (from 1); E_NOTIMPL for a file.
  virtual HRESULT SeekChapter(ULONG title, ULONG chapter) = 0;
  // A disc's menu command; E_NOTIMPL for a file.
  virtual HRESULT Command(DvdCommand command) = 0;
  virtual void SetAudio(LONG volume, LONG balance, LONG channel) = 0;
};

class MediaBackend {
 public:
  virtual ~MediaBackend() = default;
  // Whether files and discs play through this back-end (else the graph simulates them).
  virtual bool PlaysFiles() const = 0;
  // The file prerolled into `slot`; null with *error (E_FAIL: not decodable, damaged or an
  // element missing, the reason logged) when it cannot play.
  virtual std::unique_ptr<FilePlayer> OpenFile(const std::string& path, std::shared_ptr<FrameSlot> slot,
                                               FileEvents events, HRESULT* error) = 0;
  // The same for an unencrypted DVD folder (holding VIDEO_TS), played from its first title.
  virtual std::unique_ptr<FilePlayer> OpenDisc(const std::string& folder, std::shared_ptr<FrameSlot> slot,
                                               FileEvents events, HRESULT* error) = 0;
  // A running preview into `slot`, or null when this back-end makes no pictures (the sim) or
  // the pipeline cannot start (the reason is logged once).
  virtual std::unique_ptr<LivePreview> StartPreview(const ChannelLook& look, std::shared_ptr<FrameSlot> slot) = 0;
};

enum class MediaKind { kSim, kGst };

// Settles the back-end of this process when the engine starts, so a missing element shows at
// once: `gst` asked for with an element it needs missing logs their names and runs the sim.
ZOUTSIDE_API MediaKind StartMediaBackend();
// The same decision for `requested` (ZANTI_ENGINE_MEDIA's value, may be null) given the
// elements found missing; logs as StartMediaBackend does.
ZOUTSIDE_API MediaKind ChooseMediaKind(const char* requested, const std::vector<std::string>& missing);

// The back-end of this process.
MediaBackend& CurrentMediaBackend();
ZOUTSIDE_API MediaKind CurrentMediaKind();
ZOUTSIDE_API void SelectMediaBackendForTesting(MediaKind kind);

}  // namespace zoutside::engine
