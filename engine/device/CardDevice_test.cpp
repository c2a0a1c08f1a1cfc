// CardDevice_test.cpp: the lifecycle of every device class against the simulated engine:
// initialisation with its guard and failures, the card reading done once, teardown order,
// state changes with the common parameters, and the picture-in-picture preview's refusals.
#include "engine/device/CardDevice.h"
#include "engine/device/testing/CardDevicePeer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/device/BlankState.h"
#include "engine/device/DeviceClasses.h"
#include "engine/device/testing/CardAir.h"
#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/boundary/HardwareInterfaces.h"
#include "outside/engine/boundary/TunerInterfaces.h"
#include "outside/engine/testing/Harness.h"
#include "platform/com/ClassTable.h"

namespace ZANTITV::DEVICE {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;
using zoutside::engine::testing::AnyObject;
using zoutside::engine::testing::Harness;
using zanti::device::testing::CardOf;
using zanti::device::testing::Lines;
using zanti::device::testing::OneEntryAir;

// Stops after DeviceCreate, so a test can script engine failures before it calls DeviceInitial
// itself. It uses EXPECT because ASSERT can't be used in a function that returns a value.
template <typename C>
std::unique_ptr<C> Created() {
  auto device = std::make_unique<C>(CardOf());
  EXPECT_EQ(device->DeviceCreate(), 1);
  return device;
}

const char kHybridCaps[] = R"("analog", "svideo", "composite", "dvbt")";
// The two format masks differ, 0x31 against 0x11, and so do the two input counts, so a value
// stored in the wrong place would show up in the checks.
const char kHybridExtra[] = R"("inputs": {"3": 2, "2": 1}, "decoder_formats": "0x31", "tuner_formats": "0x11")";

// make takes the card instead of returning a ready device, because the names and flags are checked
// straight after construction.
struct NameRow {
  std::function<std::unique_ptr<CardDevice>(const CardInfo&)> make;
  const wchar_t* className;
  BYTE analogMode;
};

TEST(CardDevice, ClassNamesAndStartingFlags) {
  Harness h(OneEntryAir(R"("dvbs", "composite")"));
  const CardInfo card = CardOf();
  const NameRow rows[] = {
      {[](const CardInfo& c) { return std::make_unique<AnalogTV>(c); }, L"AnalogTV", 0},
      {[](const CardInfo& c) { return std::make_unique<CATSCTV>(c); }, L"ATSCDevice", 0},
      {[](const CardInfo& c) { return std::make_unique<CATSCHybridTV>(c); }, L"ATSCHybirdDevice", 0},
      {[](const CardInfo& c) { return std::make_unique<DigitalTV>(c); }, L"DigitalTV", 0},
      {[](const CardInfo& c) { return std::make_unique<CDVBSTV>(c); }, L"DVBSDevice", 0},
      {[](const CardInfo& c) { return std::make_unique<CDVBSHybridTV>(c); }, L"DVBSHybirdDevice", 0},
      {[](const CardInfo& c) { return std::make_unique<HybridTV>(c); }, L"HybridTV", 1},
      {[](const CardInfo& c) { return std::make_unique<M31B>(c); }, L"HybridTV", 1},
  };
  for (const NameRow& row : rows) {
    const auto device = row.make(card);
    EXPECT_STREQ(device->GetClassName(), row.className);
    EXPECT_EQ(device->IsAnalogMode(), row.analogMode) << row.className;
    // Neither DeviceCreate nor DeviceInitial has run, so there is no state yet, which
    // GetCurrentStateID reports as 0, and no graph.
    EXPECT_EQ(device->GetCurrentStateID(), 0);
    EXPECT_EQ(device->GetAnalogGraph(), nullptr);
  }
  // Analog-capable: any analog source for ATSC, an external input for DVB-S.
  EXPECT_EQ(CATSCTV(card).IsAnalogCapable(), 1);
  EXPECT_EQ(CDVBSTV(card).IsAnalogCapable(), 1);
  // The card offers the same composite input here, yet the flag stays 0 for this class.
  EXPECT_EQ(HybridTV(card).IsAnalogCapable(), 0);
}

TEST(CardDevice, AnalogCapableFlagsFollowTheirOwnTests) {
  Harness h(OneEntryAir(R"("fm", "dvbs")"));
  const CardInfo card = CardOf();
  EXPECT_EQ(CATSCTV(card).IsAnalogCapable(), 1) << "FM radio is an analog source";
  EXPECT_EQ(CDVBSTV(card).IsAnalogCapable(), 0) << "but no external input";
}

TEST(CardDevice, HybridInitialReadsTheCardOnceUnlessForced) {
  Harness h(OneEntryAir(kHybridCaps, kHybridExtra));
  auto device = Created<HybridTV>();
  ASSERT_EQ(device->DeviceInitial(0), 1);
  EXPECT_EQ(device->GetCurrentStateID(), STATE_BLANK);
  EXPECT_NE(device->GetAnalogGraph(), nullptr);
  EXPECT_NE(device->GetDigitalGraph(), nullptr);
  CardInfo card;
  device->GetCardInfo(&card);
  // These values come from the engine during DeviceInitial: 0x31 and 0x11 are the masks in
  // kHybridExtra, and the counts 2 and 1 are its inputs "3" and "2".
  EXPECT_EQ(card.GetDecoderAvailableTVFormats(), 0x31);
  EXPECT_EQ(card.GetTunerAvailableTVFormats(), 0x11);
  EXPECT_NE(card.GetTunerAvailableModes(), -1);
  EXPECT_EQ(card.GetInputCount(0), 2);  // S-Video
  EXPECT_EQ(card.GetInputCount(1), 1);  // composite

  // There is no Once, so the decoder format read fails for the rest of the test. A later 0x31 can
  // then only be the value kept from the first reading.
  h.Script(AnyObject(), IID_IAnalogTVSettingEx, 5).Fail(E_FAIL);
  // Uninitialising gives the graphs back but keeps what was read from the card, so the next
  // DeviceInitial(0) has no need to read it again.
  device->DeviceUninitial();
  ASSERT_EQ(device->DeviceInitial(0), 1);
  device->GetCardInfo(&card);
  EXPECT_EQ(card.GetDecoderAvailableTVFormats(), 0x31) << "not read again";
  device->DeviceUninitial();
  // The argument 1 forces a new reading. The failing decoder read replaces 0x31 with -1, while the
  // tuner read still works and gives 0x11 again.
  ASSERT_EQ(device->DeviceInitial(1), 1);
  device->GetCardInfo(&card);
  EXPECT_EQ(card.GetDecoderAvailableTVFormats(), -1) << "forced: stored whatever the read answered";
  EXPECT_EQ(card.GetTunerAvailableTVFormats(), 0x11);
  device.reset();
  h.ExpectNoLeaks();
}

// counted is the number of input-count queries expected from the engine, not the number of inputs
// found.
struct CountRow {
  const char* caps;
  size_t counted;
};

TEST(CardDevice, AnalogTVCountsInputsOnlyWithAnAnalogVideoSource) {
  // Traced by row: "fm" with "svideo" asks once, "fm" alone and "analog" alone ask nothing, and
  // "analog" with "composite" and "svideo" asks twice, once for each external input.
  const CountRow rows[] = {{R"("fm", "svideo")", 1}, {R"("fm")", 0}, {R"("analog")", 0}, {R"("analog", "composite", "svideo")", 2}};
  for (const CountRow& row : rows) {
    // The simulated card has the same inputs in every row, so the capabilities alone decide how
    // many queries are made.
    Harness h(OneEntryAir(row.caps, R"("inputs": {"3": 2, "2": 3})"));
    auto device = Created<AnalogTV>();
    ASSERT_EQ(device->DeviceInitial(0), 1);
    EXPECT_EQ(h.Calls(IID_IAnalogTVSettingEx, 26).size(), row.counted) << row.caps;
    device.reset();
    h.ExpectNoLeaks();
  }
}

TEST(CardDevice, SecondInitialIsAnsweredByTheGuard) {
  Harness h(OneEntryAir(kHybridCaps, kHybridExtra));
  auto device = Created<HybridTV>();
  ASSERT_EQ(device->DeviceInitial(0), 1);
  EXPECT_EQ(device->DeviceInitial(0), 1);
  // Both calls answered 1, so the result can't show whether the second one built anything. One
  // build call per graph shows that the second returned early.
  EXPECT_EQ(h.Calls(IID_IAnalogGraph, 13).size(), 1u);
  EXPECT_EQ(h.Calls(IID_IDigitalGraph, 4).size(), 1u);
}

// order lists the teardown calls as interface and method number, in the sequence in which they
// must appear in the journal.
struct TeardownRow {
  std::function<std::unique_ptr<CardDevice>()> make;
  std::vector<std::string> order;
};

TEST(CardDevice, TeardownOrderPerClassAndRepeatable) {
  // A class with both graphs tears down the analog one first, then the digital one, and the
  // hardware object last. Single-graph classes keep the same order without the graph they lack.
  const TeardownRow rows[] = {
      {[] { return Created<AnalogTV>(); }, {"IAnalogGraph.5", "IZantiApi.5"}},
      {[] { return Created<DigitalTV>(); }, {"IDigitalGraph.5", "IZantiApi.5"}},
      {[] { return Created<HybridTV>(); }, {"IAnalogGraph.5", "IDigitalGraph.5", "IZantiApi.5"}},
      {[] { return Created<M31B>(); }, {"IAnalogGraph.5", "IDigitalGraph.5", "IZantiApi.5"}},
  };
  for (const TeardownRow& row : rows) {
    Harness h(OneEntryAir(kHybridCaps, kHybridExtra));
    auto device = row.make();
    ASSERT_EQ(device->DeviceInitial(0), 1) << row.order.size();
    // Marks the journal's length after initialisation, so that only lines written later are looked
    // at.
    const size_t mark = h.Texts().size();
    device->DeviceUninitial();
    std::vector<std::string> seen;
    // Each journal line begins with the interface and method number followed by a space. Cutting
    // at that space leaves text such as "IAnalogGraph.5" to compare.
    for (const std::string& line : Lines(h, {"IAnalogGraph.5", "IDigitalGraph.5", "IZantiApi.5"}, mark))
      seen.push_back(line.substr(0, line.find(' ')));
    EXPECT_EQ(seen, row.order);
    EXPECT_EQ(device->GetCurrentStateID(), 0);
    device->DeviceUninitial();  // nothing left: nothing happens
    // The search starts from the same mark as before, so an unchanged total means that the second
    // call added no teardown.
    EXPECT_EQ(Lines(h, {"IAnalogGraph.5", "IDigitalGraph.5", "IZantiApi.5"}, mark).size(), row.order.size());
    device.reset();
    h.ExpectNoLeaks();
  }
}

TEST(CardDevice, UninitialOnADeviceNeverInitialised) {
  Harness h(OneEntryAir(kHybridCaps));
  // Built directly and without DeviceCreate, so DeviceUninitial has to cope with a device that
  // owns nothing. It answers 1 both times.
  HybridTV device(CardOf());
  const size_t mark = h.Texts().size();
  EXPECT_EQ(device.DeviceUninitial(), 1);
  EXPECT_EQ(device.DeviceUninitial(), 1);
  // The first two prefixes end at the dot and name no method, so they cover any call on either
  // graph and not just the teardown.
  EXPECT_TRUE(Lines(h, {"IAnalogGraph.", "IDigitalGraph.", "IZantiApi.5"}, mark).empty());
}

TEST(CardDevice, FailedBuildLeavesNothingAndIsRetried) {
  Harness h(OneEntryAir(kHybridCaps));
  auto device = Created<AnalogTV>();
  // Once limits the failure to the first build, so the second DeviceInitial meets an engine that
  // works.
  h.Script(AnyObject(), IID_IAnalogGraph, 13).Fail(E_FAIL).Once();
  EXPECT_EQ(device->DeviceInitial(0), 0);
  EXPECT_EQ(device->GetCurrentStateID(), 0);
  EXPECT_EQ(device->GetAnalogGraph(), nullptr);
  EXPECT_EQ(device->DeviceInitial(0), 1) << "not mistaken for an initialised device";
  // The guard for an initialised device would also answer 1. The state going from 0 to STATE_BLANK
  // shows that the second call really did the work.
  EXPECT_EQ(device->GetCurrentStateID(), STATE_BLANK);
  device.reset();
  h.ExpectNoLeaks();
}

TEST(CardDevice, HybridDigitalFailureAfterAnalogGivesEverythingBack) {
  Harness h(OneEntryAir(kHybridCaps));
  auto device = Created<HybridTV>();
  // The analog graph is built before this call fails, so DeviceInitial has something to undo.
  h.Script(AnyObject(), IID_IDigitalGraph, 4).Fail(E_FAIL).Once();
  const size_t mark = h.Texts().size();
  EXPECT_EQ(device->DeviceInitial(0), 0);
  EXPECT_EQ(device->GetAnalogGraph(), nullptr);
  EXPECT_EQ(device->GetDigitalGraph(), nullptr);
  // The analog graph goes before the hardware object, the same order as in a normal teardown. The
  // filter leaves out the digital graph, so nothing is said about its teardown call here.
  EXPECT_THAT(Lines(h, {"IAnalogGraph.5", "IZantiApi.5"}, mark),
              ElementsAre(StartsWith("IAnalogGraph.5"), StartsWith("IZantiApi.5")));
  device.reset();
  h.ExpectNoLeaks();
}

struct KeptRow {
  std::function<std::unique_ptr<CardDevice>()> make;
  const char* name;
};

// The digital graph withholds the first kept ATSC or DVB-S setting, the one each class requires.
TEST(CardDevice, AtscAndDvbsWithoutTheirRequiredInterfaceFail) {
  const KeptRow rows[] = {{[] { return Created<CATSCTV>(); }, "ATSC"},
                          {[] { return Created<CATSCHybridTV>(); }, "ATSC hybrid"},
                          {[] { return Created<CDVBSTV>(); }, "DVB-S"},
                          {[] { return Created<CDVBSHybridTV>(); }, "DVB-S hybrid"}};
  for (const KeptRow& row : rows) {
    // The composite input makes an analog side possible for these classes. That gives the later
    // check for zero analog builds its meaning.
    Harness h(OneEntryAir(R"("atsc", "dvbs", "composite")"));
    // Both settings are withheld for every row, so one setup serves the ATSC and the DVB-S
    // classes. The digital graph itself can still be made.
    h.NotOffered(zoutside::engine::testing::Dev(0).Digital(), IID_IAtscSetting);
    h.NotOffered(zoutside::engine::testing::Dev(0).Digital(), IID_IDvbsSetting);
    auto device = row.make();
    EXPECT_EQ(device->DeviceInitial(0), 0) << row.name;
    EXPECT_EQ(device->GetCurrentStateID(), 0);
    EXPECT_EQ(device->GetDigitalGraph(), nullptr);
    EXPECT_EQ(device->GetKeptInterface(IID_IAtscSetting), nullptr);
    // Counted while the device still exists, so the teardown belongs to DeviceInitial and not to
    // the destructor.
    EXPECT_EQ(h.Calls(IID_IDigitalGraph, 5).size(), 1u) << row.name << ": torn down at once";
    // A missing required setting ends the initialisation. The device doesn't carry on with an
    // analog graph alone.
    EXPECT_EQ(h.Calls(IID_IAnalogGraph, 13).size(), 0u) << row.name;
    device.reset();
    h.ExpectNoLeaks();
  }
}

// result is what DeviceInitial must answer, and it also selects the expected state: STATE_BLANK
// for 1 and 0 for 0.
struct NoGraphRow {
  std::function<std::unique_ptr<CardDevice>()> make;
  BOOL result;
};

TEST(CardDevice, DigitalGraphThatCannotBeMadeLeavesSatelliteOnItsAnalogSideOrNone) {
  const NoGraphRow rows[] = {{[] { return Created<CDVBSTV>(); }, 1},  // not analog-capable: no graph at all
                             {[] { return Created<CATSCTV>(); }, 1},
                             {[] { return Created<CDVBSHybridTV>(); }, 0},  // its analog graph fails too
                             {[] { return Created<CATSCHybridTV>(); }, 0}};
  for (const NoGraphRow& row : rows) {
    // The card has no analog source and no external input, so the two non-hybrid classes are not
    // analog-capable and have no second graph to try.
    Harness h(OneEntryAir(R"("atsc", "dvbs")"));
    auto device = row.make();
    // Set after DeviceCreate, so the failure hits the graph creation inside DeviceInitial.
    h.CreateFails(CLSID_ZantivoGraphMaster);
    EXPECT_EQ(device->DeviceInitial(0), row.result) << device->GetClassName();
    EXPECT_EQ(device->GetCurrentStateID(), row.result ? STATE_BLANK : 0);
    EXPECT_EQ(device->GetDigitalGraph(), nullptr);
    if (row.result) {
      // With result 1 the device counts as initialised although it has no graph, so changing state
      // must work without one.
      EXPECT_EQ(device->ChangeState2(STATE_PREVIEW, 0), 1) << "a state over no graph";
    }
    device.reset();
    h.ExpectNoLeaks();
  }
}

// result is the answer DeviceInitial must give when the hardware object can't be created.
struct HardwareRow {
  std::function<std::unique_ptr<CardDevice>()> make;
  BOOL result;
};

TEST(CardDevice, HardwareObjectRequiredOnlyBySatelliteAndAtscClasses) {
  // The first three classes carry on without the object and reach the blank state. The last two
  // treat the failure as final and end with no state.
  const HardwareRow rows[] = {{[] { return Created<AnalogTV>(); }, 1},
                              {[] { return Created<DigitalTV>(); }, 1},
                              {[] { return Created<HybridTV>(); }, 1},
                              {[] { return Created<CDVBSTV>(); }, 0},
                              {[] { return Created<CATSCTV>(); }, 0}};
  for (const HardwareRow& row : rows) {
    Harness h(OneEntryAir(kHybridCaps));
    auto device = row.make();
    h.CreateFails(CLSID_ZantiAPI);
    EXPECT_EQ(device->DeviceInitial(0), row.result) << device->GetClassName();
    EXPECT_EQ(device->GetCurrentStateID(), row.result ? STATE_BLANK : 0);
    device.reset();
    h.ExpectNoLeaks();
  }
}

// Which graph the state's lookups went to: 'A' analog, 'D' digital.
char GraphOfState(Harness& h, CardDevice& device) {
  // Compares the number of analog lookups before and after one query through the state. 'D' is the
  // answer whenever that number didn't grow; digital lookups are not counted themselves.
  const size_t analog = h.Calls(IID_IAnalogGraph, 10).size();
  CComPtr<IGraphControl> control;
  device.GetCurrentState()->GetGraphInterface(IID_IGraphControl, reinterpret_cast<void**>(&control));
  return h.Calls(IID_IAnalogGraph, 10).size() > analog ? 'A' : 'D';
}

TEST(CardDevice, HybridStatesFollowTheSelectedInput) {
  Harness h(OneEntryAir(kHybridCaps, kHybridExtra));
  auto device = Created<HybridTV>();
  ASSERT_EQ(device->DeviceInitial(0), 1);
  for (int code : {STATE_PREVIEW, STATE_RECORD, STATE_TIMESHIFT}) {
    // The input is selected before the state changes, because the new state gets its graph
    // according to the input current at that moment.
    ASSERT_EQ(device->SetInputSource(2, 1), 1);  // composite: analog
    ASSERT_EQ(device->ChangeState2(code, 0), 1);
    EXPECT_EQ(device->GetCurrentStateID(), code);
    EXPECT_EQ(GraphOfState(h, *device), 'A') << code;
    ASSERT_EQ(device->SetInputSource(5, 1), 1);  // DVB-T: digital
    // The same code is asked for again, and the graph still moves from analog to digital.
    // Repeating a code therefore makes a new state and is not skipped.
    ASSERT_EQ(device->ChangeState2(code, 0), 1);
    EXPECT_EQ(GraphOfState(h, *device), 'D') << code;
  }
  device.reset();
  h.ExpectNoLeaks();
}

TEST(CardDevice, SingleSystemClassesRunOnTheirDigitalGraphAlone) {
  Harness h(OneEntryAir(kHybridCaps, kHybridExtra));
  auto device = Created<DigitalTV>();
  ASSERT_EQ(device->DeviceInitial(0), 1);
  // The card has analog inputs too, and the mode is forced to analog. The lookup must still go to
  // the digital graph, the one graph this class has.
  CardDeviceTestPeer::SetAnalogMode(*device, 1);  // no effect on a class that has one graph
  ASSERT_EQ(device->ChangeState2(STATE_RECORD, 0), 1);
  EXPECT_EQ(GraphOfState(h, *device), 'D');
  device.reset();
  h.ExpectNoLeaks();
}

TEST(CardDevice, CommonParametersMoveToTheNextState) {
  Harness h(OneEntryAir(kHybridCaps));
  auto device = Created<DigitalTV>();
  // Called before DeviceInitial, so there is no earlier state to take parameters from and the
  // overscan starts at 0.
  ASSERT_EQ(device->ChangeState2(STATE_BLANK, 0), 1) << "no state before: a blank one without parameters";
  EXPECT_EQ(device->GetCurrentState()->GetCommParams().m_OverscanSize, 0);
  ASSERT_EQ(device->DeviceInitial(0), 1);
  ASSERT_EQ(device->ChangeState2(STATE_PREVIEW, 0), 1);
  CommParams params = device->GetCurrentState()->GetCommParams();
  params.m_OverscanSize = 7;
  params.m_AspectRatioMode = 3;
  // The parameters were read into a local copy, so the changes take effect only when the copy is
  // set on the state.
  device->GetCurrentState()->SetCommParams(params);
  // Even a change to the same code replaces the state, so 7 and 3 must be handed from the old
  // object to the new one.
  ASSERT_EQ(device->ChangeState2(STATE_PREVIEW, 0), 1);
  EXPECT_EQ(device->GetCurrentState()->GetCommParams().m_OverscanSize, 7);
  EXPECT_EQ(device->GetCurrentState()->GetCommParams().m_AspectRatioMode, 3);
  // Each state takes its parameters from the one just before it, so a state that dropped them
  // would make the check fail for its own code as well as for those after it.
  for (int code : {STATE_PLAYBACK, STATE_PLAYBACK_DVD, STATE_BLANK}) {
    ASSERT_EQ(device->ChangeState2(code, 0), 1);
    EXPECT_EQ(device->GetCurrentStateID(), code);
    EXPECT_EQ(device->GetCurrentState()->GetCommParams().m_OverscanSize, 7) << code;
  }
  device.reset();
  h.ExpectNoLeaks();
}

TEST(CardDevice, UnknownStateCodesAnswerZeroAndLeaveABlankState) {
  Harness h(OneEntryAir(kHybridCaps));
  auto device = Created<HybridTV>();
  ASSERT_EQ(device->DeviceInitial(0), 1);
  ASSERT_EQ(device->ChangeState2(STATE_PREVIEW, 0), 1);
  CommParams params = device->GetCurrentState()->GetCommParams();
  params.m_OverscanSize = 5;
  device->GetCurrentState()->SetCommParams(params);
  // An answer of 0 doesn't mean that nothing changed: the preview state is replaced by a blank one
  // at the first code, and the overscan of 5 still moves along. 0 is also what GetCurrentStateID
  // reports without a state, but it can't be asked for.
  for (int code : {0, 6, 7, 9, -1, 100}) {
    EXPECT_EQ(device->ChangeState2(code, 0), 0) << code;
    EXPECT_EQ(device->GetCurrentStateID(), STATE_BLANK) << code;
    EXPECT_EQ(device->GetCurrentState()->GetCommParams().m_OverscanSize, 5) << code;
  }
  device.reset();
  h.ExpectNoLeaks();
}

TEST(CardDevice, PictureInPicturePreviewOnlyDuringPlayback) {
  Harness h(OneEntryAir(kHybridCaps));
  auto device = Created<HybridTV>();
  // Before DeviceInitial there is no current state, and the call has to answer 0 instead of using
  // one.
  EXPECT_EQ(device->SetPIPPreview(nullptr, 1), 0) << "no state";
  ASSERT_EQ(device->DeviceInitial(0), 1);
  // STATE_PLAYBACK is the one left out of this list; DVD playback is in it and is refused like the
  // others.
  for (int code : {STATE_BLANK, STATE_PREVIEW, STATE_RECORD, STATE_TIMESHIFT, STATE_PLAYBACK_DVD}) {
    ASSERT_EQ(device->ChangeState2(code, 0), 1);
    // Taken after ChangeState2, so any engine calls made by the state change are not charged to
    // SetPIPPreview.
    const size_t graphCalls = h.Texts().size();
    EXPECT_EQ(device->SetPIPPreview(nullptr, 1), 0) << code;
    EXPECT_EQ(h.Texts().size(), graphCalls) << code << ": the engine is not asked";
  }
  device.reset();
  h.ExpectNoLeaks();
}

}  // namespace
}  // namespace ZANTITV::DEVICE
