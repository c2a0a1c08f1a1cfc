// SettingTvMorePage_test.cpp: the TV options over a simulated pair of devices and the installed
// country data: the rows shown, the country's standard, what saving stores on both halves and
// hands to the device.
#include "ui/pages/settings/SettingTvMorePage.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/skin/UiCtrlList.h"
#include "engine/control/MorlControl.h"
#include "engine/program/ProgramCollector.h"
#include "platform/win/Screen.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageEngine.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"

namespace {

constexpr DWORD kNtscM = 0x1, kPalB = 0x10, kPalI = 0x100;

constexpr char kPair[] = R"({"cards": [{"id": "p", "entries": [
  {"names": ["Duo", "Duo #1", "Duo Tuner A1"], "caps": ["analog", "svideo", "composite", "dvbt", "paired"],
   "decoder_formats": 273},
  {"names": ["Duo", "Duo #2", "Duo Tuner A2"], "caps": ["dvbt", "paired"]}]}]})";

class TvOptionsTest : public zanti::pages::testing::PageEngineTest {
 protected:
  TvOptionsTest() : PageEngineTest(kPair) {}
  void SetUp() override {
    PageEngineTest::SetUp();
    if (HasFatalFailure()) return;
    control_ = harness.Frame().GetMorlControl();
    ASSERT_EQ(control_->GetDeviceCount(), 2);
    for (int d = 0; d < 2; ++d) harness.Config().CreateDeviceKey(control_->GetDeviceDisplayName(d));
    frame().m_pProgramCollector = std::make_unique<ZANTITV::PROGRAM::ProgramCollector>(
        CString(ZANTI_BIN_DIR "/Native/"), CString(folder.path().wstring().c_str()) + L"/");
    frame().m_pPageLinker = &harness.Linker();
    CPageLinkerTestPeer::SetPageMaker(harness.Linker(), [this](const PageClassSpec& spec, CPageLinker* linker) -> std::unique_ptr<CMorlPage> {
      if (spec.nPageId == CSettingTvMorePage::kPageId) return std::make_unique<CSettingTvMorePage>(spec.nPageId, linker);
      return harness.MakePage(spec.nPageId);
    });
    view_ = harness.AddView(video_state::kBlank);
    ASSERT_TRUE(harness.Linker().ActivatePage(1, 0));
    ASSERT_TRUE(harness.Linker().ActivatePage(38, 0));
  }
  void TearDown() override {
    harness.Linker().ActivatePage(1, 0);
    frame().m_pPageLinker = nullptr;
    frame().m_pProgramCollector.reset();
    PageEngineTest::TearDown();
  }
  zanti::shell::testing::TestFrame& frame() { return static_cast<zanti::shell::testing::TestFrame&>(harness.Frame()); }
  CString Name(int d) { return control_->GetDeviceDisplayName(d); }
  void Store(int d, LONG (CMorlConfigure::*set)(CRegKey*, DWORD), DWORD value) {
    const zanti::config::DeviceKey key = harness.Config().OpenDeviceKey(Name(d));
    (harness.Config().*set)(key, value);
  }
  // The stored value, or -1 when it is missing.
  long long Read(int d, LONG (CMorlConfigure::*get)(CRegKey*, DWORD*)) {
    const zanti::config::DeviceKey key = harness.Config().OpenDeviceKey(Name(d));
    DWORD value = 0;
    return (harness.Config().*get)(key, &value) == ERROR_SUCCESS ? static_cast<long long>(value) : -1;
  }
  CSettingTvMorePage& Open() {
    EXPECT_TRUE(harness.Linker().ActivatePage(CSettingTvMorePage::kPageId, 0));
    return *dynamic_cast<CSettingTvMorePage*>(harness.Linker().GetActivePage());
  }
  static CBitmapComboBox* Combo(CSettingTvMorePage& page, UINT id) { return page.Ctrl<CBitmapComboBox>(id); }
  static DWORD Selected(CSettingTvMorePage& page, UINT id) {
    CBitmapComboBox* combo = Combo(page, id);
    return combo->GetCurSel() < 0 ? 0 : static_cast<DWORD>(combo->GetItemData(combo->GetCurSel()));
  }
  static void Choose(CSettingTvMorePage& page, UINT id, DWORD value) {
    CBitmapComboBox* combo = Combo(page, id);
    for (int i = 0; i < combo->GetCount(); ++i)
      if (combo->GetItemData(i) == value) combo->SetCurSel(i);
    page.OnCtrlChanged(id);
  }
  static const UiCtrlDesc* Desc(CSettingTvMorePage& page, UINT id) {
    CUiCtrlList* list = page.GetCtrlList();
    return list->GetAt(list->FindCtrlIndex(static_cast<int>(id)));
  }

  CMorlControl* control_ = nullptr;
  CVideoWnd* view_ = nullptr;
};

