// CardDeviceRender_test.cpp: the renderer and decoder choice per class and input, and the
// colour-range tables read once per device, source family and renderer family, against the
// simulated engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/DeviceContract.h"
#include "engine/device/CardDevice.h"
#include "engine/device/DeviceClasses.h"
#include "engine/device/testing/CardAir.h"
#include "engine/device/testing/CardDevicePeer.h"
#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/boundary/RenderInterfaces.h"
#include "outside/engine/testing/Harness.h"

namespace ZANTITV::DEVICE {
namespace {

using ::testing::HasSubstr;
using zoutside::engine::testing::AnyObject;
using zoutside::engine::testing::Dev;
using zoutside::engine::testing::Harness;
using zanti::device::testing::Make;
using zanti::device::testing::CardOf;
using zanti::device::testing::GraphsOf;
using zanti::device::testing::Ready;
using zanti::device::testing::OneEntryAir;

// Every class can make both its graphs on this card. The renderer choice answers under the id of
// its continued form, which scripts name.
const char kCaps[] = R"("analog", "composite", "dvbt", "atsc", "dvbs")";

// The journal length serves as a marker: passed to GraphsOf as its start, it leaves out calls
// recorded earlier, and two equal values prove that no engine call was recorded in between.
size_t Now(const Harness& h) { return h.Journal().size(); }

// The row holds a factory and not a finished device, because each row's Harness has to exist
// before the device is made on it.
struct ChoiceRow {
  std::function<std::unique_ptr<CardDevice>()> make;
  BYTE analogMode;
  const char* graph;  // where the renderer choice goes
  BOOL audio;         // SetAudioRender's answer (it reaches the analog graph only)
};

TEST(CardDeviceRender, ChoicesGoToTheGraphOfTheCurrentInput) {
  const ChoiceRow rows[] = {
      {[] { return Ready(Make<AnalogTV>()); }, 0, "A", 1},
      {[] { return Ready(Make<DigitalTV>()); }, 0, "D", 0},
      {[] { return Ready(Make<HybridTV>()); }, 1, "A", 1},
      {[] { return Ready(Make<HybridTV>()); }, 0, "D", 0},
      {[] { return Ready(Make<CATSCHybridTV>()); }, 1, "A", 1},
      {[] { return Ready(Make<CATSCHybridTV>()); }, 0, "D", 0},
      {[] { return Ready(Make<CDVBSHybridTV>()); }, 1, "A", 1},
      {[] { return Ready(Make<CATSCTV>()); }, 1, "A", 1},  // analog-capable on this card
      {[] { return Ready(Make<CATSCTV>()); }, 0, "D", 0},
      {[] { return Ready(Make<CDVBSTV>()); }, 1, "A", 1},
  };
  for (const ChoiceRow& row : rows) {
    Harness h(OneEntryAir(kCaps));
    auto device = row.make();
    // The mode is set before the marker is taken, so nothing recorded up to here can be mistaken
    // for one of the choices below.
    CardDeviceTestPeer::SetAnalogMode(*device, row.analogMode);
    const size_t from = Now(h);
    EXPECT_EQ(device->SetTimeshiftMode(2), 1);
    EXPECT_EQ(device->SetVideoRender(3), 1);
    EXPECT_EQ(device->SetVideoDecoder(L"Decoder \u00e9"), 1);
    EXPECT_EQ(device->SetAudioDecoder(L"Audio"), 1);
    EXPECT_EQ(device->SetOSDMode(0), 1);
    EXPECT_EQ(device->SetAudioRender(2), row.audio);
    const std::string name = std::to_string(row.analogMode) + " " + std::string(row.graph);
    // GraphsOf gives one letter per matching call, so equality with "A" or "D" checks two things
    // at once: the right graph was asked, and it was asked exactly once.
    for (const char* method : {"SetTimeShiftMode", "SetVideoRenderer", "SetVideoDecoder", "SetAudioDecoder", "SetOsdMode"})
      EXPECT_EQ(GraphsOf(h, method, from), row.graph) << method << " mode " << name;
    // SetAudioRender has no digital side. In the "D" rows it answers 0 before any renderer is
    // looked up, so the expected string is empty rather than "D".
    EXPECT_EQ(GraphsOf(h, "SetAudioRendererMode", from), row.audio ? "A" : "") << name;
    // The device holds references to its graphs, so it has to go before the leak check; otherwise
    // those references would still be open.
    device.reset();
    h.ExpectNoLeaks();
  }
}

TEST(CardDeviceRender, ArgumentsReachTheEngineUnchanged) {
  Harness h(OneEntryAir(kCaps));
  auto device = Ready(Make<AnalogTV>());
  ASSERT_EQ(device->SetVideoDecoder(L"Dec \u00e9"), 1);
  ASSERT_EQ(device->SetTimeshiftMode(2), 1);
  ASSERT_EQ(device->SetOSDMode(1), 1);
  const auto texts = h.Texts();
  // The accented letter checks that the wide name survives the conversion to UTF-16 units. The
  // leading 0 is the fixed first argument that SetVideoDecoder adds itself.
  EXPECT_THAT(texts, ::testing::Contains(HasSubstr("SetVideoDecoder(0, \"Dec \u00e9\")")));
  EXPECT_THAT(texts, ::testing::Contains(HasSubstr("SetTimeShiftMode(2) = S_OK")));
  EXPECT_THAT(texts, ::testing::Contains(HasSubstr("SetOsdMode(1) = S_OK")));
  const size_t from = Now(h);
  // The null test comes before the interface lookup, so the refusal leaves no trace at all in the
  // journal.
  EXPECT_EQ(device->SetVideoDecoder(nullptr), 0);
  EXPECT_EQ(Now(h), from) << "a null name is not handed on";
}

TEST(CardDeviceRender, HybridTvWithoutAnAnalogGraphUsesItsDigitalGraph) {
  Harness h(OneEntryAir(kCaps));
  {
    // Built by hand instead of through Ready, so that only the digital graph exists while the
    // device is in analog mode. The inner scope destroys this device before the second one is
    // created on the same harness.
    HybridTV hybrid(CardOf());
    ASSERT_EQ(hybrid.DeviceCreate(), 1);
    ASSERT_EQ(CardDeviceTestPeer::BuildDigitalGraph(hybrid), 1);
    ASSERT_EQ(hybrid.IsAnalogMode(), 1);
    const size_t from = Now(h);
    EXPECT_EQ(hybrid.SetVideoRender(3), 1);
    EXPECT_EQ(GraphsOf(h, "SetVideoRenderer", from), "D");
    // The fallback covers the renderer choice only: audio needs the analog graph itself, and
    // without one the answer is 0.
    EXPECT_EQ(hybrid.SetAudioRender(2), 0);
  }
  CATSCHybridTV atsc(CardOf());
  ASSERT_EQ(atsc.DeviceCreate(), 1);
  ASSERT_EQ(CardDeviceTestPeer::BuildDigitalGraph(atsc), 1);
  // The same situation as above, analog mode with only a digital graph, but here the missing
  // analog graph makes the call fail instead of moving it to the digital one.
  CardDeviceTestPeer::SetAnalogMode(atsc, 1);
  EXPECT_EQ(atsc.SetVideoRender(3), 0) << "the other combined classes have no fallback";
}

// The two HRESULTs replace the engine's answers at two successive steps, first the interface
// lookup on the graph and then the method called on what was found. The result is what the device
// makes of both.
struct LookupRow {
  std::function<std::unique_ptr<CardDevice>()> make;
  HRESULT lookup;
  HRESULT method;
  BOOL result;
};

// One engine call of each family that counts by the class's lookup rule.
struct RuledCall {
  const IID* iid;
  int position;
  std::function<BOOL(CardDevice&)> call;
};

// The renderer choice and the on-screen items count alike.
TEST(CardDeviceRender, LookupAndResultRulesPerClass) {
  // S_FALSE is 1, so it passes a SUCCEEDED test but not a comparison with S_OK. With S_FALSE from
  // the lookup, AnalogTV still goes on to the method and answers 1, while DigitalTV stops there
  // and answers 0. For the method's own result S_FALSE is enough, even for DigitalTV.
  const LookupRow rows[] = {
      {[] { return Ready(Make<AnalogTV>()); }, S_FALSE, S_OK, 1},   // a positive lookup answer counts
      {[] { return Ready(Make<HybridTV>()); }, S_FALSE, S_OK, 0},   // only an exact S_OK counts
      {[] { return Ready(Make<CATSCHybridTV>()); }, S_FALSE, S_OK, 0},
      {[] { return Ready(Make<CDVBSTV>()); }, S_FALSE, S_OK, 0},
      {[] { return Ready(Make<DigitalTV>()); }, S_FALSE, S_OK, 0},
      {[] { return Ready(Make<DigitalTV>()); }, S_OK, S_FALSE, 1},  // any result not below 0 succeeds
      {[] { return Ready(Make<DigitalTV>()); }, S_OK, E_FAIL, 0},
      {[] { return Ready(Make<AnalogTV>()); }, E_NOINTERFACE, S_OK, 0},
  };
  const RuledCall calls[] = {
      {&IID_IRenderSettingEx, 4, [](CardDevice& d) { return d.SetVideoRender(3); }},
      {&IID_IOsdSetting, 14, [](CardDevice& d) { return d.ClearAllOsdItem(); }},
  };
  for (const RuledCall& call : calls)
    for (const LookupRow& row : rows) {
      Harness h(OneEntryAir(kCaps));
      auto device = row.make();
      // Both graphs are scripted because the row does not say which one its class asks. The
      // scripts come after the device is made, since Once is spent by the first matching call and
      // the set-up could otherwise use it up.
      h.Script(AnyObject(), IID_IAnalogGraph, 10).Override(row.lookup).Once();
      h.Script(AnyObject(), IID_IDigitalGraph, 10).Override(row.lookup).Once();
      h.Script(AnyObject(), *call.iid, call.position).Override(row.method).Once();
      EXPECT_EQ(call.call(*device), row.result)
          << device->GetClassName() << " " << call.position << " " << row.lookup << " " << row.method;
      device.reset();
      h.ExpectNoLeaks();
    }
}

// --- colour ranges ---

ColorControlRange Range(int valid, int maximum, int minimum, int step, int byDefault) {
  ColorControlRange r;
  r.m_Valid = valid;
  // The maximum goes into m_Value2 and the minimum into m_Value1, and the arguments follow that
  // maximum-first order. Range(1, 255, 0, 1, 128) therefore means 0 to 255 in steps of 1 with 128
  // as the default.
  r.m_Value2 = maximum;
  r.m_Value1 = minimum;
  r.m_Value3 = step;
  r.m_Default = byDefault;
  return r;
}

// What the simulated renderer reports for controls 0 and 8; kHue is its answer for control 2.
// Using two different ranges shows that an answer lands under its own control number.
const ColorControlRange kBrightness = Range(1, 255, 0, 1, 128);
const ColorControlRange kHue = Range(1, 180, -180, 1, 0);
// A range as it is constructed, which is what a table entry still holds when no successful read
// was stored in it.
const ColorControlRange kEmpty;

// The result is a snapshot, so a test has to call this again after a later InitColorControlRange
// to see the new ranges. EXPECT is used because ASSERT cannot return from a function that has a
// value to return.
CardInfo CardOfDevice(const CardDevice& device) {
  CardInfo card;
  EXPECT_EQ(device.GetCardInfo(&card), 1);
  return card;
}

// The length of the letter string is the number of GetColorRange calls, whichever graph they went
// to. One full pass over the controls gives 9.
size_t RangeReads(const Harness& h) { return GraphsOf(h, "GetColorRange").size(); }

TEST(CardDeviceRender, OtherFamilyFlagTouchesNothing) {
  Harness h(OneEntryAir(kCaps));
  auto analog = Ready(Make<AnalogTV>());
  auto digital = Ready(Make<DigitalTV>());
  const size_t from = Now(h);
  // An answer of 1 here means there was nothing to do, not that ranges were read: a class with one
  // kind of source returns early when the flag names the other kind.
  EXPECT_EQ(analog->InitColorControlRange(0, 3), 1);
  EXPECT_EQ(digital->InitColorControlRange(1, 3), 1);
  EXPECT_EQ(Now(h), from);
  EXPECT_EQ(CardOfDevice(*analog).GetColorRange(3, 0), kEmpty);
  EXPECT_EQ(CardOfDevice(*digital).GetDigitalColorRange(3, 0), kEmpty);
}

TEST(CardDeviceRender, AnalogRangesFillEveryRendererTableOnce) {
  Harness h(OneEntryAir(kCaps));
  auto device = Ready(Make<AnalogTV>());
  // The code 4 is only the caller's choice. The analog path ignores it and copies each of the nine
  // reads into the tables of codes 1, 3 and 4, so there are 9 reads and not 27.
  ASSERT_EQ(device->InitColorControlRange(1, 4), 1);
  EXPECT_EQ(RangeReads(h), 9u);
  const CardInfo card = CardOfDevice(*device);
  for (int code : {1, 3, 4}) {
    EXPECT_EQ(card.GetColorRange(code, 0), kBrightness) << code;
    EXPECT_EQ(card.GetColorRange(code, 2), kHue) << code;
    EXPECT_EQ(card.GetColorRange(code, 8), kBrightness) << code;
    EXPECT_EQ(card.GetColorRange(code, 9), kEmpty) << code << ": the tenth entry is not read";
    EXPECT_EQ(card.GetDigitalColorRange(code, 0), kEmpty) << code;
  }
  const size_t from = Now(h);
  // A different code on purpose: the analog side has a single filled flag for all its tables, so
  // asking for code 1 after code 4 reaches no engine call.
  EXPECT_EQ(device->InitColorControlRange(1, 1), 1);
  EXPECT_EQ(Now(h), from) << "read once per device";
}

TEST(CardDeviceRender, AnalogRangesAreAskedAgainWhenTheRendererWasMissing) {
  Harness h(OneEntryAir(kCaps));
  auto device = Ready(Make<HybridTV>());
  // The failed lookup leaves the filled flag unset, which is why the second call below reads
  // again. The first call still answers 1, so that answer alone does not prove the tables were
  // filled.
  h.Script(Dev(0).Analog(), IID_IAnalogGraph, 10).Fail(E_NOINTERFACE).Once();
  EXPECT_EQ(device->InitColorControlRange(1, 3), 1);
  EXPECT_EQ(CardOfDevice(*device).GetColorRange(3, 0), kEmpty);
  EXPECT_EQ(device->InitColorControlRange(1, 3), 1);
  EXPECT_EQ(CardOfDevice(*device).GetColorRange(3, 0), kBrightness) << "not left empty for the device's life";
}

TEST(CardDeviceRender, AnIndexThatFailsKeepsItsEntryAndTheTableCountsAsRead) {
  Harness h(OneEntryAir(kCaps));
  auto device = Ready(Make<AnalogTV>());
  // Control 0 gets S_OK and control 1 gets E_FAIL; after that the renderer answers normally again,
  // so control 2 still reads its hue range. A failed control is skipped and does not end the loop.
  h.Script(AnyObject(), IID_IVideoRenderSetting, 8).Sequence({S_OK, E_FAIL});
  ASSERT_EQ(device->InitColorControlRange(1, 3), 1);
  const CardInfo card = CardOfDevice(*device);
  EXPECT_EQ(card.GetColorRange(3, 0), kBrightness);
  EXPECT_EQ(card.GetColorRange(3, 1), kEmpty);
  // One read serves all three tables, so the gap at control 1 shows up under code 4 as well.
  EXPECT_EQ(card.GetColorRange(4, 1), kEmpty);
  EXPECT_EQ(card.GetColorRange(3, 2), kHue);
  const size_t reads = RangeReads(h);
  // The filled flag is set even though one control failed, so control 1 is not asked again and the
  // number of reads stays the same.
  EXPECT_EQ(device->InitColorControlRange(1, 3), 1);
  EXPECT_EQ(RangeReads(h), reads);
}

TEST(CardDeviceRender, AnalogPathWithoutAnAnalogGraphFails) {
  Harness h(OneEntryAir(kCaps));
  CATSCHybridTV device(CardOf());
  ASSERT_EQ(device.DeviceCreate(), 1);
  ASSERT_EQ(CardDeviceTestPeer::BuildDigitalGraph(device), 1);
  // A missing analog graph gives 0, unlike a graph whose renderer cannot be found, which still
  // gives 1.
  EXPECT_EQ(device.InitColorControlRange(1, 3), 0);
}

struct DigitalRow {
  int code;        // the caller's renderer code
  int table;       // the renderer code of the table filled
  bool runsGraph;  // the enhanced renderer answers while the graph runs
};

TEST(CardDeviceRender, DigitalRangesFillTheTableOfTheRendererInUse) {
  // Codes 0 and 2 have no table of their own. Code 0 is first turned into 3, and code 2 falls into
  // the mixing family because it is neither overlay nor 4, so both fill table 3.
  const DigitalRow rows[] = {{0, 3, false}, {2, 3, false}, {3, 3, false}, {4, 4, true}, {1, 1, false}};
  for (const DigitalRow& row : rows) {
    Harness h(OneEntryAir(kCaps));
    auto device = Ready(Make<DigitalTV>());
    ASSERT_EQ(device->GetCurrentStateID(), STATE_BLANK);
    ASSERT_EQ(device->InitColorControlRange(0, row.code), 1) << row.code;
    // The engine is given the caller's own code, for example 0. The change to 3 happens afterwards
    // and affects only the check and the table.
    EXPECT_THAT(h.Texts(),
                ::testing::Contains(HasSubstr("SetVideoRenderer(" + std::to_string(row.code) + ")")));
    EXPECT_EQ(GraphsOf(h, "BuildPreview", 0), "D") << "a blank device builds a preview for the reads";
    EXPECT_EQ(GraphsOf(h, "DestroyMode", 0), "D") << "and takes it down again";
    EXPECT_EQ(GraphsOf(h, "Run", 0), row.runsGraph ? "D" : "") << row.code;
    EXPECT_EQ(GraphsOf(h, "Stop", 0), row.runsGraph ? "D" : "") << row.code;
    const CardInfo card = CardOfDevice(*device);
    for (int code : {1, 3, 4}) {
      EXPECT_EQ(card.GetDigitalColorRange(code, 0), code == row.table ? kBrightness : kEmpty) << row.code << "/" << code;
      EXPECT_EQ(card.GetColorRange(code, 0), kEmpty);
    }
    device.reset();
    h.ExpectNoLeaks();
  }
}

TEST(CardDeviceRender, DigitalRangesOfAFamilyAreReadOnceButTheRendererIsCheckedEachTime) {
  Harness h(OneEntryAir(kCaps));
  auto device = Ready(Make<DigitalTV>());
  ASSERT_EQ(device->InitColorControlRange(0, 3), 1);
  const size_t reads = RangeReads(h);
  const size_t from = Now(h);
  // Code 2 belongs to the same family as 3, so its ranges are already there. The renderer is still
  // set and IsOverlay still asked, because both steps come before the test of the filled flag.
  ASSERT_EQ(device->InitColorControlRange(0, 2), 1);
  EXPECT_EQ(RangeReads(h), reads);
  EXPECT_EQ(GraphsOf(h, "SetVideoRenderer", from), "D");
  EXPECT_EQ(GraphsOf(h, "IsOverlay", from), "D");
  ASSERT_EQ(device->InitColorControlRange(0, 4), 1);
  EXPECT_EQ(RangeReads(h), reads + 9) << "another family fills its own table";
}

// Each row crosses between the overlay renderer, code 1, and another one, which is the difference
// IsOverlay can show. For {1, 4} the overlay answer is 1 while code 4 is asked; for {3, 1} it is 0
// while code 1 is asked. Both give 0.
struct MismatchRow {
  int inUse;  // the renderer the engine kept
  int asked;
};

TEST(CardDeviceRender, ARendererThatIsNotTheOneNamedFailsAndTheBuiltPreviewGoes) {
  const MismatchRow rows[] = {{1, 4}, {1, 3}, {3, 1}, {4, 1}};
  for (const MismatchRow& row : rows) {
    Harness h(OneEntryAir(kCaps));
    auto device = Ready(Make<DigitalTV>());
    ASSERT_EQ(device->SetVideoRender(row.inUse), 1);
    // The next renderer choice fails, so the engine keeps the one set just above.
    // InitColorControlRange does not look at that failure itself and notices it only through
    // IsOverlay. The script must follow SetVideoRender, which would otherwise spend it.
    h.Script(AnyObject(), IID_IRenderSettingEx, 4).Fail(E_FAIL).Once();
    const size_t from = Now(h);
    EXPECT_EQ(device->InitColorControlRange(0, row.asked), 0) << row.inUse << " " << row.asked;
    EXPECT_EQ(GraphsOf(h, "BuildPreview", from), "D");
    EXPECT_EQ(GraphsOf(h, "DestroyMode", from), "D");
    EXPECT_EQ(RangeReads(h), 0u);
    device.reset();
    h.ExpectNoLeaks();
  }
}

TEST(CardDeviceRender, OverlayQuestionThatFailsEndsTheCall) {
  Harness h(OneEntryAir(kCaps));
  auto device = Ready(Make<DigitalTV>());
  // When IsOverlay fails, no range is read, but the call still runs to its end so that the preview
  // it built is taken down.
  h.Script(AnyObject(), IID_IVideoRenderSetting, 11).Fail(E_FAIL).Once();
  EXPECT_EQ(device->InitColorControlRange(0, 3), 0);
  EXPECT_EQ(GraphsOf(h, "DestroyMode", 0), "D");
  EXPECT_EQ(RangeReads(h), 0u);
}

TEST(CardDeviceRender, PreviewThatCannotBeBuiltLeavesTheDigitalSideUsable) {
  Harness h(OneEntryAir(kCaps));
  auto device = Ready(Make<DigitalTV>());
  // A failed build returns at once, so DestroyMode is not called for a preview that never existed.
  // The graph itself is kept, and the second call succeeds because the script applied only once.
  h.Script(AnyObject(), IID_IDigitalGraph, 6).Fail(E_FAIL).Once();
  EXPECT_EQ(device->InitColorControlRange(0, 3), 0);
  EXPECT_EQ(GraphsOf(h, "DestroyMode", 0), "");
  ASSERT_NE(device->GetDigitalGraph(), nullptr);
  EXPECT_EQ(device->InitColorControlRange(0, 3), 1);
  EXPECT_EQ(device->ChangeState2(STATE_PREVIEW, 0), 1);
  EXPECT_EQ(device->GetCurrentState()->CreateStateMode(nullptr, 0, 0), 1) << "the digital side still previews";
}

TEST(CardDeviceRender, ARunningDeviceIsReadWithoutAPreviewOfItsOwn) {
  Harness h(OneEntryAir(kCaps));
  auto device = Ready(Make<DigitalTV>());
  // Once the device has left the blank state the graph belongs to that state. Building a preview
  // and destroying it again for the reads would take down the graph the device is using.
  ASSERT_EQ(device->ChangeState2(STATE_PREVIEW, 0), 1);
  const size_t from = Now(h);
  EXPECT_EQ(device->InitColorControlRange(0, 3), 1);
  EXPECT_EQ(GraphsOf(h, "BuildPreview", from), "");
  EXPECT_EQ(GraphsOf(h, "DestroyMode", from), "");
  EXPECT_EQ(RangeReads(h), 9u);
}

// In each row the mode and the flag are set against each other, so the path taken shows which of
// the two the class goes by.
struct PathRow {
  std::function<std::unique_ptr<CardDevice>()> make;
  BYTE analogMode;
  BOOL analogFlag;
  char path;  // 'A' analog, 'D' digital
};

TEST(CardDeviceRender, ThePathEachClassTakes) {
  const PathRow rows[] = {
      {[] { return Ready(Make<CATSCTV>()); }, 0, 1, 'D'},  // the flag is not consulted
      {[] { return Ready(Make<CATSCTV>()); }, 1, 0, 'A'},
      {[] { return Ready(Make<CDVBSTV>()); }, 0, 1, 'A'},  // analog-capable with the flag
      {[] { return Ready(Make<CDVBSTV>()); }, 1, 0, 'D'},
      {[] { return Ready(Make<CATSCHybridTV>()); }, 0, 1, 'A'},
      {[] { return Ready(Make<CDVBSHybridTV>()); }, 1, 0, 'D'},
      {[] { return Ready(Make<HybridTV>()); }, 1, 0, 'D'},
      {[] { return Ready(Make<M31B>()); }, 0, 1, 'A'},
  };
  for (const PathRow& row : rows) {
    Harness h(OneEntryAir(kCaps));
    auto device = row.make();
    CardDeviceTestPeer::SetAnalogMode(*device, row.analogMode);
    EXPECT_EQ(device->InitColorControlRange(row.analogFlag, 3), 1) << device->GetClassName();
    // Nine equal letters: the whole pass went to one graph, and a single read from the other graph
    // would break the match.
    EXPECT_EQ(GraphsOf(h, "GetColorRange", 0), std::string(9, row.path)) << device->GetClassName();
    device.reset();
    h.ExpectNoLeaks();
  }
}

}  // namespace
}  // namespace ZANTITV::DEVICE
