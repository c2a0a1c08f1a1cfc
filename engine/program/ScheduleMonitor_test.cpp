// ScheduleMonitor_test.cpp: the schedule-service client against the in-process fake (results,
// older interfaces, events as messages) and against the real daemon.
#include "engine/program/ScheduleMonitor.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "outside/services/schedule/ScheduleServiceProxy.h"
#include "outside/services/schedule/testing/FakeScheduleService.h"
#include "outside/services/schedule/testing/ScheduleDaemon.h"
#include "outside/services/schedule/testing/TestRecords.h"
#include "platform/com/CoInit.h"
#include "platform/win/testing/WinHarness.h"

namespace ZANTITV::PROGRAM {
namespace {

namespace zs = zoutside::schedule;
using zs::testing::Spec;

// Drives the schedule-service client through a small byte-level entry type, so results can be
// checked against the raw record fields. Records start as a Spec, become bytes through MakeBasic
// or MakeExtended, and reach the client in a TestEntry or as an event fired by the fake. Each test
// that needs a service creates the fake or the daemon before the monitor, so the monitor is
// destroyed first. Events reach the owner window as messages, so those tests pump before they look
// at what arrived. The last test swaps in the device core's own entry type.
struct BasicRec {
  BYTE bytes[zs::kBasicRecordSize] = {};
};
struct ExtRec {
  BYTE bytes[zs::kExtendedRecordSize] = {};
};

// The smallest entry the client needs: its extended record's bytes.
struct TestEntry {
  explicit TestEntry(const std::string& extended) : ext(extended) {}
  // Widens the basic record, so the other members deal with one layout. The result of ToExtended
  // is dereferenced unchecked: the bytes must be convertible.
  explicit TestEntry(const BasicRec& r) : ext(*zs::ToExtended(std::string(reinterpret_cast<const char*>(r.bytes), sizeof r.bytes))) {}
  explicit TestEntry(const ExtRec& r) : ext(reinterpret_cast<const char*>(r.bytes), sizeof r.bytes) {}
  // Narrows the extended bytes on the way out. The copy length comes from ToBasic, so its result
  // must not exceed kBasicRecordSize.
  void ToRecord(BasicRec& r) const {
    const std::string b = zs::ToBasic(ext);
    std::memcpy(r.bytes, b.data(), b.size());
  }
  // Copies as many bytes as ext holds, so an entry built from a string must not be longer than
  // kExtendedRecordSize.
  void ToRecord(ExtRec& r) const { std::memcpy(r.bytes, ext.data(), ext.size()); }
  CString GetApplicationName() const {
    return zplatform::base::Utf16ToWide(zs::ReadText(ext, zs::ext::kApplicationName)).c_str();
  }
  std::u16string Id() const { return zs::ReadText(ext, zs::ext::kRecordId); }
  std::string ext;
};
using Monitor = ScheduleMonitorT<TestEntry, BasicRec, ExtRec>;

class ScheduleMonitorTest : public ::testing::Test {
 protected:
  // S_OK rather than mere success: COM answers S_FALSE when the thread is already initialised, so
  // a missing CoUninitialize in an earlier test would show up here.
  void SetUp() override { ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK); }
  void TearDown() override { CoUninitialize(); }
};

// No fake or daemon exists here, so connecting fails. The status calls then answer 1, the list is
// empty and the yes/no calls answer false.
TEST_F(ScheduleMonitorTest, WithoutAServiceEveryCallAnswersNotConnected) {
  Monitor monitor(nullptr);
  EXPECT_FALSE(monitor.InitScheduleServ());
  const TestEntry entry(zs::testing::MakeExtended(Spec()));
  EXPECT_EQ(monitor.AddSchedule(entry), 1);
  EXPECT_EQ(monitor.UpdateScheduleEx(entry), 1);
  EXPECT_TRUE(monitor.GetSchedules().empty());
  EXPECT_FALSE(monitor.RemoveSchedule(L"SI_1"));
  int mode = 0, seconds = 0;
  EXPECT_FALSE(monitor.GetSleepTime(mode, seconds));
  // Disconnecting must do no harm after a failed connect, nor when repeated.
  monitor.UninitScheduleServ();
  monitor.UninitScheduleServ();
}

// The service's error number counts only when the HRESULT is a failure: {S_OK, 5} gives 0. The
// mapping is a table, not an offset, as 1 becomes 3 while 6 becomes 5. Numbers without an entry,
// such as 42 and -1, become 10.
TEST_F(ScheduleMonitorTest, ServiceResultsMapToStatuses) {
  zs::testing::ScopedFakeScheduleService fake;
  Monitor monitor(nullptr);
  ASSERT_TRUE(monitor.InitScheduleServ());
  const TestEntry entry(zs::testing::MakeExtended(Spec()));
  struct Row {
    HRESULT hr;
    int err;
    int want;
  } rows[] = {{E_FAIL, 7, 8}, {E_FAIL, 42, 10}, {S_OK, 5, 0}, {E_FAIL, -1, 10}, {E_FAIL, 1, 3}, {E_FAIL, 4, 6}, {E_FAIL, 6, 5}};
  for (const Row& row : rows) {
    fake->SetResult(zs::kAdd, row.hr, row.err);
    EXPECT_EQ(monitor.AddSchedule(entry), row.want) << row.err;
  }
  // The fake records its calls in order, so the first one shows that connecting sent Initialize
  // before any Add.
  const auto calls = fake->Calls();
  EXPECT_EQ(calls.front(), zs::kInitialize);
}

// With only the older interfaces on offer, connecting still succeeds but must not send Initialize,
// and the check call still gets through with 0.
TEST_F(ScheduleMonitorTest, OlderInterfaceConnectsWithoutEventsOrInitialize) {
  zs::testing::ScopedFakeScheduleService fake;
  fake->SetOnlyOlderInterfaces(true);
  Monitor monitor(nullptr);
  ASSERT_TRUE(monitor.InitScheduleServ());
  for (zs::Op op : fake->Calls()) EXPECT_NE(op, zs::kInitialize);
  EXPECT_EQ(monitor.CheckAddingSchedule(TestEntry(zs::testing::MakeExtended(Spec()))), 0);
}

TEST_F(ScheduleMonitorTest, ListingKeepsThisProgramsEntriesWithTheirOccurrence) {
  zs::testing::ScopedFakeScheduleService fake;
  fake->AddRecordForTesting(zs::testing::MakeBasic(Spec().Id(u"mine")));
  // Differs from the first record in id and application name; the name is what keeps it out of the
  // list.
  auto other = Spec().Id(u"theirs");
  other.application = u"SomethingElse";
  fake->AddRecordForTesting(zs::testing::MakeBasic(other));
  fake->AddRecordForTesting(zs::testing::MakeExtended(Spec().Id(u"ext").Channel(u"5")));
  Monitor monitor(nullptr);
  ASSERT_TRUE(monitor.InitScheduleServ());
  const auto list = monitor.GetSchedules();
  // Three records were stored and two come back, in the order they were added, whether basic or
  // extended.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->Id(), u"mine");
  EXPECT_EQ(list[1]->Id(), u"ext");
  // The once entry's occurrence is its start, written into the record.
  const auto facts = zs::ReadFacts(list[0]->ext);
  // The occurrence is six 32-bit fields, 4 bytes apart, in the same order as facts.start.
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(zs::ReadI32(list[0]->ext, zs::ext::kOccurrenceStart + 4 * i), facts.start[i]);
}

TEST(ListedOccurrence, DailyAndWeeklyEntries) {
  // Days of April 2026, where the 1st is a Wednesday. Spec days count from Monday as 0, so Day(2)
  // is Wednesday.
  auto at = [](int d, int h, int m, int s = 0) { return *zs::TimeOfFields({2026, 4, d, h, m, s}); };
  // The start is Monday the 6th, yet the first row expects Friday the 3rd: for repeating entries
  // the start gives the time of day and does not hold back earlier dates.
  auto weekly = Spec().Repeat(2).Start(at(6, 20, 0)).Day(0).Day(4);  // Monday and Friday
  auto daily = Spec().Repeat(1).Start(at(1, 6, 0));
  struct Row {
    const char* what;
    zs::testing::EntrySpec spec;
    // An occurrence exactly at `now` still counts: 06:00:00 gives the same day, 06:00:01 the next.
    // With Wednesday as the only day, 09:00 is past the 08:00 start, so the answer moves a full
    // week, from the 1st to the 8th.
    int64_t now, want;
  } rows[] = {
      {"weekly on Wednesday", weekly, at(1, 10, 0), at(3, 20, 0)},
      {"weekly on Friday late", weekly, at(3, 21, 0), at(6, 20, 0)},
      {"daily at its second", daily, at(8, 6, 0), at(8, 6, 0)},
      {"daily a second late", daily, at(8, 6, 0, 1), at(9, 6, 0)},
      {"weekly today only, late", Spec().Repeat(2).Start(at(1, 8, 0)).Day(2), at(1, 9, 0), at(8, 8, 0)},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ListedOccurrence(zs::ReadFacts(zs::testing::MakeExtended(row.spec)), row.now), row.want) << row.what;
  }
}

