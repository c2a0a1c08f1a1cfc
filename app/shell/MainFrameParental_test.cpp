// MainFrameParental_test.cpp: the frame's parental control on the simulated engine's default
// air: blocking by region, rating and limit (from the guide's lists and from the tuned ATSC
// engine), the password that opens the lock for the rest of the run, a block that ends a running
// recording through the active page, and the rating-region tables stored, read back and refused
// when damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/config/RegistryPaths.h"
#include "app/shell/PageFactory.h"
#include "app/shell/testing/ActionFrame.h"
#include "app/shell/testing/FrameFixture.h"
#include "engine/core/CardInfo.h"
#include "engine/program/ProgramInfos.h"
#include "engine/program/WholeFile.h"
#include "outside/engine/air/AirJson.h"
#include "outside/engine/sim/RrtFile.h"
#include "platform/base/testing/TempDir.h"
#include "platform/com/TaskMem.h"
#include "platform/sys/CTime.h"
#include "platform/sys/testing/TestClock.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/controls/ControlMessages.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"

namespace {

using zanti::shell::testing::ActionFrameTest;
namespace vs = video_state;

// The default air's rating-region table of the region, as the engine delivers it.
std::vector<BYTE> AirRecord(int region) {
  const zoutside::engine::Air air = zoutside::engine::LoadAirFile(ZOUTSIDE_DEFAULT_AIR);
  // Starts zeroed, so a region missing from the air gives a record of zeros, region 0 included.
  std::vector<BYTE> record(RatingRegionTable::kRecordSize);
  for (const auto& t : air.rrt)
    if (t.region == region) zoutside::engine::RrtOf(t).Write(record.data());
  return record;
}

// The DVB parental ratings of the default air's DVB-T guide, each once.
std::vector<int> AirDvbRatings() {
  // The at() calls throw if the air has no such reception, so a changed air file fails the test
  // loudly. Ratings keep the order in which they are first met.
  const zoutside::engine::Air air = zoutside::engine::LoadAirFile(ZOUTSIDE_DEFAULT_AIR);
  std::vector<int> ratings;
  for (const auto& carrier : air.receptions.at("home").byKind.at("dvbt"))
    for (const auto& service : carrier.services)
      for (const auto& event : service.guide)
        if (std::find(ratings.begin(), ratings.end(), event.rating) == ratings.end()) ratings.push_back(event.rating);
  return ratings;
}

std::string FileBytes(const std::filesystem::path& path) {
  std::string bytes;
  ZANTITV::PROGRAM::ReadWholeFile(CString(path.wstring().c_str()), &bytes);
  return bytes;
}

// Puts one programme on the frame's view and one matching event on the guide, so that a test can
// change a setting or the event, run the check and compare the result. The frame, its
// configuration and its engine come from ActionFrameTest.
class Parental : public ActionFrameTest {
 protected:
  // The programme and the guide list share the frequency and the service id, which is what
  // RunningEvent matches them by.
  static constexpr int kUid = 7, kServiceId = 0x41, kFrequency = 602000;

  void SetUp() override {
    ActionFrameTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so it has to be noticed
    // here.
    if (HasFatalFailure()) return;
    programs_ = std::make_unique<ZANTITV::PROGRAM::ProgramInfos>(folder_.Wide("programs.xml"));
    // Handed to programs_ as a raw pointer; the test does not delete it.
    auto* program = new ZANTITV::PROGRAM::BaseProgramInfo();
    program->SetUid(kUid);
    program->SetEnable(1);
    program->SetServiceId(kServiceId);
    program->SetFrequency(kFrequency);
    programs_->AddProgram(program);
  }
  void TearDown() override {
    // The frame belongs to the base class and outlives programs_, so the views must let go of the
    // list first.
    for (CVideoWnd* view : frame_.m_VideoWnds) view->m_pProgramList = nullptr;
    ActionFrameTest::TearDown();
  }

