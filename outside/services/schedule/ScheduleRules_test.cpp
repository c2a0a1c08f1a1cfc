// ScheduleRules_test.cpp: the service's checks, occurrences and conflicts, as tables.
#include "outside/services/schedule/ScheduleRules.h"

#include <gtest/gtest.h>

#include "outside/services/schedule/testing/TestRecords.h"

namespace zoutside::schedule {
namespace {

using testing::EntrySpec;
using testing::Spec;
using testing::MakeExtended;

// The fields must name a time, as the optional is dereferenced unchecked. They are local, so the
// expected values follow the time zone of the machine running the tests.
int64_t At(int y, int mo, int d, int h, int mi, int s = 0) { return *TimeOfFields({y, mo, d, h, mi, s}); }
// Goes through the record's bytes, as the service does, so a row also depends on ReadFacts finding
// each field in its place.
RecordFacts Facts(const EntrySpec& s) { return ReadFacts(MakeExtended(s)); }

// 2026-04-01 is a Wednesday.
const int64_t kWednesday10 = At(2026, 4, 1, 10, 0);

// The checks run in a fixed order and the first failure answers, so each failing row breaks one
// rule and must pass those before it. The clock is fixed at Wednesday 10:00; starts are given
// relative to it.
TEST(ScheduleRules, ChecksAnswerTheirErrorValues) {
  struct Row {
    const char* what;
    EntrySpec spec;
    ServiceError want;
  } rows[] = {
      {"valid", Spec().Start(kWednesday10 + 60), kOk},
      {"empty id", Spec().Id(u"").Start(kWednesday10 + 60), kEmptyId},
      {"no duration", Spec().Start(kWednesday10 + 60).Duration(0), kNoDuration},
      {"a day is allowed", Spec().Start(kWednesday10 + 60).Duration(1440), kOk},
      {"over a day", Spec().Start(kWednesday10 + 60).Duration(1441), kOverADay},
      {"once in the past", Spec().Start(kWednesday10 - 60), kStartPassed},
      {"daily in the past", Spec().Repeat(1).Start(kWednesday10 - 86400), kOk},
      {"weekly without day", Spec().Repeat(2).Start(kWednesday10 + 60), kWeeklyWithoutDay},
  };
  // The row's name is printed on failure, as the line number is the same for all rows.
  for (const Row& row : rows) EXPECT_EQ(CheckEntry(Facts(row.spec), kWednesday10), row.want) << row.what;

  // Written into the bytes directly, since a start built from a time value cannot hold month 13.
  // The month is the second 32-bit field of the start, hence the offset of 4.
  std::string bad = MakeExtended({});
  WriteI32(&bad, ext::kStart + 4, 13);  // month 13
  EXPECT_EQ(CheckEntry(ReadFacts(bad), kWednesday10), kBadTime);
  std::string noProgramme = MakeExtended(Spec().Start(kWednesday10 + 60));
  WriteI32(&noProgramme, ext::kProgrammeValue2, 0);
  EXPECT_EQ(CheckEntry(ReadFacts(noProgramme), kWednesday10), kNoProgramme);
  // The same record still has programme value 0; only the source kind changes, which shows that
  // this kind lifts the programme check.
  WriteI32(&noProgramme, ext::kSourceKind, 3);  // an input that needs no programme
  EXPECT_EQ(CheckEntry(ReadFacts(noProgramme), kWednesday10), kOk);
}

TEST(ScheduleRules, OccurrencesOfOnceDailyAndWeeklyEntries) {
  // The first start is Monday 2 March, before each time asked, so the flagged days alone decide.
  // From Wednesday 1 April the next is Friday 3 April at 20:00; from that Friday at 21:00 it is
  // Monday 6 April.
  EntrySpec weekly = Spec().Repeat(2).Start(At(2026, 3, 2, 20, 0));
  weekly.dayFlags[0] = 1;  // Monday
  weekly.dayFlags[4] = 1;  // Friday
  struct Row {
    const char* what;
    EntrySpec spec;
    int64_t asked;
    std::optional<int64_t> want;
  } rows[] = {
      {"once ahead", Spec().Start(kWednesday10 + 60), kWednesday10, kWednesday10 + 60},
      {"once passed", Spec().Start(kWednesday10 - 60), kWednesday10, std::nullopt},
      {"daily exactly now", Spec().Repeat(1).Start(At(2026, 1, 1, 6, 0)), At(2026, 4, 1, 6, 0), At(2026, 4, 1, 6, 0)},
      {"daily a second late", Spec().Repeat(1).Start(At(2026, 1, 1, 6, 0)), At(2026, 4, 1, 6, 0, 1), At(2026, 4, 2, 6, 0)},
      {"daily before its first start", Spec().Repeat(1).Start(At(2026, 5, 1, 6, 0)), kWednesday10, At(2026, 5, 1, 6, 0)},
      {"weekly on a Wednesday", weekly, kWednesday10, At(2026, 4, 3, 20, 0)},
      {"weekly on Friday late", weekly, At(2026, 4, 3, 21, 0), At(2026, 4, 6, 20, 0)},
  };
  for (const Row& row : rows) EXPECT_EQ(OccurrenceAtOrAfter(Facts(row.spec), row.asked), row.want) << row.what;
}

// Spans are half open: 20:00 for 60 minutes ends at 21:00 and only touches an entry starting then,
// while one starting at 20:59 shares a minute with it.
TEST(ScheduleRules, ConflictsNeedOneDeviceAndIntersectingSpans) {
  // Runs from Saturday 23:00 to Sunday 01:00, so it reaches into the next day's flag and meets the
  // Sunday entry at 00:30.
  EntrySpec saturday = Spec().Id(u"a").Repeat(2).Start(At(2026, 4, 4, 23, 0)).Duration(120);
  saturday.dayFlags[5] = 1;
  EntrySpec sunday = Spec().Id(u"b").Repeat(2).Start(At(2026, 4, 5, 0, 30)).Duration(30);
  sunday.dayFlags[6] = 1;
  EntrySpec monday = sunday;
  // The copied Sunday flag must be cleared, or the entry would still conflict. Its start stays on
  // Sunday 5 April, but its first occurrence is Monday 6 April at 00:30, long after the Saturday
  // entry has ended.
  monday.dayFlags[6] = 0;
  monday.dayFlags[0] = 1;
  struct Row {
    const char* what;
    EntrySpec a, b;
    bool want;
  } rows[] = {
      {"touching", Spec().Id(u"a").Start(At(2026, 4, 2, 20, 0)).Duration(60), Spec().Id(u"b").Start(At(2026, 4, 2, 21, 0)), false},
      {"overlapping by a minute", Spec().Id(u"a").Start(At(2026, 4, 2, 20, 0)).Duration(60),
       Spec().Id(u"b").Start(At(2026, 4, 2, 20, 59)).Duration(1), true},
      {"other device", Spec().Id(u"a").Start(At(2026, 4, 2, 20, 0)), Spec().Id(u"b").Device(u"Other").Start(At(2026, 4, 2, 20, 0)), false},
      {"once on different dates", Spec().Id(u"a").Start(At(2026, 4, 2, 20, 0)), Spec().Id(u"b").Start(At(2026, 4, 9, 20, 0)), false},
      {"daily against a once far ahead", Spec().Id(u"a").Repeat(1).Start(At(2026, 4, 2, 20, 0)),
       Spec().Id(u"b").Start(At(2026, 7, 9, 20, 10)), true},
      {"weekly across midnight", saturday, sunday, true},
      {"weekly across midnight, other day", saturday, monday, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(EntriesConflict(Facts(row.a), Facts(row.b), kWednesday10), row.want) << row.what;
    // Decide always passes the new entry first, so the answer must not depend on which of the two
    // was stored earlier.
    EXPECT_EQ(EntriesConflict(Facts(row.b), Facts(row.a), kWednesday10), row.want) << row.what << " (swapped)";
    // The service skips pairs whose spans do not meet: never one that conflicts.
    if (row.want) {
      // Only this direction is required: the Saturday and Monday entries have open-ended spans
      // that meet, yet they never conflict.
      EXPECT_TRUE(SpanOf(Facts(row.a)).Meets(SpanOf(Facts(row.b)))) << row.what;
    }
  }
}

}  // namespace
}  // namespace zoutside::schedule
