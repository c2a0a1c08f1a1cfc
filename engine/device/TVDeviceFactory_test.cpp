// TVDeviceFactory_test.cpp: the factory against airs of its own: naming and merging passes,
// class choice, the filter, the pending word B, the probe's call order and the empty lists.
#include "engine/device/TVDeviceFactory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/boundary/HardwareInterfaces.h"
#include "engine/device/testing/LogCapture.h"
#include "outside/engine/testing/Harness.h"
#include "platform/com/ClassTable.h"

namespace ZANTITV::DEVICE {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;
using zoutside::engine::testing::AnyObject;
using zoutside::engine::testing::Dev;
using zoutside::engine::testing::Harness;

// One entry: three names and capabilities, plus any extra JSON members.
std::string Entry(const std::string& a, const std::string& b, const std::string& c, const std::string& caps,
                  const std::string& extra = "") {
  return R"({"names": [")" + a + R"(", ")" + b + R"(", ")" + c + R"("], "caps": [)" + caps + "]" +
         (extra.empty() ? "" : ", " + extra) + "}";
}

std::string Card(const std::string& id, const std::vector<std::string>& entries, bool accepted = true) {
  std::string text = R"({"id": ")" + id + R"(", "boardtag": )" +
                     (accepted ? R"({"card_id": 7, "model": 3})" : "false") + R"(, "entries": [)";
  for (size_t i = 0; i < entries.size(); ++i) text += (i ? ", " : "") + entries[i];
  return text + "]}";
}

std::string Air(const std::vector<std::string>& cards) {
  std::string text = R"({"cards": [)";
  for (size_t i = 0; i < cards.size(); ++i) text += (i ? ", " : "") + cards[i];
  return text + "]}";
}

struct Seen {
  std::wstring className, display, device;
  int merged, leader;
  bool operator==(const Seen&) const = default;
};

std::vector<Seen> Create(LPCWSTR filter = nullptr, LPCWSTR library = L"Boardtag.dll") {
  TVDeviceFactory factory;
  std::vector<Seen> out;
  for (const auto& device : factory.CreateDevices(library, filter)) {
    CardInfo card;
    device->GetCardInfo(&card);
    out.push_back({device->GetClassName(), static_cast<LPCWSTR>(card.GetDisplayName()),
                   static_cast<LPCWSTR>(card.GetDeviceName()), card.IsMergedCard(), card.GetMergeFlag()});
  }
  return out;
}

TEST(TVDeviceFactory, ThreeSingleCardsOfOneModelAreNumbered) {
  Harness h(Air({Card("a", {Entry("A1", "D1", "X", R"("dvbt")")}), Card("b", {Entry("A2", "D2", "X", R"("dvbt")")}),
                 Card("c", {Entry("A3", "D3", "X", R"("dvbt")")})}));
  EXPECT_THAT(Create(), ElementsAre(Seen{L"DigitalTV", L"D1", L"X", 0, 0}, Seen{L"DigitalTV", L"D2", L"X #2", 0, 0},
                                    Seen{L"DigitalTV", L"D3", L"X #3", 0, 0}));
  h.ExpectNoLeaks();
}

TEST(TVDeviceFactory, AnalogAndTerrestrialHalvesOfOneCardMergeUnderTheFirst) {
  Harness h(Air({Card("m", {Entry("Ana", "D", "X", R"("analog", "svideo", "multi_entry")"),
                            Entry("Dig", "D", "X", R"("dvbt", "multi_entry")")})}));
  EXPECT_THAT(Create(), ElementsAre(Seen{L"AnalogTV", L"D", L"X", 1, 1}, Seen{L"DigitalTV", L"D", L"X", 1, 0}));
  h.ExpectNoLeaks();
}

TEST(TVDeviceFactory, TwoTerrestrialHalvesOfOneCardAreToldApart) {
  Harness h(Air({Card("m", {Entry("T1", "D", "X", R"("dvbt", "multi_entry")"),
                            Entry("T2", "D", "X", R"("dvbt", "multi_entry")")})}));
  EXPECT_THAT(Create(), ElementsAre(Seen{L"DigitalTV", L"D$1", L"X -1", 0, 0}, Seen{L"DigitalTV", L"D$2", L"X -2", 0, 0}));
}

TEST(TVDeviceFactory, ThirdHalfOfOneCardContinuesTheCounter) {
  Harness h(Air({Card("m", {Entry("T1", "D", "X", R"("dvbt", "multi_entry")"),
                            Entry("T2", "D", "X", R"("dvbt", "multi_entry")"),
                            Entry("T3", "D", "X", R"("dvbt", "multi_entry")")})}));
  EXPECT_THAT(Create(), ElementsAre(Seen{L"DigitalTV", L"D$1", L"X -1", 0, 0}, Seen{L"DigitalTV", L"D$2", L"X -2", 0, 0},
                                    Seen{L"DigitalTV", L"D$3", L"X -3", 0, 0}));
}

TEST(TVDeviceFactory, SecondMultiEntryCardOfOneModelTakesOneNumberForBothEntries) {
  Harness h(Air({Card("m1", {Entry("A1", "D1", "X", R"("analog", "multi_entry")"),
                             Entry("T1", "D1", "X", R"("dvbt", "multi_entry")")}),
                 Card("m2", {Entry("A2", "D2", "X", R"("analog", "multi_entry")"),
                             Entry("T2", "D2", "X", R"("dvbt", "multi_entry")")})}));
  EXPECT_THAT(Create(), ElementsAre(Seen{L"AnalogTV", L"D1", L"X", 1, 1}, Seen{L"DigitalTV", L"D1", L"X", 1, 0},
                                    Seen{L"AnalogTV", L"D2", L"X #2", 1, 1}, Seen{L"DigitalTV", L"D2", L"X #2", 1, 0}));
}

struct ClassRow {
  const char* caps;
  const wchar_t* className;  // null: no device object
};

TEST(TVDeviceFactory, ClassChoiceFirstFittingTestDecides) {
  const ClassRow rows[] = {
      {R"("analog", "dvbt", "dvbs")", L"HybridTV"},   {R"("fm", "dmbth")", L"HybridTV"},
      {R"("atsc", "dvbt")", L"DigitalTV"},            {R"("dmbth")", L"DigitalTV"},
      {R"("atsc", "composite")", L"ATSCHybirdDevice"}, {R"("dvbs", "hdmi")", L"DVBSHybirdDevice"},
      {R"("atsc", "dvbs", "svideo")", L"ATSCHybirdDevice"},
      {R"("fm")", L"AnalogTV"},                       {R"("second_radio")", L"AnalogTV"},
      {R"("dsub")", L"AnalogTV"},                     {R"("component")", L"AnalogTV"},
      {R"("atsc", "dvbs")", L"ATSCDevice"},           {R"("atsc_qam", "atsc")", L"ATSCDevice"},
      {R"("dvbs")", L"DVBSDevice"},                   {R"("dvbc")", nullptr},
      {R"("ci")", nullptr},
  };
  for (const ClassRow& row : rows) {
    Harness h(Air({Card("c", {Entry("Name", "Display", "Device", row.caps)})}));
    const auto seen = Create();
    if (!row.className) {
      EXPECT_TRUE(seen.empty()) << row.caps;
    } else {
      ASSERT_EQ(seen.size(), 1u) << row.caps;
      EXPECT_EQ(seen[0].className, row.className) << row.caps;
    }
    h.ExpectNoLeaks();
  }
}

struct FilterRow {
  const wchar_t* filter;
  std::vector<std::wstring> displays;
};

TEST(TVDeviceFactory, FilterKeepsDisplayNamesItContainsIgnoringCase) {
  const FilterRow rows[] = {
      {nullptr, {L"Alpha", L"Beta"}},
      {L"nothing here", {}},
      {L"ALPHA", {L"Alpha"}},
      {L"[alpha|beta]", {L"Alpha", L"Beta"}},
      {L"alph", {}},  // the display name must occur in the filter, not the other way round
      {L"", {}},
  };
  for (const FilterRow& row : rows) {
    Harness h(Air({Card("a", {Entry("A", "Alpha", "X1", R"("dvbt")")}), Card("b", {Entry("B", "Beta", "X2", R"("dvbs")")})}));
    std::vector<std::wstring> displays;
    for (const Seen& s : Create(row.filter)) displays.push_back(s.display);
    EXPECT_EQ(displays, row.displays) << (row.filter ? "filter" : "no filter");
  }
}

// A filtered load (a card plugged in later) sees only its own entry, so the second card of a
// model keeps the device name of the first: the control layer must not take that as the same card.
TEST(TVDeviceFactory, FilteredLoadOfTheSecondCardOfAModelGetsNoNumber) {
  Harness h(Air({Card("a", {Entry("A1", "D1", "X", R"("dvbt")")}), Card("b", {Entry("A2", "D2", "X", R"("dvbt")")})}));
  EXPECT_THAT(Create(L"D2"), ElementsAre(Seen{L"DigitalTV", L"D2", L"X", 0, 0}));
  EXPECT_THAT(Create(), ElementsAre(Seen{L"DigitalTV", L"D1", L"X", 0, 0}, Seen{L"DigitalTV", L"D2", L"X #2", 0, 0}));
}

TEST(TVDeviceFactory, PendingWordBPassesOverEntriesThatWereNotAccepted) {
  Harness h(Air({Card("p", {Entry("P", "DP", "XP", R"("dvbt", "pair_hand_on")", R"("capB": "0x00000005")")}),
                 Card("other", {Entry("O", "DO", "XO", R"("dvbt")")}, false),
                 Card("probe", {Entry("Q", "DQ", "XQ", R"("dvbt")", R"("probe_fails": true)")}),
                 Card("noinit", {Entry("I", "DI", "XI", R"("dvbt")", R"("hwinit_fails": true)")}),
                 Card("n", {Entry("N", "DN", "XN", R"("dvbt")")}), Card("last", {Entry("L", "DL", "XL", R"("dvbt")")})}));
  TVDeviceFactory factory;
  const auto devices = factory.CreateDevices(L"Boardtag.dll", nullptr);
  ASSERT_EQ(devices.size(), 3u);
  CardInfo first, next, last;
  devices[0]->GetCardInfo(&first);
  devices[1]->GetCardInfo(&next);
  devices[2]->GetCardInfo(&last);
  EXPECT_EQ(first.GetCapabilityWordB(), 0x20000005u);
  EXPECT_EQ(next.GetDisplayName(), CString(L"DN"));
  EXPECT_EQ(next.GetCapabilityWordB(), 0x20000005u) << "handed on to the next accepted entry";
  EXPECT_EQ(last.GetCapabilityWordB(), 0u) << "handed on once";
}

TEST(TVDeviceFactory, EmptyListWithoutEngineLibraryOrExport) {
  Harness h(Air({Card("a", {Entry("A", "D", "X", R"("dvbt")")})}));
  EXPECT_TRUE(Create(nullptr, L"NoSuchBoardtag.dll").empty());
  EXPECT_TRUE(Create(nullptr, L"BoardtagNoExport.dll").empty());
  h.CreateFails(CLSID_ZantivoGraphMaster);
  EXPECT_TRUE(Create().empty());
  h.ExpectNoLeaks();
}

TEST(TVDeviceFactory, UnreadableNamesSkipOnlyThatEntry) {
  Harness h(Air({Card("a", {Entry("A", "DA", "XA", R"("dvbt")")}), Card("b", {Entry("B", "DB", "XB", R"("dvbs")")})}));
  h.Script(AnyObject(), IID_IVideoDeviceEnum, 5).Fail(E_FAIL).Once();
  const auto seen = Create();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].display, L"DB");
}

