// AudioEffects_test.cpp: the sim's audio enhancement through the analog graph: reached only
// through the effect interface, only on entries that have it, with its ranges.
#include <gtest/gtest.h>

#include "outside/engine/boundary/RenderInterfaces.h"
#include "outside/engine/testing/EngineObjects.h"
#include "outside/engine/testing/Harness.h"

namespace zoutside::engine {
namespace {

using testing::Get;
using testing::Harness;

// Checks the audio enhancement on two entries, the first with it and the second without. One table
// drives the three ranged levels through the same steps of reading defaults, refusing, writing and
// reading back, and the virtual mode is checked apart since it has no range. The fixture's entries
// are released before the leak check.
constexpr const char* kAir = R"({"cards": [{"id": "a", "entries": [
  {"names": ["A", "A1", "A2"], "caps": ["analog"], "sonabloom": true},
  {"names": ["B", "B1", "B2"], "caps": ["analog"]}]}]})";

class AudioEffectsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    entries_.Release();
    h_.ExpectNoLeaks();
  }
  Harness h_{kAir};
  testing::Entries entries_;
};

TEST_F(AudioEffectsTest, HandedOutOnlyThroughTheEffectInterfaceOfAnEntryThatHasIt) {
  auto graph = entries_.Built<IAnalogGraph>(1);
  CComPtr<ISonabloomSetting> direct;
  // Entry 1 has the enhancement, so this refusal shows that the graph itself doesn't hand it out.
  EXPECT_EQ(graph->GetGraphInterface(IID_ISonabloomSetting, reinterpret_cast<void**>(&direct)), E_NOINTERFACE);
  auto effects = Get<IAudioEffectSetting>(graph.p);
  CComPtr<IUnknown> other;
  EXPECT_EQ(effects->GetEffect(IID_IGraphControl, reinterpret_cast<void**>(&other)), E_NOINTERFACE);
  CComPtr<ISonabloomSetting> s;
  ASSERT_EQ(effects->GetEffect(IID_ISonabloomSetting, reinterpret_cast<void**>(&s)), S_OK);

  struct Row {
    HRESULT (ISonabloomSetting::*set)(LONG);
    HRESULT (ISonabloomSetting::*get)(LONG*, LONG*, LONG*);
    LONG initial, minimum, maximum;
  };
  const Row rows[] = {
      {&ISonabloomSetting::SetStereoEffect, &ISonabloomSetting::GetStereoEffect, 50, 0, 100},
      {&ISonabloomSetting::SetBassLevel, &ISonabloomSetting::GetBassLevel, 0, -12, 12},
      {&ISonabloomSetting::SetTrebleLevel, &ISonabloomSetting::GetTrebleLevel, 0, -12, 12},
  };
  for (const Row& row : rows) {
    // -99 lies outside each range, so an output the getter failed to write can't pass for a right
    // one.
    LONG value = -99, minimum = -99, maximum = -99;
    ASSERT_EQ((s.p->*row.get)(&value, &minimum, &maximum), S_OK);
    EXPECT_EQ(value, row.initial);
    EXPECT_EQ(minimum, row.minimum);
    EXPECT_EQ(maximum, row.maximum);
    // One past the top, 101 or 13, is refused; the bottom itself is accepted next, so the lower
    // bound is part of the range.
    EXPECT_EQ((s.p->*row.set)(row.maximum + 1), E_INVALIDARG);
    ASSERT_EQ((s.p->*row.set)(row.minimum), S_OK);
    ASSERT_EQ((s.p->*row.get)(&value, &minimum, &maximum), S_OK);
    EXPECT_EQ(value, row.minimum);
    EXPECT_EQ((s.p->*row.get)(nullptr, &minimum, &maximum), E_POINTER);
  }
  LONG mode = -1;
  ASSERT_EQ(s->SetVirtualMode(7), S_OK);
  ASSERT_EQ(s->GetVirtualMode(&mode), S_OK);
  EXPECT_EQ(mode, 1);

  // The effect interface is there on entry 2 as well, and it is the request for the enhancement
  // that fails.
  auto without = Get<IAudioEffectSetting>(entries_.Built<IAnalogGraph>(2).p);
  CComPtr<ISonabloomSetting> none;
  EXPECT_EQ(without->GetEffect(IID_ISonabloomSetting, reinterpret_cast<void**>(&none)), E_NOINTERFACE);
}

}  // namespace
}  // namespace zoutside::engine
