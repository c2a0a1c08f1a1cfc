// GstTimeShift_test.cpp: a short live time shift: the player behind the live point, pause that
// freezes the picture while the buffer grows, resume behind live, seek back, and the buffer
// file's life (deleted unless kept, and never a file the engine did not make).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "outside/engine/media/MediaBackend.h"
#include "outside/engine/testing/MediaProbe.h"
#include "outside/testing/TempFolder.h"

namespace zoutside::engine {
namespace {

namespace fs = std::filesystem;

ChannelLook SmallLook() {
  ChannelLook look = LookOfCarrier("One", 2);
  look.width = 352;
  look.height = 288;
  return look;
}

TEST(GstTimeShift, PauseFreezesWhileTheBufferGrowsResumeIsBehindLiveAndSeekGoesBack) {
  ZOUTSIDE_SKIP_WITHOUT_MEDIA(false);
  testing::GstMediaForTesting gst;
  zoutside::testing::TempFolder tmp;
  const std::string path = tmp.File("shift.ts");
  auto slot = std::make_shared<FrameSlot>();
  HRESULT hr = E_FAIL;
  auto shift = CurrentMediaBackend().StartTimeShift(SmallLook(), {}, path, false, slot, &hr);
  ASSERT_EQ(hr, S_OK);
  ASSERT_TRUE(shift);
  EXPECT_EQ(shift->FileName(), path);
  // The player starts at the live point and waits there for more instead of ending.
  ASSERT_TRUE(testing::WaitForMedia([&] { return slot->Stored() > 10 && shift->Duration() >= 2; }));

  // Paused: the picture stands, the buffer goes on.
  ASSERT_EQ(shift->Pause(), S_OK);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const uint64_t frozen = slot->Stored();
  const double pausedAt = shift->Position();
  const double durationAtPause = shift->Duration();
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_LE(slot->Stored(), frozen + 1);
  EXPECT_NEAR(shift->Position(), pausedAt, 0.1);
  EXPECT_GE(shift->Duration(), durationAtPause + 1.2);

  // Resumed: pictures again, from where it stood, behind live.
  ASSERT_EQ(shift->Resume(), S_OK);
  ASSERT_TRUE(testing::WaitForMedia([&] { return slot->Stored() > frozen + 10; }));
  EXPECT_LT(shift->Position(), shift->Duration() - 1.0);
  EXPECT_GE(shift->Position(), pausedAt);

  // Back to the start while paused: the picture there shows at once, and stands.
  ASSERT_EQ(shift->Pause(), S_OK);
  const uint64_t beforeSeek = slot->Stored();
  ASSERT_EQ(shift->Seek(0), S_OK);
  ASSERT_TRUE(testing::WaitForMedia([&] { return slot->Stored() > beforeSeek; }));
  EXPECT_LT(shift->Position(), 0.5);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_LE(slot->Stored(), beforeSeek + 2);
  // Played on from there.
  ASSERT_EQ(shift->Resume(), S_OK);
  ASSERT_TRUE(testing::WaitForMedia([&] { return slot->Stored() > beforeSeek + 10; }));
  EXPECT_LT(shift->Position(), 2.5);

  shift.reset();
  EXPECT_FALSE(fs::exists(path));
}

TEST(GstTimeShift, AKeptBufferStaysAndAnotherFileAtTheNameIsNeverTouched) {
  ZOUTSIDE_SKIP_WITHOUT_MEDIA(false);
  testing::GstMediaForTesting gst;
  zoutside::testing::TempFolder tmp;
  const std::string path = tmp.File("kept.ts");
  {
    std::ofstream other(path);
    other << "someone else's file";
  }
  for (bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "kept" : "not kept");
    auto slot = std::make_shared<FrameSlot>();
    HRESULT hr = E_FAIL;
    auto shift = CurrentMediaBackend().StartTimeShift(SmallLook(), {}, path, keep, slot, &hr);
    ASSERT_TRUE(shift);
    const std::string buffer = shift->FileName();
    EXPECT_NE(buffer, path);
    ASSERT_TRUE(testing::WaitForMedia([&] { return shift->FileSize() > 0; }));
    shift.reset();
    EXPECT_EQ(fs::exists(buffer), keep);
    if (keep) fs::remove(buffer);
  }
  std::ifstream other(path);
  std::string text;
  std::getline(other, text);
  EXPECT_EQ(text, "someone else's file");
}

}  // namespace
}  // namespace zoutside::engine
