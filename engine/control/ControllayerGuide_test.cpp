// ControllayerGuide_test.cpp: the guide family over real device classes and the simulated
// engine: the collection thread's life on the test clock, events filed under their own
// service and frequency, the pause, now/next, the rating forwarding, and the cache file in the
// archive's exact bytes with damaged, truncated and oversized files.
#include "engine/control/ControllayerGuide.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/device/DeviceClasses.h"
#include "engine/core/InfoTracker.h"
#include "engine/device/testing/CardAir.h"
#include "engine/device/testing/LogCapture.h"
#include "engine/program/ArchiveBytes.h"
#include "outside/engine/testing/Harness.h"
#include "platform/base/File.h"
#include "platform/base/testing/HexBytes.h"
#include "platform/base/testing/TempDir.h"
#include "platform/sys/CTime.h"
#include "platform/sys/Clock.h"
#include "platform/sys/testing/FileSizeLimit.h"
#include "platform/sys/testing/TestClock.h"

namespace ZANTITV::CONTROL {
namespace {

using DEVICE::CardDevice;
using DEVICE::DigitalTV;
using DEVICE::TVDevice;
using PROGRAM::BaseProgramInfo;
using zanti::device::testing::CardOf;
using zoutside::engine::testing::Harness;

// A multiplex of two services, each with its own guide, and a second multiplex.
const char kAir[] = R"({"cards": [{"id": "c", "reception": "r", "boardtag": {"card_id": 7, "model": 0}, "entries": [
  {"names": ["Card A", "Card", "Card TV"], "caps": ["dvbt"]}]}],
 "receptions": {"r": {"dvbt": [
  {"freq": 474000, "channel": 21, "services": [
    {"sid": 101, "name": "News", "guide": [{"start": -20, "min": 60, "title": "Now"}, {"start": 40, "min": 30, "title": "Next"}]},
    {"sid": 102, "name": "Film", "guide": [{"start": -5, "min": 90, "title": "Movie"}]}]},
  {"freq": 522000, "channel": 27, "services": [{"sid": 301, "name": "Sport", "guide": [{"start": 0, "min": 30, "title": "Match"}]}]}]}}})";

// Service type 1 matters: SelectGuideForProgram leaves the current list alone for type 0. The
// offset is added to khz to form the list's key, so (473900, sid, 100) and (474000, sid) name the
// same list.
BaseProgramInfo Programme(int khz, int sid, int offset = 0) {
  BaseProgramInfo p = zanti::device::testing::Tuning(khz, sid);
  p.frequency.offset = offset;
  p.servicetype = 1;
  return p;
}

// The layer's devices as the family sees them.
class Guide : public ControllayerGuide {
 public:
  std::vector<std::unique_ptr<CardDevice>> devices;
  LOG::Logger* logger = nullptr;  // borrowed
  // This body runs before the devices vector is destroyed, and the base destructor runs after it.
  // The collection thread holds a raw device pointer, so each device is cancelled here; leaving it
  // to the base class would let the thread use a freed device.
  ~Guide() override {
    for (int i = 0; i < static_cast<int>(devices.size()); ++i) CancelEPGThread(i);
  }

 protected:
  const LayerDevices& Devices() const override { return layer_; }

 private:
  // Reads the vector through the guide at every call, so devices pushed after construction are
  // seen. The constructor only stores the pointer, as the guide is still being built at that
  // moment.
  struct Layer : LayerDevices {
    const Guide* guide;
    explicit Layer(const Guide* g) : guide(g) {}
    TVDevice* CheckedDevice(int index) const override {
      // The range test comes before the cast, which would turn -1 into a huge index. With one
      // device, both -1 and 1 give null, which is how the family recognises a bad index.
      return index >= 0 && index < DeviceCount() ? guide->devices[static_cast<size_t>(index)].get() : nullptr;
    }
    int DeviceCount() const override { return static_cast<int>(guide->devices.size()); }
    LOG::Logger* LayerLogger() const override { return guide->logger; }
  } layer_{this};
};

// A device tuned to the service, its tables parsed.
std::unique_ptr<CardDevice> TunedDevice(int khz, int sid) {
  // Needs the caller's Harness alive already. Failures are reported with EXPECT because an ASSERT
  // cannot return out of a function that yields a value.
  auto device = std::make_unique<DigitalTV>(CardOf());
  EXPECT_EQ(device->DeviceCreate(), 1);
  EXPECT_EQ(device->DeviceInitial(0), 1);
  device->SetInputSource(5, 1);
  EXPECT_EQ(device->SetProgram(Programme(khz, sid)), 1);
  LONG done = 0;
  // Parsing is polled, stopping at the first nonzero answer. The bound of 20 turns a device that
  // is never ready into a failed expectation instead of a hang.
  for (int i = 0; i < 20 && !done; ++i) device->IsParsingProgramOK(&done);
  EXPECT_NE(done, 0);
  return device;
}

