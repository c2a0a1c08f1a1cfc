// EpgList_test.cpp: merging, day filter, copies and the cache layout of the guide model.
#include "engine/program/EpgList.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/program/ArchiveBytes.h"
#include "platform/base/Exception.h"
#include "platform/sys/Clock.h"
#include "platform/sys/testing/TestClock.h"

namespace {

// Checks the guide list through its public calls: merging against fixed cases and against a simple
// model, copies, the day filter, and the archive layout with intact and damaged bytes. Events are
// built in hours from a fixed midnight, and Titles reads a list back in order. Tests that load
// events which must survive or expire set the test clock first, because loading compares end times
// with the current time, and put the real clock back before their first assertion.
constexpr int64_t kHour = 3600;
// 1700000000 lies 80000 seconds into its day, so this is 1699920000, and hour offsets from it fall
// on whole UTC hours.
constexpr int64_t kDay0 = 1700000000 - 1700000000 % 86400;  // a UTC midnight

// Puts the platform's test clock at a time in seconds since 1970.
void UseTestClockAt(int64_t unixSeconds) {
  // FILETIME counts 100-nanosecond ticks from 1601: 11644473600 is the seconds from there to 1970,
  // and a second has 10000000 ticks.
  const uint64_t ticks = (static_cast<uint64_t>(unixSeconds) + 11644473600ull) * 10000000ull;
  UseTestClockForTesting(FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)});
}

// Hours may be negative or above 24 to reach the neighbouring days: -1 to 0 is the last hour of
// the day before. The event id keeps its default of -1.
CEpgEntry Event(int64_t startHour, int64_t endHour, const wchar_t* title) {
  CEpgEntry e;
  e.m_tStart = kDay0 + startHour * kHour;
  e.m_tEnd = kDay0 + endHour * kHour;
  e.m_strTitle = title;
  return e;
}

// An hour-long event from half past the hour.
CEpgEntry HalfPast(int64_t hour, const wchar_t* title) {
  CEpgEntry e = Event(hour, hour + 1, title);
  e.m_tStart += kHour / 2;
  e.m_tEnd += kHour / 2;
  return e;
}

std::vector<CString> Titles(const CEpgList& list) {
  std::vector<CString> out;
  // The copy from GetEntry lives to the end of the statement, long enough for its title to be
  // copied out.
  for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetEntry(i)->m_strTitle);
  return out;
}

TEST(CEpgList, MergeRules) {
  struct Case { std::vector<CEpgEntry> stored; CEpgEntry added; std::vector<CString> titles; };
  const Case cases[] = {
      {{}, Event(9, 10, L"n"), {L"n"}},
      {{Event(9, 10, L"a")}, Event(10, 11, L"n"), {L"a", L"n"}},   // touching: appended
      {{Event(9, 10, L"a")}, Event(8, 9, L"n"), {L"n", L"a"}},     // before
      {{Event(9, 10, L"a"), Event(10, 11, L"b")}, HalfPast(9, L"n"), {L"n", L"b"}},  // only the first overlapped changes
      {{Event(9, 10, L"a")}, Event(8, 12, L"n"), {L"n"}},           // covering
  };
  for (const Case& c : cases) {
    CEpgList list;
    // The stored events enter by the same merge, so those of one case must not overlap each other,
    // or the starting list would already differ from the one written down.
    for (const auto& e : c.stored) list.AddEntry(e);
    list.AddEntry(c.added);
    EXPECT_EQ(c.titles, Titles(list));
  }
}

// The merge rule as the header states it, over plain spans: the lists keep to it whether the
// events come in order (found by halving) or not (events over two, of no length, out of order).
TEST(CEpgList, MergesKeepTheRuleInEveryOrder) {
  struct Span {
    int64_t start, end;
    int id;
  };
  // A plain front-to-back walk with no shortcut, so a mistake in the list's binary search shows up
  // as a difference. It returns at once after an insert, which would invalidate the iterator.
  const auto merge = [](std::vector<Span>* spans, Span n) {
    for (auto it = spans->begin(); it != spans->end(); ++it) {
      const bool overlaps = (n.start >= it->start && n.start < it->end) || (n.end > it->start && n.end <= it->end) ||
                            (n.start <= it->start && n.end >= it->end);
      if (overlaps) return void(*it = n);
      if (n.end <= it->start) return void(spans->insert(it, n));
    }
    spans->push_back(n);
  };
  // A fixed seed makes the sequence repeat from run to run, so a failing step can be reached
  // again.
  std::srand(7);
  for (const char* arrival : {"in order", "shuffled", "with spans over two and of no length"}) {
    SCOPED_TRACE(arrival);
    CEpgList list;
    std::vector<Span> want;
    for (int i = 0; i < 400; ++i) {
      Span n{};
      // The first letter of the label selects the mode: 'i' for in order, 's' for shuffled, and
      // otherwise the long and empty spans.
      if (arrival[0] == 'i') {
        // Spans touch without overlapping, 0-2, 2-4, 4-6, so each is appended and the list stays
        // on its binary search throughout.
        n = {i * 2, i * 2 + 2, i};
      } else {
        n.start = std::rand() % 600;
        // Shuffled spans last 1 to 3 minutes, the last mode's 0 to 7. With starts among only 600
        // minutes, 400 of them collide often.
        n.end = n.start + (arrival[0] == 's' ? 1 + std::rand() % 3 : std::rand() % 8);
        n.id = i;
      }
      CEpgEntry e;
      e.m_tStart = kDay0 + n.start * 60;
      e.m_tEnd = kDay0 + n.end * 60;
      e.m_nEventId = n.id;
      list.AddEntry(e);
      merge(&want, n);
      // Comparing the sizes after each merge names the first step where an insert and an overwrite
      // were confused; the contents are compared once at the end.
      ASSERT_EQ(list.GetCount(), static_cast<int>(want.size())) << i;
    }
    for (size_t k = 0; k < want.size(); ++k) {
      const auto got = list.GetEntry(static_cast<int>(k));
      // Ids are the step numbers, unique within a run, so a match shows which event won the place
      // and not just that the times agree.
      ASSERT_EQ(got->m_nEventId, want[k].id) << k;
      EXPECT_EQ(got->m_tStart, kDay0 + want[k].start * 60) << k;
    }
  }
}