TEST_F(ScheduleMonitorTest, EventsBecomeMessagesForTheOwner) {
  zs::testing::ScopedFakeScheduleService fake;
  std::vector<std::pair<UINT, LPARAM>> got;
  HWND owner = zplatform::win::testing::MakeWindow(WS_OVERLAPPEDWINDOW, nullptr, {0, 0, 100, 100}, 0, 0,
                                   [&](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT* r) {
                                     // Claiming WM_CLOSE keeps the default handling from
                                     // destroying the window, which the test still needs and
                                     // destroys itself at the end.
                                     if (msg != zanti::msg::kScheduleActive && msg != WM_CLOSE) return false;
                                     got.emplace_back(msg, lp);
                                     *r = 0;
                                     return true;
                                   });
  ASSERT_NE(owner, nullptr);
  Monitor monitor(owner);
  ASSERT_TRUE(monitor.InitScheduleServ());
  auto theirs = Spec().Id(u"theirs");
  theirs.application = u"SomethingElse";
  EXPECT_EQ(fake->Fire(zs::kDispOnActiveSchedule, zs::testing::MakeBasic(Spec().Id(u"fired"))), 1);
  fake->Fire(zs::kDispOnActiveSchedule, zs::testing::MakeBasic(theirs));
  fake->Fire(zs::kDispOnActiveScheduleEx, std::string(100, '\0'));  // wrong size: dropped
  fake->Fire(zs::kDispOnInvokeCloseAP, {});
  zplatform::win::testing::Pump();
  // Four events were fired and two messages arrive: the other program's entry and the wrong-sized
  // record leave none.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].first, zanti::msg::kScheduleActive);
  // The message carries a heap entry in its LPARAM and the receiver owns it, so it is taken into a
  // unique_ptr here.
  std::unique_ptr<TestEntry> entry(reinterpret_cast<TestEntry*>(got[0].second));
  EXPECT_EQ(entry->Id(), u"fired");
  EXPECT_EQ(got[1].first, static_cast<UINT>(WM_CLOSE));
  // Disconnect before the window goes, so that no event is aimed at a destroyed owner.
  monitor.UninitScheduleServ();
  DestroyWindow(owner);
}

