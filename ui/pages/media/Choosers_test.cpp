// Choosers_test.cpp: the folder and file choosers under the page harness over fixture folders:
// what each hands the caller, the drive view that is no folder, the file masks, the program
// folder as the fallback start, a refused file, rows that keep their own entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/testing/TempDir.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/controls/IconList.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/testing/PageHarness.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"
#include "ui/pages/media/FolderPage.h"
#include "ui/pages/media/ImportFilePage.h"

namespace {

namespace fs = std::filesystem;
using zanti::pages::testing::PageHarness;
using zplatform::base::testing::TempDir;

// Runs the real folder and file choosers over a small tree in a temporary directory, with
// journaling test pages in the other roles. A test calls Open for the harness and the caller page,
// then OpenFolder or OpenFile to activate a chooser, bind a local string and start in a folder.
// Rows are found by name and clicked through a notification, and the bound string and active page
// show the outcome.
constexpr int kCaller = 21;

// A file chooser that refuses the file, as an importing page does on a damaged file.
class CRefusingFilePage : public CImportFilePage {
 public:
  using CImportFilePage::CImportFilePage;
  BOOL AcceptFile() override {
    ++asked;
    return FALSE;
  }
  // Lets a test tell a file that was offered and refused from a click that never got that far.
  int asked = 0;
};

class ChooserTest : public zplatform::win::testing::WinTest {
 protected:
  // The tree mixes cases on purpose: hotbird.SDX tests the mask's letter case, readme.txt matches
  // none of the masks, .cache is a folder expected to stay out of the list, and old/x.sdx lies a
  // level too deep to show.
  void SetUp() override {
    WinTest::SetUp();
    zanti::pages::testing::UseGoldenClock();
    fs::create_directories(dir_.path() / "sat" / "old");
    fs::create_directories(dir_.path() / "sat" / ".cache");
    for (const char* name : {"sat/astra.sdx", "sat/hotbird.SDX", "sat/lnb.ini", "sat/readme.txt", "sat/old/x.sdx"})
      ASSERT_TRUE(dir_.Write(name, "x"));
  }
  void Open(bool refusing = false) {
    harness_ = std::make_unique<PageHarness>(2);
    PageMaker others = zanti::pages::testing::TestPageMaker(&harness_->Journal(), true);
    CPageLinkerTestPeer::SetPageMaker(harness_->Linker(), [others, refusing](const PageClassSpec& spec, CPageLinker* linker) {
      if (spec.nPageId == CFolderPage::kPageId) return std::unique_ptr<CMorlPage>(std::make_unique<CFolderPage>(linker));
      if (spec.nPageId == CImportFilePage::kPageId)
        return refusing ? std::unique_ptr<CMorlPage>(std::make_unique<CRefusingFilePage>(linker))
                        : std::unique_ptr<CMorlPage>(std::make_unique<CImportFilePage>(linker));
      return others(spec, linker);
    });
    // ASSERT here ends only Open, so a failure does not stop the test that called it.
    ASSERT_TRUE(harness_->Linker().ActivatePage(kCaller, 0));
  }
  // The callers' order: activate, take the page, (masks,) bind, start in a folder.
  CFolderPage& OpenFolder(CString* target, const CString& start) {
    EXPECT_TRUE(harness_->Linker().ActivatePage(CFolderPage::kPageId, 0));
    auto* page = dynamic_cast<CFolderPage*>(harness_->Linker().GetActivePage());
    EXPECT_NE(page, nullptr);
    page->SetResultTarget(target, 0);
    page->BrowseFolder(start);
    return *page;
  }
  CImportFilePage& OpenFile(CString* target, const CString& start, std::vector<CString> masks = {}) {
    EXPECT_TRUE(harness_->Linker().ActivatePage(CImportFilePage::kPageId, 0));
    auto* page = dynamic_cast<CImportFilePage*>(harness_->Linker().GetActivePage());
    EXPECT_NE(page, nullptr);
    // Masks are added after activation and before BrowseFolder, so the first listing already uses
    // them.
    for (const CString& mask : masks) page->AddFileMask(mask);
    page->SetResultTarget(target, 0);
    page->BrowseFolder(start);
    return *page;
  }
  // Reads column 0 from top to bottom. Row 0 is the up row, whose name is empty.
  static std::vector<std::wstring> Rows(const CFsPath& page) {
    std::vector<std::wstring> rows;
    for (int i = 0; i < page.GetFileList()->GetItemCount(); ++i)
      rows.emplace_back(page.GetFileList()->GetItemText(i, 0).GetString());
    return rows;
  }
  // Selects the row and hands the page the click notification directly, without moving the mouse.
  // A click may close the chooser, so callers should look up any row again afterwards.
  static void Click(CFsPath& page, int row) {
    page.GetFileList()->SetCurSel(row);
    NMHDR header{page.GetFileList()->GetSafeHwnd(), CFsPath::kFolderList, static_cast<UINT>(NM_CLICK)};
    LRESULT result = -1;
    page.PreWindowProc(WM_NOTIFY, CFsPath::kFolderList, reinterpret_cast<LPARAM>(&header), &result);
  }
  // An unknown name gives the number of rows, one past the last, so callers compare the result
  // with the size before relying on it.
  static int RowOf(const CFsPath& page, const std::wstring& name) {
    const std::vector<std::wstring> rows = Rows(page);
    return static_cast<int>(std::find(rows.begin(), rows.end(), name) - rows.begin());
  }
  void TearDown() override {
    // The harness and its pages go before the base fixture is torn down and before the folders
    // they show are removed.
    harness_.reset();
    WinTest::TearDown();
  }
  TempDir dir_{"choosers"};
  std::unique_ptr<PageHarness> harness_;
};

TEST_F(ChooserTest, TheFolderChooserListsSubFoldersAndHandsBackTheShownOne) {
  Open();
  CString target = L"unchanged";
  CFolderPage& page = OpenFolder(&target, dir_.Wide("sat"));
  // The files in sat are not listed by this chooser, nor is .cache; only the up row and old
  // remain.
  EXPECT_EQ(Rows(page), (std::vector<std::wstring>{L"", L"old"}));
  Click(page, 1);
  EXPECT_EQ(page.GetCurrentPath(), dir_.Wide("sat/old"));
  EXPECT_TRUE(page.OnBtnClicked(CFolderPage::kOkButton));
  EXPECT_EQ(harness_->Linker().GetActivePageId(), kCaller);
  // The result is the folder being shown, reached by the click, and not a selected row.
  EXPECT_EQ(target, dir_.Wide("sat/old"));
}

TEST_F(ChooserTest, CancelLeavesTheCallersFolder) {
  Open();
  CString target = L"/keep";
  CFolderPage& page = OpenFolder(&target, dir_.Wide("sat"));
  EXPECT_TRUE(page.OnBtnClicked(CFolderPage::kCancelButton));
  EXPECT_EQ(harness_->Linker().GetActivePageId(), kCaller);
  EXPECT_EQ(target, CString(L"/keep"));
}

TEST_F(ChooserTest, TheDriveViewIsNoFolderToChoose) {
  Open();
  CString target = L"/keep";
  CFolderPage& page = OpenFolder(&target, dir_.Wide("sat"));
  // This button switches the chooser to its drive view.
  page.OnBtnClicked(3562);
  CWnd* ok = page.GetCtrl(CFolderPage::kOkButton);
  ASSERT_NE(ok, nullptr);
  EXPECT_FALSE(ok->IsWindowEnabled());
  // The handler is called directly, past the disabled button, to show that it refuses by itself:
  // the page stays open and the target keeps its text.
  EXPECT_TRUE(page.OnBtnClicked(CFolderPage::kOkButton));
  EXPECT_EQ(harness_->Linker().GetActivePageId(), CFolderPage::kPageId);
  EXPECT_EQ(target, CString(L"/keep"));
  // A drive opened from the view is a folder again.
  Click(page, 0);
  EXPECT_TRUE(ok->IsWindowEnabled());
}

TEST_F(ChooserTest, TheFileChooserListsEveryKindItWasGiven) {
  struct Case {
    const char* name;
    std::vector<CString> masks;
    std::vector<std::wstring> files;
  };
  // The cases run in this order on one harness. The last depends on that: it shows that masks
  // added for an earlier opening do not carry over. The upper-case mask also has to find the
  // lower-case lnb.ini.
  const Case cases[] = {
      {"PlusIni", {L"#.INI"}, {L"astra.sdx", L"hotbird.SDX", L"lnb.ini"}},
      {"PlusSettings", {L"#.INI", L"#.zncfg"}, {L"astra.sdx", L"hotbird.SDX", L"lnb.ini", L"mine.zncfg"}},
      {"OpenedAgainWithoutAdditions", {}, {L"astra.sdx", L"hotbird.SDX"}},
  };
  ASSERT_TRUE(dir_.Write("sat/mine.zncfg", "x"));
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CString target;
    CImportFilePage& page = OpenFile(&target, dir_.Wide("sat"), c.masks);
    std::vector<std::wstring> rows = Rows(page);
    // Drops the up row, then the folder, so that only files are compared.
    std::vector<std::wstring> files(rows.begin() + 1, rows.end());
    files.erase(std::remove(files.begin(), files.end(), L"old"), files.end());
    // Sorted here so that the test does not depend on the order the list uses.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, c.files);
    // Folders stay listed whatever the masks are; a missing one would give exactly rows.size().
    EXPECT_LT(RowOf(page, L"old"), static_cast<int>(rows.size()));
    // Leaving the chooser makes the next case a fresh opening.
    EXPECT_TRUE(page.OnBtnClicked(CImportFilePage::kCancelButton));
  }
}

