// ScheduleProgram_test.cpp: the entry's setters, checks, ids and both service records byte for byte.
#include "engine/core/schedule/ScheduleProgram.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/schedule/testing/RecordIds.h"
#include "platform/base/Exception.h"
#include "platform/sys/Clock.h"
#include "platform/sys/testing/TestClock.h"

namespace ZANTITV::SCHEDULE {
namespace {

// Puts the platform's test clock at a UTC time.
void UseTestClockAt(int64_t unixSeconds) {
  // A FILETIME counts 100-nanosecond ticks from the start of 1601, which lies 11644473600 seconds
  // before the Unix epoch, so Unix time 0 becomes 116444736000000000 ticks.
  const uint64_t ticks = (static_cast<uint64_t>(unixSeconds) + 11644473600ull) * 10000000ull;
  // The first cast keeps the low 32 bits and the shift supplies the high 32.
  UseTestClockForTesting(FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)});
}

// Gives each test the same zone, clock and id history, so exact ids and local calendar fields can
// be written as literals.
class ScheduleProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The zone has to be set before the clock below, because ScheduleTime reads its six fields as
    // local time.
    setenv("TZ", "UTC", 1);
    tzset();
    // All tests start in the same second, so stamps remembered from an earlier test would push the
    // next ids on and make the expected ones depend on test order.
    ZANTITV::SCHEDULE::testing::ForgetIssuedRecordIdsForTesting();
    UseTestClockAt(ScheduleTime(2026, 4, 3, 9, 7, 5).GetTime());  // a Friday
  }
  void TearDown() override {
    UseRealClockForTesting();
    unsetenv("TZ");
    tzset();
  }
};

std::unique_ptr<ScheduleProgram> Entry(const wchar_t* id = L"SI_1") {
  // The constructor takes a non-const reference, which a temporary can't bind to, so the id needs
  // a named variable.
  CString text(id);
  return std::make_unique<ScheduleProgram>(text);
}

// An entry with every field set to a value of its own.
std::unique_ptr<ScheduleProgram> FullEntry() {
  auto e = Entry(L"SI_A");
  e->SetScheduleKind(1);
  e->SetAfterAction(2);
  e->SetAudioMode(3);
  e->SetRecordName(L"N");
  e->SetDevice(L"D", 4, 5, 6, 7, 8, 9);
  // Both overloads are called because this one sets the uid and flag and the next one the channel
  // texts. Programme value 3 has no setter and stays 0 in the expected records.
  e->SetChannelList(L"P", 10, 11, 12, 13, 14);
  e->SetChannelList(L"P", L"7", L"2", 12, 13, 14);
  e->SetStartTime(kRepeatWeekly, ScheduleTime(2026, 4, 6, 20, 30, 0), 90);
  // Differs from the start by a minute and two seconds, so a record that mixed up the two times,
  // or took the end from the wrong one, would show it.
  e->SetOccurrenceStart(ScheduleTime(2026, 4, 6, 20, 31, 2));
  e->SetSaveOptions(L"F", L"S", 700, L"WMV");
  e->SetApplication(L"A", L"ZantiQuorvane");
  // Sets the first and last flags, Monday and Sunday, so a shifted or shortened flag array is
  // noticed at either end.
  e->SetDayFlag(0, 1);
  e->SetDayFlag(6, 1);
  return e;
}

// One run of expected bytes at an offset. A row uses either words or text; the other is left empty
// or null.
struct Bytes {
  size_t offset;
  std::vector<int32_t> words;  // little-endian 32-bit words
  const char16_t* text;        // or a text
};

// The record must hold exactly these fields; every other byte is 0.
template <typename Record>
void ExpectRecord(const Record& record, const std::vector<Bytes>& rows) {
  // Relies on a default-constructed record being all zeros, so bytes that no row mentions are
  // expected to be 0.
  Record expected;
  for (const Bytes& row : rows) {
    // Bytes are built by shifting, low byte first, so the expectation doesn't depend on the byte
    // order of the machine running the test.
    BYTE* at = expected.bytes + row.offset;
    for (size_t i = 0; i < row.words.size(); ++i)
      for (int b = 0; b < 4; ++b) at[4 * i + b] = static_cast<BYTE>(static_cast<uint32_t>(row.words[i]) >> (8 * b));
    // Stops at the terminator without writing it, since those bytes are already 0.
    for (size_t i = 0; row.text && row.text[i]; ++i) {
      at[2 * i] = static_cast<BYTE>(row.text[i]);
      at[2 * i + 1] = static_cast<BYTE>(row.text[i] >> 8);
    }
  }
  // ASSERT leaves the helper at the first difference, so one shifted field doesn't report every
  // byte after it.
  for (size_t i = 0; i < Record::kSize; ++i)
    ASSERT_EQ(record.bytes[i], expected.bytes[i]) << "at offset " << i;
}

