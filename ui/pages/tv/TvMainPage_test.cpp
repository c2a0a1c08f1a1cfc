// TvMainPage_test.cpp: the TV menu on a frame over one simulated card with an analog tuner and
// two composite inputs: the source rows and their choice, the group panel without a group
// file, and the buttons that open the other TV pages.
#include "ui/pages/tv/TvMainPage.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/config/RegistryPaths.h"
#include "engine/program/ProgramCollector.h"
#include "platform/registry/RegKey.h"
#include "platform/win/ModalHook.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/MessageBox.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageEngine.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"
#include "ui/pages/tv/TvPages.h"

namespace {

constexpr const char* kTwoCompositeAir = R"({"cards": [{"id": "a", "boardtag": {"card_id": 7, "model": 3}, "entries": [
    {"names": ["Hybrid A", "Hybrid One #1", "Hybrid TV"], "caps": ["analog", "composite"], "inputs": {"2": 2}}]}]})";

class TvMainPageTest : public zanti::pages::testing::PageEngineTest {
 protected:
  TvMainPageTest() : PageEngineTest(kTwoCompositeAir) {}
  void SetUp() override {
    PageEngineTest::SetUp();
    if (HasFatalFailure()) return;
    frame().m_pPageLinker = &harness.Linker();
    // A collector without this device's lists: the rows of its tuner find none.
    frame().m_pProgramCollector = std::make_unique<ZANTITV::PROGRAM::ProgramCollector>(
        folder.path().wstring().c_str(), folder.path().wstring().c_str());
    view_ = harness.AddView(video_state::kBlank);
    device_ = harness.Frame().GetCurrentDeviceName();
    harness.Config().SetActiveDevicePnpID(device_);
    auto key = harness.Config().CreateDeviceKey(device_);
    ASSERT_NE(key, nullptr);
    // The device starts on its first composite input, which needs no channel list.
    harness.Config().SetInputSource(key.get(), 2);
    harness.Config().SetInputSourceIdx(key.get(), 1);
    PageMaker others = zanti::pages::testing::TestPageMaker(&harness.Journal(), false);
    CPageLinkerTestPeer::SetPageMaker(harness.Linker(), [others](const PageClassSpec& spec, CPageLinker* linker) {
      if (spec.nPageId == CTvMainPage::kPageId) return zanti::pages::MakeTvPage(spec, linker);
      return others(spec, linker);
    });
    ASSERT_TRUE(harness.Linker().ActivatePage(1, 0));
    ASSERT_TRUE(harness.Linker().ActivatePage(CTvMainPage::kPageId, 0));
    page_ = dynamic_cast<CTvMainPage*>(harness.Linker().GetActivePage());
    ASSERT_NE(page_, nullptr);
  }
  void TearDown() override {
    zplatform::win::SetModalLoopHook(nullptr);
    harness.Linker().ActivatePage(1, 0);
    frame().m_pPageLinker = nullptr;
    PageEngineTest::TearDown();
  }
  zanti::shell::testing::TestFrame& frame() { return static_cast<zanti::shell::testing::TestFrame&>(harness.Frame()); }
  CBitmapComboBox* Combo() { return dynamic_cast<CBitmapComboBox*>(page_->GetCtrl(CTvMainPage::kSourceCombo)); }
  void Choose(int row) {
    Combo()->SetCurSel(row);
    page_->SwitchSource();
  }
  std::vector<std::wstring> ComboTexts() {
    std::vector<std::wstring> out;
    for (int i = 0; i < Combo()->GetCount(); ++i) {
      CString text;
      Combo()->GetLBText(i, text);
      out.push_back(static_cast<LPCWSTR>(text));
    }
    return out;
  }

  CVideoWnd* view_ = nullptr;
  CString device_;
  CTvMainPage* page_ = nullptr;
};

TEST_F(TvMainPageTest, TheListShowsTheDevicesInputsAndSelectsTheOneRunning) {
  ASSERT_NE(Combo(), nullptr);
  EXPECT_EQ(ComboTexts(), (std::vector<std::wstring>{L"Analog TV", L"Composite 1", L"Composite 2"}))
      << "one device: no prefix; two inputs of a kind are numbered";
  EXPECT_EQ(view_->m_nState, video_state::kPreview) << "the blank view started its stored input";
  EXPECT_EQ(view_->m_nSourceKind, 2);
  ASSERT_EQ(page_->GetSelectedRow(), 1);
  EXPECT_EQ(Combo()->GetCurSel(), 1);
}

TEST_F(TvMainPageTest, TheSecondCompositeInputIsChosenBesideTheFirstAndRemembered) {
  ASSERT_EQ(view_->m_nInputIndex, 1);
  Choose(2);
  EXPECT_EQ(view_->m_nSourceKind, 2);
  EXPECT_EQ(view_->m_nInputIndex, 2) << "a row of the current kind but another input switches";
  EXPECT_EQ(page_->GetSelectedRow(), 2);
  CRegKey key;
  ASSERT_EQ(key.Open(HKEY_CURRENT_USER, zanti::config::keys::kProduct, KEY_READ), ERROR_SUCCESS);
  CString last;
  ASSERT_EQ(key.QueryStringValue(L"LastUsedDevice", last), ERROR_SUCCESS);
  EXPECT_EQ(last, device_);
  Choose(1);
  EXPECT_EQ(view_->m_nInputIndex, 1);
}

TEST_F(TvMainPageTest, WithoutAGroupFileTheGroupButtonSaysSoAndKeepsThePanelHidden) {
  int boxes = 0;
  zplatform::win::SetModalLoopHook([&](HWND) {
    ++boxes;
    if (CMessageBox* box = harness.Frame().GetMessageBox())
      ::PostMessageW(box->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
  });
  Choose(0);  // analog TV has channel groups, an external input none
  // The refresh finds no list for the tuner in the collector and says so only in the debug output.
  page_->UpdateSourceContent(TRUE);
  ASSERT_EQ(page_->GetSelectedRow(), 0);
  EXPECT_EQ(view_->m_bHasPrograms, 0);
  boxes = 0;
  page_->ShowGroupPanel(TRUE, FALSE);
  EXPECT_EQ(boxes, 1) << "the missing file is said";
  EXPECT_FALSE(page_->IsGroupPanelShown());
  EXPECT_EQ(page_->GroupTree(), nullptr);
}

TEST_F(TvMainPageTest, TheMenuButtonsOpenTheirPages) {
  const struct {
    UINT button;
    int page;
  } cases[] = {{CTvMainPage::kRecordedButton, 5}, {CTvMainPage::kTimerButton, 7}, {CTvMainPage::kLiveButton, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    ASSERT_TRUE(harness.Linker().ActivatePage(CTvMainPage::kPageId, 0));
    page_ = dynamic_cast<CTvMainPage*>(harness.Linker().GetActivePage());
    ASSERT_NE(page_, nullptr);
    page_->OnBtnClicked(c.button);
    EXPECT_EQ(harness.Linker().GetActivePageId(), c.page);
  }
}

}  // namespace

