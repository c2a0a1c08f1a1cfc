// MediaBackend.cpp: the choice of back-end, the sim's (a still picture per channel, no sound),
// and the looks.
#include "outside/engine/media/MediaBackend.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "outside/engine/core/Log.h"
#include "outside/engine/media/GstBackend_private.h"

namespace zoutside::engine {

namespace {

// The sim's picture: the channel's colour, or snow without a signal, small and the same on
// every run, so tests can tell channels apart on the screen without a media pipeline.
constexpr int kStillWidth = 160;
constexpr int kStillHeight = 90;

// Needs no thread or pipeline: each Tune draws one still into the slot, where it stays until the
// next Tune or the destructor.
class SimPreview final : public LivePreview {
 public:
  SimPreview(const ChannelLook& look, std::shared_ptr<FrameSlot> slot) : slot_(std::move(slot)) { Tune(look); }
  ~SimPreview() override { slot_->Clear(); }

  void Tune(const ChannelLook& look) override {
    // These channels have no picture, so the previous channel's still is cleared instead of being
    // left on the screen.
    if (look.scrambled || look.soundOnly) {
      slot_->Clear();
      return;
    }
    std::vector<BYTE> pixels(static_cast<size_t>(kStillWidth) * kStillHeight * 4);
    // Set anew on each call, so snow is the same picture every time. It must not be 0, as the
    // xorshift steps below would then yield nothing but 0.
    uint32_t noise = 0x2545F491u;
    for (size_t i = 0; i < pixels.size(); i += 4) {
      uint32_t rgb = look.colour;
      if (!look.signal) {
        noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
        const uint32_t grey = noise & 0xFF;
        rgb = grey << 16 | grey << 8 | grey;
      }
      // The byte order is blue, green, red, then opaque alpha: 0x2040C0 becomes C0 40 20 FF.
      pixels[i] = static_cast<BYTE>(rgb);
      pixels[i + 1] = static_cast<BYTE>(rgb >> 8);
      pixels[i + 2] = static_cast<BYTE>(rgb >> 16);
      pixels[i + 3] = 255;
    }
    // Rows follow each other without padding, so the stride is 160 * 4 = 640 bytes.
    slot_->Store(pixels.data(), kStillWidth, kStillHeight, kStillWidth * 4);
  }
  void SetAudio(LONG, LONG, LONG) override {}
  void SetColour(LONG, LONG, LONG, LONG) override {}

