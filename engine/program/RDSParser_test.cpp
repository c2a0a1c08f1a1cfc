// RDSParser_test.cpp: group decoding into PS, RadioText, PTYN, country, clock, TP and TA.
#include "engine/program/RDSParser.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/boundary/TextInterfaces.h"
#include "outside/engine/boundary/TunerInterfaces.h"
#include "outside/engine/core/Engine.h"
#include "outside/engine/testing/EngineObjects.h"
#include "outside/engine/testing/Harness.h"

namespace {

// Feeds hand-built groups of four 16-bit blocks to a fresh CRDSParser and checks what its queries
// answer, from single groups up to the output of a simulated station. Block B holds the group type
// in its top four bits, the A/B version in bit 11, TP in bit 10, PTY in bits 5 to 9 and
// type-specific bits below, so its hex value tells which group is sent. The parser gathers state
// from group to group, so the order of ParseGroup calls is part of a test. Tests that read the
// clock set TZ to UTC first, since their expected values depend on the zone.
TEST(CRDSParser, NothingAvailableBeforeTheFirstGroup) {
  CRDSParser p;
  // The text and the number are sentinels: a refused query that still wrote would fail the two
  // comparisons below.
  CString t = L"keep";
  int n = -5;
  EXPECT_FALSE(p.GetPS(&t));
  EXPECT_FALSE(p.GetRadioText(&t));
  EXPECT_FALSE(p.GetPTYN(&t));
  EXPECT_FALSE(p.GetCountry(&n, &t));
  EXPECT_FALSE(p.GetTP(&n));
  EXPECT_FALSE(p.GetTA(&n));
  EXPECT_EQ(CString(L"keep"), t);
  EXPECT_EQ(-5, n);
  p.GetPtyName(&t, 0);
  EXPECT_EQ(CString(L"None"), t);
  // The PI is still 0 here, and its coverage digit 0 reads as Local, so this query answers where
  // the others refuse.
  EXPECT_TRUE(p.GetCoverageArea(&t));
  EXPECT_EQ(CString(L"Local"), t);
}

TEST(CRDSParser, ProgrammeServiceNameBySegments) {
  CRDSParser p;
  p.ParseGroup(0xD301, 0x0402, 0, 0x4142);  // segment 2: "AB" at 4 and 5
  CString ps;
  ASSERT_TRUE(p.GetPS(&ps));
  // The PS flag is set by one segment, but characters 0 to 3 are still unset, so the text ends
  // before "AB" and reads as empty.
  EXPECT_EQ(CString(), ps);
  int tp = 0, ta = 1;
  EXPECT_TRUE(p.GetTP(&tp));
  EXPECT_NE(0, tp);
  EXPECT_TRUE(p.GetTA(&ta));
  EXPECT_EQ(0, ta);
  // 0x0010 is segment 0 with the TA bit set and TP clear; 0x5253 is "RS".
  p.ParseGroup(0xD301, 0x0010, 0, 0x5253);
  p.ParseGroup(0xD301, 0x0811, 0, 0x5455);  // 0B, segment 1
  // The two groups before this one had the TA bit set and this one has it clear, so the 0 expected
  // below must come from the latest group.
  p.ParseGroup(0xD301, 0x0003, 0, 0x2121);
  p.GetPS(&ps);
  EXPECT_EQ(CString(L"RSTUAB!!"), ps);
  EXPECT_TRUE(p.GetTA(&ta));
  EXPECT_EQ(0, ta);
}

TEST(CRDSParser, RadioTextRestartsWithSegmentZero) {
  CRDSParser p;
  // 0x2000 | s is a 2A group for segment s. It carries four characters, two in block C and two in
  // D, so 16 segments fill 16 * 4 = 64 places.
  for (int s = 0; s < 16; ++s) p.ParseGroup(0x1234, static_cast<WORD>(0x2000 | s), 0x4142, 0x4344);
  CString rt;
  ASSERT_TRUE(p.GetRadioText(&rt));
  EXPECT_EQ(64, rt.GetLength());
  // The text A/B flag, bit 4, is 0 as before, so the segment number alone must clear the old text.
  // Without the clearing, ABCD would remain behind XYZZ.
  p.ParseGroup(0x1234, 0x2000, 0x5859, 0x5A5A);
  p.GetRadioText(&rt);
  EXPECT_EQ(CString(L"XYZZ") + CString(L' ', 60), rt);
  // A 2B group brings text only in block D, two characters a segment, hence 16 * 2 = 32 places.
  p.ParseGroup(0x1234, 0x2800, 0, 0x4849);  // 2B: 32 characters
  p.GetRadioText(&rt);
  EXPECT_EQ(CString(L"HI") + CString(L' ', 30), rt);
}

TEST(CRDSParser, ProgrammeTypeNameHalvesAndAbFlag) {
  CRDSParser p;
  p.ParseGroup(0x1234, 0xA000, 0x4A41, 0x5A5A);
  // Segment 1 fills characters 4 to 7: 0x2020 is two spaces and 0x4D55 is "MU".
  p.ParseGroup(0x1234, 0xA001, 0x2020, 0x4D55);
  CString name;
  ASSERT_TRUE(p.GetPTYN(&name));
  EXPECT_EQ(CString(L"JAZZ  MU"), name);
  p.ParseGroup(0x1234, 0xA011, 0x4142, 0x4344);  // flag changed: the other half is cleared
  p.GetPTYN(&name);
  // "ABCD" now stands at 4 to 7 behind a cleared first half, so the text ends at once and reads as
  // empty.
  EXPECT_EQ(CString(), name);
  // 0xA010 is segment 0 with the A/B flag still 1, so the "ABCD" received just before must survive
  // behind "WXYZ".
  p.ParseGroup(0x1234, 0xA010, 0x5758, 0x595A);
  p.GetPTYN(&name);
  EXPECT_EQ(CString(L"WXYZABCD"), name);
}

TEST(CRDSParser, CountryAndCoverage) {
  struct Case { WORD pi; WORD ecc; const wchar_t* country; const wchar_t* area; };
  // The top hex digit of the PI is the country code and the next one the coverage area: 0xD301
  // gives D and 3. Area digits from 4 up are numbered regions, so F is 15 - 3 = 12. A code and ECC
  // pair without a table entry still answers true, with the code written and an empty name.
  const Case cases[] = {
      {0xD301, 0xE0, L"Germany", L"Supra-regional"},
      {0x6201, 0xE3, L"", L"National"},
      {0xD101, 0xA0, L"", L"Internationl"},
      {0x0F01, 0xE0, L"", L"Regional 12"},
  };
  for (const Case& c : cases) {
    // A new parser for each case keeps the ECC of the previous case from satisfying the query.
    CRDSParser p;
    p.ParseGroup(c.pi, 0x1001, c.ecc, 0);  // 1A, paging code 1, variant 0
    int code = -1;
    CString name, area;
    ASSERT_TRUE(p.GetCountry(&code, &name));
    EXPECT_EQ(c.pi >> 12, code);
    EXPECT_EQ(CString(c.country), name);
    p.GetCoverageArea(&area);
    EXPECT_EQ(CString(c.area), area);
  }
  CRDSParser p;
  // The variant is in bits 12 to 14 of block C. The low byte is E0, which would pass for an ECC if
  // the variant were not looked at.
  p.ParseGroup(0xD301, 0x1000, 0x10E0, 0x0800);  // variant 1 carries no ECC
  int code;
  CString name;
  EXPECT_FALSE(p.GetCountry(&code, &name));
}

// PS, RadioText and PTYN bytes are characters of the RDS basic character set.
TEST(CRDSParser, TextsUseTheRdsCharacterSet) {
  struct Case { BYTE bytes[8]; const wchar_t* text; };
  // Rows are eight bytes long, the size of both PS and PTYN, so one row tests both. Codes below
  // 0x80 are not plain ASCII either: in the third row 0x24 reads as U+00A4, while the dollar sign
  // comes from 0xAB.
  const Case cases[] = {
      {{'R', 'a', 'd', 'i', 'o', ' ', '1', ' '}, L"Radio 1 "},
      {{0x82, 0x91, 0x8D, 0x97, 0x99, 0xD7, 0xD9, 0x8B}, L"\u00E9\u00E4\u00DF\u00F6\u00FC\u00D6\u00DC\u00C7"},
      {{0x24, 0x5E, 0x60, 0x7E, 0xA9, 0xAA, 0xAB, 0xBB}, L"\u00A4\u2015\u2016\u00AF\u20AC\u00A3$\u00B0"},
      {{0xC0, 0xCA, 0xCB, 0xCE, 0xDE, 0xE3, 0xF3, 0xEF}, L"\u00C1\u0158\u010C\u0110\u0111\u0152\u0153\u00F0"},
      {{0xA0, 0xB0, 0x9E, 0x8F, 0x9F, 0xA2, 0xAC, 0xAF}, L"\u00AA\u00BA\u0131\u0132\u0133\u00A9\u2190\u2193"},
  };
  for (const Case& c : cases) {
    CRDSParser p;
    // PS needs four segments of two characters but PTYN only two of four, so s & 1 sends both PTYN
    // halves twice. For s = 3 the PS group carries bytes 6 and 7 and the PTYN group bytes 4 to 7.
    // The repeats keep the A/B flag and so must not clear anything.
    for (int s = 0; s < 4; ++s) {
      p.ParseGroup(0x1234, static_cast<WORD>(s), 0, static_cast<WORD>((c.bytes[2 * s] << 8) | c.bytes[2 * s + 1]));
      p.ParseGroup(0x1234, static_cast<WORD>(0xA000 | (s & 1)), static_cast<WORD>((c.bytes[4 * (s & 1)] << 8) | c.bytes[4 * (s & 1) + 1]),
                   static_cast<WORD>((c.bytes[4 * (s & 1) + 2] << 8) | c.bytes[4 * (s & 1) + 3]));
    }
    p.ParseGroup(0x1234, 0x2800, 0, static_cast<WORD>((c.bytes[0] << 8) | c.bytes[1]));  // 2B segment 0
    CString ps, ptyn, rt;
    ASSERT_TRUE(p.GetPS(&ps));
    EXPECT_EQ(CString(c.text), ps);
    ASSERT_TRUE(p.GetPTYN(&ptyn));
    EXPECT_EQ(CString(c.text), ptyn);
    ASSERT_TRUE(p.GetRadioText(&rt));
    EXPECT_EQ(CString(c.text).Left(2) + CString(L' ', 30), rt);
  }
}

// Builds a 4A group: the date as MJD, the UTC time and the local offset in half-hours.
void ClockGroup(CRDSParser* p, long mjd, int hour, int minute, int halfHours) {
  // The MJD has 17 bits: the top two go into block B and the low 15 into C. For 58849 that is 1 in
  // B and 26081 in C, shifted left by one to make room for an hour bit.
  WORD b = static_cast<WORD>(0x4000 | ((mjd >> 15) & 3));
  // The hour needs five bits, and its highest one is bit 0 of block C. Hour 23 puts 1 here and 7
  // at the top of block D.
  WORD c = static_cast<WORD>(((mjd & 0x7FFF) << 1) | ((hour >> 4) & 1));
  // The offset is a sign bit, 0x20, and a five-bit magnitude, so -3 half-hours become 0x23. Hour
  // 24 and minute 60 still fit their fields, which lets the tests send them unchanged.
  WORD d = static_cast<WORD>(((hour & 15) << 12) | ((minute & 63) << 6) | (halfHours < 0 ? 0x20 : 0) | (std::abs(halfHours) & 31));
  p->ParseGroup(0x1234, b, c, d);
}

// A clock-time group that names no real date or time changes nothing.
TEST(CRDSParser, ClockTimeWithoutARealDateOrTimeIsIgnored) {
  setenv("TZ", "UTC", 1);
  // localtime_r need not look at TZ again by itself, so the new zone is applied here.
  tzset();
  struct Case { const char* what; long mjd; int hour, minute; };
  // The dates lie outside 15079 to 88127, the range accepted at the end of this test; 131071 is
  // 2^17 - 1, the most the field can hold.
  const Case cases[] = {
      {"MJD 1, before the conversion holds", 1, 12, 0},
      {"the day before 1900-03-01", 15078, 12, 0},
      {"past 2100-02-28", 88128, 12, 0},
      {"the largest MJD", 131071, 12, 0},
      {"hour 24", 58849, 24, 0},
      {"minute 60", 58849, 12, 60},
  };
  for (const Case& c : cases) {
    CRDSParser p;
    // First the bad group meets a parser without a time, which must stay without one. Then it
    // follows a good group, whose time must remain.
    ClockGroup(&p, c.mjd, c.hour, c.minute, 0);
    time_t when = 7;
    EXPECT_FALSE(p.GetClockTime(&when)) << c.what;
    EXPECT_EQ(7, when) << c.what;
    ClockGroup(&p, 58849, 12, 0, 0);  // 2020-01-01 12:00
    ClockGroup(&p, c.mjd, c.hour, c.minute, 0);
    ASSERT_TRUE(p.GetClockTime(&when)) << c.what;
    EXPECT_EQ(1577880000, when) << c.what;
  }
  CRDSParser p;
  ClockGroup(&p, 15079, 0, 0, 0);
  time_t when = 0;
  ASSERT_TRUE(p.GetClockTime(&when));  // 1900-03-01, the first day the conversion holds
  ClockGroup(&p, 88127, 23, 59, 0);
  ASSERT_TRUE(p.GetClockTime(&when));
  struct tm t {};
  gmtime_r(&when, &t);
  EXPECT_EQ(2100 - 1900, t.tm_year);
  // tm_mon counts from 0, so 1 is February.
  EXPECT_EQ(1, t.tm_mon);
  EXPECT_EQ(28, t.tm_mday);
}

TEST(CRDSParser, ClockTimeIsLocalWallClock) {
  setenv("TZ", "UTC", 1);
  tzset();
  CRDSParser p;
  const long mjd = 58849;  // 2020-01-01
  WORD b = static_cast<WORD>(0x4000 | ((mjd >> 15) & 3));
  WORD c = static_cast<WORD>(((mjd & 0x7FFF) << 1) | (23 >> 4));
  // 23:30 UTC with an offset of two half-hours is 00:30 local time, so the date must move on to 2
  // January as well.
  WORD d = static_cast<WORD>(((23 & 15) << 12) | (30 << 6) | 2);
  p.ParseGroup(0x1234, b, c, d);
  time_t when = 0;
  ASSERT_TRUE(p.GetClockTime(&when));
  struct tm t {};
  localtime_r(&when, &t);
  EXPECT_EQ(2020, t.tm_year + 1900);
  EXPECT_EQ(0, t.tm_mon);
  EXPECT_EQ(2, t.tm_mday);
  EXPECT_EQ(0, t.tm_hour);
  EXPECT_EQ(30, t.tm_min);
  p.Reset();
  EXPECT_FALSE(p.GetClockTime(&when));
}

TEST(CRDSParser, PtyNamesAndTrafficFromOtherNetworks) {
  CRDSParser p;
  CString name;
  // The PTY sits in bits 5 to 9, so 31 << 5 leaves the group type at 0A.
  p.ParseGroup(0x1234, static_cast<WORD>(31 << 5), 0, 0);
  p.GetPtyName(&name, 0x409);
  EXPECT_EQ(CString(L"Alarm"), name);
  p.ParseGroup(0x1234, static_cast<WORD>(30 << 5), 0, 0);
  p.GetPtyName(&name, 0);
  EXPECT_EQ(CString(L"Alarm Test"), name);
  p.ParseGroup(0x1234, 0xF010, 0, 0);  // 15A: TA on
  int ta = 0;
  ASSERT_TRUE(p.GetTA(&ta));
  EXPECT_NE(0, ta);
  p.ParseGroup(0x1234, 0xE00D, 0x0000, 0);  // 14A variant 13: TA from block C
  p.GetTA(&ta);
  EXPECT_EQ(0, ta);
  // 14B: bit 3 is the other network's TA, bit 4 its TP.
  p.ParseGroup(0x1234, 0xE810, 0, 0);
  // Bit 4 is TA in the 15A group above but not in 14B. Reading it the same way here would switch
  // TA on.
  p.GetTA(&ta);
  EXPECT_EQ(0, ta);
  p.ParseGroup(0x1234, 0xE808, 0, 0);
  p.GetTA(&ta);
  EXPECT_NE(0, ta);
}

// What the simulated engine sends for an FM station of its air, decoded here.
TEST(CRDSParser, DecodesWhatTheEnginesStationSends) {
  namespace engine = zoutside::engine;
  namespace et = zoutside::engine::testing;
  setenv("TZ", "UTC", 1);  // the station's local time is then the engine's clock itself
  tzset();
  et::Harness h(R"({"cards": [{"id": "a", "reception": "r", "entries": [{"names": ["F", "F1", "F2"],
      "caps": ["fm"]}]}], "receptions": {"r": {"fm": [{"freq": 98500, "name": "Mid", "rds": {"pi": "0xD123",
      "ps": "MID FM", "rt": "Now on Radio Mid", "pty": 10, "ptyn": "CHARTS", "tp": true, "ecc": 224}}]}}})");
  {
    // The inner scope ends the life of the entries and interface pointers before the leak check
    // after it.
    et::Entries entries;
    auto graph = entries.Built<IAnalogGraph>(1);
    auto tuner = et::Get<IAnalogTVSetting>(graph.p);
    auto rds = et::Get<IRdsSetting>(graph.p);
    ASSERT_TRUE(tuner && rds);
    ASSERT_EQ(tuner->SetTunerMode(2), S_OK);
    ASSERT_EQ(tuner->TuneFrequency(98500), S_OK);
    // The handle is just a number; the harness collects the posted messages, so no window has to
    // exist.
    ASSERT_EQ(rds->SetNotify(reinterpret_cast<HWND>(static_cast<uintptr_t>(0x4242)), 3031), S_OK);
    ASSERT_EQ(rds->Activate(1), S_OK);
    // The run has to last until the station has sent its texts, ECC and clock time, since the
    // queries below require them.
    h.RunFor(4000);
    CRDSParser parser;
    // One message holds one group: blocks A and B are the high and low words of wParam, C and D
    // those of lParam.
    for (const engine::PostedMessage& m : h.TakePosts())
      parser.ParseGroup(static_cast<WORD>(m.wParam >> 16), static_cast<WORD>(m.wParam), static_cast<WORD>(m.lParam >> 16),
                        static_cast<WORD>(m.lParam));
    CString text;
    ASSERT_TRUE(parser.GetPS(&text));
    EXPECT_STREQ(text.GetString(), L"MID FM  ");
    ASSERT_TRUE(parser.GetRadioText(&text));
    EXPECT_EQ(text.Left(16), CString(L"Now on Radio Mid"));
    ASSERT_TRUE(parser.GetPTYN(&text));
    EXPECT_EQ(text.Left(6), CString(L"CHARTS"));
    int code = 0, tp = 0;
    ASSERT_TRUE(parser.GetCountry(&code, &text));
    EXPECT_EQ(code, 0xD);
    EXPECT_FALSE(text.IsEmpty()) << "D with ECC E0 is a country of the table";
    ASSERT_TRUE(parser.GetTP(&tp));
    EXPECT_NE(tp, 0);
    time_t when = 0;
    ASSERT_TRUE(parser.GetClockTime(&when));
    // A clock-time group carries hours and minutes but no seconds, so the decoded time can only be
    // compared with a tolerance.
    EXPECT_LE(std::llabs(static_cast<long long>(when) - engine::NowSeconds()), 120) << "the engine's clock, to the minute";
    rds.Release();
    tuner.Release();
    graph.Release();
  }
  h.ExpectNoLeaks();
}

}  // namespace
