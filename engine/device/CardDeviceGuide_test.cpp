// CardDeviceGuide_test.cpp: the guide of the digital device classes against the simulated
// engine: pushed events and their registration, polled events in every record form with their
// texts and content advisories, the rating queries (a refused query is a failure), and the
// rating-region tables with their file and change notice.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/device/EngineLookup.h"
#include "engine/device/DeviceClasses.h"
#include "engine/device/testing/CardAir.h"
#include "engine/device/testing/LogCapture.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/EpgList.h"
#include "outside/engine/air/AirJson.h"
#include "outside/engine/boundary/GuideInterfaces.h"
#include "outside/engine/testing/EngineObjects.h"
#include "outside/engine/testing/Harness.h"

namespace ZANTITV::DEVICE {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using PROGRAM::BaseProgramInfo;
using zanti::device::testing::CardOf;
using zanti::device::testing::Lines;
using zoutside::engine::testing::AnyObject;
using zoutside::engine::testing::Harness;
using zoutside::engine::testing::ShowFirstServiceInAView;

// One card entry over a reception with guides on DVB-T, ATSC and DVB-S, and one rating table.
std::string Air(const std::string& caps, int rrtVersion = 1) {
  // Starts are in minutes from now, so the first event of each guide is running: the DVB-T one
  // began 20 minutes ago, lasts 60 and ends at minute 40, where the second begins. The ATSC event
  // has an empty rating slot (region 0) between regions 2 and 4, which tells readers that stop
  // there from those that go on. The rating table's version is a parameter, so a later air can
  // differ in that alone.
  return R"({"cards": [{"id": "c", "reception": "r", "boardtag": {"card_id": 7, "model": 0}, "entries": [
  {"names": ["Card A", "Card", "Card TV"], "caps": [)" + caps + R"(]}]}],
 "receptions": {"r": {
  "dvbt": [{"freq": 474000, "channel": 21, "services": [{"sid": 101, "name": "News", "guide": [
     {"start": -20, "min": 60, "title": "Cafe\u0301", "rating": 12},
     {"start": 40, "min": 30, "title": "", "text": "Short", "extended": "Long", "rating": 3}]}]}],
  "atsc": [{"channel": 30, "freq": 569000, "modulation": 23, "services": [{"sid": 3, "name": "WZQV", "major": 30, "minor": 1, "guide": [
     {"start": -5, "min": 30, "title": "Show", "text": "About", "ratings": [
        {"region": 1, "region_name": "US", "abbrev": "TV-PG", "text": "Parental guidance", "pairs": [[0, 3], [2, 1]]},
        {"region": 2, "region_name": "Canada", "abbrev": "PG", "text": "Parental guidance", "pairs": [[1, 4]]},
        {"region": 0},
        {"region": 4, "region_name": "Late", "abbrev": "L", "text": "Late", "pairs": [[5, 5]]}]},
     {"start": 25, "min": 30, "title": "Later"}]}]}],
  "dvbs": [{"freq": 11494000, "symbol_rate": 22000, "polarisation": 2, "services": [{"sid": 201, "name": "Sat", "guide": [
     {"start": -10, "min": 60, "title": "Orbit", "rating": 7}]}]}]}},
 "rrt": [{"region": 1, "version": )" + std::to_string(rrtVersion) + R"(, "name": "US", "dimensions": [
     {"name": "Age", "graduated": true, "values": [["TV-Y", "All children"], ["TV-PG", "Parental guidance"]]}]}]})";
}

using zanti::device::testing::Maker;
using zanti::device::testing::Make;
using zanti::device::testing::Tuning;