  // The first device with the source kind.
  int DeviceOf(int kind) {
    // Knows the kinds 5 and 8; any other kind gives -1, as does a missing device.
    for (int i = 0; i < frame_.m_MorlControl.GetDeviceCount(); ++i) {
      CardInfo card;
      if (!frame_.m_MorlControl.GetCardInfo(i, &card, FALSE)) continue;
      if ((kind == 5 && card.HasDVBT()) || (kind == 8 && card.HasATSC())) return i;
    }
    return -1;
  }
  // The current view on the first device of the kind, windowed and previewing, with the
  // device's country, blocking on and the programme of the guide lists below.
  CVideoWnd* Viewing(int kind, DWORD country) {
    CVideoWnd* view = View();
    view->m_nDeviceId = DeviceOf(kind);
    EXPECT_GE(view->m_nDeviceId, 0);
    view->m_nSourceKind = kind;
    view->m_nState = vs::kPreview;
    view->m_pProgramList = programs_.get();
    view->m_nProgramUid = kUid;
    // ParentalCountryOf reads the country from the device's key. Without it the country would be 0
    // and the view would not be examined at all.
    auto key = DeviceKey();
    frame_.m_pConfigure->SetCountryCode(key, country);
    key.reset();
    frame_.m_pConfigure->SetVChipTVBlocking(1);
    // Needed because the check returns before any decision when the view has no window.
    const RECT rect{0, 0, 640, 360};
    frame_.CreateVideoWindow(&rect);
    return view;
  }
  // The guide's event running now on the programme's service: a DVB rating, or an advisory.
  void OnAir(int rating, const std::vector<RatingPair>* advisory = nullptr, int region = 1) {
    // Every call uses the same list and empties it first, so exactly one event is on the guide
    // afterwards.
    CEpgList* list = frame_.m_MorlControl.GetEpgList()->FindOrAppend(kFrequency, kServiceId);
    list->DeleteAllEntries();
    CEpgEntry event;
    // Begun 600 seconds ago and lasting 3600, the event runs for another 3000 seconds, which
    // covers the minute that one test lets pass.
    event.m_tStart = CTime::GetCurrentTime().GetTime() - 600;
    event.m_tEnd = event.m_tStart + 3600;
    event.m_nRating = rating;
    // Without an advisory the event has a DVB rating alone, and GetEitRating passes it over.
    if (advisory) {
      CEpgAtscCAEntry ca;
      ca.m_nRegion = region;
      ca.m_Pairs.assign(advisory->begin(), advisory->end());
      ca.m_nPairCount = static_cast<int>(advisory->size());
      event.AddCAEntry(ca);
    }
    list->AddEntry(event);
  }
  // Moves the clock first and then handles the messages, so that timers now due get to run.
  void Advance(DWORD ms) {
    AdvanceTestClockForTesting(ms);
    zplatform::win::testing::Pump();
  }
  // The user folder of the test's temporary directory, where the frame keeps its table files.
  std::filesystem::path TableFile(const char* name) const { return folder_.path() / "user" / name; }

