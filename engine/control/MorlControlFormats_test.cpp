// MorlControlFormats_test.cpp: recording-format blocks turned into the encoder masks, the
// rejections made before any device is asked, and the combo half each query goes to.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/control/MorlControl.h"
#include "outside/engine/air/AirJson.h"
#include "outside/engine/testing/Harness.h"
#include "platform/base/testing/TempDir.h"

namespace {

using zoutside::engine::RecordParamsBytes;
using zoutside::engine::testing::Harness;

// One query as the layer would have received it. The defaulted comparison covers name, device
// index and the argument list in order, so a row in a test fails if two arguments swap places.
struct Asked {
  std::string query;
  int index;
  std::vector<LONG> args;
  bool operator==(const Asked&) const = default;
};

// Notes every encoder query and answers 1.
class Control : public CMorlControl {
 public:
  Control() : CMorlControl(1561) {}
  std::vector<Asked> asked;
  LONG cardFormats = 0;

 protected:
  // The overrides below end here, and the fixed 1 says that the encoder supports whatever it was
  // asked. A 0 from the control therefore comes from its own tables, not from the encoder.
  int Note(const char* q, int i, const std::vector<LONG>& a) {
    asked.push_back({q, i, a});
    return 1;
  }
  int LayerIsMPEG1SupportFormat(int i, const std::vector<LONG>& a) override { return Note("MPEG1", i, a); }
  int LayerIsMPEG2SupportFormat(int i, const std::vector<LONG>& a) override { return Note("MPEG2", i, a); }
  int LayerIsDVDSupportFormat(int i, const std::vector<LONG>& a) override { return Note("DVD", i, a); }
  int LayerIsVCDSupportFormat(int i, const std::vector<LONG>& a) override { return Note("VCD", i, a); }
  int LayerIsSVCDSupportFormat(int i, const std::vector<LONG>& a) override { return Note("SVCD", i, a); }
  int LayerIsCapturePinSupportFormat(int i, const std::vector<LONG>& a) override { return Note("Pin", i, a); }
  int LayerIsH264SupportFormat(int i, const std::vector<LONG>& a) override { return Note("H264", i, a); }
  int LayerIsMPEG2SupportFormatEx(int i, const std::vector<LONG>& a) override { return Note("MPEG2Ex", i, a); }
  int LayerIsCapturePinSupportFormatEx(int i, const std::vector<LONG>& a) override { return Note("PinEx", i, a); }
  int LayerIsH264SupportFormatEx(int i, const std::vector<LONG>& a) override { return Note("H264Ex", i, a); }
  // The query itself succeeds, but the formats are handed out through mask. cardFormats stays 0 in
  // these tests, so the WAV row is asked and still answered with 0.
  int LayerGetCardSupportFormat(int i, LONG* mask) override {
    Note("Card", i, {});
    *mask = cardFormats;
    return 1;
  }
};

struct Block {
  // The rows fill this by position: six values that must be given, then five that may be left out.
  // The extended H.264 row ending in 224, 1, 3, 1, 8, 15 sets profile 1, level 3, s556 1, s572 8
  // and s584 15.
  int format, width, height, bitRate, sampleRate, audioRate;
  int profile = 0, level = 0, s556 = 0, s572 = 7, s584 = 0;
};

// Lays the values at the byte offsets where the control reads them, so the offsets must follow the
// layout of the record block. memcpy is used because the target is a plain byte array, not a
// struct of ints.
RecordParamsBytes Bytes(const Block& b) {
  RecordParamsBytes out;
  auto put = [&](size_t at, int v) { std::memcpy(out.bytes + at, &v, sizeof v); };
  put(0, b.format), put(524, b.width), put(528, b.height), put(540, b.bitRate), put(564, b.sampleRate);
  put(568, b.audioRate), put(532, b.profile), put(536, b.level), put(556, b.s556), put(572, b.s572);
  put(584, b.s584);
  return out;
}

class Formats : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(control_.Init(nullptr, folder_.path().wstring().c_str(), 1572, L"ZantiQuorvane", nullptr, L""), 1);
  }
  // Members are built in this order and destroyed in reverse, so the simulated engine exists
  // before the control and outlives it.
  Harness h_{zoutside::engine::LoadAirFile(ZOUTSIDE_DEFAULT_AIR)};
  zplatform::base::testing::TempDir folder_{"formats"};
  Control control_;
};

