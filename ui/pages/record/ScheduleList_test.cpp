// ScheduleList_test.cpp: the timer list's family rule, listing rule, sorts and edit copy.
#include "ui/pages/record/ScheduleList.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/SourceKind.h"

namespace {

using ZANTITV::SCHEDULE::ScheduleProgram;
using ZANTITV::SCHEDULE::ScheduleServiceRecordEx;
using ZANTITV::SCHEDULE::ScheduleTime;
using zanti::record::ListingFacts;

// The id is left empty because the sort tests do not look at it. The time is set as the occurrence
// start, which is what the run-time predicates read back.
std::unique_ptr<ScheduleProgram> Entry(const wchar_t* name, int64_t runStart) {
  CString id;
  auto entry = std::make_unique<ScheduleProgram>(id);
  entry->SetRecordName(name);
  entry->SetOccurrenceStart(ScheduleTime(runStart));
  return entry;
}

// Analog TV, composite and HDMI are TV and FM is radio whatever the lists say, so those rows use
// lists that differ, are empty or are equal. Only the digital rows are decided by comparing the
// two paths.
TEST(ScheduleListRules, FamilyByKindAndChannelList) {
  struct Case { int kind; const wchar_t* deviceList; const wchar_t* entryList; bool tv; };
  const Case cases[] = {
      {SOURCE_ANALOG_TV, L"a", L"other", true},
      {SOURCE_COMPOSITE, L"", L"", true},
      {SOURCE_HDMI, L"a", L"b", true},
      {SOURCE_FM_RADIO, L"a", L"a", false},
      {SOURCE_DVBT, L"PI_1_5.xml", L"PI_1_5.xml", true},
      {SOURCE_DVBT, L"PI_1_5.xml", L"PI_1_5_radio.xml", false},
      {SOURCE_DVBT, L"PI_1_5.xml", L"pi_1_5.xml", false},  // exact comparison
      {SOURCE_ATSC, L"", L"x", false},                      // no device key: no TV list
  };
  for (const Case& c : cases) {
    // Adds the kind and the entry's list to a failure message, since all cases share one assertion
    // line.
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.entryList);
    EXPECT_EQ(zanti::record::IsTvEntry(c.kind, c.deviceList, c.entryList), c.tv);
  }
}

TEST(ScheduleListRules, ListedOnlyForItsFamilyAndAPipDeviceInUse) {
  const ListingFacts all{true, true, true};
  EXPECT_TRUE(zanti::record::IsListed(true, false, all));
  EXPECT_TRUE(zanti::record::IsListed(false, true, all));
  // With every fact true the family alone decides: a TV entry is kept off the radio page, and the
  // next line keeps a radio entry off the TV page.
  EXPECT_FALSE(zanti::record::IsListed(true, true, all));
  EXPECT_FALSE(zanti::record::IsListed(false, false, all));
  // Each set has exactly one fact false, so dropping any one of the three conditions would make a
  // case fail.
  for (const ListingFacts& missing : {ListingFacts{false, true, true}, ListingFacts{true, false, true}, ListingFacts{true, true, false}}) {
    EXPECT_FALSE(zanti::record::IsListed(true, false, missing));
  }
}

TEST(ScheduleListRules, SortsByRunStartAndByOrdinalName) {
  // Time order is early, accented, late, while name order is late ("B", 0x42), early ("b", 0x62),
  // accented (0xE9). The two orders differ, so a predicate reading the wrong field is noticed.
  const auto early = Entry(L"b", 1000), late = Entry(L"B", 2000), accented = Entry(L"\u00e9", 1500);
  // Hands out the bare address as the list's rows do; the unique_ptr keeps ownership and must
  // outlive the comparison.
  auto p = [](const std::unique_ptr<ScheduleProgram>& e) { return reinterpret_cast<DWORD_PTR>(e.get()); };
  EXPECT_TRUE(zanti::record::RunTimeLess(p(early), p(late)));
  EXPECT_FALSE(zanti::record::RunTimeLess(p(late), p(early)));
  EXPECT_TRUE(zanti::record::RunTimeGreater(p(late), p(early)));
  // An entry is not before itself, which a sort needs from its predicate.
  EXPECT_FALSE(zanti::record::RunTimeLess(p(early), p(early)));
  // Upper case before lower case, both before what lies above ASCII.
  EXPECT_TRUE(zanti::record::NameLess(p(late), p(early)));
  EXPECT_TRUE(zanti::record::NameLess(p(early), p(accented)));
  EXPECT_TRUE(zanti::record::NameGreater(p(accented), p(late)));
  EXPECT_FALSE(zanti::record::NameLess(p(early), p(early)));
}

