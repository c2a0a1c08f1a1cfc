// TvMenuRules_test.cpp: the TV menu's device order and prefixes, row texts, input switching
// and layout, by tables.
#include "ui/pages/tv/TvMenuRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace menu = zanti::tv::menu;
using ZANTITV::DEVICE::InSourceEntry;

std::vector<std::wstring> Names(const std::vector<menu::ListedDevice>& listed) {
  std::vector<std::wstring> out;
  for (const auto& d : listed) out.push_back(std::wstring(static_cast<LPCWSTR>(d.view.displayName)) + L"=" +
                                             std::to_wstring(d.number));
  return out;
}

TEST(TvMenuDevices, TheActiveDeviceComesFirstAsNumberOneOutsideTheMultiDeviceView) {
  const std::vector<menu::MenuView> three = {{0, L"Card A#1", false}, {1, L"Card B#1", false}, {2, L"Card C#1", false}};
  const struct {
    const char* name;
    std::vector<menu::MenuView> views;
    const wchar_t* active;
    bool multi;
    std::vector<std::wstring> expected;
  } cases[] = {
      {"one device", {three[0]}, L"Card A#1", false, {L"Card A#1=1"}},
      {"second active", {three[0], three[1]}, L"Card B#1", false, {L"Card B#1=1", L"Card A#1=2"}},
      {"middle of three", three, L"Card B#1", false, {L"Card B#1=1", L"Card A#1=2", L"Card C#1=3"}},
      {"no active device keeps the order", three, L"Other", false, {L"Card A#1=1", L"Card B#1=2", L"Card C#1=3"}},
      {"multi-device view keeps the order", {three[0], three[1]}, L"Card B#1", true, {L"Card A#1=1", L"Card B#1=2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Names(menu::OrderDevices(menu::CollectDevices(c.views), c.active, c.multi)), c.expected);
  }
}

TEST(TvMenuDevices, APairedCardsSecondHalfIsListedOnce) {
  const std::vector<menu::MenuView> views = {
      {0, L"Hybrid Card#1", false}, {1, L"Hybrid Card#2", true}, {2, L"Other Card#1", true}};
  const auto taken = menu::CollectDevices(views);
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].window, 0);
  EXPECT_EQ(taken[1].window, 2) << "a paired device of another card stays";
  EXPECT_EQ(menu::ShortDeviceName(L"Box#"), CString(L"Box#"));
  EXPECT_EQ(menu::ShortDeviceName(L"Box#1"), CString(L"Box"));
}

CString Text(int id) {
  switch (id) {
    case 115: return L"Analog TV";
    case 116: return L"Composite";
    case 119: return L"DVB-T";
    case 122: return L"ATSC";
    case 512: return L"DMB-TH";
    case 527: return L"ATSC cable";
    default: return L"";
  }
}

std::vector<std::wstring> RowTexts(const std::vector<InSourceEntry>& sources, const menu::DeviceTraits& traits,
                                   int number) {
  std::vector<std::wstring> out;
  for (const auto& row : menu::DeviceRows(0, sources, traits, number, Text)) out.push_back(static_cast<LPCWSTR>(row.text));
  return out;
}