// Initialised and tuned to the service of its system, its tables parsed.
std::unique_ptr<CardDevice> Tuned(const Maker& make) {
  // Checks here are EXPECT and not ASSERT, because a function with a return value cannot use the
  // ASSERT macros.
  std::unique_ptr<CardDevice> device = make(CardOf());
  EXPECT_EQ(device->DeviceCreate(), 1);
  EXPECT_EQ(device->DeviceInitial(0), 1);
  // A class without a digital kind gets source 5.
  device->SetInputSource(device->Traits().digitalKind ? device->Traits().digitalKind : 5, 1);
  const int kind = device->Traits().digitalKind;
  // The frequency and service id must match the air above: 569000 and 3 for kind 8, 11494000 and
  // 201 for kind 6, 474000 and 101 for the rest.
  EXPECT_EQ(device->SetProgram(kind == 8 ? Tuning(569000, 3, 23) : kind == 6 ? Tuning(11494000, 201)
                                                                              : Tuning(474000, 101)),
            1);
  LONG done = 0;
  // Parsing goes on while the device is asked, so the loop asks up to 20 times and stops at the
  // first answer that is not 0. The check below fails if it never came.
  for (int i = 0; i < 20 && !done; ++i) device->IsParsingProgramOK(&done);
  EXPECT_NE(done, 0);
  return device;
}

// What the application callback saw; the entry is copied, as it lives only during the call.
struct Seen {
  // The four lists grow together, one element per event, so equal indexes belong to the same
  // event.
  std::vector<std::wstring> titles;
  std::vector<std::wstring> descriptions;
  std::vector<int> ratings;
  std::vector<int64_t> lengths;
};
// Has the signature of the application callback; the context is the Seen that was given to
// SetEPGCallback.
void Collect(CEpgEntry* entry, void* context) {
  auto* seen = static_cast<Seen*>(context);
  seen->titles.emplace_back(entry->m_strTitle.GetString());
  seen->descriptions.emplace_back(entry->m_strDescription.GetString());
  seen->ratings.push_back(entry->m_nRating);
  seen->lengths.push_back(entry->m_tEnd - entry->m_tStart);
}

struct PushRow {
  const char* name;
  Maker make;
  const char* caps;
  // Interfaces the engine withholds in this row, which pushes the device down to an older guide
  // form.
  std::vector<const IID*> notOffered;
  // Interface, method position and name, so the row also proves which form was picked and not just
  // that some registration was made.
  const char* registration;  // the journal's register call, by prefix
  std::vector<std::wstring> titles;
};

// Each row goes through the whole life of a registration: register, receive, remove, then register
// and remove again without receiving anything.
TEST(CardDeviceGuide, PushedEventsReachTheApplicationCallbackUntilUnregistered) {
  const PushRow rows[] = {
      {"DigitalTV", Make<DigitalTV>(), R"("dvbt")", {}, "IDvbEpgSetting2.11 RegisterEventCallback2(", {L"Cafe\u0301", L""}},
      {"DigitalTV, first guide form", Make<DigitalTV>(), R"("dvbt")", {&IID_IDvbEpgSetting2},
       "IDvbEpgSetting.7 RegisterEventCallback(", {L"Cafe\u0301", L""}},
      {"CDVBSTV", Make<CDVBSTV>(), R"("dvbs")", {}, "IDvbEpgSetting2.11 RegisterEventCallback2(", {L"Orbit"}},
      {"CATSCTV", Make<CATSCTV>(), R"("atsc")", {}, "IAtscEpgSetting3.15 RegisterEventCallback3(", {L"Show", L"Later"}},
      {"CATSCTV, second guide form", Make<CATSCTV>(), R"("atsc")", {&IID_IAtscEpgSetting3},
       "IAtscEpgSetting2.11 RegisterEventCallback2(", {L"Show", L"Later"}},
  };
  for (const PushRow& row : rows) {
    SCOPED_TRACE(row.name);
    Harness h(Air(row.caps));
    // Withheld before the device exists, so no lookup, however early, can find the form.
    for (const IID* iid : row.notOffered) h.NotOffered(AnyObject(), *iid);
    {
      auto device = Tuned(row.make);
      Seen seen;
      device->SetEPGCallback(&Collect, &seen);
      // Lines before this mark belong to the set-up and are not searched.
      const size_t mark = h.Texts().size();
      device->RegisterEPGCallback(77);
      const auto registered = Lines(h, {row.registration}, mark);
      ASSERT_EQ(registered.size(), 1u);
      // The enable flag of the register call. The removal further down is the same method with 0
      // in this place.
      EXPECT_NE(registered[0].find(", 1, "), std::string::npos) << registered[0];
      EXPECT_NE(registered[0].find("77"), std::string::npos) << "the argument goes to the engine unchanged";
      // Time is simulated and counted in milliseconds; the pushes arrive while it runs.
      h.RunFor(200);
      // The DVB-T title still has its separate accent here, whereas the polled test below expects
      // the single character. The first title stands for that difference.
      EXPECT_EQ(seen.titles, row.titles) << "pushes keep the engine's texts as they came";
      ASSERT_FALSE(seen.lengths.empty());
      EXPECT_GT(seen.lengths[0], 0);

      device->UnregisterEPGCallback();
      // Searched from the same mark as before, so the list now holds the registration and the
      // removal, in that order.
      const auto removed = Lines(h, {row.registration}, mark);
      ASSERT_EQ(removed.size(), 2u);
      EXPECT_NE(removed[1].find(", 0, "), std::string::npos) << removed[1];
      // No time passes between these two calls, so the second registration has no chance to push.
      device->RegisterEPGCallback(0);
      device->UnregisterEPGCallback();
      // Emptied, so that titles from the first registration do not hide a late push.
      seen = {};
      h.RunFor(1000);
      EXPECT_THAT(seen.titles, IsEmpty()) << "nothing after the removal";
    }
    h.ExpectNoLeaks();
  }
}

