// MediaBackend.h: the seam between the graphs and what really makes pictures and sound. The sim
// back-end makes none (tests default to it); the GStreamer back-end runs one live pipeline per
// previewing graph. Chosen once per process by ZANTI_ENGINE_MEDIA (`sim`, `gst`); tests pick
// with SelectMediaBackendForTesting. Graphs call in from their callers' threads.
#pragma once

#include <memory>
#include <string>

#include "outside/engine/media/FrameSlot.h"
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

class MediaBackend {
 public:
  virtual ~MediaBackend() = default;
  // A running preview into `slot`, or null when this back-end makes no pictures (the sim) or
  // the pipeline cannot start (the reason is logged once).
  virtual std::unique_ptr<LivePreview> StartPreview(const ChannelLook& look, std::shared_ptr<FrameSlot> slot) = 0;
};

enum class MediaKind { kSim, kGst };

// The back-end of this process.
MediaBackend& CurrentMediaBackend();
ZOUTSIDE_API MediaKind CurrentMediaKind();
ZOUTSIDE_API void SelectMediaBackendForTesting(MediaKind kind);

}  // namespace zoutside::engine
