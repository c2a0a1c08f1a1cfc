// GuideRules_test.cpp: the guide pages' rules on small fixtures: the search match, the grid's
// channel rows, the search over the cache, the result orders and the event texts.
#include "ui/pages/tv/GuideRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using zanti::tv::GuideCriteria;
using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ProgramInfos;

// Builds small programme lists and guide lists in memory and holds the guide rules to exact
// results. Program and Guide fill the two sides that BuildGuideRows and SearchGuide join by
// frequency and service id, while Event makes the entries for the match, search and sort tests.
// Times that must fall on a certain day come from LocalMidnight or a CTime date, so the window
// edges can be written as offsets in seconds. Each test makes its own lists and shares no state
// with the others.
constexpr int64_t kHour = 3600, kDay = 86400;

// The end is derived from start and length, so a case gives only what it tests. Event(L"News",
// midnight - 60, 0, 0, 2 * kHour) ends 7140 seconds after midnight.
CEpgEntry Event(const wchar_t* title, int64_t start, int genre = 0, int rating = 0, int64_t length = kHour) {
  CEpgEntry e;
  e.m_strTitle = title;
  e.m_tStart = start;
  e.m_tEnd = start + length;
  e.m_nValue = genre;
  e.m_nRating = rating;
  return e;
}

// A programme on frequency f with service id s.
BaseProgramInfo* Program(ProgramInfos& list, int uid, int f, int s, const wchar_t* name, int enable = 1) {
  auto* p = new BaseProgramInfo();
  // The uid doubles as the channel number, which gives the programmes without a usable name a
  // number to show in the row test.
  p->SetUid(uid);
  p->SetChNo(uid);
  p->SetFrequency(f);
  p->SetServiceId(s);
  p->SetUserName(name);
  p->SetEnable(enable);
  // The list holds this very object, not a copy: the search test compares a result's programme
  // with the pointer returned here.
  list.AddProgram(p);
  list.ClearModified();
  return p;
}

CEpgList* Guide(ZANTITV::CONTROL::GuideLists& lists, int f, int s, std::initializer_list<CEpgEntry> events) {
  auto list = std::make_unique<CEpgList>();
  list->m_nFrequency = f;
  list->m_nServiceId = s;
  for (const CEpgEntry& e : events) list->AddEntry(e);
  // Taken before the move, which leaves the unique_ptr empty; the tests need the address to tell
  // two lists of one service apart.
  CEpgList* raw = list.get();
  lists.Append(std::move(list));
  return raw;
}