TEST(TVDeviceFactory, ProbeReadsExtendedInformationThenClosesInOrder) {
  Harness h(Air({Card("a", {Entry("A", "DA", "XA", R"("dvbt")", R"("capB": "0x4", "capC": "0x9")")})}));
  TVDeviceFactory factory;
  CardInfo entry(0, L"A", L"DA", L"XA", 7, 3);
  EXPECT_EQ(factory.ProbeDevice(&entry), 1);
  EXPECT_EQ(entry.GetCapabilityWordA(), 0x10u);
  EXPECT_EQ(entry.GetCapabilityWordB(), 0x4u);
  EXPECT_EQ(entry.GetCapabilityWordC(), 0x9u);
  std::vector<std::string> order;
  for (const std::string& line : h.Texts())
    if (line.rfind("IVideoDeviceEnum.6", 0) == 0 || line.rfind("IZantiApi.", 0) == 0 ||
        line.rfind("IHardwareInfoEx.", 0) == 0)
      order.push_back(line);
  EXPECT_THAT(order, ElementsAre(StartsWith("IVideoDeviceEnum.6 "), StartsWith("IZantiApi.4 HWInitEx(\"A\", \"DA\""),
                                 StartsWith("IHardwareInfoEx.9 "), StartsWith("IZantiApi.5 Close() = S_OK")));
  h.ExpectNoLeaks();
}

