// MediaProbe.h: what the media tests need of the machine: whether the GStreamer back-end and
// ffprobe run here, and ffprobe's view of a file they wrote.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <thread>

#include "outside/engine/media/MediaBackend.h"

namespace zoutside::engine::testing {

// Empty when the GStreamer back-end can run (and ffprobe, when asked for), else the reason.
std::string MediaMissing(bool needProbe);

// Skips the test, with the reason, where the media back-end cannot run.
#define ZOUTSIDE_SKIP_WITHOUT_MEDIA(needProbe)                                           \
  do {                                                                                   \
    const std::string zoutsideMissing = ::zoutside::engine::testing::MediaMissing(needProbe); \
    if (!zoutsideMissing.empty()) GTEST_SKIP() << zoutsideMissing;                       \
  } while (0)

// ffprobe's view: "format.format_name", "format.duration", "streams" (the count), and
// "<type>.<key>" (codec_name, width, height, sample_rate, channels, sample_aspect_ratio,
// display_aspect_ratio, level, bit_rate) of the first stream of each type (video, audio).
// Empty when the file does not probe.
std::map<std::string, std::string> Probe(const std::string& path);

// The packets of the first video stream as the demuxer reads them.
struct PacketCount {
  uint64_t packets = 0;
  uint64_t bytes = 0;
};
PacketCount VideoPackets(const std::string& path);

// Seconds of the first video stream (else the first audio stream) the demuxer reads, from the
// first packet's start to the last one's end; 0 when it reads none. What a player gets out of
// a file that was never completed.
double ReadableSeconds(const std::string& path);

// "4:3" as 1.333; 0 for anything else.
double Ratio(const std::string& text);

// Media runs in real time, off the test clock: waits (polling) until `done`, false after
// `seconds`.
template <typename Done>
bool WaitForMedia(Done done, int seconds = 20) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// UTF-8 to the UTF-16 of the record blocks.
std::u16string Utf16(const std::string& text);

// The GStreamer back-end for one test; back to the sim after it.
struct GstMediaForTesting {
  GstMediaForTesting() { SelectMediaBackend(MediaKind::kGst); }
  ~GstMediaForTesting() { SelectMediaBackend(MediaKind::kSim); }
  GstMediaForTesting(const GstMediaForTesting&) = delete;
  GstMediaForTesting& operator=(const GstMediaForTesting&) = delete;
};

}  // namespace zoutside::engine::testing
