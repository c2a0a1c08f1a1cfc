// ParentalDecision_test.cpp: the rating rules by system, limit and rating; the rating system
// a region chooses; the DVB limits and texts; the rating text from the default air's tables.
#include "app/shell/ParentalDecision.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/engine/air/AirJson.h"
#include "outside/engine/sim/RrtFile.h"

namespace {

namespace pc = zanti::shell::parental;
using Pairs = std::vector<RatingPair>;

// Only the master switch is on, so every rule falls back to its default: US limit 3, Canadian
// limits 4 and 3, no MPAA flag set. Each row then changes just what it is about.
pc::ParentalSettings On() {
  pc::ParentalSettings s;
  s.tvBlocking = true;
  return s;
}

// A downloaded table: dimension 0 graduated, dimension 1 not.
RatingRegionTable Downloaded() {
  RatingRegionTable t;
  t.m_nRegion = 5;
  t.m_nDimensionCount = 2;
  // Two dimensions, numbered 0 and 1, so a pair of dimension 2 has no entry and takes the path for
  // a dimension the table lacks.
  t.m_Dimensions.resize(2);
  t.m_Dimensions[0].m_nGraduated = 1;
  return t;
}

TEST(IsRatingBlocked, EachSystemDecidesByItsLimitAndTheProgrammesPairs) {
  struct Row {
    const char* what;
    // A plain function pointer is enough because the lambdas in the rows capture nothing. A row
    // that needs a captured value would not compile here.
    void (*set)(pc::ParentalSettings*);
    int mode;
    Pairs pairs;
    bool blocked;
  };
  const auto none = [](pc::ParentalSettings*) {};
  const Row rows[] = {
      {"blocking off", [](pc::ParentalSettings* s) { s->tvBlocking = false; }, pc::kUsTv, {{0, 4}}, false},
      {"unrated, unrated plays", none, pc::kUsTv, {}, false},
      {"unrated, unrated blocked", [](pc::ParentalSettings* s) { s->blockUnrated = true; }, pc::kUsTv, {}, true},
      {"US main 3 under the missing limit 3", none, pc::kUsTv, {{0, 2}}, false},
      {"US main 3 at the missing limit 3", none, pc::kUsTv, {{0, 3}}, true},
      {"US limit 4: main 3 plays", [](pc::ParentalSettings* s) { s->rating = 4; }, pc::kUsTv, {{0, 3}}, false},
      {"US limit 4: main 4 blocked", [](pc::ParentalSettings* s) { s->rating = 4; }, pc::kUsTv, {{0, 4}}, true},
      {"US limit 2: main 1 plays", [](pc::ParentalSettings* s) { s->rating = 2; }, pc::kUsTv, {{0, 1}}, false},
      {"US limit 2: main 0 blocked", [](pc::ParentalSettings* s) { s->rating = 2; }, pc::kUsTv, {{0, 0}}, true},
      {"US limit 2: main 2 blocked", [](pc::ParentalSettings* s) { s->rating = 2; }, pc::kUsTv, {{0, 2}}, true},
      {"US limit 5, violence 1: main 4 with (4,1) blocked",
       [](pc::ParentalSettings* s) { s->rating = 5, s->setSubRating = 1, s->subV = 1; }, pc::kUsTv, {{0, 4}, {4, 1}},
       true},
      {"US limit 5, violence 1: main 3 with (4,1) plays",
       [](pc::ParentalSettings* s) { s->rating = 5, s->setSubRating = 1, s->subV = 1; }, pc::kUsTv, {{0, 3}, {4, 1}},
       false},
      {"US limit 5, sub-ratings off: main 4 with (4,1) plays",
       [](pc::ParentalSettings* s) { s->rating = 5, s->subV = 1; }, pc::kUsTv, {{0, 4}, {4, 1}}, false},
      {"US sub-rating of value 0 never blocks",
       [](pc::ParentalSettings* s) { s->rating = 5, s->setSubRating = 1; }, pc::kUsTv, {{0, 4}, {1, 0}}, false},
      {"US children 2 over limit 1", [](pc::ParentalSettings* s) { s->rating = 1; }, pc::kUsTv, {{5, 2}}, true},
      {"US children 2 at limit 2", [](pc::ParentalSettings* s) { s->rating = 2; }, pc::kUsTv, {{5, 2}}, false},
      {"US children with fantasy violence 0",
       [](pc::ParentalSettings* s) { s->rating = 2, s->setSubRating = 1, s->subFv = 0; }, pc::kUsTv, {{5, 1}, {1, 1}},
       true},
      {"US other dimension first", none, pc::kUsTv, {{3, 9}}, false},
      {"MPAA 5 with its flag", [](pc::ParentalSettings* s) { s->mpaa[3] = 1; }, pc::kMpaa, {{7, 5}}, true},
      {"MPAA 5 with another flag", [](pc::ParentalSettings* s) { s->mpaa[2] = 1; }, pc::kMpaa, {{7, 5}}, false},
      {"MPAA 1 always plays", [](pc::ParentalSettings* s) { s->mpaa.fill(1); }, pc::kMpaa, {{7, 1}}, false},
      {"MPAA 9 always plays", [](pc::ParentalSettings* s) { s->mpaa.fill(1); }, pc::kMpaa, {{7, 9}}, false},
      {"Canadian English 5 over the missing limit 4", none, pc::kCanadaEnglish, {{0, 5}}, true},
      {"Canadian English 4 at the missing limit 4", none, pc::kCanadaEnglish, {{0, 4}}, false},
      {"Canadian English limit 2", [](pc::ParentalSettings* s) { s->canadaEnglishLimit = 2; }, pc::kCanadaEnglish,
       {{0, 3}}, true},
      {"Canadian French 4 over the missing limit 3", none, pc::kCanadaFrench, {{1, 4}}, true},
      {"Canadian French 3 at the missing limit 3", none, pc::kCanadaFrench, {{1, 3}}, false},
      {"Canadian French decides dimension 1 only", none, pc::kCanadaFrench, {{0, 6}}, false},
      {"unknown system blocks", none, 9, {{0, 0}}, true},
  };
  // An empty table will do because no row uses kDownloaded, the only mode that reads it.
  const RatingRegionTable empty;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Fresh settings for each row, so that a limit or flag set by one row cannot change the result
    // of the next.
    pc::ParentalSettings s = On();
    row.set(&s);
    // The empty braces give a log with two empty functions. The row with the unknown system
    // reaches the error branch, so it also checks that an empty function is tested before it is
    // called; calling one would throw.
    EXPECT_EQ(pc::IsRatingBlocked(s, row.mode, row.pairs, empty, [](int32_t) { return pc::DownloadedDimension{}; }, {}),
              row.blocked);
  }
}