// Calls the entry point directly, with records written by hand, to test the filter and the mapping
// without a running guide.
TEST(CardDeviceGuide, OnlyGuideEventsWithTheirSubCodeReachTheCallbackWithPushedTexts) {
  Harness h(Air(R"("dvbt")"));
  {
    // Neither created nor initialised: the path from the event to the callback needs nothing but
    // the callback.
    DigitalTV device(CardOf());
    Seen seen;
    device.OnEngineEpgEvent(1026, 1, 0, DvbEventRecordBytes{});  // no callback yet: dropped
    device.SetEPGCallback(&Collect, &seen);
    zoutside::engine::DvbEvent event;
    event.name = u"Film";
    event.shortText = u"Short";
    event.extendedText = u"Long";
    event.rating = 9;
    event.start = 1000;
    event.end = 4600;
    DvbEventRecord2Bytes record;
    event.Write(&record);
    // Right code with the wrong sub-code, then the reverse. Each must be dropped, so the filter
    // has to look at both.
    device.OnEngineEpgEvent(1026, 2, 0, record);
    device.OnEngineEpgEvent(1027, 1, 0, record);
    EXPECT_THAT(seen.titles, IsEmpty());
    device.OnEngineEpgEvent(1026, 1, 0, record);
    EXPECT_THAT(seen.titles, ElementsAre(L"Film"));
    // Pushed descriptions are joined by the same blank line as polled ones; only the fold is left
    // out.
    EXPECT_THAT(seen.descriptions, ElementsAre(L"Short\r\n\r\nLong"));
    EXPECT_THAT(seen.ratings, ElementsAre(9));
    // 4600 - 1000.
    EXPECT_THAT(seen.lengths, ElementsAre(3600));
  }
  h.ExpectNoLeaks();
}

// The order matters because the callback context is the device: the engine must let go of it
// before the graph is taken down.
TEST(CardDeviceGuide, UninitialisingRemovesAPushRegistrationFirst) {
  Harness h(Air(R"("dvbt")"));
  {
    auto device = Tuned(Make<DigitalTV>());
    Seen seen;
    device->SetEPGCallback(&Collect, &seen);
    device->RegisterEPGCallback(5);
    // Set after the registration, so the register line expected below can only be the removal.
    const size_t mark = h.Texts().size();
    EXPECT_EQ(device->DeviceUninitial(), 1);
    // The lines keep the order of the journal, which is what lets the two indexes prove the
    // sequence.
    const auto lines = Lines(h, {"IDvbEpgSetting2.11 ", "IDigitalGraph.5 "}, mark);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("RegisterEventCallback2("), std::string::npos) << "removed before the teardown";
    EXPECT_NE(lines[0].find(", 0, "), std::string::npos);
    h.RunFor(1000);
    // No time ran between registering and uninitialising, so even one title would mean a push
    // after the removal.
    EXPECT_THAT(seen.titles, IsEmpty());
  }
  h.ExpectNoLeaks();
}

