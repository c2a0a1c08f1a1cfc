// DvdAir_test.cpp: the DVD pages on the whole frame over the simulated engine: a DVD folder
// fixture chosen in the folder browser plays on the DVD page and is stored as the disc played
// last; a folder without a DVD's files fails visibly and replaces the folder entry.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/config/MorlConfigure.h"
#include "app/shell/MainFrame.h"
#include "app/shell/testing/ShellHarness.h"
#include "platform/base/testing/TempDir.h"
#include "platform/com/CoInit.h"
#include "platform/win/Screen.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/media/DvdFsPathPage.h"
#include "ui/pages/media/DvdMainPage.h"

namespace {

namespace fs = std::filesystem;
using zanti::shell::testing::ShellHarness;

// Drives the whole frame through one long scenario: the DVD page opens, its browse entry leads to
// the folder browser, the browser's play button returns to the page with a folder, and an empty
// folder is played last to see the failure. The fixture starts the harness and keeps the frame
// pointer through which the helpers reach the pages. Page actions go through Run, so clock and
// engine move while they run. The steps build on each other: the failure part needs the folder
// entry and the stored path left by the successful start.
class DvdOnAir : public ::testing::Test {
 protected:
  // Runs before SetUp, so COM is initialised on this thread by the time the frame starts.
  DvdOnAir() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
  ~DvdOnAir() override { CoUninitialize(); }
  void SetUp() override {
    // Set before the frame starts, so a box raised during start-up already finds its answer.
    harness_.SetSkinnedBoxAnswer(IDNO);
    ASSERT_TRUE(harness_.StartFrame());
    harness_.WaitForDevices();
    frame_ = harness_.Frame();
    ASSERT_GT(frame_->GetVideoWindowCount(), 0);
  }
  CPageLinker* Linker() { return frame_->GetPageLinker(); }
  template <typename Page>
  Page* Active() {
    // The cast gives null while a page of another type is active, so a null check on the result
    // also checks which page is shown.
    return dynamic_cast<Page*>(Linker()->GetActivePage());
  }
  void Run(const std::function<void()>& body) {
    harness_.DriveClockAndEngineWhile(body);
    // Messages the body left in the queue are handled here, before the test reads the pages.
    harness_.PumpUntilIdle();
  }
  std::vector<std::wstring> Entries(CDvdMainPage* page) {
    std::vector<std::wstring> texts;
    for (int i = 0; i < page->GetDiscList()->GetCount(); ++i) {
      CString text;
      page->GetDiscList()->GetLBText(i, text);
      texts.emplace_back(text.GetString());
    }
    return texts;
  }

  ShellHarness harness_;
  CMainFrame* frame_ = nullptr;
  zplatform::base::testing::TempDir empty_{"dvd-empty"};
  const fs::path fixture_ = fs::path(ZANTI_SOURCE_DIR) / "data/media/dvd/VIDEO_TS";
};

TEST_F(DvdOnAir, AFolderChosenInTheBrowserPlaysAndIsStoredAFolderWithoutADvdFails) {
  Run([&] { Linker()->ActivatePage(CDvdMainPage::kPageId, 0); });
  auto* dvd = Active<CDvdMainPage>();
  ASSERT_NE(dvd, nullptr) << "page " << Linker()->GetActivePageId();
  ASSERT_NE(dvd->GetDiscList(), nullptr);
  ASSERT_FALSE(Entries(dvd).empty());
  EXPECT_EQ(Entries(dvd).back(), L"Browse");
  SaveScreenshotToDirW(L"dvd-page");

  // The browse entry opens the browser; the folder's play button follows its "ifo" file.
  dvd->GetDiscList()->SetCurSel(dvd->GetDiscList()->GetCount() - 1);
  // SetCurSel sends no CBN_SELCHANGE, so the notification a user's choice would cause is sent by
  // hand.
  Run([&] { frame_->SendMessage(WM_COMMAND, MAKEWPARAM(CDvdMainPage::kDiscList, CBN_SELCHANGE), 0); });
  auto* browser = Active<CDvdFsPathPage>();
  ASSERT_NE(browser, nullptr) << "page " << Linker()->GetActivePageId();
  EXPECT_FALSE(browser->GetCtrl(CDvdFsPathPage::kPlay)->IsWindowEnabled()) << "the drive view holds no DVD";
  Run([&] { browser->BrowseFolder(CString(fixture_.parent_path().wstring().c_str())); });
  EXPECT_FALSE(browser->GetCtrl(CDvdFsPathPage::kPlay)->IsWindowEnabled()) << "the disc's root: the files are below";
  Run([&] { browser->BrowseFolder(CString(fixture_.wstring().c_str())); });
  EXPECT_TRUE(browser->GetCtrl(CDvdFsPathPage::kPlay)->IsWindowEnabled());
  SaveScreenshotToDirW(L"dvd-folder-browser");
  Run([&] { browser->OnBtnClicked(CDvdFsPathPage::kPlay); });

  // The same page object must come back, as the dvd pointer is used from here on.
  ASSERT_EQ(Active<CDvdMainPage>(), dvd);
  EXPECT_FALSE(dvd->HasPlayFailed());
  ASSERT_NE(frame_->GetCurrentVideoWindow(), nullptr);
  EXPECT_EQ(frame_->GetCurrentVideoWindow()->m_nState, video_state::kDvd);
  const std::vector<std::wstring> entries = Entries(dvd);
  ASSERT_GE(entries.size(), 2u);
  // Browse is at size - 1, so the folder is at size - 2: without any drive the list is {folder,
  // Browse} and the folder is at 0.
  EXPECT_EQ(entries[entries.size() - 2], fixture_.wstring()) << "the folder's entry before Browse";
  CString stored;
  ASSERT_EQ(frame_->GetConfigure()->GetDvdPath(stored), ERROR_SUCCESS) << "the started disc is kept";
  EXPECT_EQ(stored, CString(fixture_.wstring().c_str()));
  EXPECT_TRUE(dvd->GetCtrl(CDvdMainPage::kTitleMenu)->IsWindowEnabled());
  Run([&] { dvd->OnBtnClicked(CDvdMainPage::kTitleMenu); });
  SaveScreenshotToDirW(L"dvd-page-playing");

  Run([&] { dvd->PlayFolder(CString(empty_.path().wstring().c_str())); });
  EXPECT_TRUE(dvd->HasPlayFailed());
  EXPECT_FALSE(dvd->GetCtrl(CDvdMainPage::kTitleMenu)->IsWindowEnabled());
  EXPECT_FALSE(dvd->GetCtrl(CDvdMainPage::kFullVideo)->IsWindowEnabled());
  EXPECT_EQ(Entries(dvd).size(), entries.size()) << "the second folder replaced the first";
  // Emptied so that the comparison below cannot pass on the text read earlier.
  stored.Empty();
  frame_->GetConfigure()->GetDvdPath(stored);
  EXPECT_EQ(stored, CString(fixture_.wstring().c_str())) << "a failed start stores nothing";
  SaveScreenshotToDirW(L"dvd-page-failed");
}

}  // namespace