// A null list gives an empty vector, so a list that was not found shows up as a title mismatch
// instead of a crash.
std::vector<std::wstring> Titles(const CEpgList* list) {
  std::vector<std::wstring> titles;
  for (int i = 0; list && i < list->GetCount(); ++i) titles.emplace_back(list->GetEntry(i)->m_strTitle.GetString());
  return titles;
}

// Searches by the same two keys as FindOrAppend but appends nothing, so a lookup cannot change the
// list counts that the tests check. Null when no list has both keys.
CEpgList* ListOf(Guide& guide, int frequency, int sid) {
  GuideLists* lists = guide.GetEpgList();
  for (int i = 0; i < lists->GetCount(); ++i) {
    CEpgList* list = lists->GetAt(i);
    if (list->m_nFrequency == frequency && list->m_nServiceId == sid) return list;
  }
  return nullptr;
}

// Measures collection progress from the engine's recorded calls. The tests check it for zero, for
// no change or for growth, not against an exact number of passes.
size_t CountCalls(const Harness& h) {
  size_t n = 0;
  for (const std::string& text : h.Texts()) n += text.find("GetEventCount") != std::string::npos ? 1 : 0;
  return n;
}

// Moves the test clock in steps once the collection thread waits, until done holds (bounded).
bool AdvanceUntil(DWORD stepMs, const std::function<bool()>& done) {
  // Bounded at 400 steps: with 50 ms steps that is 20 seconds of test clock. A false result means
  // either that no thread came to wait or that the condition did not come true.
  for (int i = 0; i < 400; ++i) {
    if (done()) return true;
    // The clock moves only once a thread is waiting on it; otherwise a step could pass before the
    // thread had begun its wait.
    if (!WaitForBlockedThreadsForTesting(1)) return false;
    AdvanceTestClockForTesting(stepMs);
    // The woken thread works in real time, so it gets up to 200 naps of at least 100 microseconds,
    // about 20 ms, to make done true before the clock moves again.
    for (int spin = 0; spin < 200 && !done(); ++spin) std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return done();
}

// --- the collection thread ---

TEST(ControllayerGuide, CollectionStartsAfterItsDelayRunsInPassesAndStopsOnCancel) {
  // Declared before the guide and so destroyed after it: the simulated engine is still there while
  // the guide's destructor stops the thread and frees the devices.
  Harness h(kAir);
  Guide guide;
  guide.devices.push_back(TunedDevice(474000, 101));
  guide.devices.push_back(std::make_unique<DigitalTV>(CardOf()));

  EXPECT_EQ(guide.StartEPGThread(0), 0u) << "no current list yet";
  guide.SelectGuideForProgram(0, Programme(474000, 101), 1);
  EXPECT_EQ(guide.IsParsingEPG(0), 1);
  EXPECT_EQ(guide.IsParsingEPG(1), 0);
  EXPECT_EQ(guide.StartEPGThread(0), 0u) << "one thread per layer";
  EXPECT_EQ(guide.StartEPGThread(1), 0u) << "whatever the device";

  // The test clock stands still until a test advances it, so this is also the time at which the
  // collection was started.
  const ULONGLONG started = GetTickCount64();
  CEpgList* list = guide.GetCurrentEpgList();
  ASSERT_NE(list, nullptr);
  // Without this wait a count of zero could simply mean that the thread had not been scheduled
  // yet.
  ASSERT_TRUE(WaitForBlockedThreadsForTesting(1));
  EXPECT_EQ(CountCalls(h), 0u) << "still within the start delay";
  ASSERT_TRUE(AdvanceUntil(50, [&] { return list->GetCount() == 2; }));
  EXPECT_GE(GetTickCount64() - started, 1000u);
  EXPECT_EQ(Titles(list), (std::vector<std::wstring>{L"Now", L"Next"}));

  // The next pass comes a second after the first.
  const size_t passes = CountCalls(h);
  // 990 ms is 10 short of the one-second interval, so a call recorded here would be a pass come
  // too early. The 10 ms steps below then carry the clock over the limit.
  ASSERT_TRUE(WaitForBlockedThreadsForTesting(1));
  AdvanceTestClockForTesting(990);
  ASSERT_TRUE(WaitForBlockedThreadsForTesting(1));
  EXPECT_EQ(CountCalls(h), passes);
  ASSERT_TRUE(AdvanceUntil(10, [&] { return CountCalls(h) > passes; }));
  EXPECT_EQ(list->GetCount(), 2) << "merged, not repeated";

  EXPECT_EQ(guide.CancelEPGThread(7), 0) << "index test";
  // Answers 1 although nothing runs for device 1: the index is good and the thread serves another
  // device, so there is nothing to stop.
  EXPECT_EQ(guide.CancelEPGThread(1), 1) << "another device's collection goes on";
  EXPECT_EQ(guide.IsParsingEPG(0), 1);
  EXPECT_EQ(guide.CancelEPGThread(0), 1);
  EXPECT_EQ(guide.IsParsingEPG(0), 0);
  // Cancelling ends the thread but keeps the current list, so a start works again without a new
  // selection.
  EXPECT_EQ(guide.StartEPGThread(0), 1u) << "a new collection after the cancel";
  EXPECT_EQ(guide.CancelEPGThread(0), 1);
}

TEST(ControllayerGuide, CancelDuringTheStartDelayEndsTheThreadAtOnce) {
  Harness h(kAir);
  Guide guide;
  guide.devices.push_back(TunedDevice(474000, 101));
  guide.SelectGuideForProgram(0, Programme(474000, 101), 1);
  ASSERT_TRUE(WaitForBlockedThreadsForTesting(1));
  const ULONGLONG before = GetTickCount64();
  EXPECT_EQ(guide.CancelEPGThread(0), 1);
  // The clock has not moved, so the thread's wait must have ended through a signal and not by
  // running out.
  EXPECT_EQ(GetTickCount64(), before) << "no clock time needed";
  EXPECT_EQ(guide.IsParsingEPG(0), 0);
  EXPECT_EQ(CountCalls(h), 0u);
  // The selection made the list, but no pass ran to fill it.
  EXPECT_EQ(guide.GetCurrentEpgList()->GetCount(), 0);
}

TEST(ControllayerGuide, EventsGoToTheirServiceUnderTheFrequencyTheCollectionBeganWith) {
  Harness h(kAir);
  Guide guide;
  // The device is on service 102 while the current list is service 101's.
  guide.devices.push_back(TunedDevice(474000, 102));
  guide.devices.push_back(std::make_unique<DigitalTV>(CardOf()));
  guide.SelectGuideForProgram(0, Programme(474000, 101), 1);
  // Tuning the second device moves the current list to another frequency; its start is refused.
  guide.SelectGuideForProgram(1, Programme(522000, 301), 1);
  // Device 0's collection is still running, so selecting for device 1 changes the current list but
  // starts nothing.
  EXPECT_EQ(guide.IsParsingEPG(1), 0);
  EXPECT_EQ(guide.IsParsingEPG(0), 1);
  ASSERT_TRUE(AdvanceUntil(50, [&] {
    // Looked up anew at each check, because no list for service 102 exists until the first pass
    // files its event.
    CEpgList* list = ListOf(guide, 474000, 102);
    return list && list->GetCount() == 1;
  }));
  EXPECT_EQ(guide.CancelEPGThread(0), 1);

  EXPECT_EQ(Titles(ListOf(guide, 474000, 102)), std::vector<std::wstring>{L"Movie"});
  // The current list is on 522000 by now. Taking the frequency from it, and not from the start of
  // the collection, would have put Movie under 522000 and 102.
  EXPECT_EQ(ListOf(guide, 522000, 102), nullptr) << "not under the other device's frequency";
  // Two lists come from the selections, 474000/101 and 522000/301, and the collection made the
  // third, 474000/102.
  EXPECT_EQ(guide.GetEpgList()->GetCount(), 3);
  EXPECT_EQ(ListOf(guide, 474000, 101)->GetCount(), 0);
}

TEST(ControllayerGuide, ACollectionWithoutEventsKeepsPolling) {
  Harness h(kAir);
  Guide guide;
  guide.devices.push_back(std::make_unique<DigitalTV>(CardOf()));  // never initialised: no count
  guide.SelectGuideForProgram(0, Programme(474000, 101), 1);
  const ULONGLONG started = GetTickCount64();
  // 3500 ms covers the start delay of one second and at least two further one-second intervals, so
  // a thread that gave up after an empty pass would be noticed.
  ASSERT_TRUE(AdvanceUntil(100, [&] { return GetTickCount64() - started >= 3500; }));
  EXPECT_EQ(guide.IsParsingEPG(0), 1);
  EXPECT_EQ(guide.CancelEPGThread(0), 1);
  EXPECT_EQ(guide.GetEpgList()->GetCount(), 1);
}

TEST(ControllayerGuide, APauseHoldsTheThreadOutsideEveryLockUntilResumed) {
  Harness h(kAir);
  Guide guide;
  guide.devices.push_back(TunedDevice(474000, 101));
  EXPECT_EQ(guide.SuspendEPGThread(), static_cast<DWORD>(-1)) << "no thread";
  EXPECT_EQ(guide.ResumeEPGThread(), static_cast<DWORD>(-1));
  guide.SelectGuideForProgram(0, Programme(474000, 101), 1);
  CEpgList* list = guide.GetCurrentEpgList();
  ASSERT_TRUE(AdvanceUntil(50, [&] { return list->GetCount() == 2; }));

  // Each call answers the count before it, 0 and then 1, which leaves two pauses to undo.
  EXPECT_EQ(guide.SuspendEPGThread(), 0u);
  EXPECT_EQ(guide.SuspendEPGThread(), 1u);
  // Read after the suspend has returned: the thread is at its gate by then, so the number can no
  // longer grow behind the test's back.
  const size_t passes = CountCalls(h);
  AdvanceTestClockForTesting(5000);
  // Paused: the thread waits at its gate, and the lists can be read.
  ASSERT_TRUE(WaitForBlockedThreadsForTesting(1));
  EXPECT_EQ(list->GetCount(), 2);
  EXPECT_EQ(CountCalls(h), passes);
  // The count goes from 2 to 1, so the gate stays closed. Only the next call, going from 1 to 0,
  // lets the thread run.
  EXPECT_EQ(guide.ResumeEPGThread(), 2u);
  EXPECT_EQ(CountCalls(h), passes);
  EXPECT_EQ(guide.ResumeEPGThread(), 1u);
  ASSERT_TRUE(AdvanceUntil(50, [&] { return CountCalls(h) > passes; }));
  // A resume too many answers 0.
  EXPECT_EQ(guide.ResumeEPGThread(), 0u) << "not paused";

  // A cancel reaches a paused thread.
  guide.SuspendEPGThread();
  // Cancel waits for the thread to end, so it must first open the pause gate; a thread left
  // waiting there would block this call for good.
  EXPECT_EQ(guide.CancelEPGThread(0), 1);
  EXPECT_EQ(guide.IsParsingEPG(0), 0);
}

TEST(ControllayerGuide, ChannelChangesOnAWorkerWhileTheGuideIsCollectedAndRead) {
  Harness h(kAir);
  Guide guide;
  guide.devices.push_back(TunedDevice(474000, 101));
  std::atomic<bool> done{false};
  // As a channel-step worker tunes: cancel the device's collection, select, start again.
  std::thread worker([&] {
    // The selected service cycles through 101, 102 and 103 while the device stays tuned to 101.
    // The last round, i = 59, gives 59 % 3 = 2, so service 103 is current at the end.
    for (int i = 0; i < 60; ++i) {
      // The cancel has to come first: while a collection runs, the start inside the selection
      // would be refused.
      guide.CancelEPGThread(0);
      guide.SelectGuideForProgram(0, Programme(474000, 101 + i % 3), 1);
      std::this_thread::yield();
    }
    done = true;
  });
  CEpgEntry now, next;
  while (!done) {
    // Advances without waiting for a blocked thread, unlike AdvanceUntil, because the worker may
    // have just stopped the only one.
    AdvanceTestClockForTesting(100);
    GuideLists* lists = guide.GetEpgList();
    for (int i = 0; i < lists->GetCount(); ++i)
      for (int j = 0; j < lists->GetAt(i)->GetCount(); ++j) (void)lists->GetAt(i)->GetEntry(j);
    guide.GetNowNextEPG(&now, &next);
  }
  // Joined before the ASSERT below, which returns on failure; destroying a thread that is still
  // joinable ends the whole program.
  worker.join();
  ASSERT_TRUE(AdvanceUntil(50, [&] { return ListOf(guide, 474000, 101)->GetCount() == 2; }));
  EXPECT_EQ(guide.CancelEPGThread(0), 1);
  // One list per service, whatever the interleaving; the device's events only in their own.
  EXPECT_EQ(guide.GetEpgList()->GetCount(), 3);
  // The list exists because the worker selected it, but the device gathers only service 101's
  // events, so nothing is filed here.
  EXPECT_EQ(ListOf(guide, 474000, 102)->GetCount(), 0);
  EXPECT_EQ(ListOf(guide, 474000, 103)->GetCount(), 0);
}

TEST(ControllayerGuide, SelectionFindsOrMakesTheListOfFrequencyPlusOffsetAndService) {
  // No device and no harness are needed: with startGuide 0 a selection only finds or makes a list.
  Guide guide;
  guide.SelectGuideForProgram(0, Programme(474000, 101, 0), 0);
  CEpgList* first = guide.GetCurrentEpgList();
  // 473900 + 100 = 474000, the key of the first list, so no new one is appended.
  guide.SelectGuideForProgram(0, Programme(473900, 101, 100), 0);
  EXPECT_EQ(guide.GetCurrentEpgList(), first) << "same frequency plus offset";
  guide.SelectGuideForProgram(0, Programme(474000, 102), 0);
  EXPECT_NE(guide.GetCurrentEpgList(), first);
  BaseProgramInfo noService = Programme(522000, 301);
  noService.servicetype = 0;
  CEpgList* before = guide.GetCurrentEpgList();
  guide.SelectGuideForProgram(0, noService, 1);
  EXPECT_EQ(guide.GetCurrentEpgList(), before) << "service type 0 leaves the list";
  // Only 101 and 102 have lists; the programme of service type 0 appended none for 301.
  EXPECT_EQ(guide.GetEpgList()->GetCount(), 2);
  EXPECT_EQ(guide.IsParsingEPG(0), 0);
  EXPECT_EQ(guide.GetEpgList()->GetAt(2), nullptr);
  EXPECT_EQ(guide.GetEpgList()->GetAt(-1), nullptr);
}

// --- pushed events and now/next ---

CEpgEntry Event(const wchar_t* title, int64_t start, int64_t end) {
  CEpgEntry e;
  e.m_strTitle = title;
  e.m_tStart = start;
  e.m_tEnd = end;
  return e;
}

TEST(ControllayerGuide, PushedEventsNeedACurrentList) {
  Guide guide;
  CEpgEntry e = Event(L"Dropped", 1, 2);
  ControllayerGuide::EpgEventCallback(&e, &guide);
  EXPECT_EQ(guide.GetEpgList()->GetCount(), 0);
  guide.SelectGuideForProgram(0, Programme(474000, 101), 0);
  // The same entry is pushed again under a new title. Finding only Kept afterwards shows that the
  // first push was not held back for a later list.
  e.m_strTitle = L"Kept";
  ControllayerGuide::EpgEventCallback(&e, &guide);
  // A null entry is ignored and adds nothing.
  guide.AddEPG(nullptr);
  EXPECT_EQ(Titles(guide.GetCurrentEpgList()), std::vector<std::wstring>{L"Kept"});
}

TEST(ControllayerGuide, NowAndNext) {
  struct Row {
    const char* name;
    bool withList;
    std::vector<CEpgEntry> events;  // times relative to now
    BOOL result;
    const wchar_t* now;  // "-" when left as it was
    const wchar_t* next;
  };
  const Row rows[] = {
      {"no current list", false, {}, 0, L"-", L"-"},
      {"empty list", true, {}, 0, L"-", L"-"},
      {"present and following", true, {Event(L"A", -60, 60), Event(L"B", 60, 120)}, 1, L"A", L"B"},
      {"start equal to now counts", true, {Event(L"A", 0, 60), Event(L"B", 60, 120)}, 1, L"A", L"B"},
      {"end equal to now counts", true, {Event(L"A", -60, 0), Event(L"B", 10, 120)}, 1, L"A", L"B"},
      {"present is the last", true, {Event(L"A", -120, -60), Event(L"B", -60, 60)}, 0, L"B", L"-"},
      {"nothing runs now", true, {Event(L"A", -120, -60), Event(L"B", 60, 120)}, 0, L"-", L"-"},
  };
  // A new guide for each row, so neither events nor the current list carry over from the row
  // before.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Guide guide;
    if (row.withList) guide.SelectGuideForProgram(0, Programme(474000, 101), 0);
    // Pinned to one second, so "now" does not move between filling and asking.
    Harness h(kAir);
    const int64_t now = static_cast<int64_t>(CTime::GetCurrentTime().GetTime());
    // Taken by value because the rows are const and hold offsets. If now were 1000, an event of
    // (-60, 60) would be stored as 940 to 1060.
    for (CEpgEntry e : row.events) {
      e.m_tStart += now;
      e.m_tEnd += now;
      guide.AddEPG(&e);
    }
    // Both results start with the title "-", so the checks can tell an entry that was left
    // untouched from one that was filled.
    CEpgEntry present = Event(L"-", 0, 0), following = Event(L"-", 0, 0);
    EXPECT_EQ(guide.GetNowNextEPG(&present, &following), row.result);
    EXPECT_STREQ(present.m_strTitle.GetString(), row.now);
    EXPECT_STREQ(following.m_strTitle.GetString(), row.next);
  }
}