TEST_F(ScheduleProgramTest, BasicRecordBytes) {
  ScheduleServiceRecord record;
  std::memset(record.bytes, 0xCD, sizeof record.bytes);  // every byte must be written
  FullEntry()->ToRecord(record);
  // Offsets are literals instead of the layout constants, so a changed constant fails here. The
  // row at 2060 holds the six device numbers and then the six programme values; the one at 2620
  // holds audio mode, repeat mode and seven day flags; the one at 2656 holds start, occurrence
  // start, end and duration.
  ExpectRecord(record, {
                           {0, {}, u"SI_A"},
                           {512, {}, u"N"},
                           {1028, {1, 2}, nullptr},
                           {1548, {}, u"D"},
                           {2060, {4, 5, 6, 7, 8, 9, 10, 11, 0, 12, 13, 14}, nullptr},
                           {2108, {}, u"P"},
                           {2620, {3, 2, 1, 0, 0, 0, 0, 0, 1}, nullptr},
                           {2656, {2026, 4, 6, 20, 30, 0, 2026, 4, 6, 20, 31, 2, 2026, 4, 6, 22, 1, 2, 90}, nullptr},
                           {2732, {}, u"F"},
                           {3244, {}, u"S"},
                           {3756, {1, 700}, nullptr},
                           {3764, {}, u"WMV"},
                           {4276, {}, u"A"},
                           {4788, {}, u"ZantiQuorvane"},
                       });
}

TEST_F(ScheduleProgramTest, ExtendedRecordBytes) {
  ScheduleServiceRecordEx record;
  std::memset(record.bytes, 0xCD, sizeof record.bytes);
  FullEntry()->ToRecord(record);
  // Matches the basic layout up to programme value 2. The two channel texts of 512 bytes each then
  // push everything behind them on by 1024, so the channel list path moves from 2108 to 3132.
  ExpectRecord(record, {
                           {0, {}, u"SI_A"},
                           {512, {}, u"N"},
                           {1028, {1, 2}, nullptr},
                           {1548, {}, u"D"},
                           {2060, {4, 5, 6, 7, 8, 9, 10, 11}, nullptr},
                           {2092, {}, u"7"},
                           {2604, {}, u"2"},
                           {3116, {0, 12, 13, 14}, nullptr},
                           {3132, {}, u"P"},
                           {3644, {3, 2, 1, 0, 0, 0, 0, 0, 1}, nullptr},
                           {3680, {2026, 4, 6, 20, 30, 0, 2026, 4, 6, 20, 31, 2, 2026, 4, 6, 22, 1, 2, 90}, nullptr},
                           {3756, {}, u"F"},
                           {4268, {}, u"S"},
                           {4780, {1, 700}, nullptr},
                           {4788, {}, u"WMV"},
                           {5300, {}, u"A"},
                           {5812, {}, u"ZantiQuorvane"},
                       });
}