TEST(GuideRulesTest, TheMatchTestsGenreWindowAgeAndKeywordInOrder) {
  // Ten hours into the day on purpose: an event at midnight still has to match, so the window must
  // count from the day's start and not from base itself.
  const int64_t base = zanti::tv::LocalMidnight(1'800'000'000) + 10 * kHour;
  const int64_t midnight = zanti::tv::LocalMidnight(base);
  GuideCriteria defaults;
  defaults.base = base;  // the day of base, 00:00 to 00:00 the next day
  struct Case {
    const char* what;
    CEpgEntry event;
    int genre;
    unsigned age;
    const wchar_t* keyword;
    bool match;
  };
  // The cases sit on both sides of each limit. The window takes both of its ends, midnight and
  // midnight + 86400, and refuses one second more. Only the start counts, so an event that begins
  // a minute early and runs into the window is out. An age limit of 12 takes rating 12 and refuses
  // 15, limit 0 takes 15, and rating 0 passes a limit of 9.
  const Case cases[] = {
      {"start at the window's start", Event(L"News", midnight), 0, 0, L"", true},
      {"start at the window's end", Event(L"News", midnight + kDay), 0, 0, L"", true},
      {"start after the window", Event(L"News", midnight + kDay + 1), 0, 0, L"", false},
      {"start before the window, end in it", Event(L"News", midnight - 60, 0, 0, 2 * kHour), 0, 0, L"", false},
      {"other genre", Event(L"News", midnight + kHour, 3), 2, 0, L"", false},
      {"same genre", Event(L"News", midnight + kHour, 2), 2, 0, L"", true},
      {"any age takes a rated event", Event(L"Film", midnight + kHour, 0, 15), 0, 0, L"", true},
      {"a rating above the limit", Event(L"Film", midnight + kHour, 0, 15), 0, 12, L"", false},
      {"a rating at the limit", Event(L"Film", midnight + kHour, 0, 12), 0, 12, L"", true},
      {"an unrated event under a limit", Event(L"Film", midnight + kHour), 0, 9, L"", true},
      {"keyword in other letters' case", Event(L"The Evening NEWS", midnight + kHour), 0, 0, L"news", true},
      {"capital keyword", Event(L"the evening news", midnight + kHour), 0, 0, L"EVENING", true},
      {"keyword not in the title", Event(L"Sport", midnight + kHour), 0, 0, L"news", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so a genre, age or keyword set by one case cannot leak into the
    // next.
    GuideCriteria criteria = defaults;
    criteria.genre = c.genre;
    criteria.ageLimit = c.age;
    criteria.keyword = c.keyword;
    EXPECT_EQ(zanti::tv::MatchesCriteria(criteria, c.event), c.match);
  }
  // Day 2 to day 1 is an empty window. The event at 36 hours lies between the two bounds, 48 and
  // 24 hours, so it would match if the rule swapped them.
  GuideCriteria backwards = defaults;
  backwards.fromDay = 2;
  backwards.toDay = 1;
  EXPECT_FALSE(zanti::tv::MatchesCriteria(backwards, Event(L"News", midnight + kDay + 12 * kHour)));
  GuideCriteria hours = defaults;
  hours.fromHour = 20;
  // The default window ends on the next day, so the end day has to be set back to 0; left alone,
  // the window would run until 22:00 tomorrow and still take the 21:00 event.
  hours.toDay = 0;
  hours.toHour = 22;
  EXPECT_TRUE(zanti::tv::MatchesCriteria(hours, Event(L"News", midnight + 21 * kHour)));
  EXPECT_FALSE(zanti::tv::MatchesCriteria(hours, Event(L"News", midnight + 19 * kHour)));
}

TEST(GuideRulesTest, GridRowsAreTheEnabledProgrammesWithTheirLastGuideList) {
  ProgramInfos list(L"/nonexistent/guide-rows.xml");
  // The blanks around the name are there to be trimmed: the row has to read "One".
  Program(list, 1, 500, 10, L"  One  ");
  Program(list, 2, 500, 11, L"Hidden", 0);
  BaseProgramInfo* blank = Program(list, 3, 600, 12, L"   ");
  BaseProgramInfo* provider = Program(list, 4, 600, 13, L"");
  // A provider name does not stand in for a missing programme name; this row is still expected to
  // show the channel number.
  provider->provider = L"Provider";
  Program(list, 5, 700, 14, L"No guide");
  ZANTITV::CONTROL::GuideLists lists;
  Guide(lists, 500, 10, {});
  // A second list for the same frequency and service id. The row has to point at this one, the
  // last appended, and not at the first.
  CEpgList* later = Guide(lists, 500, 10, {});
  CEpgList* third = Guide(lists, 600, 12, {});
  const CEpgCtrlDataList rows = zanti::tv::BuildGuideRows(&list, &lists);
  // Five programmes less the disabled one; the rows keep the order in which the programmes were
  // added.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0]->m_strName, L"One");
  EXPECT_EQ(rows[0]->m_pEpgList, later);
  EXPECT_EQ(rows[0]->m_nValue, 1);
  EXPECT_EQ(rows[1]->m_strName, blank->GetChNo());
  EXPECT_EQ(rows[1]->m_pEpgList, third);
  EXPECT_EQ(rows[2]->m_strName, provider->GetChNo());
  EXPECT_EQ(rows[2]->m_strText, provider->GetChNo());
  // A programme without a guide list keeps its row with a null list, so users of the rows have to
  // check the pointer.
  EXPECT_EQ(rows[3]->m_pEpgList, nullptr);
  EXPECT_TRUE(zanti::tv::BuildGuideRows(nullptr, &lists).empty());
}

TEST(GuideRulesTest, TheSearchKeepsCopiesOfMatchesOfTheListsProgrammes) {
  const int64_t base = zanti::tv::LocalMidnight(1'800'000'000);
  ProgramInfos list(L"/nonexistent/guide-search.xml");
  Program(list, 1, 500, 10, L"First");
  // Both programmes share frequency 500 and service 10. The matching event is still found once,
  // and it carries the later programme.
  BaseProgramInfo* second = Program(list, 2, 500, 10, L"Second");
  ZANTITV::CONTROL::GuideLists lists;
  CEpgList* shared = Guide(lists, 500, 10, {Event(L"News at one", base + 13 * kHour), Event(L"Sport", base + 14 * kHour)});
  // The title and the time both match, but no programme of the list is on 900/90, so this event
  // must not be among the results.
  Guide(lists, 900, 90, {Event(L"News elsewhere", base + 15 * kHour)});
  GuideCriteria criteria;
  criteria.base = base;
  criteria.keyword = L"news";
  const zanti::tv::GuideResults results = zanti::tv::SearchGuide(criteria, &list, &lists);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].event->GetProgramInfo(), second);
  EXPECT_EQ(results[0].frequency, 500);
  EXPECT_EQ(results[0].serviceId, 10);
  // The collector merging a new version into the cache leaves the result as it was found.
  shared->AddEntry(Event(L"Replaced", base + 13 * kHour));
  EXPECT_EQ(results[0].event->m_strTitle, L"News at one");
  EXPECT_TRUE(zanti::tv::SearchGuide(criteria, nullptr, &lists).empty());
}

TEST(GuideRulesTest, EachOrderSortsByItsKey) {
  ProgramInfos list(L"/nonexistent/guide-sort.xml");
  const BaseProgramInfo* a = Program(list, 1, 1, 1, L"Alpha");
  const BaseProgramInfo* b = Program(list, 2, 2, 2, L"Beta");
  zanti::tv::GuideResults results;
  // The rows start out of order for all three keys. Sorted, the titles read Art, Art, Mid, Zoo and
  // the starts 100, 200, 300, 400; two equal titles and two events per channel make the
  // comparisons meet ties.
  const struct {
    const wchar_t* title;
    int64_t start;
    const BaseProgramInfo* program;
  } rows[] = {{L"Zoo", 300, b}, {L"Art", 200, a}, {L"Mid", 100, b}, {L"Art", 400, a}};
  for (const auto& r : rows) {
    auto e = std::make_unique<CEpgEntry>(Event(r.title, r.start));
    e->SetProgramInfo(r.program);
    results.push_back({std::move(e), 0, 0});
  }
  std::vector<const zanti::tv::GuideResult*> order;
  // The pointers are taken once the last result is in, so no later push_back can move what they
  // point at.
  for (const auto& r : results) order.push_back(&r);
  using Less = int (*)(const zanti::tv::GuideResult&, const zanti::tv::GuideResult&);
  const struct {
    Less before;
    // The keys are compared as text, which works for the start times only because all of them have
    // three digits; as text, "1000" would come before "200".
    std::function<std::wstring(const zanti::tv::GuideResult&)> key;
  } orders[] = {
      {&zanti::tv::ResultChannelBefore, [](const auto& r) { return std::wstring(r.event->GetProgramInfo()->GetDisplayName().GetString()); }},
      {&zanti::tv::ResultTitleBefore, [](const auto& r) { return std::wstring(r.event->m_strTitle.GetString()); }},
      {&zanti::tv::ResultTimeBefore, [](const auto& r) { return std::to_wstring(r.event->m_tStart); }},
  };
  for (const auto& o : orders) {
    // std::sort needs a strict order, so each function has to return 0 for two results with equal
    // keys.
    std::sort(order.begin(), order.end(), [&](auto* x, auto* y) { return o.before(*x, *y) != 0; });
    // Equal keys keep no defined order: only the keys are compared.
    for (size_t i = 1; i < order.size(); ++i) EXPECT_LE(o.key(*order[i - 1]), o.key(*order[i]));
  }
}

TEST(GuideRulesTest, ClassificationTextsByRating) {
  // Neighbouring ratings can share a text, as 2 and 3 do with 715 or 12 and 13 with 710. Values
  // outside the scale, 16 and -1 here, and the unrated 0 give id 0, which stands for no text.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 702}, {2, 715}, {3, 715}, {4, 716}, {5, 716}, {6, 704}, {7, 704},
                                       {8, 706}, {10, 708}, {12, 710}, {13, 710}, {14, 712}, {15, 714}, {16, 0}, {-1, 0}};
  for (const auto& [rating, id] : cases) EXPECT_EQ(zanti::tv::ClassificationTextId(rating), id) << rating;
}