TEST(CardDeviceGuide, PolledDvbEventsFoldTheirTextsAndJoinTheDescriptions) {
  Harness h(Air(R"("dvbt")"));
  {
    auto device = Tuned(Make<DigitalTV>());
    LONG count = -7;
    ASSERT_EQ(device->GetEPGEventCount(&count), 1);
    EXPECT_EQ(count, 2);
    CEpgEntry first, second;
    LONG id = -7;
    ASSERT_EQ(device->GetEPGEvent(0, &first, &id), 1);
    // The id is the service id from the air, the programme that the event belongs to, not a number
    // of the event.
    EXPECT_EQ(id, 101);
    EXPECT_STREQ(first.m_strTitle.GetString(), L"Caf\u00e9") << "precomposed";
    EXPECT_STREQ(first.m_strDescription.GetString(), L"\r\n\r\n") << "both parts empty";
    EXPECT_EQ(first.m_nRating, 12);
    // The channel of the DVB-T multiplex, which the DVB forms store in the entry's value.
    EXPECT_EQ(first.m_nValue, 21);
    EXPECT_EQ(first.m_tEnd - first.m_tStart, 3600);
    ASSERT_EQ(device->GetEPGEvent(1, &second, &id), 1);
    EXPECT_TRUE(second.m_strTitle.IsEmpty());
    EXPECT_STREQ(second.m_strDescription.GetString(), L"Short\r\n\r\nLong");
    // From minute -20 to minute 40 is 60 minutes, or 3600 seconds.
    EXPECT_EQ(second.m_tStart - first.m_tStart, 3600);

    // Refusals, S_FALSE among them, leave the entry and the id as they were.
    h.Script(AnyObject(), IID_IDvbEpgSetting2, 13).Override(S_FALSE).Once();
    // Position 12 is the count and 13 the query by index. This override waits for the count at the
    // end of the test, since the calls between do not use it.
    h.Script(AnyObject(), IID_IDvbEpgSetting2, 12).Override(S_FALSE).Once();
    CEpgEntry untouched;
    untouched.m_strTitle = L"Mine";
    id = -7;
    EXPECT_EQ(device->GetEPGEvent(0, &untouched, &id), 0);
    // The script for position 13 is used up by now, so this refusal is the engine's own: the guide
    // has two events and index 5 does not exist.
    EXPECT_EQ(device->GetEPGEvent(5, &untouched, &id), 0);
    EXPECT_STREQ(untouched.m_strTitle.GetString(), L"Mine");
    // The start time was never set, so 0 shows that the refused polls did not write half an entry.
    EXPECT_EQ(untouched.m_tStart, 0);
    EXPECT_EQ(id, -7);
    EXPECT_EQ(device->GetEPGEventCount(&count), 0) << "the count needs exactly S_OK";
  }
  h.ExpectNoLeaks();
}

struct AtscFormRow {
  const char* name;
  std::vector<const IID*> notOffered;
  // Two for the forms that carry ratings, as the air has two filled slots before the empty one.
  int advisories;  // -1: the list is left as it was
  const wchar_t* firstRegionName;
  int firstPairCount;
};