// Only the composite input has a stored standard: its row takes the first row's place and the
// other rows are hidden; its list offers the decoder's named standards.
TEST_F(TvOptionsTest, ShowsTheRowsOfStoredInputsWithoutGaps) {
  Store(0, &CMorlConfigure::SetCountryCode, 44);
  Store(0, &CMorlConfigure::SetCompositeFormat, kPalI);
  CSettingTvMorePage& page = Open();
  EXPECT_EQ(Selected(page, CSettingTvMorePage::kCountryCombo), 44u);
  EXPECT_EQ(Selected(page, 3232), kPalI);
  EXPECT_EQ(Combo(page, 3232)->GetCount(), 3);
  EXPECT_EQ(Desc(page, 3231)->y, Desc(page, 3229)->y);
  EXPECT_EQ(Desc(page, 3232)->y, Desc(page, 3230)->y);
  for (UINT hidden : {3229u, 3230u, 3882u, 3883u, 3896u, 3897u, 3889u, 3890u, 3891u}) {
    EXPECT_FALSE(page.GetCtrl(hidden)->IsWindowVisible()) << hidden;
  }
  EXPECT_TRUE(page.GetCtrl(3232)->IsWindowVisible());
}

TEST_F(TvOptionsTest, AnotherCountrySelectsItsStandardWhereTheListHasIt) {
  Store(0, &CMorlConfigure::SetCountryCode, 44);
  Store(0, &CMorlConfigure::SetSVideoFormat, kPalB);
  CSettingTvMorePage& page = Open();
  Choose(page, CSettingTvMorePage::kCountryCombo, 1);
  EXPECT_EQ(Selected(page, 3230), kNtscM);
  Choose(page, CSettingTvMorePage::kCountryCombo, 44);
  EXPECT_EQ(Selected(page, 3230), kPalI);
}

// OK writes every value to both halves of the pair, derives the 525-line, digital radio and
// source-type values, and hands the country to the device.
TEST_F(TvOptionsTest, OkStoresOnBothHalvesAndReachesTheDevice) {
  Store(0, &CMorlConfigure::SetCountryCode, 44);
  Store(0, &CMorlConfigure::SetSVideoFormat, kPalI);
  Store(0, &CMorlConfigure::SetAtscSourceType, 5);
  Store(1, &CMorlConfigure::SetAtscSourceType, 5);
  CSettingTvMorePage& page = Open();
  Choose(page, CSettingTvMorePage::kCountryCombo, 1);
  EXPECT_TRUE(page.OnBtnClicked(CSettingTvMorePage::kOk));
  EXPECT_EQ(harness.Linker().GetActivePageId(), 38);
  for (int d = 0; d < 2; ++d) {
    SCOPED_TRACE(d);
    EXPECT_EQ(Read(d, &CMorlConfigure::GetCountryCode), 1);
    EXPECT_EQ(Read(d, &CMorlConfigure::GetIsNTSC), 1);
    EXPECT_EQ(Read(d, &CMorlConfigure::GetRemoveDigitalRadio), 0);
    EXPECT_EQ(Read(d, &CMorlConfigure::GetSVideoFormat), static_cast<long long>(kNtscM));
    EXPECT_EQ(Read(d, &CMorlConfigure::GetAtscSourceType), 0) << "type 5 is country 82's";
  }
  EXPECT_EQ(control_->GetStateCountry(0), 1);
}

// A previewing tuner is stopped and started again; the 525-line flag lands in the device's own
// capture parameters, so the restarted preview has it.
TEST_F(TvOptionsTest, SavingWhileTheTunerPreviewsKeepsThe525LineFlagOnTheDevice) {
  Store(0, &CMorlConfigure::SetCountryCode, 44);
  view_->m_nState = video_state::kPreview;
  view_->m_nSourceKind = 1;
  CSettingTvMorePage& page = Open();
  Choose(page, CSettingTvMorePage::kCountryCombo, 1);
  EXPECT_TRUE(page.OnBtnClicked(CSettingTvMorePage::kOk));
  EXPECT_EQ(control_->GetIs525Lines(0), 1);
}

// Opening and leaving without OK writes nothing, not even defaults; Home asks only after a change.
TEST_F(TvOptionsTest, OpeningWritesNothing) {
  CSettingTvMorePage& page = Open();
  EXPECT_FALSE(page.StoredDiffers());
  EXPECT_TRUE(page.OnBtnClicked(CSettingTvMorePage::kCancel));
  EXPECT_EQ(Read(0, &CMorlConfigure::GetCountryCode), -1);
  EXPECT_EQ(Read(0, &CMorlConfigure::GetIsNTSC), -1);
  CSettingTvMorePage& again = Open();
  Choose(again, CSettingTvMorePage::kCountryCombo, 44);
  again.ReadControls();
  EXPECT_TRUE(again.StoredDiffers());
}

// The page as the user sees it; the screen goes to ZANTI_SCREENSHOT_DIR when it is set.
TEST_F(TvOptionsTest, Screen) {
  Store(0, &CMorlConfigure::SetCountryCode, 44);
  Store(0, &CMorlConfigure::SetSVideoFormat, kPalI);
  Store(0, &CMorlConfigure::SetCompositeFormat, kPalB);
  CSettingTvMorePage& page = Open();
  harness.Frame().Invalidate();
  harness.Frame().UpdateWindow();
  harness.Pump();
  for (const PageCtrlEntry& entry : page.GetCtrlTable()) entry.pWnd->UpdateWindow();
  harness.Pump();
  if (const char* dir = std::getenv("ZANTI_SCREENSHOT_DIR"); dir != nullptr && *dir) SaveScreenshotToDirW(L"tv-options");
  EXPECT_TRUE(page.GetCtrl(3232)->IsWindowVisible());
}

}  // namespace