  // The views point to it without owning it, which is why TearDown clears those pointers.
  std::unique_ptr<ZANTITV::PROGRAM::ProgramInfos> programs_;
};

TEST_F(Parental, DvbRatingsOfTheDefaultAirBlockFromEachLimitOn) {
  CVideoWnd* view = Viewing(5, 61);
  const std::vector<int> ratings = AirDvbRatings();
  ASSERT_FALSE(ratings.empty());
  // Each row gives the lowest rating its limit blocks: with limit 3 a rating of 6 plays and 10 is
  // blocked. 1000 lies above every rating, so limit 7 blocks none.
  const struct {
    int limit;  // -1: missing
    int firstBlocked;
  } limits[] = {{-1, 0}, {0, 0}, {1, 6}, {3, 10}, {4, 12}, {6, 15}, {7, 1000}};
  for (const auto& limit : limits) {
    // The row without a limit has to come first, because nothing in the loop removes a limit once
    // it is stored.
    if (limit.limit >= 0) frame_.m_pConfigure->SetVChipRating(static_cast<DWORD>(limit.limit));
    for (int rating : ratings) {
      SCOPED_TRACE(testing::Message() << "limit " << limit.limit << ", rating " << rating);
      OnAir(rating);
      frame_.CheckParentalControl(0);
      // 255 means no rating, so the unrated setting decides and not the limit. That setting is not
      // switched on here.
      const bool blocked = rating != 255 && rating >= limit.firstBlocked;
      EXPECT_EQ(view->m_bStatusText != 0, blocked);
      // The text is compared just for ratings up to 15; for others CheckTvRating may leave the
      // text of the previous round.
      if (rating <= 15) {
        EXPECT_FALSE(view->m_strRatingText.IsEmpty());
      }
      if (blocked && rating <= 15) {
        EXPECT_EQ(view->m_strStatusText, L"Blocked: rated " + view->m_strRatingText);
      }
    }
  }
}

TEST_F(Parental, AdvisoriesBlockByTheirRegionsSystemAndLimit) {
  CVideoWnd* view = Viewing(8, 1);
  // Both tables must be present, because the expected texts are built from the names in them.
  frame_.StoreRatingRegionTable(AirRecord(1).data());
  frame_.StoreRatingRegionTable(AirRecord(2).data());
  // A value at the limit is blocked already: TV-MA is value 4 and blocked, TV-14 is value 3 and
  // plays.
  frame_.m_pConfigure->SetVChipRating(4);
  frame_.m_pConfigure->SetCanadaEnglang(0, 0, 3);
  // The fourth flag stands for R, which the rows express as the pair {7, 5}. PG-13, value 4 of the
  // same dimension, is not flagged.
  frame_.m_pConfigure->SetMPAA(0, 0, 0, 1, 0, 0, 0);  // R
  // A pair is a dimension and its value. The mode tells which set of rules the frame picked: 0 for
  // the US TV ratings, 1 for MPAA, 2 for the Canadian English ones.
  const struct {
    const char* what;
    int region;
    std::vector<RatingPair> pairs;
    int mode;
    bool blocked;
    const wchar_t* text;
  } rows[] = {
      {"US TV-14 under limit 4", 1, {{0, 3}}, 0, false, L"TV-14"},
      {"US TV-MA at limit 4", 1, {{0, 4}}, 0, true, L"TV-MA"},
      {"US TV-14 with dialogue", 1, {{0, 3}, {1, 1}}, 0, false, L"TV-14-D"},
      {"MPAA R flagged", 1, {{7, 5}}, 1, true, L"MPAA-R"},
      {"MPAA PG-13 not flagged", 1, {{7, 4}}, 1, false, L"MPAA-PG-13"},
      {"Canadian English 14+ over 3", 2, {{0, 5}}, 2, true, L"14+"},
      {"Canadian English G at 3", 2, {{0, 3}}, 2, false, L"G"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // The region belongs to the advisory, so the Canadian rows work although the device's country
    // stays 1. The DVB rating of 0 is not looked at on this path.
    OnAir(0, &row.pairs, row.region);
    frame_.CheckParentalControl(0);
    EXPECT_EQ(view->m_bStatusText != 0, row.blocked);
    // The frame keeps the mode between checks, so the later rows also show that it changes with
    // the advisory.
    EXPECT_EQ(frame_.m_nRatingMode, row.mode);
    EXPECT_EQ(view->m_strRatingText, CString(row.text));
    if (row.blocked) {
      EXPECT_EQ(view->m_strStatusText, L"Blocked: rated " + CString(row.text));
    }
  }
}

TEST_F(Parental, ASubViewFallsBackToTheGuideOfTheTableEntryItShows) {
  CVideoWnd* main = Viewing(8, 1);
  // Three sub-programmes; the sub-view below shows the third, whose service is the programme's.
  ZonviewProgramTable& table = main->GetZonviewTable();
  table.m_pEntries = static_cast<BYTE*>(CoTaskMemAlloc(3 * ZonviewProgramTable::kEntrySize));
  table.m_nCount = 3;
  // CoTaskMemAlloc does not clear the memory it returns.
  std::fill(table.m_pEntries, table.m_pEntries + 3 * ZonviewProgramTable::kEntrySize, BYTE{0});
  for (int i = 0; i < 3; ++i) {
    // Entries 0 and 1 get the services 0x10 and 0x11, entry 2 gets 0x41, the one service that has
    // an event on the guide.
    const int32_t sid = i == 2 ? kServiceId : 0x10 + i;
    // The service id lies 8 bytes into each entry. Copying it bytewise avoids any demand on the
    // alignment of the buffer.
    std::memcpy(table.m_pEntries + i * ZonviewProgramTable::kEntrySize + 8, &sid, sizeof sid);
  }
  CVideoWnd* sub = frame_.AddView(main->m_nDeviceId, 0);
  sub->m_nState = vs::kZonviewSub;
  // Selects entry 2, so the lookup must use service 0x41 from the table.
  sub->m_nZonviewIndex = 2;
  sub->m_pProgramList = programs_.get();
  sub->m_nProgramUid = kUid;
  // IsSub answers no while this mode is off, and the view would then be treated as a main view.
  frame_.m_bZonviewMode = 1;
  const std::vector<RatingPair> advisory = {{0, 4}};
  OnAir(0, &advisory);
  // The new view has index 1 in the frame, after the main view.
  ASSERT_TRUE(frame_.GetEitRating(1));
  ASSERT_EQ(sub->m_RatingPairs.size(), 1u);
  EXPECT_EQ(sub->m_RatingPairs[0].second, 4);
  sub->m_nZonviewIndex = 0;  // another service: its guide has no event
  EXPECT_FALSE(frame_.GetEitRating(1));
  frame_.m_bZonviewMode = 0;
}

TEST_F(Parental, AProgrammeWithoutRatingFollowsTheUnratedSetting) {
  CVideoWnd* view = Viewing(8, 1);
  // Covers both ways to have no rating, each with both values of the setting, as both must end in
  // ApplyUnrated.
  const struct {
    const char* what;
    bool onAir;
    DWORD blockUnrated;
  } rows[] = {{"nothing on the guide, unrated plays", false, 0},
              {"nothing on the guide, unrated blocked", false, 1},
              {"an event without advisory, unrated blocked", true, 1},
              {"an event without advisory, unrated plays", true, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Removes the event of the row before, which would otherwise still be running.
    frame_.m_MorlControl.GetEpgList()->FindOrAppend(kFrequency, kServiceId)->DeleteAllEntries();
    // The 12 is a DVB rating; on an ATSC source just the advisory counts, so the programme remains
    // unrated.
    if (row.onAir) OnAir(12);
    frame_.m_pConfigure->SetVChipBlockUnratedTV(row.blockUnrated);
    frame_.CheckParentalControl(0);
    // With no rating the decision is the setting itself, 0 or 1.
    EXPECT_EQ(view->m_bStatusText, static_cast<int>(row.blockUnrated));
    EXPECT_EQ(view->m_strRatingText, L"Not rated");
  }
}

TEST_F(Parental, AViewTheCheckNoLongerAppliesToIsReleased) {
  CVideoWnd* view = Viewing(5, 61);
  // Each function breaks a single condition of those that make CheckParentalControl examine a
  // view.
  const struct {
    const char* what;
    void (*leave)(CVideoWnd*, CMorlConfigure*);
  } rows[] = {
      {"blocking switched off", [](CVideoWnd*, CMorlConfigure* c) { c->SetVChipTVBlocking(0); }},
      {"a timer recording asks to skip", [](CVideoWnd* v, CMorlConfigure*) { v->m_bParentalSkip = 1; }},
      {"playback", [](CVideoWnd* v, CMorlConfigure*) { v->m_nState = vs::kPlayback; }},
      {"a source without ratings", [](CVideoWnd* v, CMorlConfigure*) { v->m_nSourceKind = 2; }},
  };
  // Limit 0 with a rating of 12 makes sure that the view is blocked before each release.
  frame_.m_pConfigure->SetVChipRating(0);
  OnAir(12);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Undoes what the row before changed, so that every row starts from a view that is examined.
    view->m_nSourceKind = 5;
    view->m_nState = vs::kPreview;
    view->m_bParentalSkip = 0;
    frame_.m_pConfigure->SetVChipTVBlocking(1);
    frame_.CheckParentalControl(0);
    // Without a proven block first, the release checked below would show nothing.
    ASSERT_TRUE(view->m_bStatusText);
    row.leave(view, frame_.m_pConfigure.get());
    frame_.CheckParentalControl(0);
    EXPECT_FALSE(view->m_bStatusText);
  }
}

TEST_F(Parental, TheRightPasswordOpensTheLockAndAWrongOneDoesNot) {
  CVideoWnd* view = Viewing(5, 61);
  frame_.m_pConfigure->SetVChipRating(0);
  OnAir(12);
  // Set before the check, as UnlockParental compares with this stored password.
  ASSERT_EQ(frame_.m_pConfigure->SetVChipPW(L"4711"), ERROR_SUCCESS);
  frame_.CheckParentalControl(0);
  ASSERT_TRUE(view->m_bStatusText);
  LONG muted = 0;
  EXPECT_TRUE(frame_.m_MorlControl.DTVGetStreamMute(view->m_nDeviceId, &muted));
  EXPECT_EQ(muted, 1) << "picture and sound are blocked";
  // The wrong ones are empty, different in the last digit, one digit short and one digit long, so
  // a match on the beginning alone would be noticed.
  for (const wchar_t* wrong : {L"", L"4712", L"471", L"47111"}) {
    EXPECT_FALSE(frame_.UnlockParental(wrong)) << wrong;
    EXPECT_FALSE(frame_.IsParentalUnlocked());
    // A new check after the refusal shows that the block is still being decided and is not merely
    // left over.
    frame_.CheckParentalControl(0);
    EXPECT_TRUE(view->m_bStatusText) << wrong;
  }
  EXPECT_TRUE(frame_.UnlockParental(L"4711"));
  EXPECT_TRUE(frame_.IsParentalUnlocked());
  // No check is run in between: UnlockParental checks the views itself once the lock is open.
  EXPECT_FALSE(view->m_bStatusText);
  EXPECT_TRUE(frame_.m_MorlControl.DTVGetStreamMute(view->m_nDeviceId, &muted));
  EXPECT_EQ(muted, 0);
  // The password is kept as its hash only.
  HKEY ui = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, zanti::config::keys::kProductUi, 0, KEY_READ, &ui),
            ERROR_SUCCESS);
  // Large enough for the stored value; RegQueryValueExW reports in size how many bytes it wrote.
  std::vector<BYTE> stored(256);
  DWORD size = static_cast<DWORD>(stored.size()), type = 0;
  ASSERT_EQ(RegQueryValueExW(ui, L"VChipPW", nullptr, &type, stored.data(), &size), ERROR_SUCCESS);
  RegCloseKey(ui);
  // Cuts the buffer to the bytes really stored, so the search does not run over the padding.
  stored.resize(size);
  EXPECT_EQ(std::search(stored.begin(), stored.end(), std::begin("4711"), std::end("4711") - 1), stored.end());
}