// One row per record form, reached by withholding the newer interfaces.
TEST(CardDeviceGuide, PolledAtscEventsTakeTheAdvisoriesBeforeTheFirstEmptySlot) {
  const AtscFormRow rows[] = {
      {"third form: pairs", {}, 2, L"", 2},
      {"second form: texts", {&IID_IAtscEpgSetting3}, 2, L"US", 0},
      {"first form", {&IID_IAtscEpgSetting3, &IID_IAtscEpgSetting2}, -1, nullptr, 0},
  };
  for (const AtscFormRow& row : rows) {
    SCOPED_TRACE(row.name);
    Harness h(Air(R"("atsc")"));
    for (const IID* iid : row.notOffered) h.NotOffered(AnyObject(), *iid);
    {
      auto device = Tuned(Make<CATSCTV>());
      CEpgEntry entry;
      // An advisory that is there beforehand tells replacing from appending: the rating forms must
      // end with 2 and not 3, the first form with the 1 it found.
      entry.AddCAEntry(CEpgAtscCAEntry());
      LONG id = 0;
      ASSERT_EQ(device->GetEPGEvent(0, &entry, &id), 1);
      EXPECT_EQ(id, 3);
      EXPECT_STREQ(entry.m_strTitle.GetString(), L"Show");
      EXPECT_STREQ(entry.m_strDescription.GetString(), L"About");
      // 30 minutes in seconds.
      EXPECT_EQ(entry.m_tEnd - entry.m_tStart, 1800);
      if (row.advisories < 0) {
        EXPECT_EQ(entry.GetCACount(), 1) << "kept";
      } else {
        ASSERT_EQ(entry.GetCACount(), row.advisories) << "the region-4 slot after the empty third is not taken";
        EXPECT_EQ(entry.GetFirstCAEntry()->m_nRegion, 1);
        // The forms complement each other: the pair form has no region name, the text form has a
        // name and no pairs.
        EXPECT_STREQ(entry.GetFirstCAEntry()->m_strRegionName.GetString(), row.firstRegionName);
        EXPECT_EQ(entry.GetFirstCAEntry()->m_nPairCount, row.firstPairCount);
        EXPECT_NE(entry.FindCAEntry(2), nullptr);
      }
    }
    h.ExpectNoLeaks();
  }
}

TEST(CardDeviceGuide, AtscRatingsOfTheCurrentEventInBothForms) {
  Harness h(Air(R"("atsc")"));
  {
    auto device = Tuned(Make<CATSCTV>());
    // Starts with a pair of its own to show that the query appends, while the count of 2 covers
    // the new pairs only.
    std::vector<std::pair<int, int>> pairs = {{9, 9}};
    LONG count = -7, region = -7;
    ASSERT_EQ(device->GetCurrentEPGRating(&pairs, &count, &region), 1);
    EXPECT_EQ(region, 1);
    EXPECT_EQ(count, 2);
    EXPECT_THAT(pairs, ElementsAre(std::pair(9, 9), std::pair(0, 3), std::pair(2, 1))) << "appended";

    LONG start = -7, end = -7;
    CString text = L"Mine";
    ASSERT_EQ(device->GetCurrentEPGRating(&start, &end, &text, 2), 1);
    EXPECT_STREQ(text.GetString(), L"Parental guidance");
    EXPECT_EQ(end - start, 1800);
    // Region 4 sits behind the empty slot. A polled entry would not contain it, but this query
    // reads the slots wherever they are.
    ASSERT_EQ(device->GetCurrentEPGRating(&start, &end, &text, 4), 1) << "every slot is looked at";
    EXPECT_STREQ(text.GetString(), L"Late");
    text = L"Mine";
    // The engine answers this one, and the region is simply not in the record. The result is 0 and
    // the text stays, but the times are still filled in.
    EXPECT_EQ(device->GetCurrentEPGRating(&start, &end, &text, 7), 0);
    EXPECT_EQ(device->GetCurrentEPGRating(&start, &end, &text, 0), 0) << "an empty slot is no region";
    EXPECT_STREQ(text.GetString(), L"Mine");
    EXPECT_EQ(end - start, 1800) << "the times come with any answer of the engine";

    // The text query is scripted under the third interface, which this device has; position 14
    // lies just before that interface's own register call at 15.
    h.Script(AnyObject(), IID_IAtscEpgSetting3, 14).Override(S_FALSE).Once();
    EXPECT_EQ(device->GetCurrentEPGRating(&start, &end, &text, 1), 0);
    // A refused query clears the times, unlike the missing region above, which leaves the event's
    // times in place.
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);
    // Position 18 is the query for the pairs, so this one fails without affecting the text form.
    h.Script(AnyObject(), IID_IAtscEpgSetting3, 18).Fail(E_FAIL).Once();
    pairs.clear();
    // Set back to the mark, so a write on the failing path would show.
    count = region = -7;
    EXPECT_EQ(device->GetCurrentEPGRating(&pairs, &count, &region), 0);
    EXPECT_THAT(pairs, IsEmpty());
    EXPECT_EQ(region, -7);
  }
  h.ExpectNoLeaks();
}

