// MediaProbe.h: what the media tests need of the machine: whether the GStreamer back-end and
// ffprobe run here, and ffprobe's view of a file they wrote.
#pragma once

#include <map>
#include <string>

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
// "<type>.<key>" (codec_name, width, height, sample_rate, channels) of the first stream of
// each type (video, audio). Empty when the file does not probe.
std::map<std::string, std::string> Probe(const std::string& path);

// The GStreamer back-end for one test; back to the sim after it.
struct GstMediaForTesting {
  GstMediaForTesting() { SelectMediaBackendForTesting(MediaKind::kGst); }
  ~GstMediaForTesting() { SelectMediaBackendForTesting(MediaKind::kSim); }
  GstMediaForTesting(const GstMediaForTesting&) = delete;
  GstMediaForTesting& operator=(const GstMediaForTesting&) = delete;
};

}  // namespace zoutside::engine::testing