TEST(CEpgList, EntriesAreCopiesAndOutOfRangeIsNull) {
  CEpgList list;
  list.AddEntry(Event(9, 10, L"a"));
  auto copy = list.GetEntry(0);
  ASSERT_TRUE(copy);
  EXPECT_EQ(&list, copy->GetOwner());
  copy->m_strTitle = L"changed";
  EXPECT_EQ(CString(L"a"), list.GetEntry(0)->m_strTitle);
  EXPECT_EQ(nullptr, list.GetEntry(-1));
  EXPECT_EQ(nullptr, list.GetEntry(1));
}

TEST(CEpgList, FilteredCopyByLocalDay) {
  // CreateFilteredCopy goes by local time, so the zone is pinned to UTC to make kDay0 a local
  // midnight. tzset is called because localtime_r need not reread TZ by itself.
  setenv("TZ", "UTC", 1);
  tzset();
  CEpgList list;
  list.m_nServiceId = 7;
  list.m_nFrequency = 506000;
  // Ends exactly at the midnight where the wanted day begins; the filter looks at the start, so it
  // must stay out.
  list.AddEntry(Event(-1, 0, L"yesterday"));
  list.AddEntry(Event(9, 10, L"today"));
  list.AddEntry(Event(25, 26, L"tomorrow"));
  time_t d = static_cast<time_t>(kDay0);
  struct tm t {};
  gmtime_r(&d, &t);
  auto day = list.CreateFilteredCopy(t.tm_mon + 1, t.tm_mday);
  EXPECT_EQ(7, day->m_nServiceId);
  EXPECT_EQ(0, day->m_nFrequency);
  EXPECT_EQ(std::vector<CString>{L"today"}, Titles(*day));
}

