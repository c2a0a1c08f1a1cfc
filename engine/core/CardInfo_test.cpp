// CardInfo_test.cpp: the card record: reset values, identity, merging, capabilities, colours.
#include "engine/core/CardInfo.h"

#include <gtest/gtest.h>

namespace {

// Checks the card record through its public interface, with Bit building the capability words that
// the tests load. The tests are independent: each makes its own records, sets fields, and compares
// what the getters or the defaulted equality return. Capabilities are covered twice, first one bit
// at a time and then as the groups and source kinds derived from those bits. The colour test
// writes through one set of renderer codes and reads back partly through others, which pins down
// how codes share tables.
constexpr DWORD Bit(int n) { return DWORD(1) << n; }

TEST(CardInfo, ResetRecordHoldsTheResetValues) {
  // Fields are first given values that differ from the reset ones, since a Reset that did nothing
  // would otherwise pass.
  CardInfo c(3, L"N", L"D", L"V", 7, 149);
  c.SetCapabilityWordA(~0u);
  c.SetInputCount(1, 4);
  c.SetColorRange(1, 0, {1, 2, 3, 4, 5});
  c.Reset();
  EXPECT_EQ(c.GetName(), L"Zantivo TVDevice");
  EXPECT_EQ(c.GetIndex(), 0);
  EXPECT_TRUE(c.GetDisplayName().IsEmpty());
  EXPECT_TRUE(c.GetDeviceName().IsEmpty());
  // The OR of the three words is zero only when each of them is zero, so one check covers all.
  EXPECT_EQ(c.GetCapabilityWordA() | c.GetCapabilityWordB() | c.GetCapabilityWordC(), 0u);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(c.GetHardwareValue(n), -1);
  EXPECT_EQ(c.GetHardwareValue0(), 0);
  EXPECT_EQ(c.GetDecoderAvailableTVFormats(), -1);
  EXPECT_EQ(c.GetTunerAvailableTVFormats(), -1);
  EXPECT_EQ(c.GetTunerAvailableModes(), -1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(c.GetInputCount(i), 0);
  EXPECT_EQ(c.IsMergedCard(), 0);
  EXPECT_EQ(c.GetMergeFlag(), 0);
  EXPECT_EQ(c.GetColorRange(1, 0), ColorControlRange());
  // Whole-record equality also reaches m_Reserved, which has no getter, and the table entries not
  // read above.
  EXPECT_EQ(c, CardInfo());
}

TEST(CardInfo, SixFieldConstructorAndCopyCarryEveryField) {
  CardInfo c(2, L"Name", L"Display", L"Device", 12, 600);
  c.SetHardwareValue0(9);
  c.SetHardwareValue(3, 33);
  // Renderer 4 on the digital side is table 4 + 1 = 5, and control 9 is its last entry, so this
  // fills the very end of the colour array.
  c.SetDigitalColorRange(4, 9, {1, -10, 10, 1, 0});
  c.SetMergeFlags(1, 1);
  const CardInfo copy(c);
  EXPECT_EQ(copy, c);
  EXPECT_EQ(copy.GetHardwareValue0(), 9);
  EXPECT_EQ(copy.GetDigitalColorRange(4, 9).m_Value2, -10);
  EXPECT_EQ(copy.GetCardCode(), 12);
  EXPECT_EQ(copy.GetModelCode(), 600);
  EXPECT_EQ(copy.GetDeviceName(), L"Device");
}

TEST(CardInfo, SameCardWhenEitherDisplayOrDeviceNameMatches) {
  const CardInfo a(0, L"X", L"Disp A", L"Dev", 0, 0);
  // The first names differ, X against Y, and the records still match: m_Name takes no part in the
  // comparison.
  EXPECT_TRUE(a.IsSameCard(CardInfo(1, L"Y", L"Disp B", L"Dev", 0, 0)));
  EXPECT_TRUE(a.IsSameCard(CardInfo(1, L"Y", L"Disp A", L"Other", 0, 0)));
  // Here m_Name is equal while both compared names differ only in case, so the answer must be 0.
  EXPECT_FALSE(a.IsSameCard(CardInfo(1, L"X", L"disp a", L"dev", 0, 0))) << "case-sensitive";
}

TEST(CardInfo, MergeOrsWordsAndAddsCountsOnly) {
  CardInfo analog(0, L"A", L"A", L"A", 1, 2);
  analog.SetCapabilityWordA(Bit(0) | Bit(3));
  analog.SetInputCount(1, 1);
  CardInfo dvbt(1, L"T", L"T", L"T", 5, 6);
  dvbt.SetCapabilityWordA(Bit(4));
  dvbt.SetCapabilityWordB(Bit(0));
  dvbt.SetCapabilityWordC(0x80);
  dvbt.SetInputCount(1, 1);
  dvbt.SetMergeFlags(1, 1);
  analog.Merge(dvbt);
  // In numbers, 0x9 from the target and 0x10 from the other give 0x19.
  EXPECT_EQ(analog.GetCapabilityWordA(), Bit(0) | Bit(3) | Bit(4));
  EXPECT_EQ(analog.GetCapabilityWordB(), Bit(0));
  EXPECT_EQ(analog.GetCapabilityWordC(), 0x80u);
  EXPECT_EQ(analog.GetInputCount(1), 2);
  // The target keeps its own name and codes, and the merge flag set on the other record does not
  // carry over.
  EXPECT_EQ(analog.GetName(), L"A");
  EXPECT_EQ(analog.GetCardCode(), 1);
  EXPECT_EQ(analog.IsMergedCard(), 0);
}

TEST(CardInfo, EachCapabilityTestReadsItsBit) {
  struct Row {
    // A member pointer lets one loop call every test, while wordB picks the word to load. The
    // other word stays 0, so a test reading the wrong word fails the last check.
    BOOL (CardInfo::*test)() const;
    bool wordB;
    int bit;
  };
  const Row rows[] = {
      {&CardInfo::HasAnalogTV, false, 0},         {&CardInfo::HasFMRadio, false, 1},
      {&CardInfo::HasSVideo, false, 2},           {&CardInfo::HasComposite, false, 3},
      {&CardInfo::HasDVBT, false, 4},             {&CardInfo::HasDVBS, false, 5},
      {&CardInfo::HasDVBC, false, 6},             {&CardInfo::HasATSC, false, 7},
      {&CardInfo::HasLoopbackAudio, false, 10},   {&CardInfo::IsLoopbackExcluded, false, 11},
      {&CardInfo::HasATSCQAM, false, 15},         {&CardInfo::IsMultiEntryCard, false, 22},
      {&CardInfo::HasCISupport, false, 23},       {&CardInfo::HasDMBTH, false, 24},
      {&CardInfo::HasComponent, false, 29},       {&CardInfo::HasSecondRadioInput, false, 30},
      {&CardInfo::IsPairedDevice, false, 31},     {&CardInfo::HasHDMI, true, 0},
      {&CardInfo::HasDSub, true, 2},              {&CardInfo::IsDSubSupported, true, 2},
  };
  for (const Row& row : rows) {
    CardInfo c;
    EXPECT_EQ((c.*row.test)(), 0) << row.bit;
    if (row.wordB)
      c.SetCapabilityWordB(~Bit(row.bit));
    else
      c.SetCapabilityWordA(~Bit(row.bit));
    // For bit 0 the word is 0xFFFFFFFE here. A test that forgot to mask off the neighbouring bits
    // would answer non-zero.
    EXPECT_EQ((c.*row.test)(), 0) << "every other bit set, " << row.bit;
    if (row.wordB)
      c.SetCapabilityWordB(Bit(row.bit));
    else
      c.SetCapabilityWordA(Bit(row.bit));
    // The result must be exactly 1, not merely non-zero: returning the masked word for bit 31
    // would give 0x80000000 and fail.
    EXPECT_EQ((c.*row.test)(), 1) << row.bit;
  }
}

TEST(CardInfo, GroupsAndSourceKinds) {
  struct Row {
    DWORD a, b;
    BOOL analog, digital, analogVideo, radio, external, hd, sd;
  };
  // Columns after the two words follow the order of the BOOL fields above. Component and HDMI set
  // both external and hd, while D-Sub sets external with hd and sd at 0.
  const Row rows[] = {
      {Bit(0), 0, 1, 0, 1, 0, 0, 0, 0},  {Bit(1), 0, 1, 0, 0, 1, 0, 0, 0},
      {Bit(30), 0, 1, 0, 0, 1, 0, 0, 0}, {Bit(3), 0, 1, 0, 1, 0, 1, 0, 1},
      {Bit(29), 0, 1, 0, 1, 0, 1, 1, 0}, {0, Bit(0), 1, 0, 1, 0, 1, 1, 0},
      {0, Bit(2), 1, 0, 1, 0, 1, 0, 0},  {Bit(24), 0, 0, 1, 0, 0, 0, 0, 0},
      {Bit(7) | Bit(15), 0, 0, 1, 0, 0, 0, 0, 0},
  };
  for (const Row& r : rows) {
    CardInfo c;
    c.SetCapabilityWordA(r.a);
    c.SetCapabilityWordB(r.b);
    EXPECT_EQ(c.HasAnalogSource(), r.analog) << r.a << "/" << r.b;
    EXPECT_EQ(c.HasDigitalSource(), r.digital) << r.a << "/" << r.b;
    EXPECT_EQ(c.HasAnalogVideoSource(), r.analogVideo) << r.a << "/" << r.b;
    EXPECT_EQ(c.HasRadioSource(), r.radio) << r.a << "/" << r.b;
    EXPECT_EQ(c.HasExternalInput(), r.external) << r.a << "/" << r.b;
    EXPECT_EQ(c.HasHDInput(), r.hd) << r.a << "/" << r.b;
    EXPECT_EQ(c.HasSDInput(), r.sd) << r.a << "/" << r.b;
  }
  CardInfo all;
  // With every capability bit set, a kind can answer 0 only because the switch has no case for it.
  all.SetCapabilityWordA(~0u);
  all.SetCapabilityWordB(~0u);
  for (int kind = -1; kind <= 14; ++kind) {
    const bool expected = (kind >= 1 && kind <= 8) || kind == 10 || kind == 11 || kind == 12;
    EXPECT_EQ(all.IsSourceTypeSupported(kind), expected ? 1 : 0) << kind;
  }
  CardInfo atsc;
  atsc.SetCapabilityWordA(Bit(7) | Bit(15));
  // Kind 9 stays 0 even though bits 7 and 15 are both set; bit 7 answers for kind 8 alone.
  EXPECT_EQ(atsc.IsSourceTypeSupported(9), 0);
  EXPECT_EQ(atsc.IsSourceTypeSupported(8), 1);
}

TEST(CardInfo, PairFlagsFromWordB) {
  CardInfo c;
  // Starting from 7, which a single bit can never yield, proves that the call wrote the 0.
  BOOL second = 7;
  EXPECT_EQ(c.GetPairFlags(&second), 0);
  EXPECT_EQ(second, 0);
  c.SetCapabilityWordB(Bit(28));
  EXPECT_EQ(c.GetPairFlags(&second), 0);
  EXPECT_EQ(second, 1);
  c.SetCapabilityWordB(Bit(29));
  // Leaving out the argument takes the null path, where only bit 29 is read.
  EXPECT_EQ(c.GetPairFlags(), 1);
}

TEST(CardInfo, ColourTablesByRendererCodeAndSide) {
  CardInfo c;
  struct Row {
    int renderer;
    bool digital;
    int tag;
  };
  // Distinct tags in each of the six tables; codes 2 and 7 share the "other" table.
  const Row writes[] = {{1, false, 11}, {1, true, 12}, {2, false, 13}, {2, true, 14}, {4, false, 15}, {4, true, 16}};
  // All six writes finish before the first read, so two rows landing in the same table would show
  // up as the later tag replacing the earlier one.
  for (const Row& w : writes) {
    const ColorControlRange range{1, w.tag, 0, 0, 0};
    w.digital ? c.SetDigitalColorRange(w.renderer, 3, range) : c.SetColorRange(w.renderer, 3, range);
  }
  EXPECT_EQ(c.GetColorRange(1, 3).m_Value2, 11);
  EXPECT_EQ(c.GetDigitalColorRange(1, 3).m_Value2, 12);
  // Code 7 was never written. It reads table 2, filled through code 2, just as code 0 below reads
  // the digital table 3.
  EXPECT_EQ(c.GetColorRange(7, 3).m_Value2, 13);
  EXPECT_EQ(c.GetDigitalColorRange(0, 3).m_Value2, 14);
  EXPECT_EQ(c.GetColorRange(4, 3).m_Value2, 15);
  EXPECT_EQ(c.GetDigitalColorRange(4, 3).m_Value2, 16);
  // These are the nearest indexes outside 0 to 9 on either side.
  for (int index : {-1, 10}) {
    EXPECT_EQ(c.GetColorRange(1, index), ColorControlRange()) << index;
    EXPECT_EQ(c.GetDigitalColorRange(4, index), ColorControlRange()) << index;
  }
  ColorControlRange r{1, 2, 3, 4, 5};
  r.Clear();
  EXPECT_EQ(r, ColorControlRange());
}

}  // namespace
