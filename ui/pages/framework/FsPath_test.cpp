// FsPath_test.cpp: the file-browsing page base on the headless screen with the generated skin,
// over fixture folders under TMPDIR: rows, sorting, the parent row and drive view, folder
// changes seen by the watch, and names shown safely.
#include "ui/pages/framework/FsPath.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/testing/TempDir.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/controls/IconList.h"
#include "ui/pages/framework/testing/PageHarness.h"
#include "ui/pages/framework/testing/PageProbe.h"

namespace {

namespace fs = std::filesystem;
using zanti::pages::testing::PageHarness;
using zplatform::base::testing::TempDir;

// Drives a file page through a small subclass whose list rows carry an entry's display name as
// text and the entry's pointer as item data. The fixture writes a music folder, points the page at
// it before layout and activation, and the tests then click rows, press sort buttons or change the
// disk and compare the visible rows. Real folder changes reach the page as window messages, so
// waiting tests pump the frame in a loop; one test stops the watch and delivers a notice by hand
// to fix the order.
constexpr int kFilePage = 24;

// A folder-choice-like page: rows show the entry's safe name, the watch follows the folder.
class CFolderTestPage : public CFsPath {
 public:
  // The mask string holds two patterns split by '#', so notes.txt in the fixture folder must stay
  // out of the rows.
  explicit CFolderTestPage(CPageLinker* linker) : CFsPath(kFilePage, linker, 2015, 106, 0, TRUE) {
    m_strMasks = L"*.mp3#*.wav";
  }
  void BrowseFolder(const CString& path) override { ListFolder(path, true); }
  void OpenFileEntry(CFsBase* entry) override { opened.push_back(entry->m_strPath); }
  // The row's data goes to the index InsertItem returns, not to the one asked for. The list holds
  // a bare pointer and never frees the entry.
  void OnEntryAdded(int row, CFsBase* entry) override {
    const int at = GetFileList()->InsertItem(row, entry->GetDisplayName());
    GetFileList()->SetItem(at, reinterpret_cast<DWORD_PTR>(entry));
  }
  // Text and pointer change together; with only the text updated, RowPaths would still read the
  // replaced entry.
  void OnEntryReplaced(int row, CFsBase* entry) override {
    GetFileList()->SetItemText(row, 0, entry->GetDisplayName());
    GetFileList()->SetItem(row, reinterpret_cast<DWORD_PTR>(entry));
  }
  void OnEntryRemoved(int row) override { GetFileList()->DeleteItem(row); }
  BOOL LoadListImages(CDC*) override { return TRUE; }

  std::vector<std::wstring> Rows() const {
    std::vector<std::wstring> rows;
    for (int i = 0; i < GetFileList()->GetItemCount(); ++i) rows.emplace_back(GetFileList()->GetItemText(i, 0).GetString());
    return rows;
  }
  // The paths the rows' entries hold ("" for a row without entry).
  std::vector<std::wstring> RowPaths() const {
    std::vector<std::wstring> paths;
    for (int i = 0; i < GetFileList()->GetItemCount(); ++i) {
      auto* e = reinterpret_cast<CFsBase*>(GetFileList()->GetItem(i));
      paths.emplace_back(e ? e->m_strPath.GetString() : L"");
    }
    return paths;
  }
  // The notice header has no field for a row, so the row is selected first and the page can only
  // learn it from the list. The page must also report the message as handled.
  void Click(int row) {
    GetFileList()->SetCurSel(row);
    NMHDR header{GetFileList()->GetSafeHwnd(), kFolderList, static_cast<UINT>(NM_CLICK)};
    LRESULT result = -1;
    EXPECT_TRUE(PreWindowProc(WM_NOTIFY, kFolderList, reinterpret_cast<LPARAM>(&header), &result));
  }
  std::vector<CString> opened;
};

class FsPathTest : public zplatform::win::testing::WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    harness_ = std::make_unique<PageHarness>(2);
    page_ = std::make_unique<CFolderTestPage>(&harness_->Linker());
    fs::create_directories(dir_.path() / "music" / "rock");
    ASSERT_TRUE(dir_.Write("music/b.mp3", "x"));
    ASSERT_TRUE(dir_.Write("music/a.wav", "x"));
    ASSERT_TRUE(dir_.Write("music/notes.txt", "x"));
    ASSERT_TRUE(dir_.Write("music/.hidden.mp3", "x"));
    // The path is set before activation, so the first listing already shows the music folder.
    page_->SetCurrentPath(dir_.Wide("music"));
    page_->InitLayout();
    ASSERT_TRUE(page_->Activated());
  }
  // The page keeps the linker it got from the harness, so it is deactivated and destroyed while
  // the harness and its frame still exist.
  void TearDown() override {
    page_->Deactivated();
    page_.reset();
    harness_.reset();
    WinTest::TearDown();
  }
  // Pumps the frame until the condition holds: the watch reports a real file-system notice.
  bool PumpUntil(const std::function<bool()>& done, int rounds = 2000) {
    // The rounds bound the wait: 2000 rounds of 2 ms give a notice at least four seconds to arrive
    // before the test fails instead of hanging.
    for (int i = 0; i < rounds && !done(); ++i) {
      zanti::pages::testing::PumpToPage(*page_, zanti::msg::kFolderChanged, zanti::msg::kFolderChanged);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asking once more counts a condition that became true in the last round.
    return done();
  }
  TempDir dir_{"fspage"};
  std::unique_ptr<PageHarness> harness_;
  std::unique_ptr<CFolderTestPage> page_;
};