TEST_F(Parental, ACancelledPasswordBoxKeepsTheLockAndNoTypedText) {
  CVideoWnd* view = Viewing(5, 61);
  frame_.m_pConfigure->SetVChipRating(0);
  ASSERT_EQ(frame_.m_pConfigure->SetVChipPW(L"4711"), ERROR_SUCCESS);
  OnAir(12);
  frame_.CheckParentalControl(0);
  // Posted before the box opens, since AskParentalPassword does not return until the box is
  // answered.
  frame_.PostMessage(WM_CONTROL_RESULT, 3024, IDCANCEL);
  EXPECT_FALSE(frame_.AskParentalPassword());
  EXPECT_EQ(frame_.GetMessageBox(), nullptr);
  // The typed text is emptied for a cancelled box too, not just after a comparison.
  EXPECT_TRUE(frame_.GetMessageBoxText().IsEmpty());
  EXPECT_FALSE(frame_.IsParentalUnlocked());
  EXPECT_TRUE(view->m_bStatusText);
}

TEST_F(Parental, TheTimerChecksEverySecondUntilTheLockIsOpenedForTheRestOfTheRun) {
  CVideoWnd* view = Viewing(5, 61);
  frame_.m_pConfigure->SetVChipRating(3);
  ASSERT_EQ(frame_.m_pConfigure->SetVChipPW(L"4711"), ERROR_SUCCESS);
  // Under limit 3 a rating of 6 still plays, so the first tick must leave the view alone.
  OnAir(6);
  frame_.SetParentalTimer(TRUE);
  Advance(1000);
  EXPECT_FALSE(view->m_bStatusText);
  OnAir(12);  // the next programme: the next tick blocks it
  Advance(1000);
  EXPECT_TRUE(view->m_bStatusText);
  // A block does not end the timer; it has to go on to notice the next programme.
  EXPECT_NE(frame_.m_nParentalTimer, 0u);
  ASSERT_TRUE(frame_.UnlockParental(L"4711"));
  EXPECT_FALSE(view->m_bStatusText);
  Advance(1000);
  // UnlockParental does not stop the timer itself, so its end is looked for after one more tick.
  EXPECT_EQ(frame_.m_nParentalTimer, 0u) << "no re-checks once the lock is open";
  // Every later check, a new programme's too, releases for the rest of the run.
  OnAir(15);
  Advance(60000);
  // Called directly because the timer no longer runs. The event rated 15 is still on after this
  // minute, so the open lock is what keeps the view released.
  frame_.CheckParentalControl(0);
  EXPECT_FALSE(view->m_bStatusText);
  // The lock is the run's: it is not stored anywhere a next run would read.
  zanti::shell::testing::ActionFrame next;
  EXPECT_FALSE(next.IsParentalUnlocked());
}

