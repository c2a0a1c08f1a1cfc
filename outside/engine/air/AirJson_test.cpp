// AirJson_test.cpp: reading the virtual air and its schema check.
#include "outside/engine/air/AirJson.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "outside/engine/air/AirBuilder.h"
#include "outside/engine/core/Log.h"

namespace zoutside::engine {
namespace {

constexpr const char* kTwoCards = R"({
  "cards": [
    {"id": "hybrid", "reception": "home", "boardtag": {"card_id": 21, "model": 149},
     "entries": [{"names": ["Hyb A", "Hyb B", "Hyb"], "caps": ["analog", "fm", "composite", "ci", "hdmi"],
                  "capC": "0x80", "inputs": {"2": 1, "11": 1}, "latency": {"value": 64}},
                 {"names": ["Hyb T", "Hyb TB", "Hyb"], "caps": ["dvbt"], "hardware": [16, 1, 0, 3, 4, 5, 6],
                  "signal": {"strength": 55, "quality": 60}}]},
    {"id": "other", "boardtag": false, "entries": [{"names": ["X", "Y", "Z"], "capA": 32, "hwinit_fails": true}]}
  ],
  "receptions": {"home": {"analog": [{"channel": 21, "freq": 471250, "name": "One"}],
                          "dvbt": [{"freq": 474000, "services": [{"sid": 101, "name": "One HD"}]}]}},
  "media": [{"path": "/m/a.mpg", "duration": 12.5}]
})";

TEST(ParseAir, ReadsCardsEntriesReceptionsAndMedia) {
  Air air;
  std::vector<std::string> errors;
  ASSERT_TRUE(ParseAir(kTwoCards, &air, &errors)) << (errors.empty() ? "" : errors.front());
  ASSERT_EQ(air.cards.size(), 2u);
  const AirEntry& hyb = air.cards[0].entries[0];
  EXPECT_EQ(hyb.capA, 0x80000bu);
  EXPECT_EQ(hyb.capB, 1u);
  EXPECT_EQ(hyb.capC, 0x80u);
  EXPECT_EQ(hyb.inputs.at(11), 1);
  EXPECT_EQ(hyb.latency->value, 64);
  EXPECT_EQ(hyb.HardwareRecord()[0], 0x80000b) << "unset record: capability word A first";
  EXPECT_EQ(hyb.HardwareRecord()[3], -1);
  EXPECT_EQ(air.cards[0].entries[1].HardwareRecord()[6], 6);
  EXPECT_EQ(air.cards[0].entries[1].strength, 55);
  EXPECT_EQ(air.cards[0].boardtag.model, 149);
  EXPECT_FALSE(air.cards[1].boardtag.accepted);
  EXPECT_TRUE(air.cards[1].entries[0].hwInitFails);
  EXPECT_EQ(air.cards[1].entries[0].capA, 32u);
  EXPECT_EQ(air.receptions.at("home").byKind.at("dvbt")[0].services[0].sid, 101);
  EXPECT_EQ(air.media[0].duration, 12.5);
  EXPECT_EQ(air.Entries().size(), 3u);
  EXPECT_EQ(air.FindByNames("Hyb T", "Hyb TB")->entry, &air.cards[0].entries[1]);
}