TEST(TVDeviceFactory, ProbeFallsBackToThePlainRecordWithoutExtendedInformation) {
  Harness h(Air({Card("a", {Entry("A", "DA", "XA", R"("dvbt")", R"("capB": "0x4", "capC": "0x9")")})}));
  h.Script(AnyObject(), IID_IHardwareInfoEx, 9).Fail(E_FAIL);
  TVDeviceFactory factory;
  CardInfo entry(0, L"A", L"DA", L"XA", 7, 3);
  EXPECT_EQ(factory.ProbeDevice(&entry), 1);
  EXPECT_EQ(entry.GetCapabilityWordA(), 0x10u);
  EXPECT_EQ(entry.GetCapabilityWordB(), 0u);
  EXPECT_EQ(entry.GetCapabilityWordC(), 0u);
  EXPECT_EQ(h.Calls(IID_IZantiApi, 6).size(), 1u);
}

TEST(TVDeviceFactory, ProbeFailuresAnswerZero) {
  Harness h(Air({Card("a", {Entry("A", "DA", "XA", R"("dvbt")")})}));
  TVDeviceFactory factory;
  CardInfo entry(0, L"A", L"DA", L"XA", 7, 3);
  h.Script(AnyObject(), IID_IVideoDeviceEnum, 6).Fail(E_FAIL).Once();
  EXPECT_EQ(factory.ProbeDevice(&entry), 0);
  h.Script(AnyObject(), IID_IZantiApi, 4).Fail(E_FAIL).Once();
  EXPECT_EQ(factory.ProbeDevice(&entry), 0) << "an entry without hardware information is not usable";
  h.CreateFails(CLSID_ZantiAPI);
  EXPECT_EQ(factory.ProbeDevice(&entry), 0);
  EXPECT_EQ(entry.GetCapabilityWordA(), 0u);
  h.ExpectNoLeaks();
}