TEST_F(Parental, TablesOfTheDefaultAirAreStoredAndReadBack) {
  const std::vector<BYTE> us = AirRecord(1), canada = AirRecord(2);
  std::vector<BYTE> other = AirRecord(1);
  // The first byte of a record is its region, so this is a complete table under a number that has
  // no slot.
  other[0] = 3;  // a region the frame keeps no table for
  frame_.StoreRatingRegionTable(us.data());
  frame_.StoreRatingRegionTable(canada.data());
  frame_.StoreRatingRegionTable(other.data());
  EXPECT_TRUE(std::filesystem::exists(TableFile("USARRT.dat")));
  EXPECT_TRUE(std::filesystem::exists(TableFile("CANADARRT.dat")));
  EXPECT_FALSE(std::filesystem::exists(TableFile("DownloadRRT.dat")));
  // Copies taken before the reset, to compare with what comes back from the files.
  const RatingRegionTable storedUs = frame_.GetRatingRegionTable(1), storedCanada = frame_.GetRatingRegionTable(2);
  EXPECT_EQ(storedUs, RatingRegionTable::FromRecord(us.data()));
  EXPECT_EQ(storedUs.m_strName, L"US (50 states + possessions)");
  EXPECT_EQ(frame_.GetRatingRegionTable(7), storedUs) << "any other region answers the US table";

  // Clears the memory, so the equal tables below can have come from the files alone.
  frame_.ResetRatingRegionTables();
  EXPECT_EQ(frame_.GetRatingRegionTable(1).m_nDimensionCount, 0);
  frame_.LoadRatingRegionTables();
  EXPECT_EQ(frame_.GetRatingRegionTable(1), storedUs);
  EXPECT_EQ(frame_.GetRatingRegionTable(2), storedCanada);
  // No file was written for the downloaded table, so loading leaves its slot as the reset made it.
  EXPECT_EQ(frame_.GetRatingRegionTable(5).m_nDimensionCount, 0);
}