TEST(ParseAir, SchemaErrorsNameTheirPath) {
  struct Row {
    const char* text;
    const char* error;
  };
  const Row rows[] = {
      {R"({"cards": [{"entries": [{"names": ["a", "b", "c"], "capz": ["dvbt"]}]}]})",
       "cards[0].entries[0].capz: unknown key"},
      {R"({"cards": [{"entries": [{"names": ["a", "b", "c"], "caps": ["dvbx"]}]}]})",
       "cards[0].entries[0].caps[0]: unknown capability"},
      {R"({"cards": [{"entries": [{"names": ["a", "b"]}]}]})", "cards[0].entries[0].names: expected three strings"},
      {R"({"cards": [{"entries": []}]})", "cards[0].entries: a card needs at least one entry"},
      {R"({"cards": [{"reception": "r", "entries": [{"names": ["a", "b", "c"]}]}]})",
       "cards[0].reception: no reception named \"r\""},
      {R"({"cards": [{"entries": [{"names": ["a", "b", "c"], "latency": {"value": 300}}]}]})",
       "cards[0].entries[0].latency.value: expected an integer from 0 to 255"},
      {R"({"cards": [{"entries": [{"names": ["a", "b", "c"], "encoder": "hd"}]}]})",
       "cards[0].entries[0].encoder: expected an encoder profile (sd-hardware, hd-hardware, none)"},
      {R"({"cards": [{"entries": [{"names": ["a", "b", "c"], "avi_video_codecs": [1]}]}]})",
       "cards[0].entries[0].avi_video_codecs[0]: expected a string"},
      {R"({"cards": [{"entries": [{"names": ["a", "b", "c"], "capB": "12"}]}]})",
       "cards[0].entries[0].capB: expected a 32-bit word (number or \"0x...\")"},
      {R"({"receptions": {"r": {"dvbt": [{"freq": 1, "services": [{"sid": 1, "nam": "x"}]}]}}})",
       "receptions.r.dvbt[0].services[0].nam: unknown key"},
      {R"({"cards": [{"entries": [{"names": ["a", "b", "c"], "text_services": ["teletxt"]}]}]})",
       "cards[0].entries[0].text_services[0]: unknown text service"},
      {R"({"set_top_boxes": [{"id": "b", "card": "x", "channels": [{"number": 1, "name": "One"}]}]})",
       "set_top_boxes[0].card: no card with id \"x\""},
      {R"({"cards": [{"id": "c", "entries": [{"names": ["a", "b", "c"]}]}],
           "set_top_boxes": [{"id": "b", "card": "c", "entry": 1, "channels": [{"number": 1, "name": "One"}]}]})",
       "set_top_boxes[0].entry: the card has no such entry"},
      {R"({"cards": [{"id": "c", "entries": [{"names": ["a", "b", "c"]}]}],
           "set_top_boxes": [{"id": "b", "card": "c", "channels": []}]})",
       "set_top_boxes[0].channels: expected at least one channel"},
      {R"({"cards": [{"id": "c", "entries": [{"names": ["a", "b", "c"]}]}], "set_top_boxes": [{"id": "b",
           "card": "c", "channels": [{"number": 1, "name": "One"}, {"number": 1, "name": "Two"}]}]})",
       "set_top_boxes[0].channels[1].number: a second channel with this number"},
      {R"({"cards": [{"id": "c", "entries": [{"names": ["a", "b", "c"]}]}], "set_top_boxes": [
           {"id": "b", "card": "c", "channels": [{"number": 1, "name": "One"}]},
           {"id": "b", "card": "c", "channels": [{"number": 1, "name": "One"}]}]})",
       "set_top_boxes[1].id: a second box named \"b\""},
      {R"({"cards": [{"entries": [{"names": ["a", "b", "c"], "ci": [{"menu": "m"}]}]}]})",
       "cards[0].entries[0].ci[0].menu: no menu tree named \"m\""},
      {R"({"cards": [{"entries": [{"names": ["a", "b", "c"], "ci": [{}, {}, {}]}]}]})",
       "cards[0].entries[0].ci: at most two slots"},
      {R"({"cam_menus": {"m": {"nodes": {"main": {"type": "menu", "choices": [{"text": "x", "next": "gone"}]}}}}})",
       "cam_menus.m.nodes.main.choices[0].next: no node named \"gone\""},
      {R"({"cam_menus": {"m": {"root": "top", "nodes": {"main": {"type": "text"}}}}})",
       "cam_menus.m.root: no node named \"top\""},
      {R"({"cam_menus": {"m": {"nodes": {"main": {"type": "popup"}}}}})",
       "cam_menus.m.nodes.main.type: expected menu, list, text, enquiry or close"},
      {R"({"receptions": {"r": {"positioner": {"stored": [{"number": 1}, {"number": 1, "position": 5}]}}}})",
       "receptions.r.positioner.stored[1]: position stored twice"},
      {R"({"receptions": {"r": {"positioner": {"stored": [{"number": 0, "position": 5}]}}}})",
       "receptions.r.positioner.stored[0].number: expected an integer from 1 to 255"},
      {R"({"card": []})", "card: unknown key"},
      {R"([1])", "(top): expected an object"},
      {R"({"cards": )", "(top): not valid JSON"},
  };
  for (const Row& row : rows) {
    Air air;
    air.cards.emplace_back();
    std::vector<std::string> errors;
    EXPECT_FALSE(ParseAir(row.text, &air, &errors)) << row.text;
    ASSERT_FALSE(errors.empty()) << row.text;
    EXPECT_EQ(errors.front(), row.error) << row.text;
    EXPECT_EQ(air.cards.size(), 1u) << "a failed load leaves the air it was given";
  }
}

