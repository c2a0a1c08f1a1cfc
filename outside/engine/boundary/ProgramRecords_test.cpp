// ProgramRecords_test.cpp: the programme records, pinned by golden bytes per form.
#include "outside/engine/boundary/ProgramRecords.h"

#include <gtest/gtest.h>

#include "outside/engine/testing/RecordHex.h"

namespace zoutside::engine {
namespace {

using testing::Hex;

// Fields left unset stay 0 and show up as zero bytes in the expected dumps.
DvbtProgram SampleDvbt() {
  DvbtProgram p;
  p.frequency = 474000;
  p.bandwidth = 8;
  p.networkId = 0x22d4;
  p.serviceId = 101;
  p.videoPid = 0x100;
  p.serviceType = 1;
  p.scrambled = 1;
  p.caSystemId = 0x0B00;
  p.provider = u"Prov";
  p.name = u"Caf\u00e9";
  return p;
}

TEST(DvbtProgram, EachFormGoldenBytesAndRoundTrip) {
  const DvbtProgram p = SampleDvbt();
  DvbtProgramRecordBytes one;
  p.Write(&one);
  EXPECT_EQ(Hex(one, 0, 24), "903b0700" "08000000" "d4220000" "00000000" "65000000" "00000000");
  // The eleventh and twelfth numbers, service type and scrambled, at 4 * 10 and 4 * 11.
  EXPECT_EQ(Hex(one, 40, 8), "0100000001000000");
  EXPECT_EQ(Hex(one, 308, 5), "50726f7600");
  EXPECT_EQ(Hex(one, 568, 6), "436166c3a900") << "8-bit names carry UTF-8";
  EXPECT_EQ(Hex(one, 48, 4), "00000000") << "the CA system is only in the third form";
  EXPECT_EQ(DvbtProgram::Read(one).name, p.name);

  DvbtProgramRecord2Bytes two;
  p.Write(&two);
  EXPECT_EQ(Hex(two, 568, 10), "500072006f0076000000");
  EXPECT_EQ(Hex(two, 1088, 10), "430061006600e9000000");
  EXPECT_EQ(DvbtProgram::Read(two).provider, u"Prov");

  DvbtProgramRecord3Bytes three;
  p.Write(&three);
  // Video and audio type are 0, then 0x0B00 at 56 appears low byte first as 000b0000.
  EXPECT_EQ(Hex(three, 48, 12), "0000000000000000000b0000");
  EXPECT_EQ(Hex(three, 588, 4), "50007200");
  EXPECT_EQ(Hex(three, 1108, 10), "430061006600e9000000");
  const DvbtProgram back = DvbtProgram::Read(three);
  EXPECT_EQ(back.caSystemId, 0x0B00);
  EXPECT_EQ(back.name, p.name);
  EXPECT_EQ(back.scrambled, 1);
}

TEST(DvbtProgram, TextsEndInsideTheirFields) {
  DvbtProgram p;
  p.name = std::u16string(400, u'n');
  p.provider = std::u16string(259, u'p') + u"\u00e9";  // the cut falls inside a UTF-8 sequence
  DvbtProgramRecordBytes one;
  p.Write(&one);
  // The name is 400 characters long, but the last of the field's 260 bytes is kept for the
  // terminator, which leaves 259.
  EXPECT_EQ(one.bytes[568 + 259], 0);
  EXPECT_EQ(DvbtProgram::Read(one).name.size(), 259u);
  EXPECT_EQ(DvbtProgram::Read(one).provider, std::u16string(259, u'p')) << "no half character";
  DvbtProgramRecord3Bytes three;
  p.Write(&three);
  // Overwrites all 260 units, terminator included. The last byte written is 1627, the end of the
  // record, so a reader looking further for a terminator would leave the buffer.
  for (int i = 0; i < 260; ++i) three.bytes[1108 + 2 * i] = 'x', three.bytes[1109 + 2 * i] = 0;
  EXPECT_EQ(DvbtProgram::Read(three).name.size(), 260u) << "an unterminated field reads to its end only";
}

TEST(DvbcProgram, GoldenBytes) {
  DvbcProgram p;
  p.frequency = 346000;
  p.symbolRate = 6900;
  p.modulation = 3;
  p.caSystemId = 0x0100;
  p.name = u"C1";
  DvbcProgramRecordBytes b;
  p.Write(&b);
  EXPECT_EQ(Hex(b, 0, 12), "90470500" "f41a0000" "03000000");
  // The CA system is the sixteenth number, at 4 * 15.
  EXPECT_EQ(Hex(b, 60, 4), "00010000");
  EXPECT_EQ(Hex(b, 1112, 6), "430031000000");
  EXPECT_EQ(DvbcProgram::Read(b).symbolRate, 6900);
}

TEST(DvbsProgram, BothFormsGoldenBytesAndTheScanRecord) {
  DvbsProgram p;
  p.frequency = 11494000;
  p.lnbLow = 9750000;
  p.lnbHigh = 10600000;
  p.lnbSwitch = 11700000;
  p.symbolRate = 22000;
  p.polarisation = 2;
  p.serviceId = 201;
  p.scrambled = 1;
  p.name = u"Sat";
  DvbsProgramRecordBytes one;
  p.Write(&one);
  EXPECT_EQ(Hex(one, 0, 24), "7062af00" "f0c59400" "40bea100" "2087b200" "f0550000" "02000000");
  // Scrambled is the seventeenth number, at 4 * 16, and the last one before the texts.
  EXPECT_EQ(Hex(one, 64, 4), "01000000");
  EXPECT_EQ(Hex(one, 588, 4), "53617400");
  SatelliteScanRecordBytes scan;
  p.Write(&scan);
  // The service id 201 is 0xc9, the tenth number, at 4 * 9.
  EXPECT_EQ(Hex(scan, 36, 4), "c9000000");
  EXPECT_EQ(Hex(scan, 1108, 8), "5300610074000000") << "the blind scan reads the name at 1108";
  EXPECT_EQ(DvbsProgram::Read(scan).lnbSwitch, 11700000);
}

TEST(AtscProgram, FormsGoldenBytesAndRatingSlots) {
  AtscProgram p;
  p.frequency = 569000;
  p.rfChannel = 30;
  p.majorChannel = 30;
  p.minorChannel = 1;
  p.modulation = 20;
  p.serviceId = 3;
  p.shortName = u"WZQV";
  p.longName = u"Long";
  AtscProgramRecordBytes one;
  p.Write(&one);
  EXPECT_EQ(Hex(one, 0, 20), "a8ae0800" "1e000000" "1e000000" "01000000" "00000000") << "no modulation in the first form";
  // The service id is the seventh number here. In the second form the modulation comes in before
  // it and moves it from 24 to 28.
  EXPECT_EQ(Hex(one, 24, 4), "03000000");
  EXPECT_EQ(Hex(one, 48, 5), "575a515600");
  EXPECT_EQ(Hex(one, 63, 5), "4c6f6e6700");
  AtscProgramRecord2Bytes two;
  p.Write(&two);
  EXPECT_EQ(Hex(two, 16, 4), "14000000");
  EXPECT_EQ(Hex(two, 28, 4), "03000000");
  EXPECT_EQ(Hex(two, 52, 10), "57005a00510056000000");
  EXPECT_EQ(Hex(two, 82, 4), "4c006f00");

  RatingTextRecord first;
  first.region = 1;
  first.rating = u"TV-PG";
  RatingTextRecord empty;  // region 0: an empty slot, which the reader skips
  RatingTextRecord third;
  third.region = 2;
  // The empty slot sits between two used ones, to show that writing keeps positions while reading
  // closes the gap.
  p.ratings = {first, empty, third};
  AtscProgramRecord3Bytes three;
  p.Write(&three);
  EXPECT_EQ(Hex(three, 604, 4), "01000000");
  EXPECT_EQ(Hex(three, 604 + 96, 4), "54005600");
  // The third slot, at two slots of 440 bytes past 604: the empty record still took up its place.
  EXPECT_EQ(Hex(three, 604 + 880, 4), "02000000");
  const AtscProgram back = AtscProgram::Read(three);
  ASSERT_EQ(back.ratings.size(), 2u);
  // What was written as index 2 comes back as index 1, so an index isn't stable over a round trip.
  EXPECT_EQ(back.ratings[1].region, 2);
  EXPECT_EQ(back.longName, u"Long");

  RatingDimensionRecord d;
  d.region = 5;
  d.pairs = {{1, 2}};
  p.ratings2.assign(9, d);  // more than the eight slots
  AtscProgramRecord4Bytes four;
  p.Write(&four);
  // The eighth and last slot starts at 604 + 3136 = 3740.
  EXPECT_EQ(Hex(four, 604 + 7 * 448, 12), "050000000100000001000000");
  // A ninth slot would start at 4188, so zeros from there to the end prove that the extra record
  // was dropped and not written past the slots.
  for (size_t i = 4188; i < four.kSize; ++i) ASSERT_EQ(four.bytes[i], 0) << i;
  EXPECT_EQ(AtscProgram::Read(four).ratings2.size(), 8u);
}

}  // namespace
}  // namespace zoutside::engine