TEST_F(FsPathTest, ListsTheParentRowFoldersAndMatchingFilesAndWatches) {
  // The parent row has empty text. The file .hidden.mp3 fits a mask yet has no row, and before any
  // sort button is pressed the folder stands among the files by name.
  EXPECT_EQ(page_->Rows(), (std::vector<std::wstring>{L"", L"a.wav", L"b.mp3", L"rock"}));
  EXPECT_TRUE(page_->IsWatching());
  CWnd* list = harness_->Frame().GetDlgItem(CFsPath::kFolderList);
  ASSERT_NE(list, nullptr);
  CString counter;
  harness_->Frame().GetDlgItem(CFsPath::kPageCounter)->GetWindowText(counter);
  // The counter includes the parent row: one parent, two files and one folder make 4.
  EXPECT_EQ(counter, CString(L"1 / 4"));
}

TEST_F(FsPathTest, SortingKeepsTheParentRowFirstAndFoldersBeforeFiles) {
  EXPECT_TRUE(page_->OnBtnClicked(3172));  // by name
  EXPECT_EQ(page_->Rows(), (std::vector<std::wstring>{L"", L"rock", L"a.wav", L"b.mp3"}));
  EXPECT_TRUE(page_->OnBtnClicked(3171));  // by date: folders still first
  // The files are written moments apart, so their order by date is not checked, only the places of
  // the parent and the folder.
  EXPECT_EQ(page_->Rows().front(), L"");
  EXPECT_EQ(page_->Rows()[1], L"rock");
}

TEST_F(FsPathTest, ClicksOpenFilesBrowseFoldersAndClimbToTheDriveView) {
  // Sorting by name fixes the row numbers used below: 0 is the parent, 1 is rock, 2 is a.wav.
  page_->OnBtnClicked(3172);
  page_->Click(2);
  EXPECT_EQ(page_->opened, (std::vector<CString>{dir_.Wide("music/a.wav")}));
  page_->Click(1);
  EXPECT_EQ(page_->GetCurrentPath(), dir_.Wide("music/rock"));
  EXPECT_EQ(page_->Rows(), (std::vector<std::wstring>{L""}));
  page_->Click(0);
  EXPECT_EQ(page_->GetCurrentPath(), dir_.Wide("music"));
  // Climbing from the root ends in the drive view, whose rows open drives.
  page_->SetCurrentPath(L"/");
  page_->Click(0);
  CString drives;
  harness_->Res().LoadStrById(CFsPath::kDriveViewText, &drives, L"Drives");
  // The skin may have no text for the drive view; the fallback word is then expected.
  EXPECT_EQ(page_->GetCurrentPath(), drives.IsEmpty() ? CString(L"Drives") : drives);
  ASSERT_GE(page_->GetFileList()->GetItemCount(), 1);
  EXPECT_EQ(page_->Rows()[0], L"/");
  page_->Click(0);
  EXPECT_EQ(page_->GetCurrentPath(), CString(L"/"));
}