TEST(LoadAirFile, MissingOrBadFileGivesNoCardsAndOneLogLine) {
  std::vector<std::string> lines;
  SetLogSink([&](const std::string& line) { lines.push_back(line); });
  const char* tmp = std::getenv("TMPDIR");
  const std::string missing = std::string(tmp ? tmp : "/tmp") + "/zoutside-no-such-air.json";
  EXPECT_TRUE(LoadAirFile(missing).cards.empty());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(missing), std::string::npos);

  const std::string bad = std::string(tmp ? tmp : "/tmp") + "/zoutside-bad-air-" + std::to_string(getpid()) + ".json";
  std::ofstream(bad) << R"({"cards": [{"entries": [{"names": ["a", "b", "c"], "capz": 1}]}]})";
  lines.clear();
  EXPECT_TRUE(LoadAirFile(bad).cards.empty());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("cards[0].entries[0].capz: unknown key"), std::string::npos) << lines[0];
  std::remove(bad.c_str());
  SetLogSink(nullptr);
}

TEST(AirBuilder, BuildsTheSameModelAsJson) {
  AirBuilder b;
  auto& card = b.Card("hybrid").Boardtag(21, 149).Reception("home");
  card.Entry("Hyb A", "Hyb B", "Hyb").Caps({"analog", "fm", "composite", "ci", "hdmi"}).CapC(0x80).Inputs(2, 1).Latency(64);
  card.Entry("Hyb T", "Hyb TB", "Hyb").Caps({"dvbt"}).Signal(55, 60);
  b.Card("other").NoBoardtag().Entry("X", "Y", "Z").HwInitFails();
  b.Carrier("home", "dvbt", 474000, "", {{101, "One HD"}});
  const Air air = b.Build();
  Air fromJson;
  std::vector<std::string> errors;
  ASSERT_TRUE(ParseAir(kTwoCards, &fromJson, &errors));
  ASSERT_EQ(air.cards.size(), 2u);
  EXPECT_EQ(air.cards[0].entries[0].capA, fromJson.cards[0].entries[0].capA);
  EXPECT_EQ(air.cards[0].entries[0].capB, fromJson.cards[0].entries[0].capB);
  EXPECT_EQ(air.cards[0].entries[1].quality, 60);
  EXPECT_EQ(air.cards[0].entries[1].names[1], "Hyb TB");
  EXPECT_TRUE(air.cards[1].entries[0].hwInitFails);
  EXPECT_EQ(air.receptions.at("home").byKind.at("dvbt")[0].services[0].name, "One HD");
}

}  // namespace
}  // namespace zoutside::engine