// Every field the records carry, as one comparable text.
std::wstring Fields(const ScheduleProgram& e) {
  CString s;
  // Format takes C-style variable arguments, so strings are passed as pointers and times as long
  // long to match %s and %lld. The two day flags are folded into one number: both set gives 11.
  s.Format(L"%s|%s|%d|%d|%d|%s|%d|%d|%d|%d|%s|%d|%d|%lld|%lld|%lld|%s|%d|%s|%d|%s|%s|%s|%s|%s", (LPCWSTR)e.GetRecordId(),
           (LPCWSTR)e.GetRecordName(), e.GetScheduleKind(), e.GetAfterAction(), e.GetAudioMode(),
           (LPCWSTR)e.GetDeviceName(), e.GetDeviceNum(), e.GetSourceKind(), e.GetInputNumber(), e.GetProgramUid(),
           (LPCWSTR)e.GetChannelListPath(), e.GetRepeatMode(), e.GetDuration(),
           static_cast<long long>(e.GetStartTime().GetTime()), static_cast<long long>(e.GetOccurrenceStart().GetTime()),
           static_cast<long long>(e.GetEndTime().GetTime()), (LPCWSTR)e.GetSavePath(), e.GetSaveValue(),
           (LPCWSTR)e.GetRecordFormat(), e.GetDayFlag(0) * 10 + e.GetDayFlag(6), (LPCWSTR)e.GetApplicationPath(),
           (LPCWSTR)e.GetApplicationName(), (LPCWSTR)e.GetChannelText(), (LPCWSTR)e.GetSubChannelText(),
           e.GetStatus() == 1 ? L"status1" : L"status?");
  return static_cast<LPCWSTR>(s);
}

TEST_F(ScheduleProgramTest, RecordsRoundTrip) {
  auto e = FullEntry();
  // A weekly entry with flags set passes, which leaves both the flags and the status of 1 as they
  // were; the comparisons below count on that.
  e->Validate();
  e->SetDayFlag(6, 1);
  ScheduleServiceRecordEx ex;
  e->ToRecord(ex);
  const ScheduleProgram fromEx(ex);
  EXPECT_EQ(Fields(fromEx), Fields(*e));  // the status starts at 1 again

  ScheduleServiceRecord basic;
  e->ToRecord(basic);
  const ScheduleProgram fromBasic(basic);
  // Clears just the texts the basic record can't hold; the path and the three values are passed
  // again unchanged.
  e->SetChannelList(e->GetChannelListPath(), L"", L"", 12, 13, 14);
  EXPECT_EQ(Fields(fromBasic), Fields(*e));  // without the channel texts
  ScheduleServiceRecord again;
  fromBasic.ToRecord(again);
  // Reading a basic record and writing it again must give the same bytes, which also covers fields
  // that the text comparison leaves out.
  EXPECT_EQ(std::memcmp(again.bytes, basic.bytes, sizeof basic.bytes), 0);
}

TEST_F(ScheduleProgramTest, AllZeroTimeFieldsReadAsUnset) {
  // In this zone time value 0 falls on 31 December 1969 at 19:00, so its calendar fields differ
  // from those in UTC.
  setenv("TZ", "EST5", 1);  // west of Greenwich
  tzset();
  ScheduleServiceRecord record;
  Entry()->ToRecord(record);
  const ScheduleProgram e(record);
  EXPECT_EQ(e.GetStartTime().GetTime(), 0);
  EXPECT_EQ(e.GetOccurrenceStart().GetTime(), 0);
  // 48 bytes are twelve fields: the start and the occurrence start. The end fields behind them
  // need no clearing because reading skips them.
  std::memset(record.bytes + 2656, 0, 48);  // what another system writes for time value 0
  EXPECT_EQ(ScheduleProgram(record).GetStartTime().GetTime(), 0);
}

TEST_F(ScheduleProgramTest, BadTimeFieldsInARecordThrowInvalidArgument) {
  ScheduleServiceRecord record;
  Entry()->ToRecord(record);
  // The month is the second 32-bit field of the start, and 13 fits in its lowest byte.
  record.bytes[2656 + 4] = 13;  // month 13
  try {
    ScheduleProgram e(record);
    ADD_FAILURE() << "no exception";
  } catch (CInvalidArgException* ex) {
    // The exception is thrown as a pointer, so the handler has to release it itself; EXPECT_THROW
    // would catch it without doing so.
    ex->Delete();
  }
}

TEST_F(ScheduleProgramTest, LongTextsAreCutTo255UnitsOnAPairBoundary) {
  auto e = Entry();
  CString name;
  for (int i = 0; i < 254; ++i) name += L'x';
  // The 254 letters fill units 0 to 253. A cut at 255 units would keep only the first half of the
  // pair, so the whole pair has to go and 254 units remain.
  name += L'\U0001F600';  // a pair at units 254-255
  e->SetRecordName(name);
  ScheduleServiceRecord record;
  e->ToRecord(record);
  EXPECT_EQ(ScheduleProgram(record).GetRecordName(), name.Left(254));
}