// --- ratings ---

TEST(ControllayerGuide, RatingsForwardToTheDeviceAndRefuseABadIndex) {
  Harness h(kAir);
  Guide guide;
  guide.devices.push_back(TunedDevice(474000, 101));
  LONG rating = -7;
  // Only the return values are compared, as both calls write to the same variable.
  EXPECT_EQ(guide.GetCurDVBEPGRating(0, &rating), guide.devices[0]->GetCurDVBEPGRating(&rating));
  LONG count = -7;
  std::vector<std::pair<int, int>> pairs;
  CString text;
  BYTE table[16] = {};
  // The two nearest bad indexes on either side of the only device, 0.
  for (int bad : {-1, 1}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(guide.GetCurDVBEPGRating(bad, &rating), 0);
    EXPECT_EQ(guide.GetCurDVBZonviewEPGRating(bad, 0, &rating), 0);
    EXPECT_EQ(guide.GetCurrentEPGRating(bad, &pairs, &count, &rating), 0);
    // The second argument picks the overload: a pointer to pairs asks for the raw advisory, a LONG
    // pointer for start, end and text.
    EXPECT_EQ(guide.GetCurrentEPGRating(bad, &count, &rating, &text, 1), 0);
    EXPECT_EQ(guide.GetCurZonviewEPGRating(bad, 0, &pairs, &count, &rating), 0);
    EXPECT_EQ(guide.GetCurZonviewEPGRating(bad, 0, &text, 1), 0);
    EXPECT_EQ(guide.GetRRTCount(bad, &count), 0);
    EXPECT_EQ(guide.GetRRT(bad, 0, table), 0);
    EXPECT_EQ(guide.IsParsingEPG(bad), 0);
    EXPECT_EQ(guide.StartEPGThread(bad), 0u);
  }
}