namespace zoutside::engine {
namespace {

TEST(ParseAir, ServicesTracksRdsAndARotaThatFillsSevenDays) {
  Air air;
  std::vector<std::string> errors;
  ASSERT_TRUE(ParseAir(R"({"receptions": {"r": {
      "fm": [{"freq": 98500, "name": "One FM", "stereo": false, "rds": {"pi": "0xD3C1", "ps": "ONE FM", "rt": "Hello"}}],
      "dvbt": [{"freq": 474000, "onid": 1, "tsid": 2, "signal": {"parse_polls": 4}, "services": [
        {"sid": 5, "name": "S", "vpid": 100, "wide": true, "audio": [{"pid": 101, "lang": "eng"}],
         "rota": [{"min": 30, "title": "A"}, {"min": 90, "title": "B", "rating": 8,
                   "ratings": [{"region": 1, "abbrev": "TV-14", "pairs": [[0, 3], [1, 1]]}]}]}]}]}}})",
                       &air, &errors))
      << errors.front();
  const AirCarrier& fm = air.receptions["r"].byKind["fm"][0];
  ASSERT_TRUE(fm.rds);
  EXPECT_EQ(fm.rds->pi, 0xD3C1u);
  EXPECT_EQ(fm.rds->ps, "ONE FM");
  EXPECT_FALSE(fm.stereo);
  const AirCarrier& mux = air.receptions["r"].byKind["dvbt"][0];
  EXPECT_EQ(mux.parsePolls, 4);
  const AirService& s = mux.services[0];
  EXPECT_EQ(s.audio.at(0).lang, "eng");
  EXPECT_TRUE(s.wide) << "a 16:9 service";
  ASSERT_EQ(s.guide.size(), 170u) << "whole rotas from an hour before until seven days are covered";
  EXPECT_EQ(s.guide[0].start, -60);
  EXPECT_EQ(s.guide[1].start, -30);
  EXPECT_EQ(s.guide[1].rating, 8);
  ASSERT_EQ(s.guide[1].ratings.size(), 1u) << "a rota event keeps its content advisory";
  EXPECT_EQ(s.guide[1].ratings[0].pairs, (std::vector<std::array<int, 2>>{{0, 3}, {1, 1}}));
  EXPECT_TRUE(s.guide[0].ratings.empty());
  for (size_t i = 1; i < s.guide.size(); ++i)
    ASSERT_EQ(s.guide[i].start, s.guide[i - 1].start + s.guide[i - 1].minutes) << i;
  EXPECT_GE(s.guide.back().start + s.guide.back().minutes, 7 * 1440);

  EXPECT_FALSE(ParseAir(R"({"receptions": {"r": {"fm": [{"freq": 1, "rds": {"ps": "NINE CHAR"}}]}}})", &air, &errors));
  EXPECT_NE(errors.at(0).find("rds.ps"), std::string::npos) << errors[0];
}

// A one-minute rota makes 10,140 events a service: a few bytes of rota per service would fill
// the memory, so the air's guide is bounded and the service that passes the bound is named.
TEST(ParseAir, AGuidePastTheBoundIsRefusedByName) {
  const auto airOf = [](int services) {
    std::string text = R"({"receptions": {"r": {"dvbt": [{"freq": 474000, "services": [)";
    for (int i = 0; i < services; ++i)
      text += std::string(i ? "," : "") + R"({"sid": )" + std::to_string(i + 1) + R"(, "rota": [{"min": 1}]})";
    return text + "]}]}}}";
  };
  Air air;
  std::vector<std::string> errors;
  ASSERT_TRUE(ParseAir(airOf(9), &air, &errors)) << errors.front();
  EXPECT_EQ(air.receptions["r"].byKind["dvbt"][0].services[8].guide.size(), 10140u);
  air = Air{};
  EXPECT_FALSE(ParseAir(airOf(400), &air, &errors));
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.front(),
            "receptions.r.dvbt[0].services[9].rota: the air's guide would hold more than 100000 events");
  EXPECT_EQ(errors.size(), 1u) << "one error, not one per service after it";
  EXPECT_TRUE(air.receptions.empty());
}

