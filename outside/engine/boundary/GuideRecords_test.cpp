// GuideRecords_test.cpp: the guide's records, pinned by golden bytes per form.
#include "outside/engine/boundary/GuideRecords.h"

#include <gtest/gtest.h>

#include <memory>

#include "outside/engine/testing/RecordHex.h"

namespace zoutside::engine {
namespace {

using testing::Hex;

// Writes filled records and compares slices of them with hex text, then reads them back to check
// how texts, rating slots and counts are cut. Some inputs are too large on purpose, and the region
// table's counts are overwritten in the buffer to reach the limits in its reader.
TEST(DvbEvent, BothFormsGoldenBytesAndTheirExtendedTextField) {
  DvbEvent e;
  e.programId = 101;
  e.rating = 12;
  e.start = 0x5F5E1000;
  e.end = 0x5F5E1E10;
  e.channel = 7;
  e.name = u"News";
  e.shortText = u"S";
  // Longer than either form's field, so both cuts are tested.
  e.extendedText = std::u16string(5000, u'x');
  DvbEventRecordBytes one;
  e.Write(&one);
  EXPECT_EQ(Hex(one.bytes, 0, 24), "65000000" "00000000" "0c000000" "00105e5f" "101e5e5f" "07000000");
  EXPECT_EQ(Hex(one.bytes, 28, 10), "4e006500770073000000");
  EXPECT_EQ(Hex(one.bytes, 548, 4), "53000000");
  EXPECT_EQ(DvbEvent::Read(one).extendedText.size(), 515u) << "cut to the first form's 516 units";
  DvbEventRecord2Bytes two;
  e.Write(&two);
  EXPECT_EQ(DvbEvent::Read(two).extendedText.size(), 4099u);
  // 9266 is the record's last unit: even the longest text leaves room for the terminator.
  EXPECT_EQ(Hex(two.bytes, 9266, 2), "0000");
  EXPECT_EQ(DvbEvent::Read(two).rating, 12);
}

TEST(AtscEvent, FormsGoldenBytesAndSlotsEndAtTheFirstEmptyOne) {
  AtscEvent e;
  e.programId = 3;
  e.start = 100;
  e.end = 200;
  e.title = u"T";
  e.description = u"D";
  RatingTextRecord r;
  r.region = 1;
  r.rating = u"TV-G";
  RatingTextRecord empty;
  // The default record has no region, so the middle slot counts as empty while the third is
  // filled.
  e.ratings = {r, empty, r};
  AtscEventRecordBytes one;
  e.Write(&one);
  EXPECT_EQ(Hex(one.bytes, 0, 16), "0300000064000000c800000054000000");
  EXPECT_EQ(Hex(one.bytes, 532, 4), "44000000");
  AtscEventRecord2Bytes two;
  e.Write(&two);
  EXPECT_EQ(Hex(two.bytes, 1052, 4), "01000000");
  // The third slot, 2 * 440 bytes after the first: the writer keeps the gap and does not close up
  // the list.
  EXPECT_EQ(Hex(two.bytes, 1052 + 880, 4), "01000000");
  EXPECT_EQ(AtscEvent::Read(two).ratings.size(), 1u) << "reading stops at the empty second slot";
  RatingDimensionRecord d;
  d.region = 1;
  d.pairs = {{7, 3}};
  e.ratings2 = {d};
  AtscEventRecord3Bytes three;
  e.Write(&three);
  EXPECT_EQ(Hex(three.bytes, 1052, 16), "01000000010000000700000003000000");
  EXPECT_EQ(AtscEvent::Read(three).ratings2.at(0).pairs.at(0)[1], 3);
}

TEST(ZonviewRatingRecord, RatingAtSixteen) {
  const auto b = ZonviewRatingRecord{1, 2, 3, 15}.Serialize();
  // The values are programme id, start, end and rating; the zeros before 0f are the unwritten
  // bytes at 12.
  EXPECT_EQ(Hex(b.bytes, 0, 24), "010000000200000003000000000000000f00000000000000");
  EXPECT_EQ(ZonviewRatingRecord::Parse(b).rating, 15);
}

TEST(RrtRecord, GoldenBytesAndBoundedCounts) {
  RrtRecord r;
  r.region = 1;
  r.version = 3;
  r.name = u"US";
  RrtRecord::Dimension d;
  d.graduated = 1;
  d.name = u"Age";
  d.values = {{u"TV-Y", u"All children"}, {u"TV-G", u"General"}};
  r.dimensions.assign(21, d);  // one more than a table holds
  // At over 100 KB the table is kept on the heap.
  auto bytes = std::make_unique<BYTE[]>(RrtRecord::kSize);
  r.Write(bytes.get());
  EXPECT_EQ(Hex(bytes.get(), 0, 8), "0103550053000000");
  EXPECT_EQ(Hex(bytes.get(), 68, 8), "1400000001004100") << "twenty dimensions, the first graduated";
  EXPECT_EQ(Hex(bytes.get(), 72 + 44, 4), "02000000");
  EXPECT_EQ(Hex(bytes.get(), 72 + 48, 10), "540056002d0059000000");
  EXPECT_EQ(Hex(bytes.get(), 72 + 48 + 18, 4), "41006c00");
  // Second value of the second dimension, which checks both strides at once.
  EXPECT_EQ(Hex(bytes.get(), 72 + 5168 + 48 + 320, 4), "54005600");
  const RrtRecord back = RrtRecord::Read(bytes.get());
  ASSERT_EQ(back.dimensions.size(), 20u);
  EXPECT_EQ(back.dimensions[19], d);
  // Puts impossible counts into the finished bytes, as the writer would not produce them.
  le::PutI32(bytes.get() + 68, 99);
  le::PutI32(bytes.get() + 72 + 44, 1000);
  const RrtRecord bounded = RrtRecord::Read(bytes.get());
  EXPECT_EQ(bounded.dimensions.size(), 20u);
  // Only two values were written; the other fourteen are read from zeroed places and come back
  // empty.
  EXPECT_EQ(bounded.dimensions[0].values.size(), 16u);
}

}  // namespace
}  // namespace zoutside::engine
