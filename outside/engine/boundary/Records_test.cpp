// Records_test.cpp: the engine's byte layouts, pinned by golden bytes.
#include "outside/engine/boundary/Records.h"

#include <gtest/gtest.h>

#include <string>

#include "outside/engine/testing/RecordHex.h"

namespace zoutside::engine {
namespace {

using testing::Hex;

TEST(CaptureBlock, GoldenBytesAndRoundTrip) {
  CaptureBlock c;
  c.filterSlots = {1, 2, 3, 0x01020304, 5};
  c.nameA = "Hybrid A";
  c.nameB = "Hybrid B";
  const auto b = c.Serialize();
  EXPECT_EQ(Hex(b, 0, 24), "010000000200000003000000040302010500000001000000");
  EXPECT_EQ(Hex(b, 24, 9), "487962726964204100");
  EXPECT_EQ(Hex(b, 152, 9), "487962726964204200");
  const CaptureBlock back = CaptureBlock::Parse(b);
  EXPECT_EQ(back.filterSlots, c.filterSlots);
  EXPECT_EQ(back.one, 1);
  EXPECT_EQ(back.nameA, "Hybrid A");
  EXPECT_EQ(back.nameB, "Hybrid B");
}

TEST(CaptureBlock, OverlongNameIsCutInsideItsFieldAndUnterminatedFieldIsBounded) {
  CaptureBlock c;
  c.nameA = std::string(300, 'x');
  auto b = c.Serialize();
  EXPECT_EQ(b.bytes[24 + 127], 0);
  EXPECT_EQ(CaptureBlock::Parse(b).nameA, std::string(127, 'x'));
  // A peer that fills the field without a terminator gives at most the field.
  for (int i = 0; i < 128; ++i) b.bytes[24 + i] = 'y';
  EXPECT_EQ(CaptureBlock::Parse(b).nameA, std::string(128, 'y'));
}

TEST(RecordParams, WideGoldenBytesAndRate) {
  RecordParams r;
  r.formatId = 1;
  r.fileName = u"C:\\R\u00e9C.MPG";
  r.SetParamAt(524, 720);
  r.SetParamAt(540, 5000);
  r.SetParamAt(568, 224);
  const auto b = r.Serialize();
  EXPECT_EQ(Hex(b, 0, 4), "01000000");
  EXPECT_EQ(Hex(b, 4, 20), "43003a005c005200e90043002e004d0050004700");
  EXPECT_EQ(Hex(b, 24, 2), "0000");
  EXPECT_EQ(Hex(b, 524, 4), "d0020000");
  EXPECT_EQ(Hex(b, 540, 4), "88130000");
  EXPECT_EQ(r.BytesPerSecond(), (5000u + 224u) * 1000u / 8u);
  const RecordParams back = RecordParams::Parse(b);
  EXPECT_EQ(back.fileName, r.fileName);
  EXPECT_EQ(back.ParamAt(568), 224);
  EXPECT_EQ(back.ParamAt(1078), 0) << "an integer beyond the block reads 0";
}

TEST(NarrowRecordParams, GoldenBytesRateAndWidening) {
  NarrowRecordParams n;
  n.formatId = 0;
  n.fileName = "/rec/r\xc3\xa9.mpg";
  le::PutI32(n.params.data() + 16, 1152);  // wide 540
  le::PutI32(n.params.data() + 44, 224);   // wide 568
  const auto b = n.Serialize();
  EXPECT_EQ(Hex(b, 0, 4), "00000000");
  EXPECT_EQ(Hex(b, 4, 12), "2f7265632f72c3a92e6d7067");
  EXPECT_EQ(Hex(b, 280, 4), "80040000");
  EXPECT_EQ(n.BytesPerSecond(), (1152u + 224u) * 1000u / 8u);
  const RecordParams wide = n.Widened();
  EXPECT_EQ(wide.fileName, u"/rec/r\u00e9.mpg");
  EXPECT_EQ(wide.ParamAt(540), 1152);
  EXPECT_EQ(NarrowRecordParams::Parse(b).fileName, n.fileName);
}

// Each format's narrow parameters land at their wide offsets, compressor names widened.
TEST(NarrowRecordParams, WidenedKeepsEveryFormatsParameters) {
  struct Case {
    int32_t formatId;
    size_t narrowInt, wideInt;  // one integer of the layout
    size_t narrowName, wideName;  // a compressor name (0: none)
  };
  const Case cases[] = {
      {1, 264 + 16, 540, 0, 0},   {5, 264 + 40, 564, 308, 568}, {5, 264, 524, 436, 824},
      {6, 264 + 8, 532, 0, 0},    {7, 264 + 24, 548, 292, 552}, {8, 264 + 12, 536, 0, 0},
      {9, 264 + 80, 604, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formatId);
    NarrowRecordParams n;
    n.formatId = c.formatId;
    le::PutI32(n.params.data() + (c.narrowInt - NarrowRecordParams::kParamOffset), 4242);
    if (c.narrowName) le::PutText8(n.params.data() + (c.narrowName - NarrowRecordParams::kParamOffset), 128, "CCITT A-Law");
    const RecordParams wide = n.Widened();
    EXPECT_EQ(wide.formatId, c.formatId);
    EXPECT_EQ(wide.ParamAt(c.wideInt), 4242);
    if (c.wideName) {
      EXPECT_EQ(le::GetText16(wide.params.data() + (c.wideName - RecordParams::kParamOffset), 128), u"CCITT A-Law");
    }
  }
  NarrowRecordParams other;
  other.formatId = 11;
  other.params.fill(7);
  EXPECT_EQ(other.Widened().ParamAt(524), 0);
}

TEST(SmallRecords, GoldenBytes) {
  TimeShiftBlock t;
  t.keepFile = 1;
  EXPECT_EQ(Hex(t.Serialize(), 0, 16), "01000000000000000000000000000000");
  HardwareRecord h;
  h.values = {0x11, -1, 0, 3, 4, 5, 6};
  EXPECT_EQ(Hex(h.Serialize(), 0, 28), "11000000ffffffff00000000030000000400000005000000" "06000000");
  EXPECT_EQ(HardwareRecord::Parse(h.Serialize()).values, h.values);
  DiseqcCommand d;
  d.sequence = 2;
  d.length = 4;
  d.message = {0xE0, 0x10, 0x38, 0xF0};
  EXPECT_EQ(Hex(d.Serialize(), 0, 16), "0200000004000000e01038f000000000");
  EXPECT_EQ(DiseqcCommand::Parse(d.Serialize()).message, d.message);
  EXPECT_EQ(TimeShiftBlock::Parse(t.Serialize()).keepFile, 1);
}


TEST(OverlayRecords, GoldenBytes) {
  OsdItem o;
  o.bitmap = 0x11;
  o.rect = {1, 2, 640, 480};
  const auto ob = o.Serialize();
  EXPECT_EQ(Hex(ob, 0, 36),
            "11000000" "01000000" "02000000" "80020000" "e0010000" "10101000" "01000000" "00000000" "01000000");
  EXPECT_EQ(OsdItem::Parse(ob).rect.right, 640);

  VideoInfoBlock v{1920, 1080, 50, 1};
  const auto vb = v.Serialize();
  EXPECT_EQ(Hex(vb, 0, 24), "800700003804000080070000380400003200000000000000");
  EXPECT_EQ(Hex(vb, 40, 8), "0100000000000000");
  EXPECT_EQ(VideoInfoBlock::Parse(vb).framesPerSecond, 50);

  RecordBytes<ZonviewServiceInfo::kSize> zb;
  for (size_t i = 0; i < zb.kSize; ++i) zb.bytes[i] = static_cast<BYTE>(i);
  ZonviewServiceInfo z = ZonviewServiceInfo::Parse(zb);
  EXPECT_EQ(z.videoPid, 0x03020100);
  EXPECT_EQ(z.serviceId, 0x0b0a0908);
  EXPECT_EQ(z.Serialize(), zb) << "the engine's bytes come back unchanged";
}

TEST(ScanRecords, DvbcMessageGoldenBytes) {
  DvbcBlindScanMessage m;
  m.code = 6;
  m.frequencyHz = 474000000;
  m.symbolRate = 6900000;
  m.modulation = 3;
  m.context = 0x00100001;
  const auto b = m.Serialize();
  EXPECT_EQ(Hex(b, 0, 20), "0600000000000000" "80aa401c" "20496900" "03000000");
  EXPECT_EQ(Hex(b, 1640, 4), "01001000");
  EXPECT_EQ(DvbcBlindScanMessage::Parse(b).symbolRate, 6900000);
}

TEST(CaRecords, BlocksGoldenBytesAndBoundedTexts) {
  EXPECT_EQ(Hex((CaStatusBlock{100, 1, 0x0B00}).Serialize(), 0, 16), "6400000001000000000b000000000000");
  EXPECT_EQ(Hex((CaMmiControlBlock{1, 9}).Serialize(), 0, 8), "0100000009000000");

  CaDisplayBlock d;
  d.kind = 2;
  d.itemCount = 200;  // more than a block holds
  d.texts = {"Main menu", "", "Select", std::string(300, 'i')};
  auto b = d.Serialize();
  EXPECT_EQ(b.bytes[17], 2);
  EXPECT_EQ(b.bytes[18], 125);
  EXPECT_EQ(Hex(b, 28, 10), "4d61696e206d656e7500");
  EXPECT_EQ(b.bytes[28 + 3 * 128 + 127], 0) << "an overlong text ends inside its slot";
  for (size_t i = 16412; i < b.kSize; ++i) ASSERT_EQ(b.bytes[i], 0) << i;
  // A peer's block without terminators still reads within each slot.
  for (size_t i = 28; i < 28 + 128 * 128; ++i) b.bytes[i] = 'x';
  const CaDisplayBlock back = CaDisplayBlock::Parse(b);
  ASSERT_EQ(back.texts.size(), 128u);
  EXPECT_EQ(back.texts[0], std::string(127, 'x'));
}


TEST(CaRecords, CallbackDataGoldenBytesAndBoundedTexts) {
  CaStatusData status{2, 1, "Demo module name that is far longer than the fifty bytes the field has"};
  const auto sb = status.Serialize();
  EXPECT_EQ(Hex(sb, 0, 6), "020144656d6f");
  EXPECT_EQ(sb.bytes[2 + 49], 0) << "the name ends inside its 50 bytes";
  EXPECT_EQ(CaStatusData::Parse(sb).name.size(), 49u);

  CaMmiData m;
  m.type = 2;
  m.slot = 1;
  m.headerOrHidden = 3;
  m.countOrExpected = 2;
  m.title = "Main";
  m.subtitle = "Sub";
  m.bottom = std::string(400, 'b');
  m.choices = {"Status", "PIN"};
  auto b = m.Serialize();
  EXPECT_EQ(Hex(b, 0, 12), "02010000000003024d61696e");
  EXPECT_EQ(Hex(b, 264, 4), "53756200");
  EXPECT_EQ(b.bytes[520 + 255], 0);
  EXPECT_EQ(Hex(b, 776 + 256, 4), "50494e00");
  // A peer's block with an overlarge count and no terminators reads within the block.
  b.bytes[7] = 255;
  for (size_t i = 8; i < b.kSize; ++i) b.bytes[i] = 'x';
  const CaMmiData back = CaMmiData::Parse(b);
  EXPECT_EQ(back.title, std::string(256, 'x'));
  ASSERT_EQ(back.choices.size(), 125u);
  EXPECT_EQ(back.choices.back(), std::string(256, 'x'));
}

TEST(RatingRecords, GoldenBytesAndBoundedReads) {
  RatingTextRecord t;
  t.region = 1;
  t.regionName = u"US";
  t.abbreviation = u"TV-14";
  t.rating = std::u16string(200, u'r');
  const auto tb = t.Serialize();
  EXPECT_EQ(Hex(tb, 0, 10), "01000000550053000000");
  EXPECT_EQ(Hex(tb, 74, 12), "540056002d00310034000000");
  EXPECT_EQ(RatingTextRecord::Parse(tb).rating.size(), 152u) << "cut inside its field";

  RatingDimensionRecord d;
  d.region = 5;
  d.pairs = {{0, 3}, {2, 1}};
  d.description = u"MA";
  auto db = d.Serialize();
  EXPECT_EQ(Hex(db, 0, 24), "050000000200000000000000030000000200000001000000");
  EXPECT_EQ(Hex(db, 408, 6), "4d0041000000");
  le::PutI32(db.bytes + 4, 1000);  // a peer's count beyond the 50 places
  EXPECT_EQ(RatingDimensionRecord::Parse(db).pairs.size(), 50u);
  le::PutI32(db.bytes + 4, -3);
  EXPECT_TRUE(RatingDimensionRecord::Parse(db).pairs.empty());
}

}  // namespace
}  // namespace zoutside::engine
