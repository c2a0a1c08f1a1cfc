// Guide_test.cpp: the sim's guide through the digital graph: events by index and by the clock,
// pushes under the registration rule, ATSC ratings in both forms, view-window ratings, and the
// rating-region tables with their file and change notice.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "outside/engine/air/AirJson.h"
#include "outside/engine/boundary/DigitalInterfaces.h"
#include "outside/engine/boundary/GuideInterfaces.h"
#include "outside/engine/boundary/ZonviewInterfaces.h"
#include "platform/com/TaskMem.h"
#include "outside/engine/testing/EngineObjects.h"
#include "outside/engine/testing/Harness.h"

namespace zoutside::engine {
namespace {

using testing::Get;
using testing::ShowFirstServiceInAView;
using testing::Harness;

// Builds an air with two cards on one shared reception, the first DVB-T and the second ATSC, where
// only the rating table's version varies. The starts are minutes counted from receipt of the air.
// Morning News therefore runs from -20 to 40 and Weather from 40 to 70 with no gap, and the clock
// tests below depend on those bounds.
std::string AirText(int rrtVersion) {
  return R"({"cards": [
  {"id": "t", "reception": "r", "entries": [{"names": ["T", "T1", "T2"], "caps": ["dvbt"]}]},
  {"id": "a", "reception": "r", "entries": [{"names": ["A", "A1", "A2"], "caps": ["atsc"]}]}],
 "receptions": {"r": {
  "dvbt": [{"freq": 474000, "channel": 21, "services": [{"sid": 101, "name": "News", "guide": [
     {"start": -20, "min": 60, "title": "Morning News", "text": "Headlines", "extended": "More", "rating": 12},
     {"start": 40, "min": 30, "title": "Weather", "rating": 3}]}]}],
  "atsc": [{"freq": 569000, "modulation": 23, "services": [{"sid": 3, "name": "WZQV", "guide": [
     {"start": -5, "min": 30, "title": "Show", "text": "About", "ratings": [
        {"region": 1, "region_name": "US", "abbrev": "TV-PG", "text": "Parental guidance", "pairs": [[0, 3], [2, 1]]}]}]}]}]}},
 "rrt": [{"region": 1, "version": )" + std::to_string(rrtVersion) + R"(, "name": "US", "dimensions": [
     {"name": "Age", "graduated": true, "values": [["TV-Y", "All children"], ["TV-PG", "Parental guidance"]]}]}]})";
}

// Parses the same text into an Air that a test can hand to the running harness, so a change of
// version is the only difference the guide can notice.
Air AirOf(int rrtVersion) {
  Air air;
  std::vector<std::string> errors;
  // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this function
  // must return an Air.
  EXPECT_TRUE(ParseAir(AirText(rrtVersion), &air, &errors));
  return air;
}

// Each test gets its own harness, started with rating table version 1. A test's local interface
// pointers are gone before TearDown runs, so entries_ is what remains to be released.
class GuideTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Must come before the leak check, otherwise objects still held by entries_ would be alive
    // when it counts.
    entries_.Release();
    h_.ExpectNoLeaks();
  }
  // A digital graph over entry n (from 1), tuned to its service and parsed.
  CComPtr<IDigitalGraph> Tuned(LONG n) {
    auto graph = entries_.Built<IDigitalGraph>(n);
    LONG done = 0;
    // Entry 1 is the DVB-T card. Any other number takes the ATSC path, so the program set here has
    // to match the order of the cards in AirText.
    if (n == 1) {
      DvbtProgram p;
      p.frequency = 474000;
      p.serviceId = 101;
      DvbtProgramRecordBytes b;
      p.Write(&b);
      auto dvbt = Get<IDvbtSetting>(graph.p);
      EXPECT_EQ(dvbt->SetProgram(b), S_OK);
      dvbt->IsParsingDone(&done);
    } else {
      AtscProgram p;
      p.frequency = 569000;
      p.serviceId = 3;
      p.modulation = 23;
      AtscProgramRecord2Bytes b;
      p.Write(&b);
      auto atsc = Get<IAtscSetting2>(graph.p);
      EXPECT_EQ(atsc->SetProgram2(b), S_OK);
      atsc->IsParsingDone(&done);
    }
    // done starts at 0, so a parse that is unfinished, or a call that writes nothing, fails here
    // and not later as a puzzling guide result.
    EXPECT_EQ(done, 1);
    return graph;
  }

  // Declared before entries_ because members are destroyed in reverse order, which keeps the
  // harness alive until the entries are gone.
  Harness h_{AirText(1)};
  testing::Entries entries_;
};