TEST_F(ScheduleProgramTest, DefaultsOfAFreshEntry) {
  auto e = Entry();
  EXPECT_EQ(e->GetAfterAction(), 6);
  EXPECT_EQ(e->GetStatus(), 1);
  EXPECT_EQ(e->GetRecordFormat(), CString(L"MPEG2"));
  EXPECT_EQ(e->GetClassName(), CString(L"ScheduleProgram"));
  ScheduleServiceRecord record;
  e->ToRecord(record);
  // Device value 5 is the fifth field of the group at 2060: 2060 + 4 * 4 = 2076.
  EXPECT_EQ(record.bytes[2076], 1);  // device value 5
}

TEST_F(ScheduleProgramTest, EmptyIdIsAStampWrittenBackAndNeverRepeats) {
  CString id;
  ScheduleProgram first(id);
  // Reads as 09 07 (hour, minute), 03 (day), 2026, 04 (month) and 05 (second), taken from the
  // fixture's clock.
  EXPECT_EQ(id, CString(L"SI_09070320260405"));
  EXPECT_EQ(first.GetRecordId(), id);
  CString second;
  ScheduleProgram again(second);
  EXPECT_EQ(second, CString(L"SI_09070320260406"));  // same second: the next one
  // The clock stands still here, so the two clones differ only because the issuer moves its stamp
  // on.
  EXPECT_NE(first.Clone()->GetRecordId(), first.Clone()->GetRecordId());
  EXPECT_EQ(Entry(L"SI_WAKEUP_ONLY")->Clone()->GetRecordId(), CString(L"SI_WAKEUP_ONLY"));
}

TEST_F(ScheduleProgramTest, KindTwoRulesReadTheKindAtTheTimeOfTheCall) {
  auto e = Entry();
  e->SetScheduleKind(2);
  e->SetStartTime(kRepeatOnce, ScheduleTime(2026, 5, 1, 8, 0, 0), 90);
  e->SetSaveOptions(L"F", L"", 0, L"WMV");
  EXPECT_EQ(e->GetDuration(), 1);
  EXPECT_EQ(e->GetRecordFormat(), CString(L"MPEG2"));
  // The same values with the kind set last: the setters still see kind 0, and changing the kind
  // afterwards doesn't alter what they stored.
  auto late = Entry();
  late->SetStartTime(kRepeatOnce, ScheduleTime(2026, 5, 1, 8, 0, 0), 90);
  late->SetSaveOptions(L"F", L"", 0, L"WMV");
  late->SetScheduleKind(2);
  EXPECT_EQ(late->GetDuration(), 90);
  EXPECT_EQ(late->GetRecordFormat(), CString(L"WMV"));
}

TEST_F(ScheduleProgramTest, CloneCopiesTheSettableFields) {
  auto e = FullEntry();
  auto copy = e->Clone();
  EXPECT_NE(copy->GetRecordId(), e->GetRecordId());
  ScheduleServiceRecord a, b;
  // The source is brought to the defaults Clone leaves in these fields, so the rest can be
  // compared byte for byte.
  e->SetSaveOptions(L"F", L"", 700, L"WMV");    // the second save text stays empty
  e->SetOccurrenceStart(ScheduleTime());        // as does the occurrence start
  e->ToRecord(a);
  copy->ToRecord(b);
  // Skips the first 512 bytes, the record id, which differs by design between an entry and its
  // clone.
  EXPECT_EQ(std::memcmp(a.bytes + 512, b.bytes + 512, sizeof a.bytes - 512), 0);
  EXPECT_EQ(copy->GetChannelText(), CString());
}

