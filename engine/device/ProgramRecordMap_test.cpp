// ProgramRecordMap_test.cpp: programme records into every engine record form, byte for byte,
// and back, with the service-type codes and the rating slots.
#include "engine/device/ProgramRecordMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "outside/engine/testing/RecordHex.h"

namespace zanti::device {
namespace {

using zoutside::engine::testing::Hex;
namespace e = zoutside::engine;

// Every number distinct, the names set (they are never sent), a frequency offset.
BaseProgramInfo Programme() {
  BaseProgramInfo p;
  // With the offset below this tunes at 474166, which is 0x73C36 and shows up as the little-endian
  // bytes 36 3c 07 00 at the start of each expected record.
  p.frequency.frequency = 474000;
  p.frequency.offset = 166;
  p.frequency.bandwidth = 8;
  p.networkid = 8916;
  p.tstreamid = 1;
  p.serviceid = 101;
  p.selectvideo = 256;
  p.selectaudio = 257;
  p.pmtid = 100;
  p.pcrid = 256;
  p.servicetype = 6;
  p.isscramble = 1;
  p.videotype = 2;
  p.audiotype = 3;
  p.casystemid = 2816;
  p.LnbLow = 9750000;
  p.LnbHigh = 10600000;
  p.LnbSwitch = 11700000;
  p.SymbolRate = 22000;
  p.Polarisation = 2;
  p.Input = 3;
  p.Modulation = 11;
  p.RFCh = 30;
  p.MajorCh = 7;
  p.MinorCh = 1;
  p.provider = L"Net";
  p.programname = L"News";
  return p;
}

// N comes from the record type, so the check runs to the end of whichever form is passed.
template <size_t N>
bool ZeroFrom(const e::RecordBytes<N>& b, size_t from) {
  return std::all_of(b.bytes + from, b.bytes + N, [](BYTE v) { return v == 0; });
}

// Twelve little-endian 32-bit words: frequency, bandwidth, network, transport stream, service,
// channel, video, audio, PMT and PCR ids, service type, scrambled flag. 8916 is 0x22D4 and so
// reads d4220000.
constexpr char kDvbtHead[] =
    "363c0700" "08000000" "d4220000" "01000000" "65000000" "00000000"
    "00010000" "01010000" "64000000" "00010000" "0c000000" "00000000";

TEST(FillRecord, TerrestrialFormsSendTheTuningFrequencyAndNoNames) {
  const BaseProgramInfo p = Programme();
  e::DvbtProgramRecordBytes one;
  e::DvbtProgramRecord2Bytes two;
  e::DvbtProgramRecord3Bytes three;
  FillDvbtRecord(p, &one);
  FillDvbtRecord(p, &two);
  FillDvbtRecord(p, &three);
  EXPECT_EQ(Hex(one, 0, 48), kDvbtHead) << "channel and scrambled flag are sent as 0";
  // The provider and programme names are set in Programme, so a zero tail proves that they weren't
  // sent.
  EXPECT_TRUE(ZeroFrom(one, 48));
  EXPECT_EQ(Hex(two, 0, 48), kDvbtHead);
  EXPECT_TRUE(ZeroFrom(two, 48));
  // The third form goes on with three more words, video type 2, audio type 3 and CA system 2816
  // (0xB00), which moves the start of the zero tail from byte 48 to 60.
  EXPECT_EQ(Hex(three, 0, 60), std::string(kDvbtHead) + "02000000" "03000000" "000b0000");
  EXPECT_TRUE(ZeroFrom(three, 60));
}

TEST(FillRecord, CableSatelliteAndAtscForms) {
  const BaseProgramInfo p = Programme();
  e::DvbcProgramRecordBytes cable;
  FillDvbcRecord(p, &cable);
  // Cable puts the symbol rate (22000, 0x55F0) and modulation (11) straight after the frequency
  // and ends its head with the scrambled flag, the two stream types and the CA system id: 16
  // words, 64 bytes.
  EXPECT_EQ(Hex(cable, 0, 64), "363c0700" "f0550000" "0b000000" "d4220000" "01000000" "65000000" "00000000"
                               "00010000" "01010000" "64000000" "00010000" "0c000000" "01000000" "02000000"
                               "03000000" "000b0000")
      << "cable is the one form that sends the scrambled flag";
  EXPECT_TRUE(ZeroFrom(cable, 64));

  // After the frequency come the two LNB frequencies, the switch frequency, symbol rate,
  // polarisation and input, then the ids: 17 words, 68 bytes. Both satellite forms must start with
  // this same head.
  const std::string satHead = "363c0700" "f0c59400" "40bea100" "2087b200" "f0550000" "02000000" "03000000"
                              "d4220000" "01000000" "65000000" "00000000" "00010000" "01010000" "64000000"
                              "00010000" "0c000000" "00000000";
  e::DvbsProgramRecordBytes sat1;
  e::DvbsProgramRecord2Bytes sat2;
  FillDvbsRecord(p, &sat1);
  FillDvbsRecord(p, &sat2);
  EXPECT_EQ(Hex(sat1, 0, 68), satHead);
  EXPECT_TRUE(ZeroFrom(sat1, 68));
  EXPECT_EQ(Hex(sat2, 0, 68), satHead);
  EXPECT_TRUE(ZeroFrom(sat2, 68));

  e::AtscProgramRecordBytes atsc1;
  e::AtscProgramRecord2Bytes atsc2;
  FillAtscRecord(p, &atsc1);
  FillAtscRecord(p, &atsc2);
  EXPECT_EQ(Hex(atsc1, 0, 48), "363c0700" "00000000" "07000000" "01000000" "00010000" "01010000" "65000000"
                               "01000000" "64000000" "00010000" "04000000" "00000000")
      << "the first form sends no physical channel";
  EXPECT_TRUE(ZeroFrom(atsc1, 48));
  // The second form adds one word, the modulation (0b), after the minor channel. The later fields
  // move up by four bytes and the head grows from 48 to 52. The physical channel 30 appears as 1e.
  EXPECT_EQ(Hex(atsc2, 0, 52), "363c0700" "1e000000" "07000000" "01000000" "0b000000" "00010000" "01010000"
                               "65000000" "01000000" "64000000" "00010000" "04000000" "00000000");
  EXPECT_TRUE(ZeroFrom(atsc2, 52));
}

TEST(FillRecord, AtscRatingFormsTakeTheFirstEightRegions) {
  BaseProgramInfo p = Programme();
  // Ten regions are two more than the slots hold, so the cut at eight is exercised. The region
  // number is also used as the pair's value, which shows for each slot that it got its own entry.
  for (int region = 1; region <= 10; ++region) {
    ZANTITV::PROGRAM::ProgramRatingEntry text;
    text.region = region;
    ZANTITV::PROGRAM::ProgramRatingEntry::SetText(text.Rating, 153, L"TV-PG");
    p.ratings.push_back(text);
    e::RatingDimensionRecord pairs;
    pairs.region = region;
    pairs.pairs = {{0, region}};
    p.engineRatings.push_back(pairs);
  }
  e::AtscProgramRecord3Bytes three;
  e::AtscProgramRecord4Bytes four;
  FillAtscRecord(p, &three);
  FillAtscRecord(p, &four);
  for (int slot = 0; slot < 8; ++slot) {
    // Slots start at byte 604 in both forms, 440 bytes apart for text ratings and 448 for
    // dimension pairs. Slot 2 of the text form is thus at 604 + 880 = 1484 and must hold region 3.
    EXPECT_EQ(e::le::GetI32(three.bytes + 604 + slot * 440), slot + 1);
    EXPECT_EQ(e::le::GetI32(four.bytes + 604 + slot * 448), slot + 1);
    // Within a dimension slot the region is at offset 0, the pair count at 4, and the first pair's
    // value at 12.
    EXPECT_EQ(e::le::GetI32(four.bytes + 604 + slot * 448 + 4), 1) << "pair count";
    EXPECT_EQ(e::le::GetI32(four.bytes + 604 + slot * 448 + 12), slot + 1) << "the pair's value";
  }
  // The rating text begins 96 bytes into slot 0. "TV-PG" is five UTF-16 units, hence the ten bytes
  // compared.
  EXPECT_EQ(Hex(three, 604 + 96, 10), "540056002d0050004700") << "rating text, UTF-16";
  // The eight slots end at 604 + 8 * 440 = 4124, and in the fourth form at 604 + 8 * 448 = 4188.
  // Regions 9 and 10 must leave no trace beyond that.
  EXPECT_TRUE(ZeroFrom(three, 4124));
  EXPECT_TRUE(ZeroFrom(four, 4188));
  EXPECT_EQ(Hex(three, 0, 52), Hex(four, 0, 52));

  p.ratings.resize(2);
  // The buffer is reused on purpose: it still holds eight regions from the first fill, so the zero
  // check below also proves that a fill wipes old slots.
  FillAtscRecord(p, &three);
  EXPECT_EQ(e::le::GetI32(three.bytes + 604 + 440), 2);
  EXPECT_TRUE(ZeroFrom(three, 604 + 2 * 440)) << "slots beyond the list stay zero";
}

// A programme with values no read-back takes from a record, so what changes is visible.
BaseProgramInfo Stale() {
  // Starts from Programme, so the LNB values, symbol rate, bandwidth and offset are nonzero as
  // well, and a reader that forgets to clear one of them is caught.
  BaseProgramInfo p = Programme();
  p.modified = 0;
  p.enable = 1;
  p.uid = 77;
  p.username = L"Mine";
  p.selectservice = 5;
  p.overscan = 3;
  p.videotype = 91;
  p.audiotype = 92;
  p.casystemid = 93;
  return p;
}

// enable is a parameter because a cable record switches the programme on while the others switch
// it off.
void ExpectReadCommon(const BaseProgramInfo& p, int enable) {
  EXPECT_EQ(p.modified, 1);
  EXPECT_EQ(p.enable, enable);
  EXPECT_EQ(p.uid, 0);
  EXPECT_TRUE(p.username.IsEmpty());
  EXPECT_EQ(p.selectservice, 0);
  EXPECT_EQ(p.overscan, 20);
  EXPECT_EQ(p.frequency.offset, 0);
}

TEST(ReadRecord, TerrestrialFormsSetTheDvbFieldsAndKeepTypesUnlessCarried) {
  e::DvbtProgram r;
  r.frequency = 506000;
  r.bandwidth = 7;
  r.networkId = 9018;
  r.serviceId = 4165;
  // The fill side sends the channel as 0, so a reading can only be tested with a record built by
  // hand.
  r.channel = 25;
  r.serviceType = 22;
  r.scrambled = 1;
  r.videoType = 27;
  r.provider = u"Net";
  r.name = u"Caf\u00e9";
  e::DvbtProgramRecordBytes one;
  e::DvbtProgramRecord3Bytes three;
  // One record is written in two forms, so a difference between the two readings comes from the
  // form alone.
  r.Write(&one);
  r.Write(&three);

  BaseProgramInfo p = Stale();
  ReadDvbtRecord(one, &p);
  ExpectReadCommon(p, 0);
  EXPECT_EQ(p.frequency.frequency, 506000);
  EXPECT_EQ(p.frequency.bandwidth, 7);
  EXPECT_EQ(p.networkid, 9018);
  EXPECT_EQ(p.serviceid, 4165);
  EXPECT_STREQ(p.ch.GetString(), L"25");
  EXPECT_STREQ(p.OrgChNo.GetString(), L"25");
  EXPECT_EQ(p.MajorCh, -1);
  EXPECT_EQ(p.MinorCh, -1);
  EXPECT_EQ(p.RFCh, 0);
  // Engine code 22 maps to service type 7, so the raw code must not show up here.
  EXPECT_EQ(p.servicetype, 7);
  EXPECT_EQ(p.isscramble, 1);
  EXPECT_EQ(p.Modulation, -1);
  EXPECT_EQ(p.SymbolRate, 0);
  EXPECT_EQ(p.LnbLow, 0);
  EXPECT_EQ(p.Input, 0);
  EXPECT_STREQ(p.provider.GetString(), L"Net");
  EXPECT_STREQ(p.programname.GetString(), L"Caf\u00e9") << "8-bit names come from the ANSI page";
  EXPECT_EQ(p.videotype, 91) << "the first form carries no stream types";

  // Starts again from stale values; otherwise fields set by the first reading could hide one that
  // the third form fails to set.
  p = Stale();
  ReadDvbtRecord(three, &p);
  EXPECT_EQ(p.videotype, 27);
  // The record's audio type was never set, so it is 0, and a form that carries the field must
  // replace the stale 92 even with that.
  EXPECT_EQ(p.audiotype, 0);
  EXPECT_STREQ(p.programname.GetString(), L"Caf\u00e9");
}

TEST(ReadRecord, CableEnablesAndSatelliteKeepsItsBandValues) {
  e::DvbcProgram c;
  c.frequency = 346000;
  c.symbolRate = 6900000;
  c.modulation = 3;
  c.caSystemId = 5;
  e::DvbcProgramRecordBytes cable;
  c.Write(&cable);
  BaseProgramInfo p = Stale();
  ReadDvbcRecord(cable, &p);
  ExpectReadCommon(p, 1);
  EXPECT_EQ(p.SymbolRate, 6900000);
  EXPECT_EQ(p.Modulation, 3);
  // Replaces the stale 93, because the cable record carries the CA system id.
  EXPECT_EQ(p.casystemid, 5);
  EXPECT_EQ(p.frequency.bandwidth, 0) << "only the terrestrial records carry a bandwidth";
  // Programme sets 10600000 here. Cable has no LNB, so the value must be gone after the reading.
  EXPECT_EQ(p.LnbHigh, 0);

  e::DvbsProgram s;
  s.frequency = 11494000;
  s.lnbLow = 9750000;
  s.lnbHigh = 10600000;
  s.lnbSwitch = 11700000;
  s.symbolRate = 22000;
  s.polarisation = 2;
  s.input = 4;
  s.channel = 3;
  e::DvbsProgramRecord2Bytes sat;
  s.Write(&sat);
  // Resets enable to 1 among other fields, so the check for 0 below shows that the satellite
  // reader cleared it.
  p = Stale();
  ReadDvbsRecord(sat, &p);
  ExpectReadCommon(p, 0);
  EXPECT_EQ(p.LnbLow, 9750000);
  EXPECT_EQ(p.LnbHigh, 10600000);
  EXPECT_EQ(p.LnbSwitch, 11700000);
  EXPECT_EQ(p.SymbolRate, 22000);
  EXPECT_EQ(p.Polarisation, 2);
  EXPECT_EQ(p.Input, 4);
  // The satellite record has no modulation, so the 11 from Programme gives way to -1.
  EXPECT_EQ(p.Modulation, -1);
  EXPECT_EQ(p.frequency.bandwidth, 0);
  EXPECT_STREQ(p.ch.GetString(), L"3");
}

TEST(ReadRecord, AtscNamesChannelsAndModulationPerForm) {
  struct Row {
    const char16_t* shortName;
    const char16_t* longName;
    const wchar_t* programName;
  };
  // Covers both names, only the long one, and only the short one. The last case pins the trailing
  // space that stays when the long name is empty.
  const Row rows[] = {{u"WXYZ", u"News", L"WXYZ News"}, {u"", u"News", L"News"}, {u"WXYZ", u"", L"WXYZ "}};
  for (const Row& row : rows) {
    e::AtscProgram a;
    a.frequency = 569000;
    a.rfChannel = 30;
    a.majorChannel = 7;
    a.minorChannel = 1;
    // Written to both forms, but only the second can hold it: reading the first gives 23, the
    // second 11.
    a.modulation = 11;
    a.serviceType = 3;
    a.shortName = row.shortName;
    a.longName = row.longName;
    e::AtscProgramRecordBytes one;
    e::AtscProgramRecord2Bytes two;
    a.Write(&one);
    a.Write(&two);
    BaseProgramInfo p = Stale();
    ReadAtscRecord(one, &p);
    ExpectReadCommon(p, 0);
    EXPECT_STREQ(p.programname.GetString(), row.programName);
    EXPECT_STREQ(p.ch.GetString(), L"7.1");
    EXPECT_STREQ(p.OrgChNo.GetString(), L"7.1");
    EXPECT_EQ(p.RFCh, 30);
    EXPECT_EQ(p.Modulation, 23) << "the first form has no modulation";
    // Engine code 3 is read as service type 4 through the ATSC mapping.
    EXPECT_EQ(p.servicetype, 4);
    EXPECT_STREQ(p.provider.GetString(), L"Net") << "kept";
    EXPECT_EQ(p.networkid, 8916) << "kept";
    EXPECT_EQ(p.frequency.bandwidth, 0);
    p = Stale();
    ReadAtscRecord(two, &p);
    EXPECT_STREQ(p.programname.GetString(), row.programName);
    EXPECT_EQ(p.Modulation, 11);
  }
}

TEST(ReadRecord, AtscRatingSlotsAtOrBelowZeroAreNotReadBack) {
  e::AtscProgram a;
  // Valid and invalid regions alternate, so the result also shows that the survivors 1, 3 and 5
  // close up and keep their order.
  for (int region : {1, 0, 3, -1, 5}) {
    e::RatingTextRecord text;
    text.region = region;
    text.abbreviation = u"PG";
    a.ratings.push_back(text);
    e::RatingDimensionRecord pairs;
    pairs.region = region;
    a.ratings2.push_back(pairs);
  }
  e::AtscProgramRecord3Bytes three;
  e::AtscProgramRecord4Bytes four;
  a.Write(&three);
  a.Write(&four);
  BaseProgramInfo p = Programme();
  // Both lists start longer than the answer, so a reader that appended or overwrote in place would
  // not end up with exactly three entries.
  p.ratings.resize(9);
  p.engineRatings.resize(9);
  ReadAtscRecord(three, &p);
  ASSERT_EQ(p.ratings.size(), 3u);
  EXPECT_EQ(p.ratings[0].region, 1);
  EXPECT_EQ(p.ratings[1].region, 3);
  EXPECT_EQ(p.ratings[2].region, 5);
  EXPECT_STREQ(ZANTITV::PROGRAM::ProgramRatingEntry::GetText(p.ratings[2].AbbrevRating, 11).GetString(), L"PG");
  EXPECT_EQ(p.engineRatings.size(), 9u) << "the third form leaves the dimension list";
  // Reads into the same programme. Its dimension list still has nine entries at this point, and
  // they must all give way to the three valid ones.
  ReadAtscRecord(four, &p);
  ASSERT_EQ(p.engineRatings.size(), 3u);
  EXPECT_EQ(p.engineRatings[2].region, 5);
}

}  // namespace
}  // namespace zanti::device