using RealService = zs::testing::ScopedScheduleDaemon;

TEST_F(ScheduleMonitorTest, RealServiceFiresAnOccurrenceIntoMessage1565) {
  RealService service;
  std::unique_ptr<TestEntry> fired;
  HWND owner = zplatform::win::testing::MakeWindow(WS_OVERLAPPEDWINDOW, nullptr, {0, 0, 100, 100}, 0, 0,
                                   [&](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT* r) {
                                     if (msg != zanti::msg::kScheduleActive) return false;
                                     // Takes ownership of the entry in the message; the wait loop
                                     // below ends once this is set.
                                     fired.reset(reinterpret_cast<TestEntry*>(lp));
                                     *r = 0;
                                     return true;
                                   });
  ASSERT_NE(owner, nullptr);
  {
    // The inner scope destroys the monitor before its owner window.
    Monitor monitor(owner);
    ASSERT_TRUE(monitor.InitScheduleServ());
    ASSERT_EQ(monitor.AddSchedule(TestEntry(zs::testing::MakeExtended(Spec().Id(u"SI_SOON").Start(::time(nullptr) + 2)))), 0);
    // A short bounded real wait: times have one-second resolution.
    for (int i = 0; i < 600 && !fired; ++i) {
      zplatform::win::testing::Pump();
      ::usleep(10000);
    }
    monitor.UninitScheduleServ();
  }
  ASSERT_TRUE(fired);
  EXPECT_EQ(fired->Id(), u"SI_SOON");
  DestroyWindow(owner);
}