TEST_F(ScheduleProgramTest, ValidateStatuses) {
  const ScheduleTime future(2026, 4, 4, 8, 0, 0);  // a Saturday
  // One second before the fixture's clock, the smallest step that makes a start count as passed.
  const ScheduleTime past(2026, 4, 3, 9, 7, 4);
  // In rows expected to pass, status 1 shows that a successful check leaves the initial status
  // untouched.
  struct Case {
    const wchar_t* id;
    int kind, repeat, duration, programFlag, sourceKind;
    ScheduleTime start;
    bool valid;
    int status;
  } cases[] = {
      {L"", 0, 0, 60, 1, 0, future, false, 3},
      {L"SI_1", 0, 0, 0, 1, 0, future, false, 4},
      {L"SI_1", 2, 0, 0, 1, 0, future, true, 1},  // kind 2 passes the duration step
      {L"SI_1", 0, 0, 1440, 1, 0, future, true, 1},
      {L"SI_1", 0, 0, 1441, 1, 0, future, false, 5},
      {L"SI_1", 0, 0, 60, 0, 0, future, false, 6},
      {L"SI_1", 0, 0, 60, 0, 2, future, true, 1},
      {L"SI_1", 0, 0, 60, 0, 3, future, true, 1},
      {L"SI_1", 0, 0, 60, 1, 0, past, false, 7},
      {L"SI_1", 0, 1, 60, 1, 0, past, true, 1},  // daily may start in the past
      {L"SI_1", 0, 2, 60, 1, 0, future, false, 9},
  };
  for (const Case& c : cases) {
    auto e = Entry(L"SI_1");
    e->SetScheduleKind(c.kind);
    e->SetStartTime(c.repeat, c.start, 0);
    e->SetStartTime(c.repeat, c.start, c.kind == 2 ? 0 : c.duration);
    e->SetChannelList(L"P", 1, c.programFlag, 0, 0, 0);
    e->SetDevice(L"D", 0, c.sourceKind, 1, 0, 1, 0);
    if (!*c.id) {
      // The constructor replaces an empty id with a fresh one, so an entry without an id is made
      // by blanking the id text of a record and reading it back.
      ScheduleServiceRecord record;
      e->ToRecord(record);
      std::memset(record.bytes, 0, 512);
      e = std::make_unique<ScheduleProgram>(record);
    }
    EXPECT_EQ(e->Validate(), c.valid) << c.status;
    EXPECT_EQ(e->GetStatus(), c.status);
  }
}

TEST_F(ScheduleProgramTest, ValidateSetsOnlyTheStartsWeekdayUnlessWeekly) {
  auto e = Entry();
  e->SetChannelList(L"P", 1, 1, 0, 0, 0);
  e->SetStartTime(kRepeatDaily, ScheduleTime(2026, 4, 5, 8, 0, 0), 30);  // a Sunday
  // A stray Wednesday flag, which Validate has to clear for a daily entry.
  e->SetDayFlag(2, 1);
  EXPECT_TRUE(e->Validate());
  for (int i = 0; i < 7; ++i) EXPECT_EQ(e->GetDayFlag(i), i == 6 ? 1 : 0) << i;
  // Once the entry is weekly Validate only reads the flags, so the Sunday flag left by the first
  // call and the Wednesday flag set next both survive.
  e->SetStartTime(kRepeatWeekly, ScheduleTime(2026, 4, 5, 8, 0, 0), 30);
  e->SetDayFlag(2, 1);
  EXPECT_TRUE(e->Validate());
  EXPECT_EQ(e->GetDayFlag(2), 1);
  EXPECT_EQ(e->GetDayFlag(6), 1);
  EXPECT_EQ(e->GetDayFlag(7), 0);
  e->SetDayFlag(-1, 1);  // ignored
}