TEST_F(ChooserTest, AChosenFileGoesToTheCallerAfterTheRowsAreSorted) {
  Open();
  CString target;
  CImportFilePage& page = OpenFile(&target, dir_.Wide("sat"));
  EXPECT_TRUE(page.OnBtnClicked(3172));  // by name
  EXPECT_TRUE(page.OnBtnClicked(3171));  // by date
  // Looked up only after both sorts, as they may move the rows. The click then proves that a row's
  // entry moved along with its caption.
  const int row = RowOf(page, L"hotbird.SDX");
  ASSERT_LT(row, static_cast<int>(Rows(page).size()));
  Click(page, row);
  EXPECT_EQ(target, dir_.Wide("sat/hotbird.SDX"));
  EXPECT_EQ(harness_->Linker().GetActivePageId(), kCaller);
}

TEST_F(ChooserTest, ARefusedFileKeepsTheChooserOpen) {
  Open(true);
  CString target;
  CImportFilePage& page = OpenFile(&target, dir_.Wide("sat"));
  Click(page, RowOf(page, L"astra.sdx"));
  EXPECT_EQ(static_cast<CRefusingFilePage&>(page).asked, 1);
  // The path reaches the target before the page is asked to accept the file, so a refusal does not
  // restore the old text.
  EXPECT_EQ(target, dir_.Wide("sat/astra.sdx"));
  EXPECT_EQ(harness_->Linker().GetActivePageId(), CImportFilePage::kPageId);
}