TEST(ShippedAir, TheBuiltInWorldIsWholeAndItsGuideCoversAWeek) {
  std::ifstream in(ZOUTSIDE_DEFAULT_AIR);
  std::stringstream text;
  text << in.rdbuf();
  Air air;
  std::vector<std::string> errors;
  ASSERT_TRUE(ParseAir(text.str(), &air, &errors)) << errors.front();
  EXPECT_EQ(air.cards.size(), 3u);
  size_t analog = 0, fm = 0, withRds = 0, multiplexes = 0, services = 0;
  for (const auto& [name, reception] : air.receptions)
    for (const auto& [kind, carriers] : reception.byKind)
      for (const AirCarrier& c : carriers) {
        if (kind == "analog") ++analog;
        if (kind == "fm") ++fm, withRds += c.rds ? 1 : 0;
        if (kind == "analog" || kind == "fm") continue;
        ++multiplexes;
        for (const AirService& s : c.services) {
          ++services;
          ASSERT_FALSE(s.guide.empty()) << s.name;
          EXPECT_GE(s.guide.back().start + s.guide.back().minutes, 7 * 1440) << s.name;
        }
      }
  EXPECT_EQ(analog, 10u);
  EXPECT_EQ(fm, 8u);
  EXPECT_EQ(withRds, 8u);
  EXPECT_EQ(multiplexes, 13u);
  EXPECT_EQ(services, 62u);
  EXPECT_FALSE(air.rrt.empty());
  ASSERT_EQ(air.setTopBoxes.size(), 1u);
  EXPECT_EQ(air.setTopBoxes[0].card, "hybrid");
  // The hybrid card's digital entry carries a module whose menu tree the air holds.
  ASSERT_EQ(air.cards[0].entries.at(1).ci.size(), 1u);
  EXPECT_TRUE(air.camMenus.count(air.cards[0].entries[1].ci[0].menu));
  // US and Canadian rating tables.
  std::set<int> regions;
  for (const AirRrt& r : air.rrt) regions.insert(r.region);
  EXPECT_TRUE(regions.count(1) && regions.count(2));
  // Teletext in two magazines at least.
  std::set<int> magazines;
  for (int page : air.cards[0].entries[1].teletextPages) magazines.insert(page / 100);
  EXPECT_GE(magazines.size(), 2u);
  EXPECT_TRUE(air.cards[0].entries[1].teletextText.count(101)) << "pages with text";
  // Subtitle pages on the DVB-T services and both caption kinds on the ATSC ones.
  size_t subtitled = 0, cc = 0, dtvcc = 0;
  for (const auto& [name, reception] : air.receptions)
    for (const auto& [kind, carriers] : reception.byKind)
      for (const AirCarrier& c : carriers)
        for (const AirService& s : c.services) {
          subtitled += s.subtitles.empty() ? 0 : 1;
          for (const AirCaption& caption : s.captions) (caption.cc ? cc : dtvcc) += 1;
        }
  EXPECT_GT(subtitled, 0u);
  EXPECT_GT(cc, 0u);
  EXPECT_GT(dtvcc, 0u);
  // Two satellites behind ports of the four-port switch, each reachable by the positioner: the
  // reference points at one, a stored position at the other.
  const AirReception& dish = air.receptions.at(air.cards[1].reception);
  ASSERT_EQ(dish.satellites.size(), 2u);
  ASSERT_TRUE(dish.positioner);
  for (const AirReception::Satellite& sat : dish.satellites) {
    EXPECT_GE(sat.port, 1) << sat.name;
    EXPECT_LE(sat.port, 4) << sat.name;
    bool stored = false;
    for (const auto& [number, position] : dish.positioner->stored) stored = stored || position == sat.position;
    EXPECT_TRUE(stored) << sat.name;
  }
  EXPECT_EQ(dish.positioner->reference, dish.satellites[0].position) << "the dish starts at the first satellite";
}

}  // namespace
}  // namespace zoutside::engine
