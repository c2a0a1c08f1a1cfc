// ColorPages_test.cpp: the colour adjustment pages over a simulated analog card: values applied
// live and kept within the renderer's ranges, the global flag and the controls it enables, what
// save, back and Home store.
#include "ui/pages/record/ColorPages.h"

#include "engine/control/MorlControl.h"
#include "ui/pages/record/testing/RecordSettingsTest.h"

namespace {

using P = CSettingAtvCfgColorPage;

// Runs the analog page against a simulated card and compares three places a value can be: the
// page, the engine's record of the device, and the settings store. SetUp stores a set global flag
// before the page opens, so the value controls start enabled unless a test clears it. Tests open
// the page through OpenPage, then work on the first control the renderer offers and take limits
// from its reported range, so no fixed numbers are needed.
class ColorPageTest : public zanti::record::testing::RecordSettingsTest<P> {
 protected:
  ColorPageTest() : RecordSettingsTest(zanti::record::testing::AnalogAir("sd-hardware")) {}
  void SetUp() override {
    RecordSettingsTest::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so the failure has to be
    // checked before the harness is used.
    if (HasFatalFailure()) return;
    zanti::config::DeviceKey key = harness.Config().CreateDeviceKey(DeviceName());
    harness.Config().SetGlobalAnalogColor(key, 1);
  }
  void OpenPage() {
    ASSERT_TRUE(Open());
    ASSERT_NE(page_->GetSupportedMask(), 0) << "the renderer offers colour controls";
  }
  // Reads the engine's side, so it shows that a value reached the device record and not just the
  // page.
  int Applied(int n) { return harness.Frame().GetMorlControl()->Record(0)->m_CommParams.m_ColorValues[n]; }
  // Repeats the renderer choice of the page's ReadStored, analog side only; a new renderer case
  // there needs one here too.
  bool Stored(int v[5]) {
    zanti::config::DeviceKey key = harness.Config().OpenDeviceKey(DeviceName());
    const int renderer = harness.Frame().GetVideoRender();
    auto& c = harness.Config();
    const LONG rc = renderer == 1   ? c.GetAnalogColor(key, &v[0], &v[1], &v[2], &v[3], &v[4])
                    : renderer == 4 ? c.GetAnalogColorEVR(key, &v[0], &v[1], &v[2], &v[3], &v[4])
                                    : c.GetAnalogColorVMR(key, &v[0], &v[1], &v[2], &v[3], &v[4]);
    return rc == ERROR_SUCCESS;
  }
  // The lowest set bit: a mask of 6 gives control 1. The final 0 is not reached after OpenPage has
  // passed, since that requires a mask other than 0.
  int First() const {
    for (int n = 0; n < 5; ++n)
      if ((page_->GetSupportedMask() >> n) & 1) return n;
    return 0;
  }
};

TEST_F(ColorPageTest, StepsStayInTheRangeAndApplyLive) {
  OpenPage();
  const int n = First();
  const ColorPageRange r = page_->GetRange(n);
  // With a step of 0 the buttons would move nothing and the cases below would lose their meaning.
  ASSERT_GT(r.nStep, 0);
  // Each row gives a start value, a direction, the expected end and whether the range message
  // appears. The second row starts one below the maximum, where a step larger than 1 is cut to the
  // limit without a message.
  struct Case {
    int from;
    bool up;
    int to;
    bool message;
  } const cases[] = {{r.nMax - r.nStep, true, r.nMax, false},
                     {r.nMax - 1, true, r.nMax, false},
                     {r.nMax, true, r.nMax, true},
                     {r.nMin + r.nStep, false, r.nMin, false},
                     {r.nMin, false, r.nMin, true}};
  for (const Case& c : cases) {
    Type(kColorSliderFirst + n, std::to_wstring(c.from).c_str());
    // boxes_ counts over the whole test, so each case looks at the difference.
    const int before = boxes_;
    page_->OnBtnClicked((c.up ? kColorStepUpFirst : kColorStepDownFirst) + n);
    EXPECT_EQ(page_->GetValue(n), c.to) << c.from;
    EXPECT_EQ(Applied(n), c.to) << "applied at once";
    EXPECT_EQ(boxes_ - before, c.message ? 1 : 0) << c.from;
  }
}

TEST_F(ColorPageTest, ATypedValueOutsideTheRangeShowsTheAppliedValue) {
  OpenPage();
  const int n = First();
  const ColorPageRange r = page_->GetRange(n);
  // Entering the minimum first gives a known value, which the refused one must fall back to.
  Type(kColorSliderFirst + n, std::to_wstring(r.nMin).c_str());
  EXPECT_EQ(page_->GetValue(n), r.nMin) << "the minimum is accepted";
  Type(kColorSliderFirst + n, std::to_wstring(r.nMax + 1).c_str());
  EXPECT_EQ(boxes_, 1);
  EXPECT_EQ(page_->GetValue(n), r.nMin);
  EXPECT_EQ(Text(kColorSliderFirst + n), CString(std::to_wstring(r.nMin).c_str()));
}

TEST_F(ColorPageTest, TheGlobalFlagEnablesTheValueControls) {
  {
    // Replaces the flag from SetUp before the page opens, because the page reads it while loading.
    zanti::config::DeviceKey key = harness.Config().OpenDeviceKey(DeviceName());
    harness.Config().SetGlobalAnalogColor(key, 0);
  }
  OpenPage();
  const UINT edit = kColorSliderFirst + First();
  EXPECT_FALSE(page_->GetCtrl(edit)->IsWindowEnabled());
  Check(P::kAnalogGlobal);
  EXPECT_TRUE(page_->GetCtrl(edit)->IsWindowEnabled());
  Check(P::kAnalogGlobal, false);
  EXPECT_FALSE(page_->GetCtrl(edit)->IsWindowEnabled());
  page_->OnBtnClicked(P::kDefaults);
  EXPECT_TRUE(page_->GetCtrl(edit)->IsWindowEnabled()) << "the defaults are global and can be adjusted";
  EXPECT_EQ(page_->Ctrl<CCheckBox>(P::kAnalogGlobal)->GetCheck(), 1);
  // Even with the flag set, a control the renderer does not offer must stay disabled.
  for (int n = 0; n < 5; ++n) {
    if (!((page_->GetSupportedMask() >> n) & 1)) {
      EXPECT_FALSE(page_->GetCtrl(kColorSliderFirst + n)->IsWindowEnabled()) << "missing control " << n;
    }
  }
}

TEST_F(ColorPageTest, SaveStoresForTheRendererBackRestoresAndHomeAsks) {
  OpenPage();
  const int n = First();
  const ColorPageRange r = page_->GetRange(n);
  // Saving the untouched page first puts a full set of values in the store to compare with later.
  page_->OnBtnClicked(P::kSave);
  int v[5] = {};
  ASSERT_TRUE(Stored(v)) << "stored under the renderer's name";
  const int saved = v[n];
  ASSERT_TRUE(Open());
  // Picks whichever limit differs from the saved value, so the edit is a real change.
  Type(kColorSliderFirst + n, std::to_wstring(saved == r.nMin ? r.nMax : r.nMin).c_str());
  page_->OnBtnClicked(P::kBack);
  EXPECT_EQ(Applied(n), saved) << "the unsaved change left with the page";
  ASSERT_TRUE(Open());
  Type(kColorSliderFirst + n, std::to_wstring(saved == r.nMin ? r.nMax : r.nMin).c_str());
  HomeWithoutQuestion();
  ASSERT_TRUE(Stored(v));
  EXPECT_EQ(v[n], saved);
  // The page object still holds the edited value after Home, so asking now finds a difference and
  // stores it.
  page_->ConfirmSaveSettings();
  ASSERT_TRUE(Stored(v));
  EXPECT_NE(v[n], saved);
}

TEST_F(ColorPageTest, Screen) {
  OpenPage();
  page_->GetCtrl(P::kSave)->SetFocus();
  Shoot(L"colour");
  EXPECT_TRUE(page_->GetCtrl(P::kAnalogGlobal)->IsWindowVisible());
}

}  // namespace
