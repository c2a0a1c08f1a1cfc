// CardDeviceEffects_test.cpp: the audio enhancement per class against the simulated engine (the
// two-step lookup, only exactly S_OK counting) and the equaliser family that no class answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/device/CardDevice.h"
#include "engine/device/DeviceClasses.h"
#include "engine/device/testing/CardAir.h"
#include "outside/engine/boundary/RenderInterfaces.h"
#include "outside/engine/testing/Harness.h"

namespace ZANTITV::DEVICE {
namespace {

using zoutside::engine::testing::AnyObject;
using zoutside::engine::testing::Harness;
using zanti::device::testing::CardOf;
using zanti::device::testing::OneEntryAir;

// Returns the concrete class through the base pointer, which gives all instantiations the one
// signature the table stores.
template <typename C>
std::unique_ptr<CardDevice> MakeAs(const CardInfo& card) {
  return std::make_unique<C>(card);
}

struct ClassRow {
  const char* caps;
  std::unique_ptr<CardDevice> (*make)(const CardInfo&);
  BOOL enhanced;  // the class offers the enhancement
};

// Rows 0 (AnalogTV) and 2 (CATSCHybridTV) are picked by position in later tests, so keep their
// places when adding a class.
const ClassRow kClasses[] = {
    {R"("analog")", &MakeAs<AnalogTV>, 1},
    {R"("analog", "dvbt")", &MakeAs<HybridTV>, 1},
    {R"("atsc", "analog")", &MakeAs<CATSCHybridTV>, 1},
    {R"("dvbs", "analog")", &MakeAs<CDVBSHybridTV>, 1},
    {R"("dvbt")", &MakeAs<DigitalTV>, 0},
    // Cards without an analog source have no analog graph to ask.
    {R"("atsc")", &MakeAs<CATSCTV>, 0},
    {R"("dvbs")", &MakeAs<CDVBSTV>, 0},
};

// Creation has to come before initialisation. A failure is reported and the unready device is
// still returned, as ASSERT cannot be used in a function with a result.
std::unique_ptr<CardDevice> Ready(const ClassRow& row) {
  auto device = row.make(CardOf());
  EXPECT_EQ(device->DeviceCreate(), 1);
  EXPECT_EQ(device->DeviceInitial(0), 1) << row.caps;
  return device;
}

// Crosses each class with an engine that has the enhancement and one that lacks it; 1 is expected
// only where both sides agree. With HybridTV and no "sonabloom" entry, for instance, the analog
// graph exists but the answers are still 0.
TEST(CardDeviceEffects, EnhancementPerClassWhereTheEngineHandsItOut) {
  for (const ClassRow& row : kClasses) {
    for (const bool offered : {true, false}) {
      Harness h(OneEntryAir(row.caps, offered ? R"("sonabloom": true)" : ""));
      auto device = Ready(row);
      const BOOL expected = row.enhanced && offered ? 1 : 0;
      EXPECT_EQ(device->IsSupportSonabloom(), expected) << row.caps << offered;
      // -7 differs from the level 5 and from the limits -12 and 12, so a written output can be
      // told from an untouched one.
      LONG value = -7, minimum = -7, maximum = -7;
      EXPECT_EQ(device->SetAudioBassLevel(5), expected) << row.caps;
      EXPECT_EQ(device->GetAudioBassLevel(&value, &minimum, &maximum), expected) << row.caps;
      if (expected) {
        EXPECT_EQ(value, 5);
        EXPECT_EQ(minimum, -12);
        EXPECT_EQ(maximum, 12);
        // 99 lies above the maximum of 12. The device does not compare it with the range itself;
        // the engine's refusal becomes the 0.
        EXPECT_EQ(device->SetAudioBassLevel(99), 0) << "outside the engine's range";
        // The bool travels as the LONG 1, which is what the read below returns.
        EXPECT_EQ(device->SetAudioVirtualMode(true), 1);
        EXPECT_EQ(device->GetAudioVirtualMode(&value), 1);
        EXPECT_EQ(value, 1);
        EXPECT_EQ(device->SetAudioStereoEffect(70), 1);
        EXPECT_EQ(device->GetAudioStereoEffect(&value, &minimum, &maximum), 1);
        EXPECT_EQ(value, 70);
        EXPECT_EQ(device->SetAudioTrebleLevel(-3), 1);
        EXPECT_EQ(device->GetAudioTrebleLevel(&value, &minimum, &maximum), 1);
        EXPECT_EQ(value, -3);
      } else {
        // On a refusal the device gives up before the getter is called, so the outputs keep their
        // start values.
        EXPECT_EQ(value, -7) << row.caps;
        EXPECT_EQ(minimum, -7) << row.caps;
      }
      // Releases what the device holds, so that the leak check sees just what the lookups failed
      // to give back.
      device.reset();
      h.ExpectNoLeaks();
    }
  }
}

// S_FALSE is put at one stage at a time. From the graph's lookup it is accepted, giving 1 and 1.
// From GetEffect it ends the call, giving 0 and 0. From the bass setter it fails the set alone,
// because IsSupportSonabloom stops once the interface is in hand and calls no method on it.
TEST(CardDeviceEffects, OnlyAnExactSOkCountsAndBothInterfacesAreReleased) {
  struct Step {
    const IID* iid;
    int position;
  };
  // The effect lookup itself counts any success; the hand-out and the method only exact S_OK.
  const struct {
    Step step;
    BOOL supported, set;
  } rows[] = {
      {{&IID_IAnalogGraph, 10}, 1, 1},
      {{&IID_IAudioEffectSetting, 3}, 0, 0},
      {{&IID_ISonabloomSetting, 9}, 1, 0},
  };
  for (const auto& row : rows) {
    Harness h(OneEntryAir(R"("analog")", R"("sonabloom": true)"));
    auto device = Ready(kClasses[0]);
    // Set after Ready, so initialisation is not affected, and left in force for both calls below.
    h.Script(AnyObject(), *row.step.iid, row.step.position).Override(S_FALSE);
    EXPECT_EQ(device->IsSupportSonabloom(), row.supported) << row.step.position;
    EXPECT_EQ(device->SetAudioBassLevel(1), row.set) << row.step.position;
    device.reset();
    h.ExpectNoLeaks();
  }
}

// Undoing the initialisation takes the analog graph away from a class that otherwise has the
// enhancement. The unchanged number of engine texts shows that the device stops at its own test of
// the graph.
TEST(CardDeviceEffects, WithoutTheAnalogGraphNothingIsAsked) {
  Harness h(OneEntryAir(R"("atsc", "analog")", R"("sonabloom": true)"));
  auto device = Ready(kClasses[2]);
  device->DeviceUninitial();
  const size_t calls = h.Texts().size();
  EXPECT_EQ(device->IsSupportSonabloom(), 0);
  EXPECT_EQ(device->SetAudioTrebleLevel(1), 0);
  EXPECT_EQ(h.Texts().size(), calls);
}

// The engine is given the enhancement here, so the zeros cannot be put down to a missing
// "sonabloom" entry.
TEST(CardDeviceEffects, EqualiserAndSpectrumAnswerZeroOnEveryClassAndKeepTheirOutputs) {
  for (const ClassRow& row : kClasses) {
    Harness h(OneEntryAir(row.caps, R"("sonabloom": true)"));
    auto device = Ready(row);
    // One variable serves all the getters, so the single check at the end covers each of them.
    LONG out = -7;
    EXPECT_EQ(device->IsAudioEffectSupported(&out), 0);
    EXPECT_EQ(device->GetFrequencyStrength(1, &out), 0);
    EXPECT_EQ(device->SetSpectrumAnalyzeState(1), 0);
    EXPECT_EQ(device->GetSpectrumAnalyzeState(&out), 0);
    EXPECT_EQ(device->SetEq(1, 2), 0);
    EXPECT_EQ(device->GetEq(1, &out), 0);
    EXPECT_EQ(device->IsSubProgramAudioEffectSupported(0, &out), 0);
    EXPECT_EQ(device->GetSubProgramFrequencyStrength(0, 1, &out), 0);
    EXPECT_EQ(device->SetSubProgramSpectrumAnalyzeState(0, 1), 0);
    EXPECT_EQ(device->GetSubProgramSpectrumAnalyzeState(0, &out), 0);
    EXPECT_EQ(device->SetSubProgramEq(0, 1, 2), 0);
    EXPECT_EQ(device->GetSubProgramEq(0, 1, &out), 0);
    EXPECT_EQ(out, -7) << row.caps;
  }
}

}  // namespace
}  // namespace ZANTITV::DEVICE
