// MediaBackend_test.cpp: the choice of back-end when the engine starts: what was asked for,
// and the simulated one with the missing elements named when GStreamer lacks one.
#include "outside/engine/media/MediaBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/engine/core/Log.h"
#include "outside/engine/testing/MediaProbe.h"

namespace zoutside::engine {
namespace {

struct CapturedLog {
  CapturedLog() {
    SetLogSink([this](const std::string& line) { lines.push_back(line); });
  }
  ~CapturedLog() { SetLogSink(nullptr); }
  std::vector<std::string> lines;
};

TEST(MediaBackendChoice, FollowsTheRequestAndFallsBackNamingWhatIsMissing) {
  struct Row {
    const char* requested;
    std::vector<std::string> missing;
    MediaKind kind;
    const char* logged;  // a part of the one log line, or null for none
  } rows[] = {
      {nullptr, {}, MediaKind::kSim, nullptr},
      {"sim", {"playbin"}, MediaKind::kSim, nullptr},
      {"", {}, MediaKind::kSim, nullptr},
      {"gst", {}, MediaKind::kGst, nullptr},
      {"gst", {"textoverlay"}, MediaKind::kSim, "(textoverlay); the simulated back-end runs"},
      {"gst", {"textoverlay", "playbin"}, MediaKind::kSim, "(textoverlay, playbin)"},
  };
  for (const Row& r : rows) {
    CapturedLog log;
    EXPECT_EQ(ChooseMediaKind(r.requested, r.missing), r.kind) << (r.requested ? r.requested : "(unset)");
    if (r.logged) {
      ASSERT_EQ(log.lines.size(), 1u);
      EXPECT_NE(log.lines[0].find(r.logged), std::string::npos) << log.lines[0];
      EXPECT_NE(log.lines[0].find("scripts/packages.d/engine.txt"), std::string::npos);
    } else {
      EXPECT_TRUE(log.lines.empty());
    }
  }
}

// The live picture carries its pixels' shape: 4:3 at 720x576, and 16:9 once a wide service is
// tuned, without a rebuild.
TEST(GstPreview, PicturesCarryTheServicesShapeAcrossAZap) {
  ZOUTSIDE_SKIP_WITHOUT_MEDIA(false);
  testing::GstMediaForTesting gst;
  auto slot = std::make_shared<FrameSlot>();
  ChannelLook look = LookOfCarrier("One", 0);
  auto preview = CurrentMediaBackend().StartPreview(look, slot);
  ASSERT_TRUE(preview);
  auto shapeIs = [&](int num, int den) {
    return testing::WaitForMedia([&] {
      FrameSlot::Frame f;
      return slot->Newest(&f) && f.pixelNum == num && f.pixelDen == den;
    });
  };
  EXPECT_TRUE(shapeIs(16, 15));
  look.wide = true;
  preview->Tune(look);
  EXPECT_TRUE(shapeIs(64, 45));
}

}  // namespace
}  // namespace zoutside::engine