TEST_F(ScheduleProgramTest, CheckConflict) {
  struct Side {
    const wchar_t* device;
    int repeat;
    ScheduleTime start;
    int duration;
  };
  // A Saturday evening: 120 minutes from here run to 01:00 on Sunday, so a weekly entry at 00:30
  // on Sunday collides and one at 00:30 on Monday doesn't.
  const ScheduleTime sat2300(2026, 4, 4, 23, 0, 0);
  struct Case {
    Side a, b;
    // The value CheckConflict should return, where true means the two can coexist.
    bool noConflict;
  } cases[] = {
      {{L"D", 0, sat2300, 60}, {L"D", 0, ScheduleTime(2026, 4, 4, 23, 30, 0), 30}, false},
      {{L"D", 0, sat2300, 60}, {L"E", 0, ScheduleTime(2026, 4, 4, 23, 30, 0), 30}, true},  // other device
      {{L"D", 0, sat2300, 60}, {L"D", 0, ScheduleTime(2026, 4, 11, 23, 30, 0), 30}, true},  // other date
      {{L"D", 1, sat2300, 60}, {L"D", 2, ScheduleTime(2026, 4, 6, 23, 30, 0), 30}, false},  // daily: any day
      {{L"D", 2, sat2300, 120}, {L"D", 2, ScheduleTime(2026, 4, 5, 0, 30, 0), 30}, false},
      {{L"D", 2, sat2300, 120}, {L"D", 2, ScheduleTime(2026, 4, 6, 0, 30, 0), 30}, true},
      {{L"D", 0, ScheduleTime(2026, 4, 3, 9, 0, 0), 60}, {L"D", 0, ScheduleTime(2026, 4, 3, 9, 0, 0), 60}, true},
  };
  for (const Case& c : cases) {
    auto a = Entry(L"SI_A");
    auto b = Entry(L"SI_B");
    a->SetDevice(c.a.device, 0, 0, 1, 0, 1, 0);
    b->SetDevice(c.b.device, 0, 0, 1, 0, 1, 0);
    a->SetChannelList(L"P", 1, 1, 0, 0, 0);
    b->SetChannelList(L"P", 1, 1, 0, 0, 0);
    a->SetStartTime(c.a.repeat, c.a.start, c.a.duration);
    b->SetStartTime(c.b.repeat, c.b.start, c.b.duration);
    for (ScheduleProgram* e : {a.get(), b.get()}) {
      // Weekly entries need their flag set by hand, since Validate doesn't derive it for them; the
      // others get theirs from Validate, whose result is ignored here.
      if (e->GetRepeatMode() == kRepeatWeekly) e->SetDayFlag(DayFlagIndex(DayOfWeek(e->GetStartTime())), 1);
      else e->Validate();
    }
    EXPECT_EQ(a->CheckConflict(*b), c.noConflict) << MinuteOfDay(c.a.start) << " " << MinuteOfDay(c.b.start);
    // Compares with 8 alone because other statuses may be present: in the last row the 09:00 start
    // has passed at 09:07:05, so Validate has already stored 7.
    EXPECT_EQ(a->GetStatus() == 8, !c.noConflict);
  }
}

TEST_F(ScheduleProgramTest, NextStart) {
  // Friday's midnight is the base, so each time reads as days and seconds from it: friday + 8 *
  // 3600 + 30 is Friday 08:00:30, still within the start's minute and so not late.
  const int64_t friday = ScheduleTime(2026, 4, 3, 0, 0, 0).GetTime();
  struct Case {
    int repeat;
    int mondayFlagOnly;
    int64_t now;
    int slack;
    int64_t expected;
  } cases[] = {
      {1, 0, friday + 8 * 3600 + 30, 0, friday + 8 * 3600},
      {1, 0, friday + 8 * 3600 + 60, 0, friday + 86400 + 8 * 3600},
      {1, 0, friday + 8 * 3600 + 240, 5, friday + 8 * 3600},
      {2, 1, friday + 3 * 86400 + 9 * 3600, 0, friday + 10 * 86400 + 8 * 3600},  // Monday, late: next Monday
      {2, 1, friday + 2 * 86400 + 9 * 3600, 0, friday + 3 * 86400 + 8 * 3600},   // Sunday: the day after
      {2, 1, friday + 3 * 86400 + 7 * 3600, 0, friday + 3 * 86400 + 8 * 3600},   // Monday, early: today
  };
  for (const Case& c : cases) {
    UseTestClockAt(c.now);
    auto e = Entry();
    // The start lies weeks back and carries 17 seconds. Only its hour and minute should count, so
    // the expected results all fall on 08:00:00.
    e->SetStartTime(c.repeat, ScheduleTime(2026, 3, 1, 8, 0, 17), 30);
    if (c.mondayFlagOnly) e->SetDayFlag(0, 1);
    EXPECT_EQ(e->GetNextStart(c.slack).GetTime(), c.expected) << c.now - friday;
  }
  auto once = Entry();
  once->SetStartTime(kRepeatOnce, ScheduleTime(2026, 3, 1, 8, 0, 17), 30);
  // A one-time entry returns its stored start unchanged, with the seconds kept and even though it
  // has passed.
  EXPECT_EQ(once->GetNextStart(0), ScheduleTime(2026, 3, 1, 8, 0, 17));
}

}  // namespace
}  // namespace ZANTITV::SCHEDULE
