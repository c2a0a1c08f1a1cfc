// SettingGenMorePage_test.cpp: the general options page on the generated skin: what it shows
// from the configuration, the sleep kinds, the renderer questions and what they store, and Home.
#include "ui/pages/settings/SettingGenMorePage.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/win/ModalHook.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/MessageBox.h"
#include "ui/pages/framework/testing/PageHarness.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"

namespace {

using zanti::pages::testing::PageHarness;
using Page = CSettingGenMorePage;
constexpr UINT kHome = 3005;

class GenMorePageTest : public zplatform::win::testing::WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    harness_ = std::make_unique<PageHarness>(2);
    harness_->Linker().ActivatePage(32, 0);
    harness_->Linker().ActivatePage(33, 0);
  }
  void Open() {
    page_ = std::make_unique<Page>(Page::kPageId, &harness_->Linker());
    page_->LoadSettings();
    ASSERT_TRUE(page_->Activated());
  }
  void TearDown() override {
    zplatform::win::SetModalLoopHook(nullptr);
    if (page_ && !page_->GetCtrlTable().empty()) page_->Deactivated();
    page_.reset();
    harness_.reset();
    WinTest::TearDown();
  }
  // Every box is answered with command; the texts shown are kept.
  void AnswerBoxes(UINT command) {
    zplatform::win::SetModalLoopHook([this, command](HWND) {
      ++boxes_;
      if (CMessageBox* box = harness_->Frame().GetMessageBox()) ::PostMessageW(box->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(command, 0), 0);
    });
  }
  CCheckBox* Box(UINT id) { return page_->Ctrl<CCheckBox>(id); }
  bool Ticked(UINT id) { return Box(id)->GetCheck() == BST_CHECKED; }
  bool Enabled(UINT id) { return ::IsWindowEnabled(page_->GetCtrl(id)->GetSafeHwnd()) != 0; }
  // Selects the renderer item of code and tells the page as the combo would.
  void ChooseRenderer(int code) {
    CBitmapComboBox* combo = page_->Ctrl<CBitmapComboBox>(Page::kRenderer);
    for (int i = 0; i < combo->GetCount(); ++i) {
      if (static_cast<int>(combo->GetItemData(i)) == code) combo->SetCurSel(i);
    }
    LRESULT result = 1;
    EXPECT_TRUE(page_->PreWindowProc(WM_COMMAND, MAKEWPARAM(Page::kRenderer, 1), 0, &result));
    EXPECT_EQ(result, 0);
  }
  long long Stored(LONG (CMorlConfigure::*get)(DWORD*)) {
    DWORD value = 0;
    return (harness_->Config().*get)(&value) == ERROR_SUCCESS ? static_cast<long long>(value) : -1;
  }
  std::unique_ptr<PageHarness> harness_;
  std::unique_ptr<Page> page_;
  int boxes_ = 0;
};

TEST_F(GenMorePageTest, ShowsTheStoredValuesAndTheRenderersThisSystemOffers) {
  CMorlConfigure& config = harness_->Config();
  config.SetZantiLogoEnable(1);
  config.SetIsSleepSupported(0);
  config.SetShowStatusOsd(1);
  config.SetSleepMode(2);  // not a kind of its own: shown as the first kind
  config.SetExeSleepAfetrClose(0);
  config.SetVideoRender(1);  // not offered here: item 0 shows
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_TRUE(Ticked(Page::kLogo));
  EXPECT_FALSE(Ticked(Page::kSleepStates));
  EXPECT_FALSE(Enabled(3315));
  EXPECT_FALSE(Enabled(3316));
  EXPECT_TRUE(Enabled(3314));
  EXPECT_TRUE(Ticked(3315));
  EXPECT_TRUE(Ticked(Page::kStatusMarks));
  EXPECT_FALSE(Ticked(Page::kSleepAfterClose));
  EXPECT_FALSE(Ticked(Page::kHardwareDecoding));
  EXPECT_FALSE(Enabled(Page::kHardwareDecoding));
  CBitmapComboBox* renderers = page_->Ctrl<CBitmapComboBox>(Page::kRenderer);
  ASSERT_EQ(renderers->GetCount(), 3);
  EXPECT_EQ(renderers->GetItemData(renderers->GetCurSel()), 0u);
  EXPECT_GT(page_->Ctrl<CBitmapComboBox>(Page::kLanguage)->GetCount(), 0);
}

TEST_F(GenMorePageTest, UntickingSleepStatesMovesTheKindOffTheSleepStates) {
  harness_->Config().SetIsSleepSupported(1);
  harness_->Config().SetSleepMode(1);
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(Ticked(3316));
  Box(Page::kSleepStates)->SetCheck(BST_UNCHECKED);
  page_->OnBtnClicked(Page::kSleepStates);
  EXPECT_TRUE(Ticked(3314));
  EXPECT_FALSE(Ticked(3316));
  EXPECT_FALSE(Enabled(3315));
  EXPECT_FALSE(Enabled(3316));
  EXPECT_TRUE(page_->OnBtnClicked(Page::kOk));
  EXPECT_EQ(Stored(&CMorlConfigure::GetSleepMode), 4);
  EXPECT_EQ(Stored(&CMorlConfigure::GetIsSleepSupported), 0);
}