TEST(ControllayerGuide, OperationsWriteTheirEntryLine) {
  zanti::device::testing::LogCapture log;
  LOG::Logger* logger = LOG::GetLogger(L"Controllayer");
  ASSERT_NE(logger, nullptr);
  {
    Guide guide;
    guide.logger = logger;
    guide.SelectGuideForProgram(0, Programme(474000, 101), 0);
    LONG value = 0;
    CString text;
    std::vector<std::pair<int, int>> pairs;
    BYTE table[4] = {};
    CEpgEntry now, next;
    // A null line marks an operation that must write no entry line.
    struct Row {
      const wchar_t* line;
      std::function<void()> call;
    };
    // This guide has no devices, so index 0 is a bad one here. The entry line is therefore
    // expected even from a call that is refused.
    const Row rows[] = {
        {L"[ENTRY]GetEpgList", [&] { guide.GetEpgList(); }},
        {L"[ENTRY]AddEPG", [&] { ControllayerGuide::EpgEventCallback(&now, &guide); }},
        {L"[ENTRY]GetNowNextEPG", [&] { guide.GetNowNextEPG(&now, &next); }},
        {L"[ENTRY]StartEPGThread", [&] { guide.StartEPGThread(0); }},
        {L"[ENTRY]IsParsingEPG", [&] { guide.IsParsingEPG(0); }},
        {L"[ENTRY]CancelEPGThread", [&] { guide.CancelEPGThread(0); }},
        {L"[ENTRY]SerializeEpgList", [&] { PROGRAM::StoreToBytes([&](CArchive& ar) { guide.SerializeEpgList(ar); }); }},
        {L"[ENTRY]GetCurrentEPGRating", [&] { guide.GetCurrentEPGRating(0, &pairs, &value, &value); }},
        {L"[ENTRY]GetCurrentEPGRating", [&] { guide.GetCurrentEPGRating(0, &value, &value, &text, 1); }},
        {L"[ENTRY]GetCurZonviewEPGRating", [&] { guide.GetCurZonviewEPGRating(0, 0, &pairs, &value, &value); }},
        {L"[ENTRY]GetCurZonviewEPGRating", [&] { guide.GetCurZonviewEPGRating(0, 0, &text, 1); }},
        {L"[ENTRY]GetCurDVBZonviewEPGRating", [&] { guide.GetCurDVBZonviewEPGRating(0, 0, &value); }},
        {L"[ENTRY]GetCurDVBEPGRating", [&] { guide.GetCurDVBEPGRating(0, &value); }},
        {L"[ENTRY]GetRRTCount", [&] { guide.GetRRTCount(0, &value); }},
        {L"[ENTRY]GetRRT", [&] { guide.GetRRT(0, 0, table); }},
        {nullptr, [&] { guide.SuspendEPGThread(); }},
        {nullptr, [&] { guide.ResumeEPGThread(); }},
    };
    for (const Row& row : rows) {
      SCOPED_TRACE(row.line ? row.line : L"no line");
      // Drops the lines of earlier calls, so the count below belongs to this row alone.
      log.Clear();
      row.call();
      const std::vector<std::wstring> lines = log.Containing(L"[ENTRY]");
      if (!row.line) {
        EXPECT_TRUE(lines.empty());
        continue;
      }
      // Exactly one line: an operation that went through another logged operation would write two.
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find(row.line), std::wstring::npos) << std::string(lines[0].begin(), lines[0].end());
    }
  }
  // Follows the inner scope because the guide borrows this logger until its destructor has
  // finished.
  LOG::ReleaseLogger(logger);
}