TEST(CardDeviceGuide, TheListFormNeedsTheThirdGuideFormAndTheTextFormTheSecond) {
  Harness h(Air(R"("atsc")"));
  // Leaves the second form as the newest. The text query must go on working, while the pair query
  // has nothing to fall back on.
  h.NotOffered(AnyObject(), IID_IAtscEpgSetting3);
  {
    auto device = Tuned(Make<CATSCTV>());
    std::vector<std::pair<int, int>> pairs;
    LONG count = -7, region = -7, start = 0, end = 0;
    CString text;
    EXPECT_EQ(device->GetCurrentEPGRating(&pairs, &count, &region), 0);
    // Without the interface no output is written.
    EXPECT_EQ(count, -7);
    EXPECT_EQ(device->GetCurrentEPGRating(&start, &end, &text, 1), 1);
    EXPECT_STREQ(text.GetString(), L"Parental guidance");
  }
  h.ExpectNoLeaks();
}

TEST(CardDeviceGuide, ViewWindowRatings) {
  {
    // The two parts use separate engines, one per family, and each also asks the other family's
    // question to see it refused.
    Harness h(Air(R"("atsc")"));
    {
      auto device = Tuned(Make<CATSCTV>());
      std::vector<std::pair<int, int>> pairs;
      LONG count = -7, region = -7;
      CString text = L"Mine";
      // The digital graph exists by now, so the 0 comes from the missing view and not from a
      // missing graph.
      EXPECT_EQ(device->GetCurZonviewEPGRating(0, &pairs, &count, &region), 0) << "no view yet";
      EXPECT_EQ(device->GetCurZonviewEPGRating(0, &text, 1), 0);
      ShowFirstServiceInAView(device->GetDigitalGraph());
      ASSERT_EQ(device->GetCurZonviewEPGRating(0, &pairs, &count, &region), 1);
      EXPECT_EQ(region, 1);
      EXPECT_THAT(pairs, ElementsAre(std::pair(0, 3), std::pair(2, 1)));
      // Region 2 is the second slot, so the text query does not just return the first one.
      ASSERT_EQ(device->GetCurZonviewEPGRating(0, &text, 2), 1);
      EXPECT_STREQ(text.GetString(), L"Parental guidance");
      LONG rating = -7;
      EXPECT_EQ(device->GetCurDVBZonviewEPGRating(0, &rating), 0) << "a DVB query: not an ATSC class's";
      EXPECT_EQ(device->GetCurDVBEPGRating(&rating), 0);
      // Neither of the two refused queries wrote to it.
      EXPECT_EQ(rating, -7);
    }
    h.ExpectNoLeaks();
  }
  {
    Harness h(Air(R"("dvbt")"));
    {
      auto device = Tuned(Make<DigitalTV>());
      LONG rating = -7;
      EXPECT_EQ(device->GetCurDVBZonviewEPGRating(0, &rating), 0) << "no view yet";
      EXPECT_EQ(rating, -7);
      ShowFirstServiceInAView(device->GetDigitalGraph());
      ASSERT_EQ(device->GetCurDVBZonviewEPGRating(0, &rating), 1);
      // The rating of the running event in the air, the same value that polling gives.
      EXPECT_EQ(rating, 12);
      std::vector<std::pair<int, int>> pairs;
      LONG count = 0, region = 0;
      EXPECT_EQ(device->GetCurZonviewEPGRating(0, &pairs, &count, &region), 0) << "an ATSC query";
    }
    h.ExpectNoLeaks();
  }
}

