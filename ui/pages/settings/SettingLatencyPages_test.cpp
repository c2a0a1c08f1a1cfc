// SettingLatencyPages_test.cpp: the latency page on a simulated card with a latency timer (the
// bounds, restore and cancel, typed text) and the time-shift quality page's proposal and its
// MPEG-2 rule, over the generated skin.
#include "ui/pages/settings/SettingLatencyPages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"
#include "app/shell/testing/FrameFixture.h"
#include "platform/base/testing/TempDir.h"
#include "platform/sys/Cpu.h"
#include "platform/win/ModalHook.h"
#include "platform/win/Screen.h"
#include "ui/controls/MessageBox.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageEngine.h"

namespace {

// The latency starts at 250, five steps under the upper bound of 255, so a test reaches the bound
// with five plus clicks and crosses it with the sixth.
constexpr char kLatencyCard[] = R"({"cards": [{"id": "d", "entries": [
  {"names": ["Tuner A", "Tuner One #1", "Tuner TV"], "caps": ["dvbt"], "latency": {"value": 250}}]}]})";
constexpr char kAnalogCard[] = R"({"cards": [{"id": "a", "entries": [
  {"names": ["Analog", "Analog #1", "Analog TV"], "caps": ["analog"]}]}]})";

// A fixture for one settings page on the single simulated card that Air describes. Air is a
// pointer template argument, so the card text has to be a named array with static storage; a
// string literal can't be passed.
template <const char* Air>
class SettingsOnCard : public zanti::pages::testing::PageEngineTest {
 protected:
  SettingsOnCard() : PageEngineTest(Air) {}
  void SetUp() override {
    PageEngineTest::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so this check is what keeps the
    // rest from running on a half-built harness.
    if (HasFatalFailure()) return;
    control_ = harness.Frame().GetMorlControl();
    ASSERT_EQ(control_->GetDeviceCount(), 1);
    ASSERT_EQ(control_->CreateDevice(0), 1);
    harness.Config().CreateDeviceKey(control_->GetDeviceDisplayName(0));
    harness.AddView(video_state::kBlank);
    // Page 39 is opened over page 1, so a page that leaves on Cancel has page 1 to go back to.
    ASSERT_TRUE(harness.Linker().ActivatePage(1, 0));
    ASSERT_TRUE(harness.Linker().ActivatePage(39, 0));
    // The modal box would wait for a click that no test gives, so the hook counts it and posts OK.
    // The message is posted, not sent, so that the box's own loop picks it up.
    zplatform::win::SetModalLoopHook([this](HWND) {
      ++boxes_;
      if (CMessageBox* box = static_cast<zanti::shell::testing::TestFrame&>(harness.Frame()).GetMessageBox())
        ::PostMessageW(box->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
    });
  }
  // The order matters: the hook captures this and goes first, the page holds a pointer to the
  // harness's linker and goes before the harness, and the processor root is reset before its
  // folder is removed.
  void TearDown() override {
    zplatform::win::SetModalLoopHook(nullptr);
    if (page_) page_->Deactivated();
    page_.reset();
    zplatform::sys::SetCpuRoot(nullptr);
    machine_.reset();
    PageEngineTest::TearDown();
  }
  // The processor probe sees a machine with count processors online.
  void Processors(int count) {
    // The folder is made once per test; later calls only rewrite the file, so the processor count
    // can change while a page is open.
    if (!machine_) {
      machine_ = std::make_unique<zplatform::base::testing::TempDir>("cpus");
      std::filesystem::create_directory(machine_->path() / "cpu");
    }
    // One processor is written as "0" and four as "0-3"; count must be at least 1.
    ASSERT_TRUE(machine_->Write("cpu/online", count == 1 ? "0\n" : "0-" + std::to_string(count - 1) + "\n"));
    zplatform::sys::SetCpuRoot(machine_->Narrow().c_str());
  }
  // Settings are loaded before activation because the page shows what it has loaded. The fixture
  // owns the page, so the returned reference ends with the next Open or with TearDown.
  template <class Page>
  Page& Open() {
    page_ = std::make_unique<Page>(Page::kPageId, &harness.Linker());
    page_->LoadSettings();
    EXPECT_TRUE(page_->Activated());
    return static_cast<Page&>(*page_);
  }
  LONG DeviceLatency() {
    // A call that leaves the value untouched shows up as -1, which no test expects as a latency.
    LONG value = -1;
    control_->GetLatencyTimer(0, &value);
    return value;
  }
  CString FieldText() {
    CString text;
    page_->GetCtrl(CSettingAtvLatencyTimePage::kField)->GetWindowText(text);
    return text;
  }
  // The text is set from code, so the page is handed the edit notification directly. Works only
  // after Open with the latency page, whose field is used unchecked.
  void Type(const wchar_t* text) {
    page_->GetCtrl(CSettingAtvLatencyTimePage::kField)->SetWindowText(text);
    LRESULT result = -1;
    EXPECT_TRUE(page_->PreWindowProc(WM_COMMAND, MAKEWPARAM(CSettingAtvLatencyTimePage::kField, 0x200), 0, &result));
  }
  int Checked() { return harness.Frame().GetCheckedRadioButton(CSettingCfgTimeshiftPage::kNormal, CSettingCfgTimeshiftPage::kHigh); }

  CMorlControl* control_ = nullptr;
  std::unique_ptr<CMorlPage> page_;
  std::unique_ptr<zplatform::base::testing::TempDir> machine_;
  int boxes_ = 0;
};

using LatencyTest = SettingsOnCard<kLatencyCard>;
using AnalogTimeshiftTest = SettingsOnCard<kAnalogCard>;

TEST_F(LatencyTest, StepsGoToTheDeviceWithinTheBounds) {
  auto& page = Open<CSettingAtvLatencyTimePage>();
  EXPECT_EQ(FieldText(), CString(L"250"));
  harness.Frame().Invalidate();
  harness.Pump();
  SaveScreenshotToDirW(L"latency");  // for a look, when ZANTI_SCREENSHOT_DIR is set
  // 250 plus five steps gives 255, the last value taken without a box.
  for (int i = 0; i < 5; ++i) page.OnBtnClicked(CSettingAtvLatencyTimePage::kPlus);
  EXPECT_EQ(DeviceLatency(), 255);
  EXPECT_EQ(boxes_, 0);
  page.OnBtnClicked(CSettingAtvLatencyTimePage::kPlus);
  EXPECT_EQ(boxes_, 1) << "256 is refused";
  EXPECT_EQ(DeviceLatency(), 255);
  EXPECT_EQ(FieldText(), CString(L"255"));
  page.OnBtnClicked(CSettingAtvLatencyTimePage::kRestore);
  EXPECT_EQ(DeviceLatency(), 250);
  EXPECT_EQ(page.GetCurrentLatency(), 250);
}

TEST_F(LatencyTest, TypedValuesAndCancel) {
  auto& page = Open<CSettingAtvLatencyTimePage>();
  Type(L"-5");
  EXPECT_EQ(boxes_, 1);
  EXPECT_EQ(DeviceLatency(), 250);
  EXPECT_EQ(FieldText(), CString(L"250"));
  // Text without digits reads as 0, which is within the bounds and goes to the device.
  Type(L"no digits");
  EXPECT_EQ(DeviceLatency(), 0);
  // The leading blank is skipped and reading stops at the x, so 17 remains.
  Type(L" 17x");
  EXPECT_EQ(DeviceLatency(), 17);
  // The device already holds 17 here, since typed values reach it at once; Cancel therefore has to
  // write 250 back.
  EXPECT_TRUE(page.OnBtnClicked(CSettingAtvLatencyTimePage::kCancel));
  EXPECT_EQ(DeviceLatency(), 250) << "cancel restores the value at entry";
  EXPECT_EQ(harness.Linker().GetActivePageId(), 1);
}

TEST_F(LatencyTest, OneMpeg2SizeLeavesOnlyHighQuality) {
  // On the analog card one processor leads to Normal. Here High is checked all the same, so the
  // card's rule outweighs the processor count.
  Processors(1);
  auto& page = Open<CSettingCfgTimeshiftPage>();
  EXPECT_EQ(Checked(), CSettingCfgTimeshiftPage::kHigh);
  EXPECT_FALSE(page.GetCtrl(CSettingCfgTimeshiftPage::kNormal)->IsWindowEnabled());
  EXPECT_TRUE(page.OnBtnClicked(CSettingCfgTimeshiftPage::kOk));
  DWORD stored = 0;
  ASSERT_EQ(harness.Config().GetTimeshiftQuality(&stored), ERROR_SUCCESS);
  EXPECT_EQ(stored, 1u) << "what OK stores is what the page shows";
}

TEST_F(AnalogTimeshiftTest, DefaultsFollowTheProcessorCountAndWriteNothing) {
  Processors(1);
  harness.Config().SetTimeshiftQuality(0);
  auto& page = Open<CSettingCfgTimeshiftPage>();
  EXPECT_EQ(page.GetQuality(), 0);
  ASSERT_TRUE(page.GetCtrl(CSettingCfgTimeshiftPage::kNormal)->IsWindowEnabled());
  EXPECT_EQ(Checked(), CSettingCfgTimeshiftPage::kNormal);
  harness.Frame().CheckRadioButton(CSettingCfgTimeshiftPage::kNormal, CSettingCfgTimeshiftPage::kHigh, CSettingCfgTimeshiftPage::kHigh);
  page.OnBtnClicked(CSettingCfgTimeshiftPage::kHigh);
  // The count is probed again at each click on defaults: four processors give High, one gives
  // Normal, with the same page still open.
  Processors(4);
  page.OnBtnClicked(CSettingCfgTimeshiftPage::kDefaults);
  EXPECT_EQ(Checked(), CSettingCfgTimeshiftPage::kHigh);
  Processors(1);
  page.OnBtnClicked(CSettingCfgTimeshiftPage::kDefaults);
  EXPECT_EQ(Checked(), CSettingCfgTimeshiftPage::kNormal);
  // Defaults have just gone back to Normal, which equals the stored 0, so there is nothing to ask
  // about.
  EXPECT_FALSE(page.StoredDiffers());
  page.OnBtnClicked(CSettingCfgTimeshiftPage::kHigh);
  EXPECT_TRUE(page.StoredDiffers());
  // 7 is neither of the two qualities, so a 0 below can only come from the configuration.
  DWORD stored = 7;
  ASSERT_EQ(harness.Config().GetTimeshiftQuality(&stored), ERROR_SUCCESS);
  EXPECT_EQ(stored, 0u) << "defaults and choices write nothing";
}

}  // namespace
