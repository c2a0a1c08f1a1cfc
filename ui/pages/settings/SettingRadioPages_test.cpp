// SettingRadioPages_test.cpp: the radio menus on simulated cards over the generated skin (which
// entries show and where) and the FM audio mode page's edit of one station.
#include "ui/pages/settings/SettingRadioPages.h"

#include <gtest/gtest.h>

#include "app/skin/UiCtrlList.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/ProgramInfos.h"
#include "platform/base/testing/TempDir.h"
#include "platform/win/Screen.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageEngine.h"
#include "ui/pages/framework/testing/PageHarness.h"
#include "ui/pages/settings/SettingDressing.h"

namespace {

using zanti::pages::testing::PageEngineTest;

// The "caps" entry is what sets the two cards apart for the pages: this one offers just FM and the
// next one just ATSC, so each test sees one of the two entries hidden.
constexpr char kFmOnly[] = R"({"cards": [{"id": "f", "entries": [
  {"names": ["Radio", "Radio #1", "Radio FM"], "caps": ["fm"]}]}]})";
constexpr char kAtscOnly[] = R"({"cards": [{"id": "a", "entries": [
  {"names": ["Atsc", "Atsc #1", "Atsc TV"], "caps": ["atsc"]}]}]})";

// The card text is a template argument, which gives each simulated card its own fixture type. The
// aliases below are needed because TEST_F takes a plain class name. The arrays must have static
// storage to be usable as such arguments.
template <const char* Air>
class RadioMenuTest : public PageEngineTest {
 protected:
  RadioMenuTest() : PageEngineTest(Air) {}
  void SetUp() override {
    PageEngineTest::SetUp();
    if (HasFatalFailure()) return;
    // With exactly one device, the current device can only be the simulated card.
    ASSERT_EQ(harness.Frame().GetMorlControl()->GetDeviceCount(), 1);
    harness.AddView(video_state::kBlank);
    ASSERT_TRUE(harness.Linker().ActivatePage(1, 0));
  }
  void TearDown() override {
    // The pages use the harness's frame and linker, so they are closed and freed before the base
    // takes those down. A page that a test has already deactivated gets a second Deactivated here
    // and must tolerate it.
    for (auto& page : pages_) page->Deactivated();
    pages_.clear();
    PageEngineTest::TearDown();
  }
  // Builds the page directly instead of through the linker, so the fixture owns it. The returned
  // reference stays valid when pages_ grows, because the vector moves the pointers and not the
  // pages.
  template <class Page>
  Page& Open() {
    auto page = std::make_unique<Page>(Page::kPageId, &harness.Linker());
    EXPECT_TRUE(page->Activated());
    pages_.push_back(std::move(page));
    return static_cast<Page&>(*pages_.back());
  }
  std::vector<std::unique_ptr<CMorlPage>> pages_;
};

using FmOnlyTest = RadioMenuTest<kFmOnly>;
using AtscOnlyTest = RadioMenuTest<kAtscOnly>;

TEST_F(FmOnlyTest, OnlyTheFmEntriesShow) {
  auto& main = Open<CSettingRadioMainPage>();
  EXPECT_TRUE(main.GetCtrl(3851)->IsWindowVisible());
  EXPECT_FALSE(main.GetCtrl(3852)->IsWindowVisible());
  // Both pages put their controls on the same frame, so the first is closed before the second
  // opens.
  main.Deactivated();
  auto& menu = Open<CSettingRadioPage>();
  EXPECT_TRUE(menu.GetCtrl(3121)->IsWindowVisible());
  EXPECT_FALSE(menu.GetCtrl(3122)->IsWindowVisible());
  // The method must give 0 for a card without digital reception, even though the hidden entry
  // can't be clicked anyway.
  EXPECT_EQ(menu.DigitalScanPage(), 0);
  EXPECT_TRUE(menu.OnBtnClicked(3121));
  EXPECT_EQ(harness.Linker().GetActivePageId(), 52);
}

