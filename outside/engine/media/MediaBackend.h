// MediaBackend.h: the seam between the graphs and what really makes pictures and sound. The sim
// back-end (tests default to it) shows a still of the channel's colour and makes no sound; the
// GStreamer back-end runs one live pipeline per previewing graph. Chosen once per process by ZANTI_ENGINE_MEDIA (`sim`, `gst`), or
// by the embedding program with SelectMediaBackend. Graphs call in from their callers' threads.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "outside/engine/boundary/Records.h"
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
  int framesPerSecond = 25;  // the live source's rate
  bool wide = false;         // a 16:9 picture (standard definition sends it anamorphic)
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

// Where a recording's pictures and sound come from: the tuned channel's live source, or (for
// tests and benchmarks) the same source unpaced for `seconds`, ending on its own.
struct RecordSource {
  ChannelLook look;
  bool live = true;
  double seconds = 0;  // non-live only
  bool paused = false;  // starts paused: nothing is written until Resume
};

// What a recording tells its graph, on streaming threads (hand the work on; take no graph lock).
struct RecordingEvents {
  std::function<void(const std::string&)> partStarted;  // each part after the first
};

// One running recording: the source, the preview off it (when given a slot) and the writer.
// Destroying it stops the source and completes the file.
class Recording {
 public:
  virtual ~Recording() = default;
  // Paused, nothing is written and the recorded time stands still; the preview goes on.
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  // The preview's sound, in the units of LivePreview::SetAudio.
  virtual void SetAudio(LONG volume, LONG balance, LONG channel) = 0;
  // A zap: the source (recorded and previewed) changes to the new channel's look.
  virtual void Tune(const ChannelLook& look) = 0;
  virtual std::string FileName() const = 0;  // the part being written
  virtual uint64_t FileSize() const = 0;     // of that part
  virtual double Seconds() const = 0;        // recorded, pauses left out
  // The file could not be written on (a full disk): nothing more is recorded.
  virtual bool Failed() const = 0;
  // A non-live source: waits until it ended and the file is complete (false on failure or
  // when `ms` pass first).
  virtual bool WaitFinished(int ms) = 0;
};

// The rates a time-shift buffer is written at, in kbit/s; 0 takes the buffer's default.
struct TimeShiftRates {
  int videoKbit = 0;
  int audioKbit = 0;
};

// The time-shift buffer with its player behind the live point, into the graph's slot.
// Destroying it ends both and deletes the buffer file unless it is to be kept.
class TimeShift {
 public:
  virtual ~TimeShift() = default;
  virtual double Duration() const = 0;  // seconds buffered
  virtual double Position() const = 0;  // seconds from the buffer's start of what is shown
  // To the keyframe at or before `seconds`, clamped to the buffer; the pause state stays.
  virtual HRESULT Seek(double seconds) = 0;
  // The picture freezes, the buffer goes on growing.
  virtual HRESULT Pause() = 0;
  // Plays on from where it stood, behind live.
  virtual HRESULT Resume() = 0;
  // The player's sound, in the units of LivePreview::SetAudio; kept across seeks.
  virtual void SetAudio(LONG volume, LONG balance, LONG channel) = 0;
  // A zap: what the buffer records from now on.
  virtual void Tune(const ChannelLook& look) = 0;
  virtual std::string FileName() const = 0;
  virtual uint64_t FileSize() const = 0;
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
  // A running preview into `slot`, or null when the pipeline cannot start (the reason is logged
  // once). The sim's stores its still at once and on each Tune; ending it empties the slot.
  virtual std::unique_ptr<LivePreview> StartPreview(const ChannelLook& look, std::shared_ptr<FrameSlot> slot) = 0;
  // Whether recordings and time shift write real files through this back-end.
  virtual bool Records() const = 0;
  // A recording of `params` (wide form) into a new file: the name given, or the first
  // "<stem>_<n>" that no file has; splitBytes 0 never splits. Null with *error (E_INVALIDARG:
  // the block names no format the writer makes; E_FAIL: the file or pipeline cannot start).
  virtual std::unique_ptr<Recording> StartRecording(const RecordSource& source, const RecordParams& params,
                                                    uint64_t splitBytes, std::shared_ptr<FrameSlot> preview,
                                                    RecordingEvents events, HRESULT* error) = 0;
  // A time shift of `look` at its picture size and `rates` into
  // a new buffer file at `path` (named as recordings are); the buffer is deleted at the end
  // unless `keepFile`.
  virtual std::unique_ptr<TimeShift> StartTimeShift(const ChannelLook& look, TimeShiftRates rates, const std::string& path,
                                                    bool keepFile, std::shared_ptr<FrameSlot> slot,
                                                    HRESULT* error) = 0;
};

enum class MediaKind { kSim, kGst };

// Settles the back-end of this process when the engine starts, so a missing element shows at
// once: `gst` asked for with an element it needs missing logs their names and runs the sim.
ZOUTSIDE_API MediaKind StartMediaBackend();
// The same decision for `requested` (ZANTI_ENGINE_MEDIA's value, may be null) given the
// elements found missing; logs as StartMediaBackend does.
ZOUTSIDE_API MediaKind ChooseMediaKind(const char* requested, const std::vector<std::string>& missing);

// The back-end of this process.
ZOUTSIDE_API MediaBackend& CurrentMediaBackend();
// Whether the GStreamer back-end can run here; false with *missing naming what is absent.
ZOUTSIDE_API bool GstMediaAvailable(std::string* missing);
ZOUTSIDE_API MediaKind CurrentMediaKind();
ZOUTSIDE_API void SelectMediaBackend(MediaKind kind);

}  // namespace zoutside::engine