// A failing probe's lines name the entry, whose name outlives the call that read it.
TEST(TVDeviceFactory, ProbeFailureLinesNameTheEntry) {
  Harness h(Air({Card("a", {Entry("A", "DA", "XA", R"("dvbt")")})}));
  const std::wstring name(40, L'N');  // too long to sit inside the string object
  zanti::device::testing::LogCapture log;
  TVDeviceFactory factory;
  CardInfo entry(0, name.c_str(), L"DA", L"XA", 7, 3);
  h.Script(AnyObject(), IID_IVideoDeviceEnum, 6).Fail(E_FAIL).Once();
  EXPECT_EQ(factory.ProbeDevice(&entry), 0);
  h.CreateFails(CLSID_ZantivoGraphMaster);
  EXPECT_EQ(factory.ProbeDevice(&entry), 0);
  EXPECT_EQ(log.Containing(name + L"(0) device failed").size(), 1u);
  EXPECT_EQ(log.Containing(L"(CLSID_ZantivoGraphMaster) : " + name).size(), 1u);
}

struct MergeRow {
  const char* a;
  const char* b;
  BOOL mergeable;
};

TEST(TVDeviceFactory, CanMergeCardsComparesTheListedSourcesOnly) {
  const MergeRow rows[] = {
      {"analog", "analog", 0},    {"analog", "dvbt", 1},        {"composite", "composite", 0},
      {"svideo", "svideo", 0},    {"component", "component", 0}, {"dvbt", "dvbt", 0},
      {"dvbc", "dvbc", 0},        {"dvbs", "dvbs", 0},           {"atsc", "atsc", 0},
      {"dmbth", "dmbth", 0},      {"hdmi", "hdmi", 1},           {"dsub", "dsub", 1},
      {"fm", "fm", 1},            {"dvbt", "dvbs", 1},
  };
  for (const MergeRow& row : rows) {
    Harness h(Air({Card("m", {Entry("A", "D", "X", std::string("\"") + row.a + "\""),
                              Entry("B", "E", "Y", std::string("\"") + row.b + "\"")})}));
    TVDeviceFactory factory;
    CardInfo a(0, L"A", L"D", L"X", 7, 3), b(1, L"B", L"E", L"Y", 7, 3);
    ASSERT_EQ(factory.ProbeDevice(&a), 1);
    ASSERT_EQ(factory.ProbeDevice(&b), 1);
    EXPECT_EQ(TVDeviceFactory::CanMergeCards(a, b), row.mergeable) << row.a << " " << row.b;
  }
}

}  // namespace
}  // namespace ZANTITV::DEVICE
