// MainFrameWizard_test.cpp: the wizard's step lists by card capabilities, the question's
// setting and the devices the wizard takes.
#include <gtest/gtest.h>

#include <vector>

#include "app/shell/MainFrame.h"
#include "app/shell/testing/FrameFixture.h"
#include "ui/pages/framework/PageLinker.h"

namespace {

namespace fr = zanti::shell::frame;
using zanti::shell::testing::FrameTest;
using Lists = std::vector<std::vector<int>>;

// Capability word A bits.
constexpr DWORD kAnalog = 1u << 0, kFm = 1u << 1, kDvbT = 1u << 4, kDvbS = 1u << 5, kDvbC = 1u << 6,
                kAtsc = 1u << 7, kLoopback = 1u << 10, kLoopbackExcluded = 1u << 11, kAtscQam = 1u << 15,
                kDmbTh = 1u << 24;

// Builds a device from capability bits alone, so the step lists can be tested without a frame or
// an engine.
fr::SetupDevice Device(DWORD capabilities, bool active, bool cam = false) {
  fr::SetupDevice d;
  d.card.SetCapabilityWordA(capabilities);
  d.active = active;
  d.camModuleStep = cam;
  return d;
}

TEST(SetupStepLists, OneListPerSourceKindOfEachDeviceBetweenTheDevicePages) {
  // The rows expect page 95 around each device once there are two of them, or for a lone device
  // that is not active. In the row with every kind, the page order comes from SetupStepLists and
  // not from the order of the bits.
  struct Case {
    const char* what;
    std::vector<fr::SetupDevice> devices;
    Lists lists;
  } cases[] = {
      {"the active device with DVB-T only", {Device(kDvbT, true)}, {{50}, {92, 48}, {89}}},
      {"another device than the active one", {Device(kDvbT, false)}, {{95}, {50}, {92, 48}, {89}, {95}}},
      {"two devices",
       {Device(kDvbT, true), Device(kDvbS, false)},
       {{95}, {50}, {92, 48}, {89}, {95}, {50}, {93, 166, 97}, {89}, {95}}},
      {"analog without loopback audio", {Device(kAnalog, true)}, {{50}, {90, 40, 41}, {89}}},
      {"analog with loopback audio", {Device(kAnalog | kLoopback, true)}, {{50}, {90, 87, 40, 41}, {89}}},
      {"loopback audio excluded", {Device(kAnalog | kLoopback | kLoopbackExcluded, true)}, {{50}, {90, 40, 41}, {89}}},
      {"ATSC without and with QAM", {Device(kAtsc, true)}, {{50}, {94, 62}, {89}}},
      {"ATSC with QAM", {Device(kAtsc | kAtscQam, true)}, {{50}, {94, 84, 62}, {89}}},
      {"every kind in its order, with the CAM module page",
       {Device(kAnalog | kFm | kDvbT | kDvbS | kDvbC | kAtsc | kDmbTh, true, true)},
       {{50}, {168}, {90, 40, 41}, {92, 48}, {160, 172, 162}, {93, 166, 97}, {94, 62}, {117, 115}, {91, 52}, {89}}},
      {"no device", {}, {}},
  };
  // EXPECT lets the remaining rows run after a failure, and the text names the row that failed.
  for (const Case& c : cases) EXPECT_EQ(fr::SetupStepLists(c.devices), c.lists) << c.what;
}

TEST_F(FrameTest, TheNextSetupDeviceOfAnEmptyListIsNoneAndChangesNothing) {
  Create();
  AddView(video_state::kBlank);
  // The only view is already current, so an empty list must answer -1 and not index 0.
  EXPECT_EQ(frame->TakeNextSetupDevice(), -1);
  EXPECT_EQ(frame->m_nCurrentIndex, 0);
}

TEST_F(FrameTest, TheNextSetupDeviceBecomesCurrentAndLeavesTheList) {
  Create();
  AddView(video_state::kBlank);
  AddView(video_state::kBlank);
  AddView(video_state::kBlank);
  frame->m_nCurrentIndex = 0;
  // The list runs against the order of the views, which shows that the front of the list decides
  // and not the lowest index.
  frame->m_SetupViews = {2, 1};
  EXPECT_EQ(frame->TakeNextSetupDevice(), 2);
  EXPECT_EQ(frame->m_nCurrentIndex, 2);
  EXPECT_EQ(frame->m_SetupViews, std::vector<int>{1});
  EXPECT_EQ(frame->TakeNextSetupDevice(), 1);
  // The list is used up after two calls; the -1 must leave view 1 selected, as checked next.
  EXPECT_EQ(frame->TakeNextSetupDevice(), -1);
  EXPECT_EQ(frame->m_nCurrentIndex, 1);
}

}  // namespace
