// MorlControlStates_test.cpp: the state changes beyond preview: the time-shift block by
// quality and input, recording with its split size, playback in and out of the playback state,
// and the input change that stops a recording first.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/control/MorlControl.h"
#include "engine/control/testing/MorlControlOver.h"
#include "engine/core/device/RecordState.h"
#include "engine/device/testing/LogCapture.h"
#include "outside/engine/air/AirJson.h"
#include "outside/engine/testing/Harness.h"
#include "platform/base/testing/TempDir.h"

namespace {

using zoutside::engine::RecordParamsBytes;
using zoutside::engine::testing::Harness;

// A layer whose HD input reports a picture size of the test's choice.
class HdLayer : public ZANTITV::CONTROL::Controllayer {
 public:
  using Controllayer::Controllayer;
  LONG width = 0, height = 0;
  BOOL answer = 1;
  // Writes the size even when answer is 0, so a test can show that the answer, not the values,
  // decides whether the size is used.
  BOOL GetHDInputVideoInfo(int, LONG*, LONG*, LONG* w, LONG* h) override {
    *w = width, *h = height;
    return answer;
  }
};

using Control = zanti::control::testing::MorlControlOver<HdLayer>;

// Reads a 32-bit value by copying bytes, as the block is written, so the offset needs no
// alignment.
int32_t At(const RecordParamsBytes& b, size_t offset) {
  int32_t v = 0;
  std::memcpy(&v, b.bytes + offset, sizeof v);
  return v;
}

class States : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(control_.Init(nullptr, folder_.path().wstring().c_str(), 1572, L"ZantiQuorvane", nullptr, L""), 1);
    // The tests use device 0 without checking that it exists.
    ASSERT_GT(control_.RecordCount(), 0);
  }
  // Members are destroyed in reverse order, so control_ goes first, while the folder, the log
  // capture and the harness are still there. Keep it declared last.
  Harness h_{zoutside::engine::LoadAirFile(ZOUTSIDE_DEFAULT_AIR)};
  zanti::device::testing::LogCapture log_;
  zplatform::base::testing::TempDir folder_{"states"};
  Control control_;
};

// Each row feeds one quality, source kind and reported picture size through TimeShiftRecordParams
// and reads the results back at their offsets. The quality 2 rows cover a width below 720, a
// height below 480, a width above 1920, an input that does not answer, and a kind that is never
// asked: D-Sub reports 1280x720 and still gets 1920x1080.
TEST_F(States, TimeShiftBlocksFollowTheQualityAndTheHdInputsPictureSize) {
  const struct {
    const char* what;
    int quality, kind;
    LONG width, height;
    BOOL answer;
    int32_t w, h, video, sample, audio;
  } rows[] = {
      {"quality 0", 0, 5, 0, 0, 1, 352, 240, 5000, 48000, 224},
      {"quality 1", 1, 1, 0, 0, 1, 720, 480, 6000, 48000, 224},
      {"HDMI 1280x720", 2, 12, 1280, 720, 1, 1280, 720, 15000, 48000, 384},
      {"HDMI 640x480", 2, 12, 640, 480, 1, 720, 480, 15000, 48000, 384},
      {"component 1280x400", 2, 11, 1280, 400, 1, 1280, 480, 15000, 48000, 384},
      {"HDMI 2560x1440", 2, 12, 2560, 1440, 1, 1920, 1080, 15000, 48000, 384},
      {"HDMI that cannot tell", 2, 12, 1280, 720, 0, 1920, 1080, 15000, 48000, 384},
      {"D-Sub", 2, 13, 1280, 720, 1, 1920, 1080, 15000, 48000, 384},
      {"an unknown quality", 3, 5, 0, 0, 1, 0, 0, 0, 0, 0},
  };
  for (const auto& row : rows) {
    control_.layer->width = row.width, control_.layer->height = row.height, control_.layer->answer = row.answer;
    const RecordParamsBytes b = control_.TimeShiftRecordParams(0, row.quality, L"/tmp/ZantiTS.tmp", row.kind);
    // The row name is printed on failure, since the offsets alone would not tell which row broke.
    EXPECT_EQ(At(b, 0), 1) << row.what;
    EXPECT_EQ(At(b, 524), row.w) << row.what;
    EXPECT_EQ(At(b, 528), row.h) << row.what;
    EXPECT_EQ(At(b, 540), row.video) << row.what;
    EXPECT_EQ(At(b, 564), row.sample) << row.what;
    EXPECT_EQ(At(b, 568), row.audio) << row.what;
    EXPECT_EQ(At(b, 552), 1) << row.what;
    EXPECT_EQ(At(b, 556), 15) << row.what;
    uint16_t first = 0;
    std::memcpy(&first, b.bytes + 4, sizeof first);
    EXPECT_EQ(first, u'/') << "the file name in UTF-16 at 4";
  }
}