TEST(TvMenuRows, TextsFollowTheKindTheCardAndTheCountry) {
  const InSourceEntry tv(L"tv", 1, 1), c1(L"c1", 2, 1), c2(L"c2", 2, 2), fm(L"fm", 4, 1), atsc(L"atsc", 8, 1),
      qam(L"qam", 9, 1), dmb(L"dmb", 10, 1), dvbt(L"dvbt", 5, 1), odd(L"odd", 14, 1), hdmi(L"My HDMI", 12, 1);
  const struct {
    const char* name;
    std::vector<InSourceEntry> sources;
    menu::DeviceTraits traits;
    int number;
    std::vector<std::wstring> expected;
  } cases[] = {
      {"radio, cable half and unknown kinds are left out", {tv, fm, qam, odd}, {}, 0, {L"Analog TV"}},
      {"a kind twice is numbered by input", {tv, c1, c2}, {}, 0, {L"Analog TV", L"Composite 1", L"Composite 2"}},
      {"several devices prefix the number", {tv}, {}, 2, {L"Device 2: Analog TV"}},
      {"QAM card", {atsc}, {true, false, true, 1}, 0, {L"ATSC (QAM)"}},
      {"QAM card in country 82", {atsc}, {true, false, true, 82}, 0, {L"ATSC cable (QAM)"}},
      {"DMB-TH beside DVB-T elsewhere", {dvbt, dmb}, {false, true, true, 44}, 0, {L"DVB-T"}},
      {"DMB-TH beside DVB-T in country 86", {dvbt, dmb}, {false, true, true, 86}, 0, {L"DVB-T", L"DMB-TH"}},
      {"DMB-TH without a device key", {dvbt, dmb}, {false, true, false, 44}, 0, {L"DVB-T", L"DMB-TH"}},
      {"a missing skin text takes the entry's name", {hdmi}, {}, 0, {L"My HDMI"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RowTexts(c.sources, c.traits, c.number), c.expected);
  }
}

TEST(TvMenuSwitch, ASecondInputOfTheCurrentKindIsReachable) {
  const struct {
    int kind, index;
    InSourceEntry row;
    bool switches;
  } cases[] = {
      {2, 1, {L"", 2, 1}, false},  // the row shown already
      {2, 1, {L"", 2, 2}, true},   // composite 2 beside composite 1
      {1, 1, {L"", 2, 1}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(menu::SwitchesInput(c.kind, c.index, c.row), c.switches);
}

TEST(TvMenuLayout, VideoFrameAndPanelByAspectClassAndDirection) {
  const struct {
    int aspect;
    bool rtl;
    CRect video;
    int frameTop, buttonTop, frameLeft;
    CRect panel;
  } cases[] = {
      {0, false, {444, 381, 1158, 916}, 370, 950, 433, {16, 300, 416, 670}},
      {1, false, {443, 360, 1158, 864}, 351, 890, 433, {16, 281, 416, 650}},
      {2, true, {121, 279, 838, 654}, 271, 675, 113, {864, 211, 1264, 575}},
      {3, false, {442, 303, 1158, 721}, 294, 742, 433, {16, 234, 416, 600}},
      {7, false, {444, 381, 1158, 916}, 370, 950, 433, {16, 300, 416, 670}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.aspect);
    const menu::MenuLayout l = menu::LayoutFor(c.aspect, c.rtl);
    EXPECT_EQ(l.video, c.video);
    EXPECT_EQ(l.frameTop, c.frameTop);
    EXPECT_EQ(l.buttonTop, c.buttonTop);
    EXPECT_EQ(l.frameLeft, c.frameLeft);
    EXPECT_EQ(l.panel, c.panel);
  }
}

TEST(TvMenuLayout, ThePanelSlidesInTwentyUnitsATickAndStopsInPlace) {
  for (bool rtl : {false, true}) {
    SCOPED_TRACE(rtl);
    const CRect panel = menu::LayoutFor(2, rtl).panel;
    CRect at = menu::PanelStart(panel, rtl);
    EXPECT_EQ(at.Width(), panel.Width());
    EXPECT_EQ(rtl ? at.left : at.right, rtl ? 1280 : 0) << "it starts just off the page";
    int ticks = 0;
    while (!menu::StepPanel(at, panel, rtl) && ticks < 100) ++ticks;
    EXPECT_EQ(at, panel);
    EXPECT_EQ(ticks + 1, (416 + 19) / 20) << "416 units in steps of 20, the last one short";
  }
}

TEST(TvMenuLayout, TheViewButtonsEndAt1165) {
  const int width = 60;
  for (int n : {1, 3}) {
    const int left = menu::FirstButtonLeft(n, width);
    EXPECT_EQ(left + n * width + (n - 1) * 10, 1165);
  }
}

}  // namespace