TEST(CardDeviceGuide, DvbRatingOfThePresentEventIsAFailureWhenRefused) {
  Harness h(Air(R"("dvbt")"));
  {
    auto device = Tuned(Make<DigitalTV>());
    LONG rating = -7;
    ASSERT_EQ(device->GetCurDVBEPGRating(&rating), 1);
    EXPECT_EQ(rating, 12);
    // S_FALSE is the case that a plain SUCCEEDED test would let through.
    for (HRESULT refusal : {S_FALSE, E_FAIL}) {
      h.Script(AnyObject(), IID_IDvbEpgSetting2, 14).Override(refusal).Once();
      // Marked again for each refusal, so that the 12 read before cannot pass for an untouched
      // output.
      rating = -7;
      EXPECT_EQ(device->GetCurDVBEPGRating(&rating), 0) << "the parental block must not decide on a stale value";
      EXPECT_EQ(rating, -7);
    }
    // 90 minutes. The last DVB-T event begins at minute 40 and lasts 30, so it ended at minute 70
    // and no event is present.
    h.RunFor(90 * 60000);
    EXPECT_EQ(device->GetCurDVBEPGRating(&rating), 0) << "the guide has run out";
  }
  h.ExpectNoLeaks();
}

TEST(CardDeviceGuide, RatingTablesTheirFileAndTheChangeNotice) {
  Harness h(Air(R"("atsc")"));
  {
    auto device = Tuned(Make<CATSCTV>());
    LONG count = -7;
    ASSERT_EQ(device->GetRRTCount(&count), 1);
    EXPECT_EQ(count, 1);
    // A whole table record, as GetRRT writes into the caller's buffer without being told its size.
    auto table = std::make_unique<BYTE[]>(zoutside::engine::RrtRecord::kSize);
    ASSERT_EQ(device->GetRRT(0, table.get()), 1);
    EXPECT_EQ(zoutside::engine::RrtRecord::Read(table.get()).name, u"US");
    // The count is 1, so index 0 is the last valid one.
    EXPECT_EQ(device->GetRRT(1, table.get()), 0);
    // A null buffer is refused before the engine is asked.
    EXPECT_EQ(device->GetRRT(0, nullptr), 0);
    h.Script(AnyObject(), IID_IRrtSetting, 4).Override(S_FALSE).Once();
    EXPECT_EQ(device->GetRRT(0, table.get()), 0) << "exactly S_OK";

    const std::filesystem::path file = h.Folder() / "RRT.dat";
    ASSERT_EQ(device->SetRRTStoragePath(file.wstring().c_str()), 1);
    // The file is there as soon as the path has been set, with no time run in between.
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(device->SetRRTStoragePath(nullptr), 0);
    // An invented handle: it is merely compared with the one in the recorded post.
    const HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x4321));
    ASSERT_EQ(device->SetNotifyRRTChange(window, 1583), 1);
    // Throws away posts made so far, so the list read at the end holds just those caused by the
    // new table.
    h.TakePosts();
    // The lambda is called on the spot and gives an air that differs in the table's version, 2
    // instead of 1. That change alone has to trigger the notice.
    h.SetAir([] {
      zoutside::engine::Air air;
      std::vector<std::string> errors;
      EXPECT_TRUE(zoutside::engine::ParseAir(Air(R"("atsc")", 2), &air, &errors));
      return air;
    }());
    h.RunFor(3000);
    const auto posts = h.TakePosts();
    // One new version gives one message, not one for each time the table is received.
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].wnd, window);
    EXPECT_EQ(posts[0].msg, 1583u);
  }
  h.ExpectNoLeaks();
}

