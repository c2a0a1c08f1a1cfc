// EncoderRecords_test.cpp: the encoder interfaces' entries, pinned by golden bytes.
#include "outside/engine/boundary/EncoderRecords.h"

#include <gtest/gtest.h>

#include "outside/engine/testing/RecordHex.h"

namespace zoutside::engine {
namespace {

using testing::Hex;

// Fills each record with chosen values, serialises it and compares slices of the bytes with hex
// text, so a moved, resized or reordered field fails here. Parsing the same bytes back then checks
// that the reader uses the writer's layout.
TEST(EncoderRecords, GoldenBytes) {
  const auto name = CodecNameEntry{std::u16string(300, u'c')}.Serialize();
  EXPECT_EQ(Hex(name, 252, 4), "63000000") << "127 characters and the terminator";
  EXPECT_EQ(CodecNameEntry::Parse(name).name.size(), 127u);

  WaveFormatRecord w;
  w.formatTag = 0x55;
  w.samplesPerSecond = 44100;
  const auto wb = w.Serialize();
  // 00ee0200 is 192000, or 48000 * 4, although the rate is set to 44100: the byte rate is a field
  // of its own and does not follow samplesPerSecond.
  EXPECT_EQ(Hex(wb, 0, 18), "5500" "0200" "44ac0000" "00ee0200" "0400" "1000" "0000");
  EXPECT_EQ(WaveFormatRecord::Parse(wb).samplesPerSecond, 44100u);

  WmfProfileInfo p;
  p.profile = zplatform::base::GuidFromText("{01020304-0506-0708-090A-0B0C0D0E0F10}");
  p.name = u"WMV";
  p.hasVideo = 1;
  p.width = 640;
  p.bitsPerSample = 16;
  p.channels = 2;
  p.audioBitRate = 128000;
  const auto pb = p.Serialize();
  // The first three GUID parts are stored little-endian, the last eight bytes in the order of the
  // text.
  EXPECT_EQ(Hex(pb, 0, 24), "00000000" "04030201" "0605" "0807" "090a0b0c0d0e0f10" "57004d00");
  EXPECT_EQ(Hex(pb, 1556, 8), "0100000080020000");
  EXPECT_EQ(Hex(pb, 1580, 8), "1000020000f40100");
  const WmfProfileInfo back = WmfProfileInfo::Parse(pb);
  EXPECT_TRUE(IsEqualGUID(back.profile, p.profile));
  EXPECT_EQ(back.name, u"WMV");
  EXPECT_EQ(back.channels, 2);
}

}  // namespace
}  // namespace zoutside::engine