TEST_F(States, ATimeShiftKeepsItsFileNameAndAnInputChangeStopsItFirst) {
  const std::filesystem::path file = folder_.path() / "ZantiTS.tmp";
  int dvbt = -1;
  // Stops at the first card with DVB-T; dvbt stays -1 if there is none, and the assertion below
  // ends the test.
  for (int i = 0; i < control_.RecordCount() && dvbt < 0; ++i) {
    CardInfo info;
    control_.Layer()->GetCardInfo(i, &info);
    if (info.HasDVBT()) dvbt = i;
  }
  ASSERT_GE(dvbt, 0);
  InSourceBlock block;
  ASSERT_EQ(control_.SetInSource(dvbt, 5, &block, 1), 1);
  // run is FALSE, so ChangeAction is not called and the test covers the built state without
  // tuning.
  ASSERT_EQ(control_.StartTimeShift(dvbt, nullptr, FALSE, 0, file.wstring().c_str(), FALSE, 5), 1);
  EXPECT_EQ(control_.Layer()->GetCurrentStateID(dvbt), 4);
  CString name;
  int further = 0;
  ASSERT_EQ(control_.GetTimeShiftFileName(dvbt, &further, &name), 1);
  // A full round trip: the name was packed into UTF-16 units in the block, stored by the layer and
  // unpacked again.
  EXPECT_EQ(std::wstring(static_cast<LPCWSTR>(name)), file.wstring());

  // The same input again: the device is in time shift, neither blank nor playback, so SetInSource
  // must blank it even though the kind does not change.
  ASSERT_EQ(control_.SetInSource(dvbt, 5, &block, 1), 1);
  EXPECT_EQ(control_.Layer()->GetCurrentStateID(dvbt), 1) << "blank before the input changed";
}

TEST_F(States, ARecordingGetsItsSplitSizeAndTheFileChangeWindow) {
  // The time-shift builder serves here as a source of a valid block, with quality 1 and a file in
  // the test's folder.
  RecordParamsBytes params = control_.TimeShiftRecordParams(0, 1, (folder_.path() / "rec.mpg").wstring().c_str(), 1);
  // Drops what was logged so far, so the count of one below belongs to this recording alone.
  log_.Take();
  ASSERT_EQ(control_.StartRecord(0, nullptr, &params, 650, FALSE), 1);
  auto* record = dynamic_cast<ZANTITV::DEVICE::RecordState*>(control_.Layer()->GetCurrentState(0));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetSplitFileSize(), 650);
  EXPECT_EQ(log_.Containing(L"[ENTRY]SetFileChangeNotified uMsg=1561").size(), 1u);
  // A null block is refused before BuildState is entered, so the recording made above is still the
  // current state when EnterBlankState ends it.
  EXPECT_EQ(control_.StartRecord(0, nullptr, nullptr, 650, FALSE), 0) << "no block, no recording";
  EXPECT_EQ(control_.EnterBlankState(0), 1);
  EXPECT_EQ(control_.Layer()->GetCurrentStateID(0), 1);
}

}  // namespace