TEST_F(ChooserTest, ThePagingButtonsShowOnlyForMoreThanAPage) {
  Open();
  CString target;
  CImportFilePage* page = &OpenFile(&target, dir_.Wide("sat"));
  ASSERT_NE(page->GetCtrl(CImportFilePage::kPageUp), nullptr);
  EXPECT_FALSE(page->GetCtrl(CImportFilePage::kPageUp)->IsWindowVisible());
  EXPECT_FALSE(page->GetCtrl(CImportFilePage::kPageDown)->IsWindowVisible());
  // The page size depends on the list's height, so it is measured. It has to be above 0, or the
  // loop would add no files.
  const int pageRows = page->GetFileList()->GetPageSize();
  ASSERT_GT(pageRows, 0);
  // One file for each row of a page, on top of the up row, old and two files already there: a page
  // of 10 rows ends up with 14.
  for (int i = 0; i < pageRows; ++i) ASSERT_TRUE(dir_.Write("sat/t" + std::to_string(i) + ".sdx", "x"));
  // Browsing the folder again lists the new files before the buttons are checked.
  page->BrowseFolder(dir_.Wide("sat"));
  EXPECT_TRUE(page->GetCtrl(CImportFilePage::kPageUp)->IsWindowVisible());
  EXPECT_TRUE(page->GetCtrl(CImportFilePage::kPageDown)->IsWindowVisible());
}

TEST_F(ChooserTest, AnUnusableStartFolderOpensTheProgramFolder) {
  Open();
  // Three kinds of unusable start: no path, a folder that does not exist and a path that names a
  // file.
  for (const CString& start : {CString(), dir_.Wide("gone"), dir_.Wide("sat/astra.sdx")}) {
    SCOPED_TRACE(start.GetString());
    CString target;
    CImportFilePage& page = OpenFile(&target, start);
    EXPECT_EQ(page.GetCurrentPath(), harness_->Config().GetProgramFolder());
    EXPECT_TRUE(page.OnBtnClicked(CImportFilePage::kCancelButton));
  }
}

TEST_F(ChooserTest, AKeptChooserOpenedByAnotherCallerWritesNothingOfTheFirst) {
  Open();
  CString first = L"/first";
  OpenFolder(&first, dir_.Wide("sat"));
  ASSERT_TRUE(harness_->Linker().ActivatePage(25, 0));
  // The second caller opens the kept chooser and does not bind a target of its own.
  ASSERT_TRUE(harness_->Linker().ActivatePage(CFolderPage::kPageId, 0));
  auto* page = dynamic_cast<CFolderPage*>(harness_->Linker().GetActivePage());
  ASSERT_NE(page, nullptr);
  // A different folder from the first, so that a wrong write would change the string to a path
  // ending in old.
  page->BrowseFolder(dir_.Wide("sat/old"));
  EXPECT_TRUE(page->OnBtnClicked(CFolderPage::kOkButton));
  EXPECT_EQ(first, CString(L"/first"));
}

}  // namespace
