// SettingDtvCamModulePage_test.cpp: the CAM module page on a simulated card without two CI
// slots: nothing can be chosen or stored, only back leaves.
#include "ui/pages/settings/SettingDtvCamModulePage.h"

#include <gtest/gtest.h>

#include "engine/control/MorlControl.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageEngine.h"

namespace {

// Runs the CAM module page on the page test harness and checks that, with no module counted, the
// OK button and both combos are disabled while the combos still show their first entry. SetUp
// prepares the device's configuration key, a blank view and page 1. The test then builds its own
// page on the same linker, so it has to activate and deactivate that page itself.
class CamModuleTest : public zanti::pages::testing::PageEngineTest {
 protected:
  void SetUp() override {
    PageEngineTest::SetUp();
    // A fatal assertion in the base's SetUp returns only from that function, so it must be checked
    // here before the harness is used.
    if (HasFatalFailure()) return;
    harness.Config().CreateDeviceKey(harness.Frame().GetMorlControl()->GetDeviceDisplayName(0));
    harness.AddView(video_state::kBlank);
    ASSERT_TRUE(harness.Linker().ActivatePage(1, 0));
  }
};

TEST_F(CamModuleTest, WithoutTwoSlotsNothingCanBeChosen) {
  CSettingDtvCamModulePage page(CSettingDtvCamModulePage::kPageId, &harness.Linker());
  ASSERT_TRUE(page.Activated());
  EXPECT_FALSE(page.GetCtrl(CSettingDtvCamModulePage::kOk)->IsWindowEnabled());
  for (UINT id : {CSettingDtvCamModulePage::kModule1, CSettingDtvCamModulePage::kModule2}) {
    auto* combo = dynamic_cast<CBitmapComboBox*>(page.GetCtrl(id));
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->IsWindowEnabled()) << id;
    EXPECT_EQ(combo->GetCurSel(), 0) << id << " shows N/A";
  }
  CString label;
  page.GetCtrl(5150)->GetWindowText(label);
  EXPECT_EQ(label, CString(L"Cam Module 1:"));
  EXPECT_EQ(page.GetModuleCount(), 0);
  page.Deactivated();
}

}  // namespace
