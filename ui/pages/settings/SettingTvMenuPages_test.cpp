// SettingTvMenuPages_test.cpp: the TV settings menus on a simulated digital-only card with a
// latency timer over the generated skin: the analog menu closes up, the digital menu's scan
// entry follows the stored source type.
#include "ui/pages/settings/SettingTvMenuPages.h"

#include <gtest/gtest.h>

#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"
#include "platform/registry/RegKey.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageEngine.h"
#include "ui/pages/settings/SettingDressing.h"

namespace {

// Drives both menus through their activation and click handlers and checks where entries stand and
// which page the linker ends on. The fixture prepares one simulated device with a device key, a
// blank view and page 1 active; each test then opens its menu directly as an object, outside the
// linker. Clicks still go through the harness linker, so its active page id shows the outcome.
constexpr char kDigitalWithLatency[] = R"({"cards": [{"id": "d", "entries": [
  {"names": ["Tuner A", "Tuner One #1", "Tuner TV"], "caps": ["dvbt"], "latency": {"value": 40}}]}]})";

class TvMenuTest : public zanti::pages::testing::PageEngineTest {
 protected:
  TvMenuTest() : PageEngineTest(kDigitalWithLatency) {}
  void SetUp() override {
    PageEngineTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so the failure has to
    // be checked here before the harness is used.
    if (HasFatalFailure()) return;
    ASSERT_EQ(harness.Frame().GetMorlControl()->GetDeviceCount(), 1);
    harness.Config().CreateDeviceKey(harness.Frame().GetMorlControl()->GetDeviceDisplayName(0));
    harness.AddView(video_state::kBlank);
    ASSERT_TRUE(harness.Linker().ActivatePage(1, 0));
  }
  void TearDown() override {
    // The page holds a pointer to the harness linker, so it is deactivated and destroyed before
    // the base class tears down.
    if (page_) page_->Deactivated();
    page_.reset();
    PageEngineTest::TearDown();
  }
  template <class Page>
  Page& Open() {
    if (page_) page_->Deactivated();
    page_ = std::make_unique<Page>(Page::kPageId, &harness.Linker());
    EXPECT_TRUE(page_->Activated());
    return static_cast<Page&>(*page_);
  }
  std::unique_ptr<CMorlPage> page_;
};

TEST_F(TvMenuTest, AnalogMenuWithoutAnalogTvClosesUp) {
  // A separate page with the same id supplies the places of 3114 and 3115 to compare with; it is
  // deactivated before the tested menu opens.
  auto probe = harness.MakePage(CSettingAtvPage::kPageId);
  ASSERT_TRUE(probe->Activated());
  POINT signal{}, scan{};
  ASSERT_TRUE(zanti::settings::CtrlPlace(*probe, 3114, &signal));
  ASSERT_TRUE(zanti::settings::CtrlPlace(*probe, 3115, &scan));
  probe->Deactivated();
  auto& menu = Open<CSettingAtvPage>();
  EXPECT_FALSE(menu.GetCtrl(3114)->IsWindowVisible());
  EXPECT_FALSE(menu.GetCtrl(3115)->IsWindowVisible());
  POINT recording{}, timeshift{};
  ASSERT_TRUE(zanti::settings::CtrlPlace(menu, 3116, &recording));
  ASSERT_TRUE(zanti::settings::CtrlPlace(menu, 3900, &timeshift));
  EXPECT_EQ(recording.y, signal.y);
  EXPECT_EQ(timeshift.y, scan.y);
  EXPECT_TRUE(menu.GetCtrl(3870)->IsWindowVisible()) << "the device has a latency timer";
  EXPECT_TRUE(menu.OnBtnClicked(3870));
  EXPECT_EQ(harness.Linker().GetActivePageId(), 114);
}

TEST_F(TvMenuTest, DigitalMenuScanFollowsTheSourceType) {
  CMorlConfigure& config = harness.Config();
  const CString name = harness.Frame().GetMorlControl()->GetDeviceDisplayName(0);
  struct Case {
    DWORD type, connect;
    int opens;  // 1: nothing opened
  };
  // Type 9 has no scan page, so the click is handled but page 1 stays active.
  for (const Case& c : {Case{6, 1, 68}, Case{6, 2, 167}, Case{5, 0, 48}, Case{9, 0, 1}}) {
    SCOPED_TRACE(c.type);
    {
      // The inner block releases the key before the menu opens it again.
      const zanti::config::DeviceKey key = config.OpenDeviceKey(name);
      config.SetDigitalSourceType(key, c.type);
      config.SetConnectType(key, c.connect);
    }
    // Going back to page 1 keeps the page opened by the previous case from passing as this one's
    // result.
    ASSERT_TRUE(harness.Linker().ActivatePage(1, 0));
    auto& menu = Open<CSettingDtvPage>();
    EXPECT_TRUE(menu.OnBtnClicked(3119));
    EXPECT_EQ(harness.Linker().GetActivePageId(), c.opens);
  }
}

}  // namespace
