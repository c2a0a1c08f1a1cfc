// SettingCapturePage_test.cpp: the capture settings menu's entries by the current device's
// inputs, stacked from the top, on a simulated capture card per case.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/skin/UiCtrlList.h"
#include "ui/pages/framework/testing/PageEngine.h"
#include "ui/pages/settings/SettingMenuPages.h"

namespace {

struct MenuCase {
  const char* caps;
  std::vector<UINT> shown;  // top to bottom
  bool hdCaption;           // the HD entry reads text 735
};

class CaptureMenuTest : public zanti::pages::testing::PageEngineTest, public ::testing::WithParamInterface<MenuCase> {
 protected:
  CaptureMenuTest()
      : PageEngineTest(std::string(R"({"cards": [{"id": "c", "entries": [{"names": ["Cap", "Cap #1", "Capture"], "caps": [)") +
                       GetParam().caps + "]}]}]}") {}
};

// Without stored formats or country data the country counts as NTSC_M: captions show.
TEST_P(CaptureMenuTest, ShowsTheEntriesTheInputsAllowWithoutGaps) {
  harness.AddView(1);
  CSettingCapturePage page(CSettingCapturePage::kPageId, &harness.Linker());
  ASSERT_TRUE(page.Activated());
  const UINT order[] = {CSettingCapturePage::kAnalogEntry, CSettingCapturePage::kHdEntry, CSettingCapturePage::kFormatEntry,
                        CSettingCapturePage::kCaptionEntry};
  // The skin's places, top to bottom.
  CUiCtrlList skin;
  ASSERT_TRUE(harness.Res().LoadPageLayout(CSettingCapturePage::kPageId, &skin, FALSE));
  std::vector<int> tops;
  for (UINT id : order) tops.push_back(skin.GetAt(skin.FindCtrlIndex(static_cast<int>(id)))->y);
  std::sort(tops.begin(), tops.end());
  CUiCtrlList* list = page.GetCtrlList();
  std::vector<UINT> shown;
  for (UINT id : order)
    if (page.GetCtrl(id)->IsWindowVisible()) shown.push_back(id);
  EXPECT_EQ(shown, GetParam().shown);
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(list->GetAt(list->FindCtrlIndex(static_cast<int>(shown[i])))->y, tops[i]) << shown[i];
  }
  CString hd, expected;
  page.GetCtrl(CSettingCapturePage::kHdEntry)->GetWindowText(hd);
  harness.Res().LoadStrById(735, &expected);
  EXPECT_EQ(hd == expected, GetParam().hdCaption);
  page.Deactivated();
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, CaptureMenuTest,
    ::testing::Values(MenuCase{R"("hdmi")", {4100, 3113, 3123}, true},
                      MenuCase{R"("composite")", {4185, 3113, 3123}, false},
                      MenuCase{R"("svideo", "hdmi")", {4185, 4100, 3113, 3123}, false},
                      MenuCase{R"("dsub")", {4100, 3113, 3123}, true}));

}  // namespace
