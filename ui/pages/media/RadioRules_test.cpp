// RadioRules_test.cpp: the radio pages' rules: inputs listed and named, FM frequencies shown and
// typed whatever the locale, the band clamp, new stations' places and uids, the station a
// deleted current one gives way to.
#include "ui/pages/media/RadioRules.h"

#include <gtest/gtest.h>

#include <clocale>
#include <memory>

#include "engine/core/SourceKind.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/ProgramInfos.h"

namespace {

using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ProgramInfos;
using namespace zanti::pages;

// Checks the radio rules without a page or a device, mostly through tables of inputs and expected
// results. The list tests build their stations with MakeFmStation and number them by hand, so the
// starting order does not depend on InsertStation, which is itself under test. Each table row runs
// on its own, and the insertion rows each get a fresh list.
TEST(RadioRules, InputsAreNamedByKindAndTheTelevisionOnesLeftOut) {
  struct Case {
    int kind;
    const wchar_t *fm, *digital;
    bool removeDigital;
    const wchar_t* text;  // null: left out
  } cases[] = {
      {SOURCE_FM_RADIO, L"FM radio", L"Digital radio", false, L"FM radio"},
      {SOURCE_FM_RADIO, L"", L"Digital radio", false, L"Tuner"},
      {SOURCE_DVBT, L"FM radio", L"Digital radio", false, L"Digital radio (Tuner)"},
      {SOURCE_DVBS, L"FM radio", L"Digital radio", true, L"Digital radio (Tuner)"},
      {SOURCE_DVBC, L"FM radio", L"", false, L"Tuner"},
      {SOURCE_DMBTH, L"FM radio", L"Digital radio", false, L"Digital radio (Tuner)"},
      {SOURCE_ATSC, L"FM radio", L"Digital radio", false, L"Digital radio (Tuner)"},
      {SOURCE_ATSC, L"FM radio", L"Digital radio", true, nullptr},
      {SOURCE_ATSC_QAM, L"FM radio", L"Digital radio", false, nullptr},
      {SOURCE_ANALOG_TV, L"FM radio", L"Digital radio", false, nullptr},
      {SOURCE_COMPOSITE, L"FM radio", L"Digital radio", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const auto text = RadioSourceText(c.kind, L"Tuner", c.fm, c.digital, c.removeDigital);
    // Stops the test on a mismatch, so the dereference below is reached only when a text exists.
    ASSERT_EQ(text.has_value(), c.text != nullptr);
    if (c.text != nullptr) {
      EXPECT_EQ(*text, CString(c.text));
    }
  }
}

TEST(RadioRules, FrequenciesPrintAndParseWithAPointWhateverTheLocale) {
  // A locale with a decimal comma, where one is installed, must change nothing.
  const char* before = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string it returned.
  const std::string saved = before != nullptr ? before : "C";
  // Where this locale is not installed the call fails and leaves the old one in force; the
  // expectations below hold either way.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  EXPECT_EQ(FormatFmFrequency(98500), CString(L" 98.50"));
  EXPECT_EQ(FormatFmFrequency(108000), CString(L"108.00"));
  // Exactly halfway between 87.50 and 87.51, which pins the rounding upwards.
  EXPECT_EQ(FormatFmFrequency(87505), CString(L" 87.51"));
  EXPECT_EQ(FormatFmFrequency(0), CString(L"  0.00"));
  // The odd inputs each pin one rule: "98,5" stops at the comma and reads 98, "1e9" stops at the e
  // and reads 1, and the eleven nines pass the upper limit and read 0.
  struct Case {
    const wchar_t* typed;
    int kHz;
  } cases[] = {{L"98.5", 98500}, {L" 88.1", 88100}, {L"99.95", 99950}, {L"100.3MHz", 100300}, {L"+104.2", 104200},
               {L"98,5", 98000}, {L"abc", 0},       {L"", 0},          {L"-1", -1000},        {L"1e9", 1000},
               {L"99999999999", 0}};
  // Uses EXPECT, not ASSERT, so a failing row still lets the locale be restored below.
  for (const Case& c : cases) EXPECT_EQ(ParseFmFrequency(c.typed), c.kHz) << CString(c.typed).GetString();
  // The locale belongs to the whole process, so later tests would otherwise inherit it.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

// The two functions treat the edges differently: 108000 is refused when typed but can be reached
// by stepping, as 107995 + 10 is 108005 and is held at 108000.
TEST(RadioRules, TheBandRefusesItsEdgesAndStepsStopAtThem) {
  EXPECT_TRUE(IsInsideBand(87510, 87500, 108000));
  EXPECT_FALSE(IsInsideBand(87500, 87500, 108000));
  EXPECT_FALSE(IsInsideBand(108000, 87500, 108000));
  EXPECT_FALSE(IsInsideBand(0, 0, 0)) << "a country without a band takes nothing";
  EXPECT_EQ(StepFmFrequency(107995, 10, 87500, 108000), 108000);
  EXPECT_EQ(StepFmFrequency(87505, -10, 87500, 108000), 87500);
  EXPECT_EQ(StepFmFrequency(98500, 10, 87500, 108000), 98510);
  EXPECT_EQ(StepFmFrequency(0, 10, 0, 0), 0);
}

// Five stations with uids and numbers 1 to 5.
std::unique_ptr<ProgramInfos> FiveStations() {
  auto list = std::make_unique<ProgramInfos>(CString(L"/nonexistent/PI_fm.xml"));
  for (int uid = 1; uid <= 5; ++uid) {
    // Gives 89000 to 93000 kHz, so no station shares its frequency with the 99950 that is inserted
    // later.
    auto station = MakeFmStation(88000 + uid * 1000);
    station->SetUid(uid);
    station->SetChNo(uid);
    list->AddProgram(station.release());
  }
  return list;
}

// Position 0 appends with the count plus one. Position 3 inserts in the middle and renumbers 4 and
// 5. Position 5 equals the count, so it appends with uid 6. Position 9 lies past the end: the
// station lands at index 5 but still gets uid 10, which leaves a gap after 5.
TEST(RadioRules, ANewStationTakesItsPlaceAndTheLaterOnesMoveUp) {
  struct Case {
    int position;
    int uid;                 // of the new station
    int index;               // where it lands
    int uids[6];             // the list's uids in order afterwards
  } cases[] = {
      {0, 6, 5, {1, 2, 3, 4, 5, 6}},
      {3, 4, 3, {1, 2, 3, 4, 5, 6}},
      {5, 6, 5, {1, 2, 3, 4, 5, 6}},
      {9, 10, 5, {1, 2, 3, 4, 5, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    // Rebuilt for each row, because an insertion changes both the length and the uids.
    auto list = FiveStations();
    const int uid = InsertStation(*list, MakeFmStation(99950), c.position);
    EXPECT_EQ(uid, c.uid);
    ASSERT_EQ(list->GetCount(), 6);
    const BaseProgramInfo* added = list->GetAt(c.index);
    EXPECT_EQ(added->GetUid(), c.uid);
    // The number is kept as text and must match the uid, since InsertStation sets both from the
    // same value.
    EXPECT_EQ(added->GetChNo(), CString(std::to_wstring(c.uid).c_str()));
    EXPECT_EQ(added->GetDisplayName(), CString(L"99.95"));
    EXPECT_EQ(added->GetFrequency(0), 99950);
    EXPECT_EQ(added->GetServiceType(), 3);
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(list->GetAt(i)->GetUid(), c.uids[i]) << i;
      EXPECT_EQ(list->GetAt(i)->GetChNo(), CString(std::to_wstring(c.uids[i]).c_str())) << i;
    }
    EXPECT_TRUE(list->IsModified());
  }
  ProgramInfos empty(CString(L"/nonexistent/PI_empty.xml"));
  // An empty list starts at uid 1, from its count of 0 plus one.
  EXPECT_EQ(InsertStation(empty, MakeFmStation(98500), 0), 1);
  EXPECT_EQ(empty.GetAt(0)->GetChNo(), CString(L"1"));
}

TEST(RadioRules, RdsTextsShowUpToTheirReturnWithoutTheFieldsPadding) {
  // The blanks after the return go with the cut, not with the trimming.
  EXPECT_EQ(RdsDisplayText(L"Now on Radio Ash\r   "), CString(L"Now on Radio Ash"));
  EXPECT_EQ(RdsDisplayText(L"ASH FM  "), CString(L"ASH FM"));
  // Leading blanks stay, as only the right end is trimmed.
  EXPECT_EQ(RdsDisplayText(L"  %s %n  "), CString(L"  %s %n")) << "kept as sent, never a format";
  EXPECT_EQ(RdsDisplayText(L""), CString(L""));
}

TEST(RadioRules, ADeletedCurrentStationGivesWayToTheNextOrToNone) {
  auto list = FiveStations();
  ASSERT_NE(StationAfter(*list, 2, 1), nullptr);
  EXPECT_EQ(StationAfter(*list, 2, 1)->GetUid(), 3);
  // Uid 5 is the last of the five, so the search goes on from the front and finds 1.
  EXPECT_EQ(StationAfter(*list, 5, 1)->GetUid(), 1) << "the list wraps";
  ProgramInfos one(CString(L"/nonexistent/PI_one.xml"));
  auto only = MakeFmStation(98500);
  // Set by hand because MakeFmStation leaves the uid alone, and the lookup below goes by uid 1.
  only->SetUid(1);
  one.AddProgram(only.release());
  EXPECT_EQ(StationAfter(one, 1, 1), nullptr) << "the only station has none after it";
  ProgramInfos none(CString(L"/nonexistent/PI_none.xml"));
  // In an empty list uid 1 cannot be found at all, and the caller still gets null, not an
  // exception.
  EXPECT_EQ(StationAfter(none, 1, 1), nullptr);
}

}  // namespace