// The selection is a row index from 0 with -1 for none, so -1 shows 0 and row 0 shows 1.
TEST(ScheduleListRules, CounterCountsFromOneAndShowsZeroWithoutSelection) {
  EXPECT_EQ(zanti::record::CounterText(-1, 3), CString(L"0 / 3"));
  EXPECT_EQ(zanti::record::CounterText(0, 3), CString(L"1 / 3"));
  EXPECT_EQ(zanti::record::CounterText(-1, 0), CString(L"0 / 0"));
}

// Fills an entry with mostly distinct values, copies it and checks the copy twice: field by field
// through the getters, then as the whole service record.
TEST(ScheduleListRules, EditCopyKeepsTheRecordIdAndEveryShownField) {
  CString id = L"SI_120001202612";
  ScheduleProgram entry(id);
  entry.SetScheduleKind(1);
  entry.SetAfterAction(3);
  entry.SetRecordName(L"Late Film");
  entry.SetDevice(L"Tuner A", 2, SOURCE_DVBT, 1, 7, 7, 7);
  entry.SetChannelList(L"PI_1_5.xml", 41, 1, 0, 0, 0);
  entry.SetStartTime(ZANTITV::SCHEDULE::kRepeatWeekly, ScheduleTime(1798761600), 45);
  entry.SetSaveOptions(L"/rec", L"second", 700, L"MPEG2");
  // Two of the seven days are set; the loop below checks all seven, so a flag that is lost or
  // moved shows up.
  entry.SetDayFlag(2, 1);
  entry.SetDayFlag(5, 1);
  entry.SetAudioMode(2);
  entry.SetApplication(L"/bin/zanti", L"ZantiQuorvane");

  const auto copy = zanti::record::CopyForEdit(entry);
  // Saving finds the entry to update by this id, so a copy with a new one would not update the
  // original.
  EXPECT_EQ(copy->GetRecordId(), id);
  EXPECT_EQ(copy->GetScheduleKind(), 1);
  EXPECT_EQ(copy->GetAfterAction(), 3);
  EXPECT_EQ(copy->GetRecordName(), CString(L"Late Film"));
  EXPECT_EQ(copy->GetDeviceName(), CString(L"Tuner A"));
  EXPECT_EQ(copy->GetDeviceNum(), 2);
  EXPECT_EQ(copy->GetSourceKind(), SOURCE_DVBT);
  EXPECT_EQ(copy->GetInputNumber(), 1);
  EXPECT_EQ(copy->GetChannelListPath(), CString(L"PI_1_5.xml"));
  EXPECT_EQ(copy->GetProgramUid(), 41);
  EXPECT_EQ(copy->GetRepeatMode(), ZANTITV::SCHEDULE::kRepeatWeekly);
  EXPECT_EQ(copy->GetStartTime().GetTime(), 1798761600);
  EXPECT_EQ(copy->GetDuration(), 45);
  EXPECT_EQ(copy->GetSavePath(), CString(L"/rec"));
  EXPECT_EQ(copy->GetSaveValue(), 700);
  EXPECT_EQ(copy->GetRecordFormat(), CString(L"MPEG2"));
  for (int day = 0; day < 7; ++day) EXPECT_EQ(copy->GetDayFlag(day), day == 2 || day == 5 ? 1 : 0) << day;
  EXPECT_EQ(copy->GetAudioMode(), 2);
  EXPECT_EQ(copy->GetApplicationName(), CString(L"ZantiQuorvane"));

  ScheduleServiceRecordEx original, copied;
  entry.ToRecord(original);
  copy->ToRecord(copied);
  // Comparing the raw bytes also covers values that have no getter check above, such as the three
  // 7s of the device and the text "second".
  EXPECT_EQ(std::memcmp(original.bytes, copied.bytes, sizeof original.bytes), 0)
      << "the fields the editor does not show (device values, second save text) are kept";

  // A second entry is needed because this overload takes the channel and subchannel as text, while
  // the first entry used the numeric form.
  ScheduleProgram boxed(id);
  boxed.SetChannelList(L"PI_1_2.xml", L"105", L"2", 0, 0, 0);
  const auto boxedCopy = zanti::record::CopyForEdit(boxed);
  EXPECT_EQ(boxedCopy->GetChannelText(), CString(L"105"));
  EXPECT_EQ(boxedCopy->GetSubChannelText(), CString(L"2"));
}

}  // namespace