TEST(GuideRulesTest, DateEntriesNameEightDaysFromToday) {
  // Half an hour before midnight and four days before the new year, so the following entries have
  // to cross a day, a month and a year.
  const CTime now(2026, 12, 28, 23, 30, 0);  // a Monday
  const std::vector<CString> entries = zanti::tv::GuideDateEntries(now);
  // Today and the seven days after it, so the last entry falls on the same weekday as the first.
  ASSERT_EQ(entries.size(), 8u);
  EXPECT_EQ(entries[0], zanti::tv::WeekdayName(now) + L" 28, 12");
  // The 28th plus four days is 1 January. Day and month are written without a leading zero, as "
  // 1, 1".
  EXPECT_EQ(entries[4], zanti::tv::WeekdayName(CTime(2027, 1, 1, 12, 0, 0)) + L" 1, 1");
  EXPECT_NE(zanti::tv::WeekdayName(now), zanti::tv::WeekdayName(CTime(2026, 12, 29, 12, 0, 0)));
  EXPECT_FALSE(zanti::tv::WeekdayName(now).IsEmpty());
  // One date serves the whole event, followed by its start and end times.
  EXPECT_EQ(zanti::tv::EventTimeText(CTime(2026, 12, 28, 20, 0, 0).GetTime(), CTime(2026, 12, 28, 21, 30, 0).GetTime()),
            zanti::tv::WeekdayName(now) + L" 28, 12 20:00 - 21:30");
}

}  // namespace
