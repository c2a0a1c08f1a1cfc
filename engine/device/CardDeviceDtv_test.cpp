// CardDeviceDtv_test.cpp: the digital TV system, the AC-3 switch and the stream mutes per class
// against the simulated engine.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DebuggerOutput.h"
#include "engine/core/DeviceContract.h"
#include "engine/device/CardDevice.h"
#include "engine/device/DeviceClasses.h"
#include "engine/device/testing/CardAir.h"
#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/boundary/DigitalInterfaces.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/boundary/TunerInterfaces.h"
#include "outside/engine/testing/Harness.h"

namespace ZANTITV::DEVICE {
namespace {

using zoutside::engine::testing::AnyObject;
using zoutside::engine::testing::Harness;
using zanti::device::testing::CardOf;
using zanti::device::testing::GraphsCalled;
using zanti::device::testing::OneEntryAir;
using zanti::device::testing::ReadyDevice;

// A capability list with the two answers expected for it.
struct SystemsRow {
  const char* caps;
  LONG multi, dual;
};

// Multi needs at least two of DVB-T, DVB-C and DMB-TH, while dual needs exactly the pair DVB-T and
// DMB-TH. So "dvbc", "dmbth" counts two systems and gives multi 1, but dual 0 because DVB-T is
// absent. The device is neither created nor initialised, which shows that the card information is
// enough.
TEST(CardDeviceDtv, CardTestsReadTheCapabilitiesOnly) {
  const SystemsRow rows[] = {{R"("dvbt", "dvbc")", 1, 0}, {R"("dvbt")", 0, 0}, {R"("dvbt", "dmbth")", 1, 1},
                             {R"("dvbc", "dmbth")", 1, 0}};
  for (const SystemsRow& row : rows) {
    Harness h(OneEntryAir(row.caps));
    DigitalTV device(CardOf());
    // 9 is not a possible answer, so a query that returned 1 without writing its output would be
    // noticed.
    LONG multi = 9, dual = 9;
    EXPECT_EQ(device.IsMultiDtvSystem(&multi), 1) << row.caps;
    EXPECT_EQ(device.IsDualDtvSystem(&dual), 1) << row.caps;
    EXPECT_EQ(multi, row.multi) << row.caps;
    EXPECT_EQ(dual, row.dual) << row.caps;
    EXPECT_TRUE(h.Journal().empty() || GraphsCalled(h, "IDtvSystemSetting", 3).empty());
  }
}

TEST(CardDeviceDtv, SystemSwitchReachesTheEngineUnchanged) {
  Harness h(OneEntryAir(R"("dvbt", "dmbth")"));
  auto device = ReadyDevice<DigitalTV>();
  LONG supported = 0;
  ASSERT_EQ(device->GetSupportDtvSystem(&supported), 1);
  // The two systems are separate bits of one mask, together 16777232.
  EXPECT_EQ(supported, 16 | 16777216);
  EXPECT_EQ(device->SetDtvSystem(16777216), 1);
  const auto calls = h.Calls(IID_IDtvSystemSetting, 5);
  ASSERT_EQ(calls.size(), 1u);
  // 16777216 is 0x1000000, the form in which the journal prints the argument.
  EXPECT_NE(calls[0].find("(0x1000000)"), std::string::npos) << calls[0];
  LONG current = 0;
  EXPECT_EQ(device->GetDtvSystem(&current), 1);
  EXPECT_EQ(current, 16777216);
  int kind = 0, number = 0;
  EXPECT_EQ(device->GetCurrentInSource(&kind, &number), 1) << "the input code asks the engine's system";
  EXPECT_EQ(kind, 10);
  // 64 has no bit in common with the mask 16777232. The device passes it on unchecked, so the 0 is
  // the engine's refusal.
  EXPECT_EQ(device->SetDtvSystem(64), 0) << "not a system of this card";
}

std::vector<std::wstring> g_traces;
void CaptureTrace(LPCWSTR text) { g_traces.emplace_back(text); }

TEST(CardDeviceDtv, OnlyTheHybridSwitchIsTracedAndOnlyAfterTheEngineCall) {
  Harness h(OneEntryAir(R"("dvbt", "dvbc", "analog")"));
  auto hybrid = ReadyDevice<HybridTV>();
  auto digital = ReadyDevice<DigitalTV>();
  g_traces.clear();
  // Installed once both devices are ready, so lines from their initialisation cannot enter the
  // comparison.
  ZANTITV::BASE::SetDebuggerOutputCapture(&CaptureTrace);
  EXPECT_EQ(hybrid->SetDtvSystem(64), 1);
  EXPECT_EQ(digital->SetDtvSystem(16), 1);
  // The trace sits behind SetSystem in the same callback. When the lookup fails that callback is
  // not run, so the third switch leaves no line and just the one for 64 remains.
  h.Script(AnyObject(), IID_IDigitalGraph, 10).Fail(E_NOINTERFACE).Once();
  EXPECT_EQ(hybrid->SetDtvSystem(16), 0);
  ZANTITV::BASE::SetDebuggerOutputCapture(nullptr);
  EXPECT_EQ(g_traces, (std::vector<std::wstring>{L"[Debug][ZANTITV::DEVICE::HybridTV::SetDtvSystem] System= 64\n"}));
}

// The card does offer "dvbt", so the zeros come from the traits of the class and not from the
// capabilities.
TEST(CardDeviceDtv, OnlyTerrestrialClassesAnswerTheSystem) {
  Harness h(OneEntryAir(R"("atsc", "dvbt", "analog")"));
  const CardInfo card = CardOf();
  CATSCTV atsc(card);
  AnalogTV analog(card);
  // The casts give both elements one type, without which the braced list could not be deduced.
  for (CardDevice* device : {static_cast<CardDevice*>(&atsc), static_cast<CardDevice*>(&analog)}) {
    LONG v = 9;
    EXPECT_EQ(device->GetSupportDtvSystem(&v), 0);
    EXPECT_EQ(device->GetDtvSystem(&v), 0);
    EXPECT_EQ(device->IsMultiDtvSystem(&v), 0);
    EXPECT_EQ(device->SetDtvSystem(16), 0);
    EXPECT_EQ(v, 9);
  }
}

TEST(CardDeviceDtv, LookupThatIsNotSOkIsRefusedAndGivenBack) {
  Harness h(OneEntryAir(R"("dvbt", "dvbc", "analog")"));
  {
    // The inner scope ends the device's life before the leak check, which would then show an
    // interface that was handed out with S_FALSE and not released.
    auto device = ReadyDevice<HybridTV>();
    // The two overrides are used up by the two Get calls. The third lookup answers S_OK again, so
    // DTVSetStreamMute succeeds on the same device.
    h.Script(AnyObject(), IID_IDigitalGraph, 10).Override(S_FALSE).Times(2);
    LONG mute = 9, system = 9;
    EXPECT_EQ(device->DTVGetStreamMute(&mute), 0);
    EXPECT_EQ(device->GetDtvSystem(&system), 0);
    EXPECT_EQ(mute, 9);
    EXPECT_EQ(system, 9);
    EXPECT_EQ(device->DTVSetStreamMute(1), 1);
  }
  h.ExpectNoLeaks();
}

TEST(CardDeviceDtv, StreamAndSubStreamMutesRoundTrip) {
  Harness h(OneEntryAir(R"("dvbt", "analog")"));
  auto device = ReadyDevice<HybridTV>();
  LONG mute = 9;
  EXPECT_EQ(device->DTVSetStreamMute(1), 1);
  EXPECT_EQ(device->DTVGetStreamMute(&mute), 1);
  EXPECT_EQ(mute, 1);
  EXPECT_EQ(device->DTVSetSubStreamMute(2, 1), 1);
  EXPECT_EQ(device->DTVGetSubStreamMute(2, &mute), 1);
  EXPECT_EQ(mute, 1);
  // Sub-stream 3 was not touched and reads 0, so the mute of sub-stream 2 is kept per index.
  EXPECT_EQ(device->DTVGetSubStreamMute(3, &mute), 1);
  EXPECT_EQ(mute, 0);
  // D marks the digital graph, as P marks the playback graph in the AC-3 test.
  EXPECT_EQ(GraphsCalled(h, "IStreamMuteSetting", 5), "D");
  AnalogTV analog(CardOf());
  // Set back to 9 because the reads above left 0 there, and the last check needs a value the
  // engine would not write.
  mute = 9;
  EXPECT_EQ(analog.DTVSetStreamMute(1), 0);
  EXPECT_EQ(analog.DTVGetSubStreamMute(0, &mute), 0);
  EXPECT_EQ(mute, 9);
}

TEST(CardDeviceDtv, Ac3GoesToThePlayedFileInPlaybackElseTheDigitalGraph) {
  Harness h(OneEntryAir(R"("atsc")"));
  auto atsc = ReadyDevice<CATSCTV>();
  EXPECT_EQ(atsc->EnableAC3Support(1), 1);
  EXPECT_EQ(GraphsCalled(h, "IAc3Setting", 3), "D");
  ASSERT_EQ(atsc->ChangeState2(STATE_PLAYBACK, 0), 1);
  // Journal entries before this position are skipped, so the earlier call on the digital graph
  // does not show up in the playback check.
  size_t from = h.Journal().size();
  // The result is left unchecked, since the point is which graph receives the call.
  atsc->EnableAC3Support(1);
  EXPECT_EQ(GraphsCalled(h, "IAc3Setting", 3, from), "P");
  AnalogTV analog(CardOf());
  from = h.Journal().size();
  EXPECT_EQ(analog.EnableAC3Support(1), 0) << "outside playback";
  EXPECT_EQ(GraphsCalled(h, "IAc3Setting", 3, from), "");
}

}  // namespace
}  // namespace ZANTITV::DEVICE