TEST(IsRatingBlocked, DownloadedDimensionsDecideByTheirStoredRecord) {
  // Dimension 0: highest allowed 3. Dimension 1: values 2 and 9 blocked.
  const auto dimensionOf = [](int32_t d) {
    pc::DownloadedDimension r{};
    if (d == 0) r[2] = 3;
    // Fields 3 + 2 = 5 and 3 + 9 = 12 are the flags of values 2 and 9. Field 12 is the last of the
    // record, so the row for value 9 checks the upper edge of the index.
    if (d == 1) r[3 + 2] = r[3 + 9] = 1;
    return r;
  };
  const struct {
    const char* what;
    Pairs pairs;
    bool blocked;
    // The counts tell apart paths with the same decision. Pair (1,10) logs one error and goes on
    // to (0,4), which is over 3 and blocks. Pair (2,9) logs one debug line and ends as playing,
    // although (0,4) behind it would block.
    int errors, debugs;
  } rows[] = {
      {"graduated at its highest", {{0, 3}}, false, 0, 0},
      {"graduated over its highest", {{0, 4}}, true, 0, 0},
      {"flagged value", {{1, 2}}, true, 0, 0},
      {"unflagged value", {{1, 3}}, false, 0, 0},
      {"top flagged value", {{1, 9}}, true, 0, 0},
      {"over the values goes on to the next pair", {{1, 10}, {0, 4}}, true, 1, 0},
      {"a dimension the table lacks plays", {{2, 9}, {0, 4}}, false, 0, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    int errors = 0, debugs = 0;
    // The initializers go by position, debug first and error second. Exchanging them would swap
    // the two counts.
    const pc::DecisionLog log{[&](const wchar_t*) { ++debugs; }, [&](const wchar_t*) { ++errors; }};
    EXPECT_EQ(pc::IsRatingBlocked(On(), pc::kDownloaded, row.pairs, Downloaded(), dimensionOf, log), row.blocked);
    EXPECT_EQ(errors, row.errors);
    EXPECT_EQ(debugs, row.debugs);
  }
}

TEST(ModeForRegion, TheRegionAndTheFirstDimensionChooseTheSystem) {
  const struct {
    int region;
    Pairs pairs;
    // In rows where the region chooses a system, this differs from the expected mode, so handing
    // it back unchanged would fail. In the rows for regions 1 and 2 without pairs it equals the
    // expected mode and is not 0, so a fixed default of kUsTv would fail too.
    int before;
    int mode;  // -1: no rating
  } rows[] = {
      {1, {{0, 3}}, pc::kMpaa, pc::kUsTv},      {1, {{7, 4}}, pc::kUsTv, pc::kMpaa},
      {1, {}, pc::kCanadaFrench, pc::kCanadaFrench},  // no pairs keep the previous system
      {2, {{0, 3}}, pc::kUsTv, pc::kCanadaEnglish}, {2, {{1, 3}}, pc::kUsTv, pc::kCanadaFrench},
      {2, {}, pc::kMpaa, pc::kMpaa},              {5, {}, pc::kUsTv, pc::kDownloaded},
      {3, {{0, 1}}, pc::kUsTv, -1},               {0, {}, pc::kUsTv, -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.region);
    // The modes run from 0 to 4, so -1 cannot be mistaken for one of them.
    EXPECT_EQ(pc::ModeForRegion(row.region, row.pairs, row.before).value_or(-1), row.mode);
  }
}

TEST(DvbRating, EachLimitBlocksFromItsFirstRatingOn) {
  const struct {
    uint32_t limit;
    // One less than the first blocked rating: limit 3 blocks from 10, so 9 is the last to play.
    // Limits 7 and 100 lie past the table and block nothing.
    int32_t lastPlaying;  // -1: every rating is blocked; 15: none is
  } rows[] = {{0, -1}, {1, 5}, {2, 7}, {3, 9}, {4, 11}, {5, 13}, {6, 14}, {7, 15}, {100, 15}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.limit);
    // Tries every rating from 0 to 15 under each limit, so a shifted boundary fails on both sides
    // of the step and the message names the rating.
    for (int32_t rating = 0; rating <= 15; ++rating)
      EXPECT_EQ(pc::IsDvbRatingBlocked(row.limit, rating), rating > row.lastPlaying) << rating;
  }
}