// The real daemon: the monitor adds, checks, updates, lists and removes through it.
TEST_F(ScheduleMonitorTest, WorksAgainstTheRealService) {
  RealService service;
  Monitor monitor(nullptr);
  ASSERT_TRUE(monitor.InitScheduleServ());
  const TestEntry entry(zs::testing::MakeExtended(Spec().Id(u"SI_REAL")));
  EXPECT_EQ(monitor.CheckAddingSchedule(entry), 0);
  EXPECT_EQ(monitor.AddSchedule(entry), 0);
  // Only the id differs from the stored entry, so both want the same time, and the check answers
  // 8.
  EXPECT_EQ(monitor.CheckAddingSchedule(TestEntry(zs::testing::MakeExtended(Spec().Id(u"SI_OTHER")))), 8);
  // The same id makes this a change to the stored entry: afterwards the list still has one entry,
  // now of 60 minutes.
  const TestEntry longer(zs::testing::MakeExtended(Spec().Id(u"SI_REAL").Duration(60)));
  EXPECT_EQ(monitor.UpdateSchedule(longer), 0);
  auto list = monitor.GetSchedules();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(zs::ReadFacts(list[0]->ext).durationMinutes, 60);
  EXPECT_TRUE(monitor.RemoveSchedule(L"SI_REAL"));
  EXPECT_TRUE(monitor.GetSchedules().empty());
  monitor.UninitScheduleServ();
}

// The device core's entry and the service's wire form read the same bytes the same way.
TEST_F(ScheduleMonitorTest, TheDeviceCoresEntryRoundTripsThroughTheRealService) {
  RealService service;
  ScheduleMonitor monitor(nullptr);
  ASSERT_TRUE(monitor.InitScheduleServ());
  ZANTITV::SCHEDULE::ScheduleServiceRecordEx record;
  const std::string bytes = zs::testing::MakeExtended(Spec().Id(u"SI_CORE").Duration(45));
  // Guards the memcpy below: the service's extended record and the device core's record must have
  // the same size.
  ASSERT_EQ(bytes.size(), sizeof record.bytes);
  std::memcpy(record.bytes, bytes.data(), bytes.size());
  const ZANTITV::SCHEDULE::ScheduleProgram entry(record);
  EXPECT_EQ(monitor.AddSchedule(entry), 0);
  auto list = monitor.GetSchedules();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->GetRecordId(), CString(L"SI_CORE"));
  EXPECT_EQ(list[0]->GetDuration(), 45);
  EXPECT_TRUE(monitor.RemoveSchedule(L"SI_CORE"));
  monitor.UninitScheduleServ();
}

}  // namespace
}  // namespace ZANTITV::PROGRAM