TEST_F(GenMorePageTest, RestartQuestionYesSavesEverythingAndAsksTheProgramToStartAgain) {
  // A stored 1 that this system does not offer, and no installation renderer (it stands for 3).
  harness_->Config().SetVideoRender(1);
  harness_->Config().SetZantiLogoEnable(0);
  ASSERT_NO_FATAL_FAILURE(Open());
  AnswerBoxes(IDNO);
  ChooseRenderer(4);  // 4 over 1: the restart question, No
  EXPECT_EQ(boxes_, 1);
  ChooseRenderer(0);  // 0 over 4 while the installation's is not 1: nothing to ask
  EXPECT_EQ(boxes_, 1);
  EXPECT_EQ(Stored(&CMorlConfigure::GetVideoRender), 1);
  EXPECT_FALSE(harness_->Frame().GetRestartFlag());
  page_->Deactivated();

  ASSERT_NO_FATAL_FAILURE(Open());
  AnswerBoxes(IDYES);
  Box(Page::kLogo)->SetCheck(BST_CHECKED);
  ChooseRenderer(3);  // 3 over 1: restart, Yes
  EXPECT_EQ(boxes_, 2);
  EXPECT_TRUE(harness_->Frame().GetRestartFlag());
  EXPECT_EQ(Stored(&CMorlConfigure::GetVideoRender), 3);
  EXPECT_EQ(Stored(&CMorlConfigure::GetZantiLogoEnable), 1);
  MSG msg;
  EXPECT_TRUE(::PeekMessageW(&msg, harness_->Frame().GetSafeHwnd(), WM_CLOSE, WM_CLOSE, PM_REMOVE));
}

TEST_F(GenMorePageTest, HomeAsksOnlyAfterAChange) {
  harness_->Config().SetZantiLogoEnable(0);
  harness_->Config().SetVideoRender(3);
  ASSERT_NO_FATAL_FAILURE(Open());
  AnswerBoxes(IDOK);
  EXPECT_TRUE(page_->OnBtnClicked(kHome));
  EXPECT_EQ(boxes_, 0);
  EXPECT_EQ(harness_->Linker().GetActivePageId(), 1);
  ASSERT_NO_FATAL_FAILURE(Open());
  Box(Page::kLogo)->SetCheck(BST_CHECKED);
  EXPECT_TRUE(page_->OnBtnClicked(kHome));
  EXPECT_EQ(boxes_, 1);
  EXPECT_EQ(Stored(&CMorlConfigure::GetZantiLogoEnable), 1);
  EXPECT_EQ(Stored(&CMorlConfigure::GetVideoRender), 3);
}

TEST_F(GenMorePageTest, DefaultsChangeTheControlsAndStoreNothing) {
  harness_->Config().SetShowStatusOsd(0);
  harness_->Config().SetVideoRender(4);
  ASSERT_NO_FATAL_FAILURE(Open());
  page_->OnBtnClicked(Page::kDefaults);
  EXPECT_TRUE(Ticked(Page::kStatusMarks));
  EXPECT_TRUE(Ticked(Page::kSleepStates));
  EXPECT_TRUE(Ticked(3315));
  EXPECT_EQ(page_->GetValues().renderer, 0);
  EXPECT_EQ(Stored(&CMorlConfigure::GetShowStatusOsd), 0);
  EXPECT_EQ(Stored(&CMorlConfigure::GetVideoRender), 4);
  harness_->Screenshot(*page_, L"general_options");
}

}  // namespace

namespace {

// The page opened through the linker, as from the settings menu, on a wide and a 4:3 screen.
class GenMorePageScreen : public zplatform::win::testing::WinTest {};

TEST_F(GenMorePageScreen, OpensFromTheLinkerOnEachAspectClass) {
  for (int aspect : {2, 1}) {
    SCOPED_TRACE(aspect);
    PageHarness harness(aspect);
    CPageLinkerTestPeer::SetPageMaker(harness.Linker(), [&harness](const PageClassSpec& spec, CPageLinker* linker) -> std::unique_ptr<CMorlPage> {
      if (spec.nPageId == Page::kPageId) return std::make_unique<Page>(spec.nPageId, linker);
      return harness.MakePage(spec.nPageId);
    });
    ASSERT_TRUE(harness.Linker().ActivatePage(1, 0));
    ASSERT_TRUE(harness.Linker().ActivatePage(Page::kPageId, 0));
    auto* page = dynamic_cast<Page*>(harness.Linker().GetActivePage());
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->GetCtrl(Page::kRenderer), nullptr);
    harness.Screenshot(*page, aspect == 2 ? L"general-options-wide" : L"general-options-4x3");
    harness.Linker().ActivatePage(1, 0);
  }
}

}  // namespace