TEST_F(Parental, ARecordWithCountsPastItsPlacesIsReadWithinThem) {
  std::vector<BYTE> record = AirRecord(1);
  // Bytes 68 to 71 hold the dimension count, low byte first; four times 0xFF reads as -1.
  std::fill(record.begin() + 68, record.begin() + 72, BYTE{0xFF});
  frame_.StoreRatingRegionTable(record.data());
  EXPECT_EQ(frame_.GetRatingRegionTable(1).m_nDimensionCount, 0) << "a negative count is no dimension";
  // Together with the three zero bytes this makes 200, which is cut down to the 20 dimensions a
  // table has room for.
  record[68] = 200;
  record[69] = record[70] = record[71] = 0;
  frame_.StoreRatingRegionTable(record.data());
  EXPECT_EQ(frame_.GetRatingRegionTable(1).m_nDimensionCount, 20);
}

TEST_F(Parental, ADamagedTableFileIsRefusedAndChangesNothing) {
  const std::vector<BYTE> us = AirRecord(1);
  frame_.StoreRatingRegionTable(us.data());
  const RatingRegionTable good = frame_.GetRatingRegionTable(1);
  const std::string whole = FileBytes(TableFile("USARRT.dat"));
  // The positions computed below need at least these bytes to exist.
  ASSERT_GT(whole.size(), 16u);
  std::string tooManyDimensions = whole;
  // The dimension count follows region, version and the name's archive text.
  const size_t nameLength = static_cast<BYTE>(whole[11]);
  // Region and version take bytes 0 to 7 and the text's mark bytes 8 to 10, so byte 11 is the
  // length and two-byte characters start at 12. The US name has 28 characters, so the count is at
  // 12 + 56 = 68.
  const size_t countAt = 12 + 2 * nameLength;
  // 0x15 is 21, one more than a table may have. The explicit length of 4 keeps the zero bytes, at
  // which the string would otherwise end.
  tooManyDimensions.replace(countAt, 4, std::string("\x15\x00\x00\x00", 4));
  std::string negativeValues = whole;
  // Behind the dimension count come a four-byte field and the first dimension's name, again with
  // three mark bytes and a length byte. With the count at 68 that length is at 79, and the value
  // count follows the name at 80 plus two bytes per character.
  negativeValues.replace(countAt + 4 + 4 + 4 + 2 * static_cast<BYTE>(whole[countAt + 4 + 4 + 3]), 4,
                         std::string("\xFF\xFF\xFF\xFF", 4));
  std::string otherRegion = whole;
  // Changes the low byte of the region from 1 to 2: a readable table, but in the file of another
  // region.
  otherRegion[0] = '\x02';
  const struct {
    const char* what;
    std::string bytes;
  } rows[] = {
      {"cut short", whole.substr(0, whole.size() / 2)},
      {"empty", ""},
      {"21 dimensions", tooManyDimensions},
      {"a negative value count", negativeValues},
      {"another region's table", otherRegion},
      {"bytes after the table", whole + "x"},
      {"too large to be a table", whole + std::string(size_t{2} << 20, '\0')},
  };
  // The good table stays in memory through all rows, so every refused load is measured against the
  // same state.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_TRUE(zplatform::base::testing::WriteFileBytes(TableFile("USARRT.dat"), row.bytes));
    frame_.LoadRatingRegionTables();
    EXPECT_EQ(frame_.GetRatingRegionTable(1), good);
    EXPECT_EQ(FileBytes(TableFile("USARRT.dat")), row.bytes) << "the file stays for the next delivery";
  }
}

