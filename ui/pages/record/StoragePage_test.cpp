// StoragePage_test.cpp: the storage settings page: the bounds of the time limit and the split
// size, OK, Back and Home (asked, answered, or not shown at all).
#include "ui/pages/record/StoragePage.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/config/MorlConfigure.h"
#include "platform/win/ModalHook.h"
#include "platform/win/Screen.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/MessageBox.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/testing/PageEngine.h"
#include "ui/pages/record/RecordPages.h"

namespace {

using P = CSettingStoragePage;

class StoragePageTest : public zanti::pages::testing::PageEngineTest {
 protected:
  void SetUp() override {
    PageEngineTest::SetUp();
    if (HasFatalFailure()) return;
    folder_ = CString(folder.path().wstring().c_str());
    harness.Config().SetSavedPath(folder_);
    harness.Config().SetRecordTime(0);
    harness.Config().SetSplitFileSize(0);
    frame().m_pPageLinker = &harness.Linker();
    PageMaker others = zanti::pages::testing::TestPageMaker(&harness.Journal(), false);
    harness.Linker().SetPageMakerForTesting([others](const PageClassSpec& spec, CPageLinker* linker) {
      if (std::unique_ptr<CMorlPage> page = zanti::pages::MakeRecordPage(spec, linker)) return page;
      return others(spec, linker);
    });
    ASSERT_TRUE(harness.Linker().ActivatePage(1, 0));
    ASSERT_TRUE(harness.Linker().ActivatePage(P::kPageId, 0));
    page_ = dynamic_cast<P*>(harness.Linker().GetActivePage());
    ASSERT_NE(page_, nullptr);
    Answer(IDOK);
  }
  void TearDown() override {
    zplatform::win::SetModalLoopHookForTesting(nullptr);
    harness.Linker().ActivatePage(1, 0);
    frame().m_pPageLinker = nullptr;
    PageEngineTest::TearDown();
  }
  zanti::shell::testing::TestFrame& frame() { return static_cast<zanti::shell::testing::TestFrame&>(harness.Frame()); }
  void Answer(UINT command) {
    zplatform::win::SetModalLoopHookForTesting([this, command](HWND) {
      if (CMessageBox* box = harness.Frame().GetMessageBox()) {
        ++boxes_;
        ::PostMessageW(box->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(command, 0), 0);
      }
    });
  }
  void Check(UINT id) {
    page_->Ctrl<CCheckBox>(id)->SetCheck(1);
    page_->OnBtnClicked(id);
  }
  void Type(UINT id, const wchar_t* text) {
    page_->GetCtrl(id)->SetWindowText(text);
    page_->PreWindowProc(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), 0, nullptr);
  }
  DWORD StoredTime() {
    DWORD v = 0;
    harness.Config().GetRecordTime(&v);
    return v;
  }

  P* page_ = nullptr;
  CString folder_;
  int boxes_ = 0;
};

TEST_F(StoragePageTest, TimeLimitAndSplitSizeBounds) {
  Check(P::kTimeCheck);
  struct Case {
    const wchar_t* text;
    int kept;
    bool refused;
  };
  const Case times[] = {{L"525600", 525600, false}, {L"525601", 525600, true}, {L"0", 525600, true},
                        {L"", 525600, true},        {L"1", 1, false}};
  for (const Case& c : times) {
    const int before = boxes_;
    Type(P::kTimeEdit, c.text);
    EXPECT_EQ(page_->RecordTimeForTesting(), c.kept) << CStringA(c.text).GetString();
    EXPECT_EQ(boxes_ - before, c.refused ? 1 : 0) << CStringA(c.text).GetString();
  }
  Check(P::kSplitCheck);
  EXPECT_EQ(page_->SplitSizeForTesting(), 650);
  const Case splits[] = {{L"9", 650, true}, {L"10", 10, false}, {L"abc", 10, true}};
  for (const Case& c : splits) {
    const int before = boxes_;
    Type(P::kSplitEdit, c.text);
    EXPECT_EQ(page_->SplitSizeForTesting(), c.kept) << CStringA(c.text).GetString();
    EXPECT_EQ(boxes_ - before, c.refused ? 1 : 0) << CStringA(c.text).GetString();
  }
}

TEST_F(StoragePageTest, OkStoresAndBackDrops) {
  Check(P::kTimeCheck);
  Type(P::kTimeEdit, L"90");
  page_->OnBtnClicked(P::kCancel);
  EXPECT_EQ(StoredTime(), 0u);
  ASSERT_TRUE(harness.Linker().ActivatePage(P::kPageId, 0));
  page_ = dynamic_cast<P*>(harness.Linker().GetActivePage());
  EXPECT_EQ(page_->RecordTimeForTesting(), 0) << "opened anew, the page shows what is stored";
  Check(P::kTimeCheck);
  Type(P::kTimeEdit, L"90");
  page_->OnBtnClicked(P::kOk);
  EXPECT_EQ(StoredTime(), 90u);
}

TEST_F(StoragePageTest, HomeAsksOnlyAboutAChangeAndAQuestionNotShownStoresNothing) {
  page_->ConfirmSaveSettings();
  EXPECT_EQ(boxes_, 0) << "nothing changed: no question";
  Check(P::kTimeCheck);
  Type(P::kTimeEdit, L"45");
  CMessageBox other(&harness.Res());
  frame().m_pMessageBox = &other;  // another box is open: the frame shows none and answers 0
  page_->ConfirmSaveSettings();
  frame().m_pMessageBox = nullptr;
  EXPECT_EQ(StoredTime(), 0u);
  Answer(IDCANCEL);
  page_->ConfirmSaveSettings();
  EXPECT_EQ(StoredTime(), 0u);
  Answer(IDOK);
  page_->ConfirmSaveSettings();
  EXPECT_EQ(StoredTime(), 45u);
}

}  // namespace

namespace {

TEST_F(StoragePageTest, Screen) {
  Check(P::kSplitCheck);
  harness.Frame().Invalidate();
  harness.Frame().UpdateWindow();
  harness.Pump();
  for (const PageCtrlEntry& entry : page_->GetCtrlTable()) entry.pWnd->UpdateWindow();
  harness.Pump();
  if (const char* dir = std::getenv("ZANTI_SCREENSHOT_DIR"); dir != nullptr && *dir) SaveScreenshotToDirW(L"storage");
  EXPECT_TRUE(page_->GetCtrl(P::kSplitCombo)->IsWindowEnabled());
}

}  // namespace
