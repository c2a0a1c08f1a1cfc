// BaseProgramInfo_test.cpp: defaults, display name, frequency, settings lookup, reset, flags.
#include "engine/program/BaseProgramInfo.h"

#include <gtest/gtest.h>

#include <cstring>

namespace ZANTITV::PROGRAM {
namespace {

// Checks the programme record through its public fields and setters, and the rating and DiSEqC
// records down to their bytes. Most tests fill a fresh record, make one call and compare. The
// blind-scan test builds its input with two small helpers that write numbers and texts at fixed
// offsets. Tests of the modified flag clear it first, since a new record starts with it raised.
TEST(BaseProgramInfo, DisplayNameFallsBackInOrder) {
  BaseProgramInfo p;
  EXPECT_EQ(CString(), p.GetDisplayName());
  EXPECT_EQ(CString(L"0"), p.GetChNo());
  p.provider = L"prov";
  EXPECT_EQ(CString(L"prov"), p.GetDisplayName());
  p.programname = L"prog";
  EXPECT_EQ(CString(L"prog"), p.GetDisplayName());
  p.username = L"mine";
  EXPECT_EQ(CString(L"mine"), p.GetDisplayName());
}

TEST(BaseProgramInfo, FrequencyRawOrWithOffset) {
  BaseProgramInfo p;
  p.frequency.frequency = 500;
  p.frequency.offset = 25;
  EXPECT_EQ(525, p.GetFrequency(0));
  EXPECT_EQ(500, p.GetFrequency(1));
  EXPECT_EQ(500, p.GetChannelNumber(1));
}

TEST(BaseProgramInfo, FindVideoSettingsSearchesOnlyTheChosenList) {
  BaseProgramInfo p;
  DeviceVideoSettings s;
  s.devicename = L"Card";
  s.brightness = 7;
  p.rendererSettings.push_back(s);
  DeviceVideoSettings out;
  // A marker value, so the failed search can be seen to leave out untouched.
  out.brightness = -99;
  EXPECT_EQ(0, p.FindVideoSettings(1, L"Card", &out));
  EXPECT_EQ(-99, out.brightness);
  // The name differs only in case, which pins the comparison as case-sensitive.
  EXPECT_EQ(0, p.FindVideoSettings(0, L"card", &out));
  EXPECT_EQ(1, p.FindVideoSettings(0, L"Card", &out));
  EXPECT_EQ(7, out.brightness);
}

TEST(BaseProgramInfo, ResetKeepsSatelliteCommandsToneAndLists) {
  BaseProgramInfo p;
  p.enable = 1;
  p.ch = L"12";
  // The text is filled in too, to show that Reset clears the three numbers but keeps it.
  p.frequency = {1, 2, 3, L"t"};
  p.SatelliteName = L"Sat";
  p.SwitchCmd[2] = 9;
  p.LNBTone = 1;
  p.videotype = 4;
  p.overlaySettings.resize(1);
  p.ratings.resize(1);
  p.modified = 0;
  p.Reset();
  EXPECT_EQ(1, p.modified);
  EXPECT_EQ(0, p.enable);
  EXPECT_EQ(CString(L"0"), p.ch);
  EXPECT_EQ(0, p.frequency.frequency + p.frequency.offset + p.frequency.bandwidth);
  EXPECT_EQ(CString(L"t"), p.frequency.text);
  EXPECT_EQ(CString(L"Sat"), p.SatelliteName);
  EXPECT_EQ(9, p.SwitchCmd[2]);
  EXPECT_EQ(1, p.LNBTone);
  EXPECT_EQ(4, p.videotype);
  EXPECT_EQ(1u, p.overlaySettings.size());
  EXPECT_EQ(1u, p.ratings.size());
}

TEST(BaseProgramInfo, ModifiedFlagRaisedOnlyByMarkingSetters) {
  BaseProgramInfo p;
  p.modified = 0;
  // Copy construction carries the flag over, unlike CopyTo, which clears it on the target.
  BaseProgramInfo copy(p);
  EXPECT_EQ(0, copy.modified);
  p.SetSatelliteName(L"x");
  p.SetScramble(1);
  p.SetLNBTone(1);
  p.SetFrequencyOffset(5);
  EXPECT_EQ(0, p.modified);
  p.SetSwitchInput(300);
  EXPECT_EQ(1, p.modified);
  // The input is kept in one byte: 300 - 256 = 44.
  EXPECT_EQ(44, p.SwitchInput);
  p.modified = 0;
  p.SetOrgChNo(17);
  EXPECT_EQ(CString(L"17"), p.OrgChNo);
  EXPECT_EQ(1, p.modified);
}

// Writes the low byte first, as ReadInt expects: 42 becomes 2A 00 00 00. The caller must make r
// large enough.
void Put32(std::vector<uint8_t>& r, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) r[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}
// Writes only the low byte of each UTF-16 unit, so s must be ASCII and r zero-filled; the zeros
// already there serve as high bytes and terminator.
void PutText(std::vector<uint8_t>& r, size_t at, const char* s) {
  for (size_t i = 0; s[i]; ++i) r[at + 2 * i] = static_cast<uint8_t>(s[i]);
}

TEST(BaseProgramInfo, BlindScanRecordMapsFieldsAndServiceTypes) {
  struct Case { int dvb; int expected; };
  // Each pair is the record's service type and the expected one; 25 covers a type that ends as 0.
  for (Case c : {Case{1, 2}, Case{2, 4}, Case{12, 6}, Case{22, 7}, Case{240, 5}, Case{25, 0}}) {
    // Leaves room for the name at 1108: four units and a terminator end at 1118.
    std::vector<uint8_t> r(1200, 0);
    Put32(r, 0, 11778000);
    Put32(r, 36, 28006);
    Put32(r, 40, 42);
    Put32(r, 60, c.dvb);
    Put32(r, 64, 1);
    PutText(r, 588, "Prov");
    PutText(r, 1108, "Name");
    BaseProgramInfo p(r.data(), r.size());
    EXPECT_EQ(c.expected, p.servicetype) << c.dvb;
    EXPECT_EQ(11778000, p.frequency.frequency);
    EXPECT_EQ(28006, p.serviceid);
    EXPECT_EQ(CString(L"42"), p.ch);
    EXPECT_EQ(CString(L"42"), p.OrgChNo);
    EXPECT_EQ(1, p.isscramble);
    EXPECT_EQ(20, p.overscan);
    EXPECT_EQ(CString(L"Prov"), p.provider);
    EXPECT_EQ(CString(L"Name"), p.programname);
    EXPECT_EQ(1, p.modified);
  }
  // A record shorter than its text offsets gives empty texts instead of reading past it.
  std::vector<uint8_t> shortRecord(68, 0);
  // 68 bytes just hold the last number, at 64 to 67, while both texts would start beyond the end.
  BaseProgramInfo p(shortRecord.data(), shortRecord.size());
  EXPECT_TRUE(p.provider.IsEmpty());
  EXPECT_TRUE(p.programname.IsEmpty());
}

TEST(ProgramRatingEntry, TextsAreCutToTheirMember) {
  ProgramRatingEntry e;
  // Of 16 letters, 10 stay, since the eleventh unit is the terminator.
  ProgramRatingEntry::SetText(e.AbbrevRating, 11, L"ABCDEFGHIJKLMNOP");
  EXPECT_EQ(CString(L"ABCDEFGHIJ"), ProgramRatingEntry::GetText(e.AbbrevRating, 11));
}

TEST(ProgramRatingEntry, TravelsThroughTheEngineRecordsBytes) {
  ProgramRatingEntry e;
  e.region = 1;
  ProgramRatingEntry::SetText(e.RegionName, 35, L"US");
  ProgramRatingEntry::SetText(e.AbbrevRating, 11, L"TV-14");
  ProgramRatingEntry::SetText(e.Rating, 153, L"Parents \U0001F600 strongly cautioned");
  const auto bytes = e.ToRecord().Serialize();
  EXPECT_EQ(0, std::memcmp(bytes.bytes, "\x01\0\0\0U\0S\0\0\0", 10));
  // The abbreviation starts at 4 + 35 * 2 = 74, after the region and its name. The literal is
  // split before the digits because "\01" would be read as one octal escape.
  EXPECT_EQ(0, std::memcmp(bytes.bytes + 74, "T\0V\0-\0" "1\0" "4\0\0\0", 12));
  const ProgramRatingEntry back = ProgramRatingEntry::FromRecord(zoutside::engine::RatingTextRecord::Parse(bytes));
  // Comparing raw memory works because the unused units are zero on both sides and the members
  // leave no padding: 4 + 2 * 218 = 440 bytes.
  EXPECT_EQ(0, std::memcmp(&back, &e, sizeof e)) << "every member as it was";
  EXPECT_EQ(CString(L"Parents \U0001F600 strongly cautioned"), ProgramRatingEntry::GetText(back.Rating, 153));
}

TEST(DiseqcCommandRecord, IsTheEngineRecordAndKeepsItsBytesInTheProgramme) {
  DiseqcCommandRecord command;
  command.sequence = 7;
  command.length = 4;
  command.message = {0xE0, 0x10, 0x38, 0xF3};
  BaseProgramInfo p;
  p.SetSwitchCommand(command);
  DiseqcCommandRecord back;
  p.GetDiseqcSwitchCommand(&back);
  const auto bytes = back.Serialize();
  // Two four-byte numbers, low byte first, then all eight message bytes; the four not given stay
  // zero.
  EXPECT_EQ(0, std::memcmp(bytes.bytes, "\x07\0\0\0\x04\0\0\0\xE0\x10\x38\xF3\0\0\0\0", 16));
  EXPECT_EQ(1, p.modified);
}

}  // namespace
}  // namespace ZANTITV::PROGRAM