TEST_F(Parental, ANewDownloadedVersionDropsTheSettingsOfTheOldDimensions) {
  // UpdateRatingTables asks the device of the current view, so there has to be one.
  Viewing(8, 1);
  // The stored downloaded table: version 1 with the US table's dimensions, each with its setting.
  std::vector<BYTE> old = AirRecord(1);
  // Turns the US record into a downloaded table, region 5, with all its dimensions.
  old[0] = 5;
  frame_.StoreRatingRegionTable(old.data());
  const int dimensions = frame_.GetRatingRegionTable(5).m_nDimensionCount;
  ASSERT_GE(dimensions, 2);
  // The first byte is 1 and the rest are zero; the content does not matter, just whether the
  // setting still exists.
  const BYTE setting[52] = {1};
  // The loop runs one past the last dimension on purpose: that extra setting must survive the
  // deletion.
  for (int d = 0; d <= dimensions; ++d) ASSERT_EQ(frame_.m_pConfigure->SetDownloadDim(d, setting), ERROR_SUCCESS);
  // The engine now carries version 2 of the downloaded region beside the default tables.
  zoutside::engine::Air air = zoutside::engine::LoadAirFile(ZOUTSIDE_DEFAULT_AIR);
  zoutside::engine::AirRrt downloaded = air.rrt.front();
  downloaded.region = 5;
  downloaded.version = 2;
  // One dimension is left, so the settings to delete must be counted by the old table and not by
  // the new one.
  downloaded.dimensions.resize(1);
  air.rrt.push_back(downloaded);
  h_.SetAir(std::move(air));
  frame_.PostMessage(WM_CONTROL_RESULT, 3024, IDOK);  // the notice that the tables were updated
  // Fetches with region 0, the call that compares versions, and then shows the notice answered by
  // the message posted above.
  frame_.UpdateRatingTables();
  EXPECT_EQ(frame_.GetMessageBox(), nullptr);
  EXPECT_EQ(frame_.GetRatingRegionTable(5).m_nVersion, 2);
  EXPECT_EQ(frame_.GetRatingRegionTable(5).m_nDimensionCount, 1);
  // The other tables are delivered in the same pass and must come out unchanged.
  EXPECT_EQ(frame_.GetRatingRegionTable(1), RatingRegionTable::FromRecord(AirRecord(1).data()));
  BYTE read[52] = {};
  for (int d = 0; d < dimensions; ++d) EXPECT_NE(frame_.m_pConfigure->GetDownloadDim(d, read), ERROR_SUCCESS) << d;
  EXPECT_EQ(frame_.m_pConfigure->GetDownloadDim(dimensions, read), ERROR_SUCCESS) << "not a dimension of the old table";
  // The same version again keeps the settings.
  ASSERT_EQ(frame_.m_pConfigure->SetDownloadDim(0, setting), ERROR_SUCCESS);
  frame_.PostMessage(WM_CONTROL_RESULT, 3024, IDOK);
  // The stored and the delivered version are now both 2, so nothing is deleted.
  frame_.UpdateRatingTables();
  EXPECT_EQ(frame_.m_pConfigure->GetDownloadDim(0, read), ERROR_SUCCESS);
}

TEST_F(Parental, ABlockDisablesTheRecordButtonAndAReleaseInPreviewEnablesIt) {
  CVideoWnd* view = Viewing(5, 61);
  frame_.m_pConfigure->SetVChipRating(0);
  OnAir(12);
  view->m_nState = vs::kRecord;
  // 3 is visible and enabled. The block changes the button just when the enabled bit is set, so
  // the test has to start from here.
  frame_.SetToolButtonState(3011, 3);
  ASSERT_EQ(frame_.GetToolButtonState(3011), 3);
  frame_.CheckParentalControl(0);
  EXPECT_TRUE(view->m_bStatusText);
  EXPECT_EQ(frame_.GetToolButtonState(3011), 1) << "visible and disabled";
  // Released in preview, the button comes back.
  view->m_nState = vs::kPreview;
  // Switching blocking off sends the next check down the release path, which enables the button
  // because the view is now in preview.
  frame_.m_pConfigure->SetVChipTVBlocking(0);
  frame_.CheckParentalControl(0);
  EXPECT_FALSE(view->m_bStatusText);
  EXPECT_EQ(frame_.GetToolButtonState(3011), 3);
}