TEST_F(GuideTest, DvbEventsByIndexAndPresentFollowingByTheClock) {
  auto graph = Tuned(1);
  auto guide = Get<IDvbEpgSetting2>(graph.p);
  LONG count = 0;
  ASSERT_EQ(guide->GetEventCount2(&count), S_OK);
  EXPECT_EQ(count, 2);
  DvbEventRecord2Bytes first, second;
  ASSERT_EQ(guide->GetEvent2(0, &first), S_OK);
  ASSERT_EQ(guide->GetEvent2(1, &second), S_OK);
  const DvbEvent a = DvbEvent::Read(first), b = DvbEvent::Read(second);
  EXPECT_EQ(a.name, u"Morning News");
  EXPECT_EQ(a.extendedText, u"More");
  // The guide event in the air has no channel of its own; 21 comes from the frequency that carries
  // the service.
  EXPECT_EQ(a.channel, 21);
  // Event times are in seconds: 60 minutes make 3600. The next line gives the same figure for the
  // starts, from -20 to 40 minutes.
  EXPECT_EQ(a.end - a.start, 3600);
  EXPECT_EQ(b.start - a.start, 3600);
  // Two events give the valid indexes 0 and 1, so an index equal to the count is already refused.
  EXPECT_EQ(guide->GetEvent2(2, &first), E_INVALIDARG);

  // One step of the clock and what the guide should answer after it. A null present means the call
  // fails and the records are not read.
  struct Row {
    DWORD advanceMs;
    HRESULT result;
    const char16_t* present;
    int followingRating;
  };
  const Row rows[] = {
      {0, S_OK, u"Morning News", 3},
      {40 * 60000, S_OK, u"Weather", 0},  // 20 minutes into the second event, nothing after it
      {40 * 60000, E_FAIL, nullptr, 0},   // the guide has run out
  };
  for (const Row& row : rows) {
    // The advances add up over the rows: the checks happen at 0, 40 and 80 minutes. Weather ends
    // at 70, so the last one finds no present event.
    h_.RunFor(row.advanceMs);
    DvbEventRecordBytes present, following;
    // A present event is enough for success. When nothing follows it, the call still returns S_OK
    // and the following record reads as rating 0.
    ASSERT_EQ(guide->GetPresentFollowing(&present, &following), row.result) << row.advanceMs;
    if (!row.present) continue;
    EXPECT_EQ(DvbEvent::Read(present).name, row.present);
    EXPECT_EQ(DvbEvent::Read(following).rating, row.followingRating);
  }
}

// The callback's context: what was pushed, in order of arrival. It lives on the test's stack, so
// it must outlast its registration.
struct Pushed {
  std::vector<std::u16string> names;
  std::vector<LONG> values;
  // When set, OnEvent unregisters itself through this pointer. It is a plain pointer that holds no
  // reference, so the test's own guide pointer must stay alive.
  IDvbEpgSetting* removeFromInside = nullptr;
};

void OnEvent(LONG code, LONG subCode, LONG value, DvbEventRecordBytes event, void* context) {
  auto* pushed = static_cast<Pushed*>(context);
  EXPECT_EQ(code, 1026);
  EXPECT_EQ(subCode, 1);
  pushed->names.push_back(DvbEvent::Read(event).name);
  pushed->values.push_back(value);
  // Enable 0 removes the registration while its own push is still running, which also checks that
  // removal from inside the callback does not hang.
  if (pushed->removeFromInside) pushed->removeFromInside->RegisterEventCallback(&OnEvent, 0, 2, 0, nullptr);
}

TEST_F(GuideTest, PushesReachOnlyALiveRegistration) {
  auto graph = Tuned(1);
  auto guide = Get<IDvbEpgSetting>(graph.p);
  Pushed pushed;
  ASSERT_EQ(guide->RegisterEventCallback(&OnEvent, 1, 2, 77, &pushed), S_OK);
  EXPECT_TRUE(pushed.names.empty()) << "nothing before the engine runs it";
  // Just long enough for the push delay of 100 ms. Both events arrive in one go, each carrying the
  // 77 given at registration.
  h_.RunFor(100);
  EXPECT_EQ(pushed.names, (std::vector<std::u16string>{u"Morning News", u"Weather"}));
  EXPECT_EQ(pushed.values, (std::vector<LONG>{77, 77}));

  Pushed removed;
  ASSERT_EQ(guide->RegisterEventCallback(&OnEvent, 1, 2, 0, &removed), S_OK);
  ASSERT_EQ(guide->RegisterEventCallback(&OnEvent, 0, 2, 0, nullptr), S_OK);
  // Ten times the push delay, so a push that survived the removal would have shown up by now.
  h_.RunFor(1000);
  EXPECT_TRUE(removed.names.empty()) << "nothing after the removal returned";

  Pushed inside;
  inside.removeFromInside = guide;
  ASSERT_EQ(guide->RegisterEventCallback(&OnEvent, 1, 2, 0, &inside), S_OK);
  h_.RunFor(1000);
  // The guide has two events, so a count of 1 shows that the removal cut the series short after
  // the first.
  EXPECT_EQ(inside.names.size(), 1u) << "a removal from inside the callback ends the pushes";
}