// --- the cache ---

class GuideCache : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return folder_.path() / "epg.dat"; }
  CString Folder() const { return folder_.Wide(); }
  std::string Read() const { return zplatform::base::testing::ReadFileBytes(File()); }
  // A failed ASSERT returns from this helper only, so the calling test goes on after it.
  void Write(const std::string& bytes) const { ASSERT_TRUE(zplatform::base::testing::WriteFileBytes(File(), bytes)); }

  // googletest builds a new fixture for each test, so no test finds a cache file left by another.
  zplatform::base::testing::TempDir folder_{"guidecache"};
};

// Far in the future, so loading keeps the events whatever the clock says.
constexpr int64_t kStart = 4102444800;  // 2100-01-01

// Comparing hex text makes a mismatch readable in the failure message, which raw bytes would not
// be.
std::string Hex(const std::string& bytes) {
  return zplatform::base::testing::ToHex(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
}
std::string Bytes(const std::string& hex) {
  const std::vector<BYTE> bytes = zplatform::base::testing::FromHex(hex);
  return std::string(bytes.begin(), bytes.end());
}

// Two lists: service 0x65 on 474000 with one event, service 0x66 empty.
const std::string kCacheHex =
    "0200000000000000"                                        // two lists
    "ffff0200" "0800" "434570674c697374"                      // class CEpgList, schema 2
    "65000000" "903b0700" "01000000"                          // service, frequency, one event
    "ffff0100" "0900" "43457067456e747279"                    // class CEpgEntry, schema 1
    "0000"                                                    // no advisories
    "fffeff015400" "fffeff00"                                 // "T", ""
    "0a000080" "005786f400000000" "0a000080" "106586f400000000"  // start, start + 3600
    "15000000" "0c000000"                                     // channel value 21, rating 12
    "0180" "66000000" "903b0700" "00000000";                  // known class 1: service 0x66, no events

// The third selection finds the first list again and makes it current, so the event goes there
// while the order stays 0x65, 0x66 as in the expected bytes.
void FillTwoLists(Guide& guide) {
  guide.SelectGuideForProgram(0, Programme(474000, 0x65), 0);
  guide.SelectGuideForProgram(0, Programme(474000, 0x66), 0);
  guide.SelectGuideForProgram(0, Programme(474000, 0x65), 0);
  CEpgEntry e = Event(L"T", kStart, kStart + 3600);
  // 21 and 12 appear in the file as 15000000 and 0c000000, low byte first.
  e.m_nValue = 21;
  e.m_nRating = 12;
  guide.AddEPG(&e);
}

TEST_F(GuideCache, StoresTheArchiveBytesAndReadsThemBack) {
  Guide guide;
  FillTwoLists(guide);
  ASSERT_EQ(guide.SaveGuideCache(Folder()), 1);
  EXPECT_EQ(Hex(Read()), Hex(Bytes(kCacheHex)));

  Guide loaded;
  loaded.LoadGuideCache(Folder());
  EXPECT_EQ(loaded.GetCurrentEpgList(), nullptr);
  ASSERT_EQ(loaded.GetEpgList()->GetCount(), 2);
  EXPECT_EQ(Titles(ListOf(loaded, 474000, 0x65)), std::vector<std::wstring>{L"T"});
  EXPECT_EQ(ListOf(loaded, 474000, 0x66)->GetCount(), 0);
  EXPECT_TRUE(std::filesystem::exists(File()));
  // Saving the loaded guide gives the same bytes only if reading lost nothing and kept the order
  // of the lists.
  ASSERT_EQ(loaded.SaveGuideCache(Folder()), 1);
  EXPECT_EQ(Hex(Read()), Hex(Bytes(kCacheHex))) << "the same bytes again";
}

TEST_F(GuideCache, EndedEventsAreGoneAfterTheNextStart) {
  Guide guide;
  guide.SelectGuideForProgram(0, Programme(474000, 101), 0);
  // Old ended 2000 seconds after the start of 1970, so it is over by any present clock, while New
  // lies ahead.
  CEpgEntry ended = Event(L"Old", 1000, 2000), coming = Event(L"New", kStart, kStart + 60);
  guide.AddEPG(&ended);
  guide.AddEPG(&coming);
  ASSERT_EQ(guide.SaveGuideCache(Folder()), 1);
  Guide loaded;
  loaded.LoadGuideCache(Folder());
  EXPECT_EQ(Titles(ListOf(loaded, 474000, 101)), std::vector<std::wstring>{L"New"});
}

TEST_F(GuideCache, DamagedFilesKeepWhatWasReadBeforeTheDamage) {
  const std::string good = Bytes(kCacheHex);
  // Offset of the second list, counted from the end: its record takes 2 + 4 + 4 + 4 = 14 bytes of
  // the 107, so it begins at 93. Rows use it to cut or replace that record.
  const size_t secondList = good.size() - Bytes("018066000000903b070000000000").size();
  struct Row {
    const char* name;
    std::string bytes;
    int lists;      // lists read
    // Set for damage only. A zero or negative count, a null object or bytes left over after the
    // last list end the loading normally, and the file stays.
    bool deleted;   // the file is gone afterwards
  };
  // Archive tags number classes and objects together from 1: class CEpgList is 1, the first list
  // 2, class CEpgEntry 3. So 0200 points back to the first list, which would give one list two
  // owners, and 0380 names the class with number 3. A skipped object still uses up one of the
  // count: two objects, one list.
  const Row rows[] = {
      {"whole file", good, 2, false},
      {"count 0", Bytes("0000000000000000") + good.substr(8), 0, false},
      {"negative count", Bytes("ffffffffffffffff") + good.substr(8), 0, false},
      {"count of one reads one", Bytes("0100000000000000") + good.substr(8), 1, false},
      {"null object ends the lists", Bytes("0300000000000000") + good.substr(8, secondList - 8) + Bytes("0000"), 1, false},
      {"empty file", "", 0, true},
      {"cut inside the count", good.substr(0, 5), 0, true},
      {"cut inside the second list", good.substr(0, good.size() - 3), 1, true},
      {"cut inside the first event", good.substr(0, 60), 0, true},
      {"more lists than the file holds", Bytes("ffffffff00000000") + good.substr(8), 2, true},
      {"oversized event count", Bytes("0100000000000000ffff02000800434570674c69737465000000903b0700ffffff7f"), 0, true},
      {"unknown class", Bytes("0100000000000000ffff02000800434570674c697358"), 0, true},
      {"other schema", Bytes("0100000000000000ffff03000800434570674c697374") + good.substr(22), 0, true},
      {"a reference to a list read before", good.substr(0, secondList) + Bytes("0200"), 1, true},
      {"a class tag where a list belongs", Bytes("0300000000000000") + good.substr(8, secondList - 8) + Bytes("0380"), 1,
       true},
      {"a class of the program that is not the guide's", Bytes("0200000000000000" "ffff0000" "0b00" "43537472696e674c697374" "0000"
             "ffff0200" "0800" "434570674c697374" "66000000" "903b0700" "00000000"),
       0, true},
      {"an object of another class is skipped",
       Bytes("0200000000000000"
             "ffff0100" "0900" "43457067456e747279" "0000" "fffeff00" "fffeff00"
             "0a000080" "0000000000000000" "0a000080" "0000000000000000" "00000000" "00000000"
             "ffff0200" "0800" "434570674c697374" "66000000" "903b0700" "00000000"),
       1, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Replaces the file of the row before, which may have been deleted or kept.
    Write(row.bytes);
    Guide guide;
    guide.LoadGuideCache(Folder());
    // A list cut off while being read is not counted: a cut at byte 60, inside the first event,
    // leaves 0 lists, and one 3 bytes before the end leaves 1.
    EXPECT_EQ(guide.GetEpgList()->GetCount(), row.lists);
    EXPECT_EQ(std::filesystem::exists(File()), !row.deleted);
    EXPECT_EQ(guide.GetCurrentEpgList(), nullptr);
  }
}

TEST_F(GuideCache, AMissingFileIsNoError) {
  Guide guide;
  guide.LoadGuideCache(Folder());
  EXPECT_EQ(guide.GetEpgList()->GetCount(), 0);
  // Loading does not create the file either.
  EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(GuideCache, AFailedWriteKeepsThePreviousCache) {
  Write(Bytes(kCacheHex));
  Guide guide;
  FillTwoLists(guide);
  // A third list makes the new content differ from the file already there; with equal content the
  // check below could not tell a kept file from a rewritten one.
  guide.SelectGuideForProgram(0, Programme(522000, 301), 0);
  {
    // Three lists need 107 + 14 = 121 bytes, so a limit of 64 makes the write fail partway. The
    // limit ends with this block.
    zplatform::sys::testing::ScopedFileSizeLimit limit(64);
    EXPECT_EQ(guide.SaveGuideCache(Folder()), 0);
  }
  EXPECT_EQ(Hex(Read()), Hex(Bytes(kCacheHex)));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 1) << "no temporary file left";
  // The folder does not exist, so the file cannot be written and the answer is FALSE.
  EXPECT_EQ(guide.SaveGuideCache(CString(L"/nonexistent-folder-of-guide-test")), 0);
}

TEST_F(GuideCache, SavingStopsARunningCollectionFirst) {
  Harness h(kAir);
  Guide guide;
  guide.devices.push_back(TunedDevice(474000, 101));
  guide.SelectGuideForProgram(0, Programme(474000, 101), 1);
  ASSERT_TRUE(AdvanceUntil(50, [&] { return guide.GetCurrentEpgList()->GetCount() == 2; }));
  // The save returns only after the thread has ended, so nothing merges events while the lists are
  // being written.
  EXPECT_EQ(guide.SaveGuideCache(Folder()), 1);
  EXPECT_EQ(guide.IsParsingEPG(0), 0);
  Guide loaded;
  loaded.LoadGuideCache(Folder());
  // Both events survive loading because the harness clock still applies: Now ends 40 minutes and
  // Next 70 minutes after its start, and the test has moved it by seconds.
  EXPECT_EQ(Titles(ListOf(loaded, 474000, 101)), (std::vector<std::wstring>{L"Now", L"Next"}));
}

}  // namespace
}  // namespace ZANTITV::CONTROL