TEST_F(AtscOnlyTest, DigitalEntryTakesTheFmPlace) {
  // The place the FM entry has in the plain layout.
  auto probe = harness.MakePage(108);
  // This page supplies the reference position, so it has to be active when the FM entry's place is
  // read, and closed again before the page under test uses the frame.
  ASSERT_TRUE(probe->Activated());
  POINT fm{}, digital{};
  ASSERT_TRUE(zanti::settings::CtrlPlace(*probe, 3851, &fm));
  probe->Deactivated();
  auto& main = Open<CSettingRadioMainPage>();
  EXPECT_FALSE(main.GetCtrl(3851)->IsWindowVisible());
  ASSERT_TRUE(zanti::settings::CtrlPlace(main, 3852, &digital));
  // Compared with the measured position rather than fixed coordinates, so the test holds when the
  // skin's layout changes.
  EXPECT_EQ(digital.x, fm.x);
  EXPECT_EQ(digital.y, fm.y);
  EXPECT_TRUE(main.GetCtrl(3852)->IsWindowVisible());
  // The move and the hiding must be painted before the capture, hence the repaint and the message
  // pump.
  harness.Frame().Invalidate();
  harness.Frame().UpdateWindow();
  harness.Pump();
  SaveScreenshotToDirW(L"radio-settings");  // for a look, when ZANTI_SCREENSHOT_DIR is set
  main.Deactivated();
  auto& menu = Open<CSettingRadioPage>();
  EXPECT_FALSE(menu.GetCtrl(3121)->IsWindowVisible());
  EXPECT_TRUE(menu.GetCtrl(3122)->IsWindowVisible());
  EXPECT_TRUE(menu.OnBtnClicked(3122));
  EXPECT_EQ(harness.Linker().GetActivePageId(), 63);
}

// Runs the audio mode page on a bare page harness with a list of two stations, of which the second
// is edited. No simulated card is needed, as the page works on the list it is given.
class FmAudioModeTest : public zplatform::win::testing::WinTest {
 protected:
  void SetUp() override {
    harness_ = std::make_unique<zanti::pages::testing::PageHarness>(2);
    harness_->AddView(1);
    harness_->Linker().ActivatePage(1, 0);
    list_ = std::make_unique<ZANTITV::PROGRAM::ProgramInfos>(CString(folder_.path().wstring().c_str()) + L"/PI_1_4_0.xml");
    // Both stations start with the same mode, so a change written to the wrong index would show up
    // in the checks.
    for (int mode : {1, 1}) {
      auto* station = new ZANTITV::PROGRAM::BaseProgramInfo();
      station->SetAudioMode(mode);
      list_->AddProgram(station);
    }
    page_ = std::make_unique<CSettingFmAuModePage>(53, &harness_->Linker());
    // The list has to be set before Activated, which checks a button only when there is one.
    // Activated first picks stereo, then LoadProgramAudioMode switches to mono for the station's
    // mode 1.
    page_->SetProgram(list_.get(), 1);
    ASSERT_TRUE(page_->Activated());
    ASSERT_TRUE(page_->LoadProgramAudioMode());
  }
  void TearDown() override {
    // The page goes before the harness because it was built with the harness's linker. The list is
    // freed later with the fixture, so the page's borrowed pointer stays valid throughout.
    page_->Deactivated();
    page_.reset();
    harness_.reset();
    WinTest::TearDown();
  }
  int Checked() { return harness_->Frame().GetCheckedRadioButton(3392, 3393); }
  zplatform::base::testing::TempDir folder_{"fm-mode"};
  std::unique_ptr<zanti::pages::testing::PageHarness> harness_;
  std::unique_ptr<ZANTITV::PROGRAM::ProgramInfos> list_;
  std::unique_ptr<CSettingFmAuModePage> page_;
};

TEST_F(FmAudioModeTest, OkStoresTheCheckedModeInTheStation) {
  EXPECT_EQ(Checked(), 3392);
  // Moving the check mark does not notify the page, so the click is passed on separately. OK then
  // stores mode 2 in station 1, while station 0 keeps mode 1.
  harness_->Frame().CheckRadioButton(3392, 3393, 3393);
  page_->OnBtnClicked(3393);
  EXPECT_TRUE(page_->OnBtnClicked(3389));
  EXPECT_EQ(list_->GetAt(1)->GetAudioMode(), 2);
  EXPECT_EQ(list_->GetAt(0)->GetAudioMode(), 1);
}

TEST_F(FmAudioModeTest, CancelLeavesTheStation) {
  // Stereo is checked on the frame when Cancel comes, so the test fails if Cancel were to store
  // the visible choice as OK does.
  harness_->Frame().CheckRadioButton(3392, 3393, 3393);
  EXPECT_TRUE(page_->OnBtnClicked(3390));
  EXPECT_EQ(list_->GetAt(1)->GetAudioMode(), 1);
}

}  // namespace