// Asks three classes the ATSC questions. They are initialised but not tuned, since the refusal
// must come from the class and not from missing reception.
TEST(CardDeviceGuide, ClassesWithoutAFormAnswerZeroWithOutputsUntouched) {
  struct Row {
    const char* name;
    Maker make;
    const char* caps;
  };
  const Row rows[] = {
      {"AnalogTV", Make<AnalogTV>(), R"("analog")"},
      {"CDVBSTV", Make<CDVBSTV>(), R"("dvbs")"},
      {"DigitalTV", Make<DigitalTV>(), R"("dvbt")"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Harness h(Air(row.caps));
    {
      auto device = row.make(CardOf());
      ASSERT_EQ(device->DeviceCreate(), 1);
      ASSERT_EQ(device->DeviceInitial(0), 1);
      // Taken after initialisation, so the comparison at the end covers the queries alone.
      const size_t mark = h.Texts().size();
      std::vector<std::pair<int, int>> pairs;
      // One variable serves as count, region, table count and rating, so a write by any of these
      // queries breaks the single check at the end.
      LONG value = -7, start = -7, end = -7;
      CString text = L"Mine";
      // Far smaller than a table record, which will do because no query here may reach the engine.
      auto table = std::make_unique<BYTE[]>(16);
      EXPECT_EQ(device->GetCurrentEPGRating(&pairs, &value, &value), 0);
      EXPECT_EQ(device->GetCurrentEPGRating(&start, &end, &text, 1), 0);
      EXPECT_EQ(device->GetCurZonviewEPGRating(0, &pairs, &value, &value), 0);
      EXPECT_EQ(device->GetCurZonviewEPGRating(0, &text, 1), 0);
      EXPECT_EQ(device->SetRRTStoragePath(L"/nowhere/RRT.dat"), 0);
      EXPECT_EQ(device->SetNotifyRRTChange(nullptr, 1583), 0);
      EXPECT_EQ(device->GetRRTCount(&value), 0);
      EXPECT_EQ(device->GetRRT(0, table.get()), 0);
      // DigitalTV is the terrestrial class that does answer the DVB queries, so it is left out of
      // this part.
      if (std::wstring(device->GetClassName()) != L"DigitalTV") {
        EXPECT_EQ(device->GetCurDVBEPGRating(&value), 0);
        EXPECT_EQ(device->GetCurDVBZonviewEPGRating(0, &value), 0);
      }
      EXPECT_EQ(value, -7);
      EXPECT_EQ(start, -7);
      EXPECT_STREQ(text.GetString(), L"Mine");
      EXPECT_THAT(pairs, IsEmpty());
      // An unchanged journal proves that the family was checked first, and that the zeros are not
      // refusals from the engine.
      EXPECT_EQ(h.Texts().size(), mark) << "no engine call";
    }
    h.ExpectNoLeaks();
  }
}

// Each query must leave one entry line and one result line, also when it fails.
TEST(CardDeviceGuide, TableAndViewQueriesWriteTheirEntryAndResultLines) {
  Harness h(Air(R"("atsc")"));
  {
    // Capturing starts before the device exists.
    zanti::device::testing::LogCapture log;
    auto device = Tuned(Make<CATSCTV>());
    auto table = std::make_unique<BYTE[]>(zoutside::engine::RrtRecord::kSize);
    h.Script(AnyObject(), IID_IRrtSetting, 4).Override(S_FALSE).Once();
    EXPECT_EQ(device->GetRRT(0, table.get()), 0);
    // Has to be checked before GetRRTCount is called: its entry line contains this text, too, and
    // would make it two.
    EXPECT_EQ(log.Containing(L"[ENTRY]GetRRT").size(), 1u);
    EXPECT_EQ(log.Containing(L"GetRRT(bRetval=0)").size(), 1u) << "any answer but S_OK, a positive one too";
    LONG count = 0;
    EXPECT_EQ(device->GetRRTCount(&count), 1);
    EXPECT_EQ(log.Containing(L"GetRRTCount(bRetval=1)").size(), 1u);
    CString text;
    // No view is shown, so the query fails after the family check and still writes both lines.
    EXPECT_EQ(device->GetCurZonviewEPGRating(0, &text, 1), 0);
    EXPECT_EQ(log.Containing(L"[ENTRY]GetCurZonviewEPGRating").size(), 1u);
    EXPECT_EQ(log.Containing(L"GetCurZonviewEPGRating(bRetval=0)").size(), 1u);
    device.reset();
  }
  h.ExpectNoLeaks();
}

}  // namespace
}  // namespace ZANTITV::DEVICE