TEST(CEpgList, CacheRoundTripDropsEndedEvents) {
  CEpgList list;
  list.m_nServiceId = 28006;
  list.m_nFrequency = 11778000;
  CEpgEntry e = Event(9, 10, L"News");
  e.m_strDescription = L"Détails";
  e.m_nValue = 3;
  e.m_nRating = 4;
  e.m_nEventId = 55;
  ZANTITV::PROGRAM::ProgramRatingEntry r;
  r.region = 1;
  ZANTITV::PROGRAM::ProgramRatingEntry::SetText(r.Rating, 153, L"TV-14");
  e.AddCAFromRatingEntry(r);
  ZANTITV::PROGRAM::EngineRatingRecord rec;
  rec.region = 5;
  rec.pairs = {{1, 3}, {2, 1}};
  e.AddCAFromEngineRecord(rec);
  list.AddEntry(e);
  // Merged in front of "News", so the event to be dropped is stored first and the load has to read
  // past it correctly.
  list.AddEntry(Event(1, 2, L"Old"));
  const std::string bytes =
      ZANTITV::PROGRAM::StoreToBytes([&list](CArchive& ar) { ar << static_cast<const CObject*>(&list); });
  // The list with its class header first.
  EXPECT_EQ(0u, bytes.find(std::string("\xFF\xFF\x02\x00\x08\x00" "CEpgList", 14)));

  UseTestClockAt(kDay0 + 3 * kHour);  // "Old" ended an hour before
  CMemFile file(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
  CArchive in(&file, CArchive::load);
  std::unique_ptr<CObject> object(in.ReadObject(RUNTIME_CLASS(CEpgList)));
  // Done before the assertions, since a failing ASSERT leaves the test at once and would leave the
  // test clock running for later ones.
  UseRealClockForTesting();
  // Nothing may be left over, although one event was thrown away: it still has to be read to its
  // end.
  EXPECT_EQ(0u, in.GetRemainingBytes());
  auto* loaded = dynamic_cast<CEpgList*>(object.get());
  ASSERT_NE(nullptr, loaded);
  CEpgList& back = *loaded;
  EXPECT_EQ(28006, back.m_nServiceId);
  EXPECT_EQ(11778000, back.m_nFrequency);
  ASSERT_EQ(1, back.GetCount());
  auto got = back.GetEntry(0);
  // The 55 set above is not written to the archive.
  EXPECT_EQ(-1, got->m_nEventId);
  EXPECT_EQ(CString(L"News"), got->m_strTitle);
  EXPECT_EQ(CString(L"Détails"), got->m_strDescription);
  EXPECT_EQ(e.m_tStart, got->m_tStart);
  EXPECT_EQ(e.m_tEnd, got->m_tEnd);
  EXPECT_EQ(3, got->m_nValue);
  EXPECT_EQ(4, got->m_nRating);
  ASSERT_EQ(2, got->GetCACount());
  EXPECT_EQ(CString(L"TV-14"), got->FindCAEntry(1)->m_strRating);
  // An entry made from a ProgramRatingEntry has texts but no pairs; those come with the engine
  // record of region 5.
  EXPECT_EQ(0, got->FindCAEntry(1)->m_nPairCount);
  EXPECT_EQ(2u, got->FindCAEntry(5)->m_Pairs.size());
  EXPECT_EQ(nullptr, got->FindCAEntry(9));
}

TEST(CEpgList, DamagedCacheRaisesInsteadOfAllocating) {
  // A 14-byte class header with schema 2 and the name, then service id 1 and frequency 2 in 4
  // bytes each: 22 bytes, ending just where the event count belongs.
  const std::string head("\xFF\xFF\x02\x00\x08\x00" "CEpgList" "\x01\x00\x00\x00\x02\x00\x00\x00", 22);
  // The first case claims 0x7FFFFFFF events with no bytes left and fails the count check. The last
  // three claim one event and have a 2-byte tag left, which satisfies that check (1 is not above 2
  // / 2), so it is the reading of the event itself that must refuse them.
  const std::string cases[] = {
      head + std::string("\xFF\xFF\xFF\x7F", 4),                      // event count beyond the data
      head.substr(0, 18),                                                 // cut short
      std::string("\xFF\xFF\x07\x00\x08\x00" "CEpgList", 14),           // wrong schema
      head + std::string("\x01\x00\x00\x00\x01\x00", 6),               // a reference to the list itself
      head + std::string("\x01\x00\x00\x00\x00\x00", 6),               // a null event
      head + std::string("\x01\x00\x00\x00\x01\x80", 6),               // the list class as an event
  };
  for (const auto& bytes : cases) {
    CMemFile file(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive in(&file, CArchive::load);
    try {
      // Should a load succeed against expectation, the object is freed before the failure is
      // recorded.
      delete in.ReadObject(RUNTIME_CLASS(CEpgList));
      ADD_FAILURE() << "no error";
    } catch (CArchiveException* e) {
      // Archive exceptions are thrown as pointers, and the catcher has to release them.
      e->Delete();
    }
  }
}

// The stored count is the number of pairs written, so pairs added by hand (count left as it
// was) never shift the events after them.
TEST(CEpgList, PairsAddedWithoutTheCountStillReadBack) {
  CEpgList list;
  CEpgEntry e = Event(9, 10, L"News");
  CEpgAtscCAEntry ca;
  ca.m_nRegion = 2;
  ca.m_Pairs = {{1, 3}, {2, 4}};  // m_nPairCount stays 0
  e.AddCAEntry(ca);
  list.AddEntry(e);
  // Sits behind the event with the pairs, so a wrong count there would spoil the reading of this
  // one.
  list.AddEntry(Event(11, 12, L"Sport"));
  const std::string bytes =
      ZANTITV::PROGRAM::StoreToBytes([&list](CArchive& ar) { ar << static_cast<const CObject*>(&list); });
  // Midnight is before both events end, so neither is dropped.
  UseTestClockAt(kDay0);
  CMemFile file(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
  CArchive in(&file, CArchive::load);
  std::unique_ptr<CObject> object;
  // An exception is caught here so that the clock is still restored; the test then fails on the
  // null object below.
  try {
    object.reset(in.ReadObject(RUNTIME_CLASS(CEpgList)));
  } catch (CException* x) {
    x->Delete();
  }
  UseRealClockForTesting();
  auto* back = dynamic_cast<CEpgList*>(object.get());
  ASSERT_NE(nullptr, back);
  ASSERT_EQ(2, back->GetCount());
  EXPECT_EQ(CString(L"Sport"), back->GetEntry(1)->m_strTitle);
  // The event copy needs a name of its own: FindCAEntry points into it, and a temporary would be
  // gone by the next statement.
  std::unique_ptr<CEpgEntry> first = back->GetEntry(0);
  const CEpgAtscCAEntry* got = first->FindCAEntry(2);
  ASSERT_NE(nullptr, got);
  // Loading takes the count from the archive, so the 0 left before storing comes back as 2.
  EXPECT_EQ(2, got->m_nPairCount);
  EXPECT_EQ(ca.m_Pairs, got->m_Pairs);
}

}  // namespace
