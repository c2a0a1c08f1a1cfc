// PreviewState_test.cpp: building, running and stopping the preview on both capture graphs, the
// renderer settings and the stereo set-up, checked against the engine's journal.
#include "engine/core/device/PreviewState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/DebuggerOutput.h"
#include "engine/core/device/BlankState.h"
#include "engine/core/device/testing/DeviceGraphs.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/boundary/RenderInterfaces.h"

namespace ZANTITV::DEVICE {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using zoutside::engine::testing::AnyObject;
using zoutside::engine::testing::Dev;

// Checks the preview's behaviour by comparing the engine's recorded calls, in order, with the
// expected ones. The fixture also collects debugger texts, which reach it through this global
// pointer while a test runs. Most expectations use Calls for one slot; Sequence merges several
// interfaces where the order between them matters. The journal grows through a whole test, so
// counts in loops are running totals and the newest entry is read with back().
std::vector<std::wstring>* g_debugTexts = nullptr;
// The hook is a plain function and can't carry a fixture pointer, so it writes through the global.
// It may run only while g_debugTexts is set, since it doesn't test for null.
void CaptureDebugText(LPCWSTR text) { g_debugTexts->push_back(text); }

// Fixture that redirects debugger output into debugTexts_ for the length of one test and supplies
// recognisable parameters.
class PreviewStateTest : public zanti::device::testing::DeviceGraphsTest {
 protected:
  void SetUp() override {
    // The pointer is set before the hook is installed, so a text that arrives at once already has
    // a place to go.
    g_debugTexts = &debugTexts_;
    ZANTITV::BASE::SetDebuggerOutputCapture(CaptureDebugText);
  }
  void TearDown() override {
    // Reverse order of SetUp: the hook goes first, then the pointer, so no text can meet a null
    // pointer.
    ZANTITV::BASE::SetDebuggerOutputCapture(nullptr);
    g_debugTexts = nullptr;
    DeviceGraphsTest::TearDown();
  }
  // The values are chosen to be recognised in the journal: audio input 3, aspect mode 2 and
  // colours 10 to 14. Fields not set here keep their defaults, such as the line flag that shows up
  // as 0 in the build calls.
  static CommParams Params(int deviceAudio, int waveIn) {
    CommParams p;
    p.m_DeviceAudio = deviceAudio;
    p.m_WaveIn = waveIn;
    p.m_EngineSourceCode = 1;
    p.m_ReservedC = 1;
    p.m_AspectRatioMode = 2;
    p.m_AudioInputIndex = 3;
    for (int i = 0; i < 5; ++i) p.m_ColorValues[i] = 10 + i;
    return p;
  }
  std::vector<std::wstring> debugTexts_;
};

TEST_F(PreviewStateTest, BlankStateKeepsOnlyTheMute) {
  BlankState blank;
  EXPECT_EQ(blank.GetStateID(), 1);
  EXPECT_EQ(blank.GetAction(), 0);
  // The blank state accepts a run request but its action stays 0, so the return value alone
  // doesn't mean that something is running.
  EXPECT_EQ(blank.ChangeAction(2), 1);
  EXPECT_EQ(blank.GetAction(), 0);
  void* out = nullptr;
  EXPECT_EQ(blank.GetGraphInterface(IID_IGraphControl, &out), E_FAIL);
  EXPECT_EQ(blank.CreateStateMode(nullptr, 0, 0), 0);
  EXPECT_EQ(blank.SetMute(1), 1);
  // Seeded with a value that is neither 0 nor 1, so the check proves that the call wrote to it.
  BOOL mute = 7;
  EXPECT_EQ(blank.GetSavedMute(&mute), 1);
  EXPECT_EQ(mute, 1);
  EXPECT_STREQ(blank.GetClassName(), L"TVDeviceBlankState");
}

TEST_F(PreviewStateTest, AnalogBuildUsesTheWaveInPreviewOnlyWhenOfferedExactly) {
  // The wave-in build needs device audio 0, wave-in 1 and an exact S_OK from the lookup; each
  // later row breaks one of these. In the first row the arguments (3, 1, 1, 0, 0) are audio input,
  // source code, the reserved value, line flag and device audio.
  struct Case {
    int deviceAudio, waveIn;
    bool offered;
    HRESULT lookup;
    const char* built;
  } cases[] = {
      {0, 1, true, S_OK, "IWaveInPreview.16 BuildPreviewWaveIn(3, 1, 1, 0, 0)"},
      {0, 1, true, S_FALSE, "IAnalogGraph.6 BuildPreview(1, 1, 0, 0)"},  // S_FALSE counts as not answered
      {1, 1, true, S_OK, "IAnalogGraph.6 BuildPreview(1, 1, 0, 1)"},
      {0, 0, true, S_OK, "IAnalogGraph.6 BuildPreview(1, 1, 0, 0)"},
      {0, 1, false, S_OK, "IAnalogGraph.6 BuildPreview(1, 1, 0, 0)"},  // last: stays withheld
  };
  for (const Case& c : cases) {
    if (!c.offered) h.NotOffered(Dev(0).Analog(), IID_IWaveInPreview);
    PreviewState preview(Analog());
    preview.SetCommParams(Params(c.deviceAudio, c.waveIn));
    // Slot 10 is the graph's interface lookup. The override answers two lookups and then lapses,
    // so it doesn't reach the following rows.
    if (c.lookup != S_OK) h.Script(Dev(0).Analog(), IID_IAnalogGraph, 10).Override(c.lookup).Times(2);
    EXPECT_EQ(preview.CreateStateMode(nullptr, 0, 0), 1) << c.built;
    // Both build calls are collected across all rows so far, so the last entry belongs to this
    // row, whichever interface was used.
    const auto builds = Sequence({"IWaveInPreview.16", "IAnalogGraph.6"});
    ASSERT_FALSE(builds.empty());
    EXPECT_THAT(builds.back(), HasSubstr(c.built));
  }
}

// Prefixes for Sequence. The dot after IStereoPresenter keeps IStereoPresenter2 out, and only
// slots 6 and 9 of the graphs are taken, so interface lookups don't clutter the expected lists.
const std::vector<std::string> kStateCalls = {"IStereoPresenter.", "IAnalogGraph.6", "IAnalogGraph.9",
                                               "IDigitalGraph.6", "IDigitalGraph.9", "IVideoRenderSetting.",
                                               "IGraphControl.", "I2dTo3dConverter."};

TEST_F(PreviewStateTest, AnalogBuildRunAndDestructionInOrder) {
  {
    // The preview lives in an inner block so that its destructor has run, and recorded Stop and
    // DestroyMode, before the journal is compared.
    PreviewState preview(Analog());
    preview.SetCommParams(Params(1, 0));
    ASSERT_EQ(preview.CreateStateMode(nullptr, 0, 0), 1);
    EXPECT_EQ(preview.GetAction(), 0);  // built, not run
    EXPECT_EQ(preview.ChangeAction(2), 1);
    // Refused without an engine call, so the expected list below has no entry for it.
    EXPECT_EQ(preview.ChangeAction(1), 0);  // no pause in preview
    EXPECT_EQ(preview.GetAction(), 2);
  }
  // With stereo off the presenter is reset before the build. On an analog graph colours and aspect
  // mode follow the build directly, ahead of Run; colour i carries 10 + i, so index 3 is sent as
  // 13.
  EXPECT_THAT(Sequence(kStateCalls),
              ElementsAre("IStereoPresenter.4 IsActive(->0) = S_OK", "IStereoPresenter.10 Set3dMode(0) = S_OK",
                          "IStereoPresenter.3 Enable(0) = S_OK", "IAnalogGraph.6 BuildPreview(1, 1, 0, 1) = S_OK",
                          "IVideoRenderSetting.10 SetColor(0, 10, 2) = S_OK",
                          "IVideoRenderSetting.10 SetColor(1, 11, 2) = S_OK",
                          "IVideoRenderSetting.10 SetColor(2, 12, 2) = S_OK",
                          "IVideoRenderSetting.10 SetColor(3, 13, 2) = S_OK",
                          "IVideoRenderSetting.10 SetColor(4, 14, 2) = S_OK",
                          "IVideoRenderSetting.14 SetAspectMode(2) = S_OK", "IGraphControl.3 Run() = S_OK",
                          "IGraphControl.5 Stop() = S_OK", "IAnalogGraph.9 DestroyMode() = S_OK"));
  EXPECT_THAT(debugTexts_, ElementsAre(L"Disable3dpresenter"));
}

TEST_F(PreviewStateTest, HdSourceGetsNoColourValues) {
  // These two source codes get no colour values; the codes used in the other tests do.
  for (int code : {9, 11}) {
    PreviewState preview(Analog());
    CommParams p = Params(1, 0);
    p.m_EngineSourceCode = code;
    preview.SetCommParams(p);
    ASSERT_EQ(preview.CreateStateMode(nullptr, 0, 0), 1);
  }
  EXPECT_THAT(Calls(IID_IVideoRenderSetting, 10), IsEmpty());
  // One aspect call per pass shows that both builds went through, so the missing colours aren't
  // the result of a failed build.
  EXPECT_EQ(Calls(IID_IVideoRenderSetting, 14).size(), 2u);
}

TEST_F(PreviewStateTest, DigitalRunsAndStopsOnlyOnAChange) {
  {
    PreviewState preview(Digital());
    preview.SetCommParams(Params(1, 0));
    ASSERT_EQ(preview.CreateStateMode(nullptr, 0, 0), 1);
    EXPECT_EQ(preview.ChangeAction(0), 1);  // stopped already: no call
    EXPECT_EQ(preview.ChangeAction(2), 1);
    // A second run request succeeds without reaching the engine, so the list below holds a single
    // Run.
    EXPECT_EQ(preview.ChangeAction(2), 1);
    EXPECT_EQ(preview.ChangeAction(3), 0);
  }
  // Unlike on the analog graph, the colours come after Run. The only Stop is the destructor's,
  // since the early ChangeAction(0) matched the current action.
  EXPECT_THAT(Sequence(kStateCalls),
              ElementsAre("IStereoPresenter.4 IsActive(->0) = S_OK", "IStereoPresenter.10 Set3dMode(0) = S_OK",
                          "IStereoPresenter.3 Enable(0) = S_OK", "IDigitalGraph.6 BuildPreview() = S_OK",
                          "IVideoRenderSetting.14 SetAspectMode(2) = S_OK", "IGraphControl.3 Run() = S_OK",
                          "IVideoRenderSetting.10 SetColor(0, 10, 2) = S_OK",
                          "IVideoRenderSetting.10 SetColor(1, 11, 2) = S_OK",
                          "IVideoRenderSetting.10 SetColor(2, 12, 2) = S_OK",
                          "IVideoRenderSetting.10 SetColor(3, 13, 2) = S_OK",
                          "IVideoRenderSetting.10 SetColor(4, 14, 2) = S_OK", "IGraphControl.5 Stop() = S_OK",
                          "IDigitalGraph.9 DestroyMode() = S_OK"));
  EXPECT_THAT(debugTexts_, ElementsAre(L"Disable3dpresenter"));
}

TEST_F(PreviewStateTest, FailedBuildOrRunReportsZeroAndKeepsTheAction) {
  PreviewState preview(Analog());
  preview.SetCommParams(Params(1, 0));
  // Fails just the first build, so the same preview object can be built again below and shows that
  // a failure isn't final.
  h.Script(Dev(0).Analog(), IID_IAnalogGraph, 6).Fail(E_FAIL).Once();
  EXPECT_EQ(preview.CreateStateMode(nullptr, 0, 0), 0);
  // No aspect mode was sent, so the failed build returned before the renderer settings.
  EXPECT_THAT(Calls(IID_IVideoRenderSetting, 14), IsEmpty());
  ASSERT_EQ(preview.CreateStateMode(nullptr, 0, 0), 1);
  // Slot 3 of the graph control is Run; it is matched on any object because the test doesn't name
  // the one that offers it.
  h.Script(AnyObject(), IID_IGraphControl, 3).Fail(E_FAIL).Once();
  EXPECT_EQ(preview.ChangeAction(2), 0);
  // The action is stored only after Run succeeds, so it still reads as stopped.
  EXPECT_EQ(preview.GetAction(), 0);
}

TEST_F(PreviewStateTest, StereoOnSendsDisplayModeTwoAsThreeAndChecksTheActiveFlag) {
  PreviewState preview(Analog());
  preview.SetCommParams(Params(1, 0));
  preview.SetStereoParam(1);
  preview.Set3DVideoMode(64, 2, 2, 0, 0);
  EXPECT_EQ(preview.CreateStateMode(nullptr, 0, 0), 1);
  EXPECT_EQ(preview.IsStereoActive(), 1);
  // The list must hold exactly this call: with stereo on, the Set3dMode(0) reset of the other
  // builds must not appear.
  EXPECT_THAT(Calls(IID_IStereoPresenter, 10), ElementsAre("IStereoPresenter.10 Set3dMode(3) = S_OK"));
  EXPECT_THAT(debugTexts_, ElementsAre(L"Set3dMode: ANAGLYPH | NV_3DVISION",
                                       L"Set3dOutputMode: ANAGLYPH_RED_CYAN | SOFTWARE3DVISION"));
}

TEST_F(PreviewStateTest, StereoPresenterInactiveAfterTheBuildFailsIt) {
  PreviewState preview(Analog());
  preview.SetCommParams(Params(1, 0));
  preview.SetStereoParam(1);
  // The first IsActive call, before the build, gets S_OK and the second, after it, E_FAIL. The
  // graph build itself succeeds, so the 0 comes from the check that follows it.
  h.Script(AnyObject(), IID_IStereoPresenter, 4).Sequence({S_OK, E_FAIL});  // active after the build fails
  EXPECT_EQ(preview.CreateStateMode(nullptr, 0, 0), 0);
}

TEST_F(PreviewStateTest, WithoutAPresenterOnlyTheStereoBuildFails) {
  h.NotOffered(Dev(0).Analog(), IID_IStereoPresenter);
  {
    PreviewState preview(Analog());
    preview.SetCommParams(Params(1, 0));
    EXPECT_EQ(preview.CreateStateMode(nullptr, 0, 0), 1);
    // The same preview is built again with just this flag changed, so the flag alone turns the
    // result from 1 to 0.
    preview.SetStereoParam(1);
    EXPECT_EQ(preview.CreateStateMode(nullptr, 0, 0), 0);
  }
  // The disabling text seen in other tests is missing, because there was no presenter to disable.
  EXPECT_THAT(debugTexts_, IsEmpty());
}

TEST_F(PreviewStateTest, ConverterDepthLevelsAreSentOnlyWhenTheyDiffer) {
  // Each row a fresh preview on the same graph, whose converter keeps its values.
  struct Row {
    int field, position;
    size_t fieldCalls, positionCalls;
  } rows[] = {
      {5, 1, 1, 1},  // 1.0 and 0.2 from 0 and 0
      {3, 0, 2, 1},  // field to 0.6; level 0 leaves the position alone
      {3, 1, 2, 1},  // both already as asked: no call
  };
  for (const Row& r : rows) {
    PreviewState preview(Analog());
    preview.SetCommParams(Params(1, 0));
    preview.SetStereoParam(1);
    preview.Enable2dTo3d(1);
    EXPECT_EQ(preview.Is2dTo3dEnabled(), 1);
    EXPECT_EQ(preview.Is2dTo3dSupport(), 1);
    preview.Set3DVideoMode(64, 2, 1, r.field, r.position);
    ASSERT_EQ(preview.CreateStateMode(nullptr, 0, 0), 1);
    EXPECT_EQ(Calls(IID_I2dTo3dConverter, 7).size(), r.fieldCalls) << r.field;
    EXPECT_EQ(Calls(IID_I2dTo3dConverter, 5).size(), r.positionCalls) << r.position;
  }
  EXPECT_THAT(Calls(IID_I2dTo3dConverter, 7), ElementsAre("I2dTo3dConverter.7 SetDepthField(1) = S_OK",
                                                          "I2dTo3dConverter.7 SetDepthField(0.6) = S_OK"));
  EXPECT_THAT(Calls(IID_I2dTo3dConverter, 5), ElementsAre("I2dTo3dConverter.5 SetDepthPosition(0.2) = S_OK"));
  EXPECT_THAT(Calls(IID_IStereoPresenter, 5).front(), HasSubstr("SetInputFormat(4)"));
}

TEST_F(PreviewStateTest, OutputModeTakesTheFlagOfThePresentersMode) {
  // Mode 1 sends 32 | 1 = 33 and mode 3 sends 32 | 258 = 290. Modes 4 and 8 also keep the 32, as
  // 0x20 in their hex values. For mode 256 the expected value is 18, which doesn't contain the 32
  // bit.
  struct Case {
    LONG mode3d;
    const char* sent;
  } cases[] = {{1, "SetOutputMode(33)"}, {3, "SetOutputMode(290)"}, {4, "SetOutputMode(0x10022)"},
               {8, "SetOutputMode(0x100022)"}, {256, "SetOutputMode(18)"}};  // 32 | the mode's flag
  for (const Case& c : cases) {
    PreviewState preview(Analog());
    preview.SetCommParams(Params(1, 0));
    preview.SetStereoParam(1);
    preview.Set3DVideoMode(32, 2, c.mode3d, 0, 0);
    ASSERT_EQ(preview.CreateStateMode(nullptr, 0, 0), 1);
    // Earlier rows, and the direct call at the end of each row, are in this list too, so only the
    // last entry is compared.
    const auto sent = Calls(IID_IStereoPresenter, 7);
    ASSERT_FALSE(sent.empty()) << c.mode3d;
    EXPECT_THAT(sent.back(), HasSubstr(c.sent));
    // Taking the address needs an empty CComPtr; it then owns the returned reference and releases
    // it when the row ends.
    CComPtr<IStereoPresenter> presenter;
    ASSERT_EQ(preview.GetGraphInterface(IID_IStereoPresenter, reinterpret_cast<void**>(&presenter)), S_OK);
    presenter->SetOutputMode(64);  // differ again for the next row
  }
}

TEST_F(PreviewStateTest, Set3dParamOnTheDigitalGraph) {
  PreviewState analog(Analog());
  EXPECT_EQ(analog.Set3dParam(1, 2, 64), 0);
  PreviewState preview(Digital());
  preview.SetCommParams(Params(1, 0));
  ASSERT_EQ(preview.CreateStateMode(nullptr, 0, 0), 1);
  // With apply 0 the result is 0 even though the presenter was switched on, as the Enable(1) entry
  // shows.
  EXPECT_EQ(preview.Set3dParam(0, 2, 64), 0);
  EXPECT_THAT(Calls(IID_IStereoPresenter2, 3), ElementsAre("IStereoPresenter2.3 Enable(1) = S_OK"));
  // The presenter is active by now, so no second Enable is needed. Input 5 goes out unchanged,
  // while output 8 gains bit 0 and goes out as 9.
  EXPECT_EQ(preview.Set3dParam(1, 5, 8), 1);
  EXPECT_THAT(Calls(IID_IStereoPresenter2, 5), ElementsAre("IStereoPresenter2.5 SetInputFormat(5) = S_OK"));
  EXPECT_THAT(Calls(IID_IStereoPresenter2, 7), ElementsAre("IStereoPresenter2.7 SetOutputMode(9) = S_OK"));
}

TEST_F(PreviewStateTest, WindowAndUnusedSlots) {
  PreviewState preview(Digital());
  ASSERT_EQ(preview.CreateStateMode(nullptr, 0, 0), 1);
  // Four different numbers, so a swapped edge would show in the recorded call.
  const RECT rect{1, 2, 3, 4};
  EXPECT_EQ(preview.SetWindowRect(rect), 1);
  EXPECT_THAT(Calls(IID_IGraphControl, 10), ElementsAre("IGraphControl.10 SetWindowRect(1, 2, 3, 4) = S_OK"));
  EXPECT_EQ(preview.UnusedSlot24(5), 0);
  EXPECT_EQ(preview.UnusedSlot25(5), 0);
  EXPECT_EQ(preview.UnusedSlot26(5, 6), 0);
  EXPECT_STREQ(preview.GetClassName(), L"TVDevicePreviewState");
}

TEST_F(PreviewStateTest, MuteGoesToTheRendererWithDeviceAudio) {
  PreviewState preview(Digital());
  preview.SetCommParams(Params(1, 0));
  ASSERT_EQ(preview.CreateStateMode(nullptr, 0, 0), 1);
  EXPECT_EQ(preview.SetMute(1), 1);
  // Starts at 0, so the 1 read back must have come from GetMute.
  BOOL mute = 0;
  EXPECT_EQ(preview.GetMute(&mute), 1);
  EXPECT_EQ(mute, 1);
  EXPECT_THAT(Calls(IID_IVideoRenderSetting, 20), ElementsAre("IVideoRenderSetting.20 SetMute(1) = S_OK"));
}

}  // namespace
}  // namespace ZANTITV::DEVICE