TEST_F(GuideTest, AtscEventsCarryTheirRatingsInBothFormsAndViewWindowsTheirs) {
  auto graph = Tuned(2);
  auto guide = Get<IAtscEpgSetting3>(graph.p);
  AtscEventRecord2Bytes current2, next2;
  // The service has a single event, so nothing comes next, yet the call succeeds because a current
  // event exists.
  ASSERT_EQ(guide->GetCurrentNext2(&current2, &next2), S_OK);
  const AtscEvent text = AtscEvent::Read(current2);
  EXPECT_EQ(text.title, u"Show");
  ASSERT_EQ(text.ratings.size(), 1u);
  EXPECT_EQ(text.ratings[0].abbreviation, u"TV-PG");
  EXPECT_EQ(text.ratings[0].rating, u"Parental guidance");
  AtscEventRecord3Bytes current3, next3;
  ASSERT_EQ(guide->GetCurrentNext3(&current3, &next3), S_OK);
  const AtscEvent dims = AtscEvent::Read(current3);
  ASSERT_EQ(dims.ratings2.size(), 1u);
  // The third record form carries the pairs as numbers, in the order the air lists them, where the
  // second form above carries the abbreviation and text.
  EXPECT_EQ(dims.ratings2[0].pairs, (std::vector<std::array<int32_t, 2>>{{0, 3}, {2, 1}}));
  auto view = Get<IZonviewRatingSetting2>(graph.p);
  EXPECT_EQ(view->GetAtscEvents3(0, &current3, &next3), E_FAIL) << "no view yet";
  ShowFirstServiceInAView(graph);
  ASSERT_EQ(view->GetAtscEvents3(0, &current3, &next3), S_OK);
  EXPECT_EQ(AtscEvent::Read(current3).ratings2.size(), 1u);
  EXPECT_EQ(view->GetAtscEvents3(1, &current3, &next3), E_FAIL) << "one service, one window";

  auto dvb = Tuned(1);
  ShowFirstServiceInAView(dvb);
  auto dvbView = Get<IZonviewRatingSetting>(dvb.p);
  ZonviewRatingRecordBytes present, following;
  ASSERT_EQ(dvbView->GetDvbRating(0, &present, &following), S_OK);
  // The rating is a 32-bit integer at byte 16 of the record. 12 and 3 are the ratings the air
  // gives Morning News and Weather.
  EXPECT_EQ(le::GetI32(present.bytes + 16), 12);
  EXPECT_EQ(le::GetI32(following.bytes + 16), 3);
}

TEST_F(GuideTest, RatingTablesTheirFileAndTheChangeNotice) {
  auto graph = Tuned(2);
  auto rrt = Get<IRrtSetting>(graph.p);
  LONG count = 0;
  ASSERT_EQ(rrt->GetRrtCount(&count), S_OK);
  EXPECT_EQ(count, 1);
  auto table = std::make_unique<BYTE[]>(RrtRecord::kSize);
  ASSERT_EQ(rrt->GetRrt(0, table.get()), S_OK);
  const RrtRecord read = RrtRecord::Read(table.get());
  EXPECT_EQ(read.name, u"US");
  ASSERT_EQ(read.dimensions.size(), 1u);
  EXPECT_EQ(read.dimensions[0].values[1].abbreviation, u"TV-PG");
  EXPECT_EQ(rrt->GetRrt(1, table.get()), E_INVALIDARG);

  auto atsc = Get<IAtscSetting3>(graph.p);
  const std::filesystem::path file = h_.Folder() / "RRT.dat";
  const std::u16string path = file.u16string();
  ASSERT_EQ(atsc->SetRrtStoragePath(path.c_str()), S_OK);
  // A single table makes the file 4 bytes, then 2 more, then the table itself. The version is the
  // second of those 2, at offset 5, where versionInFile reads it.
  EXPECT_EQ(std::filesystem::file_size(file), 4u + 2u + RrtRecord::kSize);
  auto versionInFile = [&] {
    // Opened afresh on each call so that a rewritten file is seen. If the file is missing, head
    // stays zero and the result 0 matches none of the expected versions.
    std::ifstream in(file, std::ios::binary);
    char head[6] = {};
    in.read(head, 6);
    return static_cast<int>(head[5]);
  };
  EXPECT_EQ(versionInFile(), 1);

  HWND wnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1234));
  ASSERT_EQ(atsc->SetRrtChangeNotify(wnd, 1583), S_OK);
  // Throws away earlier posts, so the next check sees only what arrives after the registration.
  h_.TakePosts();
  h_.RunFor(2000);
  EXPECT_TRUE(h_.TakePosts().empty()) << "no notice while the version stands";
  h_.SetAir(AirOf(2));
  h_.RunFor(1000);
  const auto posts = h_.TakePosts();
  // Exactly one post for one version change, although the clock ran on for a whole second.
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].wnd, wnd);
  EXPECT_EQ(posts[0].msg, 1583u);
  EXPECT_EQ(versionInFile(), 2) << "the file is written before the notice";

  ASSERT_EQ(atsc->SetRrtChangeNotify(nullptr, 0), S_OK);
  // Version 3 is a real change that would bring a notice if the window were still registered, so
  // the empty result below means something.
  h_.SetAir(AirOf(3));
  h_.RunFor(3000);
  EXPECT_TRUE(h_.TakePosts().empty()) << "a null window ends the notices";
}

}  // namespace
}  // namespace zoutside::engine