TEST_F(Formats, BlocksBecomeTheEncoderMasksOrAreRefusedBeforeAsking) {
  // Device 2 is the satellite card: a plain record, asked unchanged.
  const int dev = 2;
  // A combo card would redirect the query to one of its halves, and the index expected in the rows
  // would no longer be the one passed in.
  ASSERT_FALSE(control_.IsComboDevice(dev));
  // An empty asked list with answer 0 means refused from the tables alone; with answer 1, as for
  // Windows Media, accepted without a query. In the MPEG-2 PAL row is525 FALSE becomes 2, the bit
  // rate 6000 passes unchanged, audio rate 224 becomes 0x800 and sample rate 48000 becomes 0x4.
  struct Row {
    const char* what;
    Block block;
    BOOL is525;
    bool ex;
    int answer;
    std::vector<Asked> asked;
  } rows[] = {
      {"MPEG-2 PAL", {1, 720, 576, 6000, 48000, 224}, FALSE, false, 1,
       {{"MPEG2", dev, {2, 64, 6000, 2, 4, 0x800, 4, 2, 0x800, 0x4, 1, 4}}}},
      {"MPEG-1 NTSC", {0, 352, 240, 1150, 44100, 32}, TRUE, false, 1,
       {{"MPEG1", dev, {1, 4, 1150, 2, 8, 0x4000, 4, 2, 0x1, 0x2, 1, 4}}}},
      {"VCD", {2, 352, 288, 1150, 44100, 80}, FALSE, false, 1, {{"VCD", dev, {2, 4, 0x20, 0x2, 1, 4}}}},
      {"SVCD", {3, 480, 576, 2500, 44100, 384}, FALSE, false, 1, {{"SVCD", dev, {2, 2500, 0x4000, 1, 4}}}},
      {"capture pin ignores the audio", {5, 640, 480, 0, 22050, 72}, TRUE, false, 1, {{"Pin", dev, {1, 32, 8}}}},
      {"audio bit rate 72", {1, 720, 576, 6000, 48000, 72}, FALSE, false, 0, {}},
      {"sample rate 22050", {1, 720, 576, 6000, 22050, 224}, FALSE, false, 0, {}},
      {"size outside the table", {1, 1920, 1080, 6000, 48000, 224}, FALSE, false, 0, {}},
      {"full HD MPEG-2 extended", {1, 1920, 1080, 15000, 48000, 384}, FALSE, true, 1,
       {{"MPEG2Ex", dev, {11, 2, 0x200, 15000, 2, 4, 0x4000, 4, 2, 0x4000, 0x4, 1, 4}}}},
      {"H.264 at 720x576 is not in its table", {9, 720, 576, 6000, 48000, 224}, FALSE, false, 0, {}},
      {"H.264 at 720x576 extended", {9, 720, 576, 6000, 48000, 224, 1, 3, 1, 8, 15}, FALSE, true, 1,
       {{"H264Ex", dev, {0, 11, 2, 2, 8, 2, 64, 4, 0, 0, 2, 2, 0x8000, 0x800}}}},
      {"H.264 selector 572 outside its row", {9, 720, 480, 6000, 48000, 224, 0, 0, 0, 6, 0}, FALSE, false, 0, {}},
      {"Windows Media always", {8, 0, 0, 0, 0, 0}, FALSE, false, 1, {}},
      {"an unknown format", {12, 720, 576, 0, 48000, 224}, FALSE, false, 0, {}},
      {"WAV without the card's WAV bit", {7, 0, 0, 0, 0, 0}, FALSE, false, 0, {{"Card", dev, {}}}},
  };
  for (const Row& row : rows) {
    // The list grows with each query, so it is emptied before the next row to keep the comparison
    // to that row's own queries.
    control_.asked.clear();
    const RecordParamsBytes b = Bytes(row.block);
    const int answer = row.ex ? control_.IsRecordFormatSupportedEx(dev, row.is525, b, FALSE)
                              : control_.IsRecordFormatSupported(dev, row.is525, b, FALSE);
    EXPECT_EQ(answer, row.answer) << row.what;
    EXPECT_EQ(control_.asked, row.asked) << row.what;
  }
}

TEST_F(Formats, RateMasksFollowTheirTablesAndRefuseOtherRates) {
  // A rate must match an entry exactly. 72 lies between 64 (0x8) and 80 (0x20) and is refused, not
  // rounded to a neighbour.
  const struct {
    int rate;
    int ok;
    LONG mask;
  } audio[] = {{32, 1, 0x1}, {64, 1, 0x8}, {72, 0, 0}, {80, 1, 0x20}, {128, 1, 0x100}, {384, 1, 0x4000}, {0, 0, 0}},
    sample[] = {{32000, 1, 0x1}, {44100, 1, 0x2}, {48000, 1, 0x4}, {22050, 0, 0}};
  for (const auto& r : audio) {
    // Starting from 0 lets the refused rows check as well that no mask was written.
    LONG mask = 0;
    EXPECT_EQ(CMorlControl::AudioBitRateToMask(r.rate, &mask), r.ok) << r.rate;
    EXPECT_EQ(mask, r.mask) << r.rate;
  }
  for (const auto& r : sample) {
    LONG mask = 0;
    EXPECT_EQ(CMorlControl::SampleRateToMask(r.rate, &mask), r.ok) << r.rate;
    EXPECT_EQ(mask, r.mask) << r.rate;
  }
}

TEST_F(Formats, AComboCardsQueryGoesToTheHalfWithTheCapability) {
  // The halves are found by capability, since their positions depend on the loaded air. -1 marks a
  // half not found yet.
  int analogHalf = -1, digitalHalf = -1;
  for (int i = 0; i < control_.RecordCount(); ++i) {
    if (!control_.IsComboDevice(i)) continue;
    CardInfo info;
    control_.Layer()->GetCardInfo(i, &info);
    (info.HasAnalogTV() ? analogHalf : digitalHalf) = i;
  }
  ASSERT_GE(analogHalf, 0);
  ASSERT_GE(digitalHalf, 0);
  const RecordParamsBytes b = Bytes({1, 720, 576, 6000, 48000, 224});
  // Columns are the index passed in, the analog flag and the index that must be asked. The flag
  // alone decides: the digital half with TRUE reaches the analog half, and the analog half with
  // FALSE reaches the digital one.
  const struct {
    int index;
    BOOL analog;
    int asked;
  } rows[] = {{digitalHalf, TRUE, analogHalf}, {analogHalf, TRUE, analogHalf}, {analogHalf, FALSE, digitalHalf},
              {digitalHalf, FALSE, digitalHalf}};
  for (const auto& r : rows) {
    control_.asked.clear();
    EXPECT_EQ(control_.IsRecordFormatSupported(r.index, FALSE, b, r.analog), 1);
    // Fatal on purpose, because the next line reads the first element.
    ASSERT_EQ(control_.asked.size(), 1u);
    EXPECT_EQ(control_.asked[0].index, r.asked) << r.index << " analog " << r.analog;
  }
}

}  // namespace