TEST(DvbRating, RatingsOfTheDefaultAirShowTheirTexts) {
  // The path is a macro that the build has to define. The rating texts below are fixed numbers,
  // and the file is needed only for the guide loop at the end.
  const zoutside::engine::Air air = zoutside::engine::LoadAirFile(ZOUTSIDE_DEFAULT_AIR);
  const struct {
    int32_t rating;
    int text;
  } rows[] = {{0, 702}, {1, 702}, {3, 715}, {5, 716}, {6, 704}, {9, 706}, {11, 708}, {12, 710}, {14, 712}, {15, 714},
              {16, 0}, {255, 0}, {-1, 0}};
  // Ratings 16, 255 and -1 fall outside the sixteen entries and must give 0, which checks both
  // ends of the range test.
  for (const auto& row : rows) EXPECT_EQ(pc::DvbRatingTextId(row.rating), row.text) << row.rating;
  // Every rating the air's DVB-T guide carries has a text or is past the table.
  for (const auto& carrier : air.receptions.at("home").byKind.at("dvbt"))
    for (const auto& service : carrier.services)
      for (const auto& event : service.guide)
        EXPECT_TRUE(event.rating > 15 || pc::DvbRatingTextId(event.rating) != 0) << event.rating;
}

// Builds the table by way of its binary record, so writing and reading that record are exercised
// along with the rating text.
RatingRegionTable AirTable(int region) {
  const zoutside::engine::Air air = zoutside::engine::LoadAirFile(ZOUTSIDE_DEFAULT_AIR);
  // The bytes start as zero. If the air has no table of the region, that zero record is what gets
  // read back, and the region checks in the test are there to catch it.
  std::vector<BYTE> record(RatingRegionTable::kRecordSize);
  for (const auto& t : air.rrt)
    if (t.region == region) zoutside::engine::RrtOf(t).Write(record.data());
  return RatingRegionTable::FromRecord(record.data());
}

TEST(BuildRatingText, AbbreviatedTextsOfTheTableJoinedByDashes) {
  // Both tables must outlive the rows, which hold only their addresses.
  const RatingRegionTable us = AirTable(1), canada = AirTable(2);
  // ASSERT stops the test here, so a missing table shows up as such and not as a list of wrong
  // texts.
  ASSERT_EQ(us.m_nRegion, 1);
  ASSERT_EQ(canada.m_nRegion, 2);
  const struct {
    const char* what;
    const RatingRegionTable* table;
    // Given apart from the table because the prefix depends on this argument alone. The row that
    // passes region 2 with the US table expects "PG-13" with no "MPAA-" in front.
    int region;
    Pairs pairs;
    const wchar_t* text;
  } rows[] = {
      {"main and dialogue", &us, 1, {{0, 3}, {1, 1}}, L"TV-14-D"},
      {"main only", &us, 1, {{0, 4}}, L"TV-MA"},
      {"a value the dimension lacks is left out", &us, 1, {{0, 9}, {1, 1}}, L"D"},
      {"a dimension the table lacks is left out", &us, 1, {{8, 1}}, L""},
      {"MPAA", &us, 1, {{7, 5}}, L"MPAA-R"},
      {"MPAA of another region has no prefix", &us, 2, {{7, 4}}, L"PG-13"},
      {"children", &us, 1, {{5, 2}}, L"TV-Y7"},
      {"Canadian English", &canada, 2, {{0, 5}}, L"14+"},
      {"no pairs", &us, 1, {}, L""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Converted to std::wstring so that the characters are compared and a failure can print the
    // text.
    EXPECT_EQ(std::wstring(pc::BuildRatingText(*row.table, row.region, row.pairs).GetString()), row.text);
  }
}

}  // namespace