TEST_F(FsPathTest, TheWatchAddsAndRemovesRowsAsFilesComeAndGo) {
  ASSERT_TRUE(dir_.Write("music/c.mp3", "x"));
  PumpUntil([&] { return page_->Rows().size() == 5; });
  // A file that appears later goes to the end, after the folder, and is not sorted in.
  ASSERT_EQ(page_->Rows(), (std::vector<std::wstring>{L"", L"a.wav", L"b.mp3", L"rock", L"c.mp3"}));
  fs::remove(dir_.path() / "music" / "b.mp3");
  fs::remove(dir_.path() / "music" / "a.wav");
  ASSERT_TRUE(PumpUntil([&] { return page_->Rows().size() == 3; }));
  EXPECT_EQ(page_->Rows(), (std::vector<std::wstring>{L"", L"rock", L"c.mp3"}));
  for (const std::wstring& path : page_->RowPaths())  // every row's entry is a live one
    if (!path.empty()) {
      EXPECT_TRUE(fs::exists(fs::path(zplatform::base::WideToUtf8(path))));
    }
}

TEST_F(FsPathTest, RenamingTheShownFolderMovesThePathButANewSiblingDoesNot) {
  fs::create_directory(dir_.path() / "sibling");
  // The condition never holds, so all 100 rounds run, at least 200 ms.
  PumpUntil([] { return false; }, 100);  // time for the watch to see the sibling
  EXPECT_EQ(page_->GetCurrentPath(), dir_.Wide("music"));
  fs::rename(dir_.path() / "music", dir_.path() / "songs");
  ASSERT_TRUE(PumpUntil([&] { return page_->GetCurrentPath() == dir_.Wide("songs"); }));
  // The entries' own paths must follow the rename too, or a click would open a file under the old
  // folder name.
  EXPECT_EQ(page_->RowPaths()[1], std::wstring(dir_.Wide("songs/a.wav").GetString()));
  CString label;
  harness_->Frame().GetDlgItem(CFsPath::kPathLabel)->GetWindowText(label);
  EXPECT_EQ(label, dir_.Wide("songs"));
}

TEST_F(FsPathTest, AContentNoticeBeforeTheRenameNoticeKeepsTheRows) {
  page_->StopFolderWatch();  // the notices come in the order given here
  fs::rename(dir_.path() / "music", dir_.path() / "songs");
  LRESULT result = 0;
  // The shown path no longer exists at this point, and the notice must not be taken as an emptied
  // folder.
  page_->PreWindowProc(zanti::msg::kFolderChanged, 0, 0, &result);
  EXPECT_EQ(page_->Rows(), (std::vector<std::wstring>{L"", L"a.wav", L"b.mp3", L"rock"}));
}

TEST_F(FsPathTest, ThePathLabelShowsControlCharactersReplaced) {
  const std::string hostile = "bad\x1b]0;title\x07";
  fs::create_directory(dir_.path() / hostile);
  page_->BrowseFolder(dir_.Wide(hostile));
  CString label;
  harness_->Frame().GetDlgItem(CFsPath::kPathLabel)->GetWindowText(label);
  // Each control byte becomes U+FFFD (EF BF BD in UTF-8) in the label only; the current path keeps
  // the real bytes, since it has to open the folder.
  EXPECT_EQ(label, dir_.Wide("bad\xEF\xBF\xBD]0;title\xEF\xBF\xBD"));
  EXPECT_EQ(page_->GetCurrentPath(), dir_.Wide(hostile));
}

TEST_F(FsPathTest, LayoutFollowsTheAspectClass) {
  EXPECT_EQ(page_->GetListRect(), CRect(431, 248, 1222, 659));
  EXPECT_EQ(page_->GetIconCell(), CSize(121, 121));
}

}  // namespace