 private:
  const std::shared_ptr<FrameSlot> slot_;
};

// Only previews work here. The calls for files, discs, recordings and time shift return null with
// E_NOTIMPL, and PlaysFiles and Records tell a graph so beforehand.
class SimBackend final : public MediaBackend {
 public:
  std::unique_ptr<LivePreview> StartPreview(const ChannelLook& look, std::shared_ptr<FrameSlot> slot) override {
    if (!slot) return nullptr;
    return std::make_unique<SimPreview>(look, std::move(slot));
  }
  bool PlaysFiles() const override { return false; }
  std::unique_ptr<FilePlayer> OpenFile(const std::string&, std::shared_ptr<FrameSlot>, FileEvents, HRESULT* error) override {
    *error = E_NOTIMPL;
    return nullptr;
  }
  std::unique_ptr<FilePlayer> OpenDisc(const std::string&, std::shared_ptr<FrameSlot>, FileEvents, HRESULT* error) override {
    *error = E_NOTIMPL;
    return nullptr;
  }
  bool Records() const override { return false; }
  std::unique_ptr<Recording> StartRecording(const RecordSource&, const RecordParams&, uint64_t,
                                            std::shared_ptr<FrameSlot>, RecordingEvents, HRESULT* error) override {
    *error = E_NOTIMPL;
    return nullptr;
  }
  std::unique_ptr<TimeShift> StartTimeShift(const ChannelLook&, TimeShiftRates, const std::string&, bool, std::shared_ptr<FrameSlot>,
                                            HRESULT* error) override {
    *error = E_NOTIMPL;
    return nullptr;
  }
};

// Keeps no state of its own: each start or open call goes straight to a function in detail, with
// the slot and the events moved along.
class GstBackend final : public MediaBackend {
 public:
  std::unique_ptr<LivePreview> StartPreview(const ChannelLook& look, std::shared_ptr<FrameSlot> slot) override {
    return detail::StartGstPreview(look, std::move(slot));
  }
  bool PlaysFiles() const override { return true; }
  std::unique_ptr<FilePlayer> OpenFile(const std::string& path, std::shared_ptr<FrameSlot> slot, FileEvents events,
                                       HRESULT* error) override {
    return detail::OpenGstFile(path, std::move(slot), std::move(events), error);
  }
  std::unique_ptr<FilePlayer> OpenDisc(const std::string& folder, std::shared_ptr<FrameSlot> slot, FileEvents events,
                                       HRESULT* error) override {
    return detail::OpenGstDisc(folder, std::move(slot), std::move(events), error);
  }
  bool Records() const override { return true; }
  std::unique_ptr<Recording> StartRecording(const RecordSource& source, const RecordParams& params,
                                            uint64_t splitBytes, std::shared_ptr<FrameSlot> preview,
                                            RecordingEvents events, HRESULT* error) override {
    return detail::StartGstRecording(source, params, splitBytes, std::move(preview), std::move(events), error);
  }
  std::unique_ptr<TimeShift> StartTimeShift(const ChannelLook& look, TimeShiftRates rates, const std::string& path,
                                            bool keepFile, std::shared_ptr<FrameSlot> slot, HRESULT* error) override {
    return detail::StartGstTimeShift(look, rates, path, keepFile, std::move(slot), error);
  }
};

// Joins the names for a log line: "a" and "b" give "a, b", and an empty list gives an empty
// string.
std::string Names(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

// An unset variable, or a value other than exactly `gst`, yields the sim before any element is
// looked up, so such a run does not touch the GStreamer checks.
MediaKind KindFromEnvironment() {
  const char* requested = std::getenv("ZANTI_ENGINE_MEDIA");
  if (!requested || std::strcmp(requested, "gst") != 0) return MediaKind::kSim;
  const MediaKind kind = ChooseMediaKind(requested, detail::MissingElements(detail::NeededElements()));
  if (kind == MediaKind::kGst) {
    // Disc elements are optional: when they are missing the log says so, but the kind stays kGst.
    // A missing element from NeededElements has already turned the choice to the sim by this
    // point.
    const auto discs = detail::MissingElements(detail::DiscElements());
    if (!discs.empty())
      LogLine("media: GStreamer elements missing (" + Names(discs) +
              "); DVD folders will not play: install the packages of scripts/packages.d/engine.txt");
  }
  return kind;
}

// The static is initialised on first use, and only once even when several threads arrive together,
// so the environment is read a single time. Returning a reference lets SelectMediaBackend replace
// the value.
std::atomic<MediaKind>& Kind() {
  static std::atomic<MediaKind> kind{KindFromEnvironment()};
  return kind;
}

// Colours far apart in hue, so a picture tells which channel it shows.
constexpr uint32_t kPalette[] = {0xC02020, 0x20A020, 0x2040C0, 0xC0A020, 0x8020A0, 0x20A0A0, 0xE07020, 0x808080};

}  // namespace

// The same index gives the same look on every run. Index 9 takes colour 9 % 8 = 1, which is
// 0x20A020, and the tone 330 + 110 * 9 = 1320 Hz. Colours repeat after 8 carriers and tones after
// 16; a negative index counts as 0.
ChannelLook LookOfCarrier(const std::string& name, int index) {
  ChannelLook look;
  const size_t n = sizeof kPalette / sizeof kPalette[0];
  const size_t i = index < 0 ? 0 : static_cast<size_t>(index);
  look.station = name;
  look.colour = kPalette[i % n];
  look.toneHz = 330 + 110 * static_cast<int>(i % 16);
  return look;
}

// Both objects last until the process ends, so the returned reference stays valid after a change
// of kind. Such a change decides only what later calls return.
MediaBackend& CurrentMediaBackend() {
  static SimBackend sim;
  static GstBackend gst;
  return Kind() == MediaKind::kGst ? static_cast<MediaBackend&>(gst) : sim;
}

// Works from its arguments alone, without reading the environment or looking up elements, so a
// test can pass any combination.
MediaKind ChooseMediaKind(const char* requested, const std::vector<std::string>& missing) {
  if (!requested || std::strcmp(requested, "gst") != 0) return MediaKind::kSim;
  if (missing.empty()) return MediaKind::kGst;
  LogLine("media: GStreamer elements missing (" + Names(missing) +
          "); the simulated back-end runs instead: install the packages of scripts/packages.d/engine.txt");
  return MediaKind::kSim;
}

// The first use of Kind makes the decision and writes the log lines; later calls just read the
// stored value.
MediaKind StartMediaBackend() { return Kind(); }

MediaKind CurrentMediaKind() { return Kind(); }

bool GstMediaAvailable(std::string* missing) { return detail::InitGstreamer(missing); }

// Kind() settles the value from the environment first if nothing has yet, and the assignment then
// replaces it. The given kind is stored as it is, without the check for missing elements that
// ChooseMediaKind makes.
void SelectMediaBackend(MediaKind kind) { Kind() = kind; }

}  // namespace zoutside::engine