// The ATSC device tuned for real to a programme of the default air: the engine itself reports the
// advisory of the event running now (the air's rotas begin an hour before it is received), and the
// guide's lists hold nothing for it.
TEST_F(Parental, TheTunedAtscEngineReportsTheRunningEventsAdvisoryAndThatDecidesTheBlock) {
  const int device = DeviceOf(8);
  ASSERT_GE(device, 0);
  CVideoWnd* view = View();
  view->m_nDeviceId = device;
  auto key = DeviceKey();
  frame_.m_pConfigure->SetCountryCode(key, 1);
  key.reset();
  frame_.m_pConfigure->SetVChipTVBlocking(1);
  // TV-MA is value 4, so it is blocked exactly at the limit.
  frame_.m_pConfigure->SetVChipRating(4);
  // The names in the expected texts come from this table.
  frame_.StoreRatingRegionTable(AirRecord(1).data());
  frame_.PostMessage(WM_CONTROL_RESULT, 3024, IDNO);  // no channel list yet: the scan is declined
  ASSERT_EQ(frame_.SetInputSource(8, 1, FALSE, FALSE), 1);
  ASSERT_EQ(frame_.StartPreview(nullptr), 1);
  // Both rows tune the same device one after the other, so the second also shows that a block ends
  // when an allowed programme follows.
  const struct {
    const char* what;
    int khz, sid;
    bool blocked;
    const wchar_t* text;
  } rows[] = {
      {"a film rated TV-MA, at the limit", 569000, 3, true, L"TV-MA"},
      {"a cartoon rated TV-G", 605000, 13, false, L"TV-G"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ZANTITV::PROGRAM::BaseProgramInfo program;
    program.SetFrequency(row.khz);
    program.SetServiceId(row.sid);
    program.SetModulation(23);
    ASSERT_TRUE(frame_.m_MorlControl.SetProgram(device, program, TRUE, vs::kPreview));
    h_.RunFor(5000);  // the tables of the new multiplex are parsed
    frame_.CheckParentalControl(0);
    EXPECT_EQ(view->m_bStatusText != 0, row.blocked);
    EXPECT_EQ(view->m_strRatingText, CString(row.text));
  }
}

// The frame with an active page, which takes the stop button of a blocked recording.
class ParentalWithPage : public Parental {
 protected:
  void SetUp() override {
    Parental::SetUp();
    // Without a working base fixture there is no frame to give a page to.
    if (HasFatalFailure()) return;
    frame_.m_pPageLinker = new CPageLinker(frame_.GetPageHost(), &MakeBuiltPage);
    CPageLinkerTestPeer::SetHost(*frame_.m_pPageLinker, &frame_, nullptr, nullptr, nullptr);
    // The replacement has to be in place before ActivatePage makes the page. The raw pointer is
    // kept for the test while the ownership passes to the linker.
    CPageLinkerTestPeer::SetPageMaker(*frame_.m_pPageLinker, [this](const PageClassSpec&, CPageLinker* linker) {
      auto made = std::make_unique<zanti::shell::testing::RecordingPage>(1, linker);
      page_ = made.get();
      return made;
    });
    ASSERT_TRUE(frame_.m_pPageLinker->ActivatePage(1, 0));
    ASSERT_NE(page_, nullptr);
  }
  void TearDown() override {
    // The linker and its page refer to the frame, so they go before the base takes the frame down.
    // Clearing the pointer keeps the frame from using the deleted linker.
    delete frame_.m_pPageLinker;
    frame_.m_pPageLinker = nullptr;
    Parental::TearDown();
  }
  zanti::shell::testing::RecordingPage* page_ = nullptr;  // owned by the linker
};

TEST_F(ParentalWithPage, ABlockEndsARunningRecordingThroughTheActivePageAndLeavesAPreviewAlone) {
  CVideoWnd* view = Viewing(5, 61);
  frame_.m_pConfigure->SetVChipRating(0);
  // The first two rows differ in the rating alone, the first and the third in the state alone, so
  // each condition for the stop is tested by itself.
  const struct {
    const char* what;
    int state;
    int rating;
    bool stopped;
  } rows[] = {
      {"a blocked recording", vs::kRecord, 12, true},
      {"a recording the limit allows", vs::kRecord, 255, false},
      {"a blocked preview", vs::kPreview, 12, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Forgets the clicks of the row before, which would spoil the count below.
    page_->buttons.clear();
    OnAir(row.rating);
    view->m_nState = row.state;
    frame_.CheckParentalControl(0);
    // Exactly one click on the stop button for one check; two would be as wrong as none.
    const bool stopClicked = std::count(page_->buttons.begin(), page_->buttons.end(), 3017u) == 1;
    EXPECT_EQ(stopClicked, row.stopped);
    EXPECT_EQ(view->m_bStatusText != 0, row.rating != 255);
    // Released for the next row.
    frame_.m_pConfigure->SetVChipTVBlocking(0);
    // Lifts the block and the mute with blocking off, then blocking is switched on again, so the
    // next row starts from a released view.
    frame_.CheckParentalControl(0);
    frame_.m_pConfigure->SetVChipTVBlocking(1);
  }
}

}  // namespace
