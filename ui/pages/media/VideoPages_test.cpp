// VideoPages_test.cpp: the video browsing pages over fixture folders: thumbnail bytes against
// the mask, the drive view with labels, a folder's rows, first pictures for ".mp4" paths only
// (made on the worker, put in on the UI thread), a file added while shown, and a refused start.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/core/AppMessages.h"
#include "platform/base/testing/TempDir.h"
#include "platform/gdi/AfxGdi.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/CommCtrl.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/controls/IconList.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/testing/FakeDrives.h"
#include "ui/pages/framework/testing/PageHarness.h"
#include "ui/pages/media/ThumbnailWorker.h"
#include "ui/pages/media/VideoFsPathPage.h"
#include "ui/pages/media/VideoMainPage.h"
#include "ui/pages/media/VideoRows.h"
#include "ui/pages/media/testing/RealPages.h"

namespace {

namespace fs = std::filesystem;
using namespace zanti::pages;
using zanti::pages::testing::PageHarness;
using zplatform::base::testing::TempDir;

// Checks thumbnail shaping on a solid picture, then runs two real video pages over temporary
// folders inside a page harness. Each fixture writes its files first, makes the harness next and
// opens the page over a caller page last; teardown ends the harness before anything the pages
// read. A finished picture reaches a page in two steps: a kThumbnailsReady message waits in the
// frame window's queue, and a wait helper takes it out and hands it to PreWindowProc on the test's
// own thread. The tests then read a row's image slot to tell a plain file image from a picture.
constexpr size_t kHeader = 40, kRow = 452;

// Packs a 40-byte header and kThumbSide rows of one colour into one block. A row of 150 pixels
// needs 450 bytes, and DIB rows are padded to a multiple of 4, which gives the 452 of kRow; the
// two padding bytes stay 0.
std::vector<BYTE> SolidDib(BYTE b, BYTE g, BYTE r) {
  std::vector<BYTE> dib(kHeader + kRow * kThumbSide, 0);
  BITMAPINFOHEADER h{};
  h.biSize = 40;
  h.biWidth = kThumbSide;
  h.biHeight = kThumbSide;
  h.biPlanes = 1;
  h.biBitCount = 24;
  std::memcpy(dib.data(), &h, sizeof h);
  for (size_t y = 0; y < kThumbSide; ++y)
    for (size_t x = 0; x < kThumbSide; ++x) {
      // Steps over the header, y padded rows and x three-byte pixels: x = 2, y = 1 starts at 40 +
      // 452 + 6 = 498.
      BYTE* p = dib.data() + kHeader + y * kRow + x * 3;
      p[0] = b, p[1] = g, p[2] = r;
    }
  return dib;
}

TEST(Thumbnail, TheMaskShapesThePictureAndAWrongMaskOrPictureIsNotUsed) {
  const std::vector<BYTE> dib = SolidDib(200, 100, 50);
  // One coverage byte for each pixel: 0 hides it, 255 keeps it whole, and 128 lets about half
  // through.
  ThumbMask mask(kThumbSide * kThumbSide, 255);
  mask[0] = 0;
  mask[1] = 128;
  const std::vector<BYTE> shaped = ShapeThumbnail(dib, mask);
  // Rows of 32-bit pixels need no padding, so the size is 40 + 150 * 150 * 4 = 90040 bytes.
  ASSERT_EQ(shaped.size(), kHeader + kThumbSide * kThumbSide * 4);
  BITMAPINFOHEADER h;
  std::memcpy(&h, shaped.data(), sizeof h);
  EXPECT_EQ(h.biBitCount, 32);
  // The colours come out already multiplied by the alpha, the form GDI's alpha blending expects:
  // at 128, blue 200 becomes 200 * 128 / 255 = 100, green 100 becomes 50 and red 50 becomes 25.
  const struct {
    size_t pixel;
    BYTE b, g, r, a;
  } cases[] = {{0, 0, 0, 0, 0}, {1, 100, 50, 25, 128}, {2, 200, 100, 50, 255}};
  for (const auto& c : cases) {
    const BYTE* p = shaped.data() + kHeader + c.pixel * 4;
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{c.b, c.g, c.r, c.a})) << c.pixel;
  }
  // A mask of another size leaves the plain picture; a picture of another shape gives nothing.
  EXPECT_EQ(ShapeThumbnail(dib, ThumbMask(10, 255)), dib);
  // One byte less than the header's size calls for, so neither the shaping nor the bitmap maker
  // below may accept it.
  std::vector<BYTE> shortDib(dib.begin(), dib.end() - 1);
  EXPECT_TRUE(ShapeThumbnail(shortDib, mask).empty());
  CBitmap small;
  small.Attach(::CreateBitmap(10, 10, 1, 32, nullptr));
  EXPECT_TRUE(ReadThumbMask(&small).empty());
  EXPECT_TRUE(ReadThumbMask(nullptr).empty());
  EXPECT_NE(BitmapFromPacked(shaped), nullptr);
  EXPECT_EQ(BitmapFromPacked(shortDib), nullptr);
}

// Opens the file browser over fake drives and a films folder; the helpers look rows up by name, so
// the tests depend little on row numbers.
class VideoBrowserTest : public zplatform::win::testing::WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    const fs::path clip = fs::path(ZANTI_SOURCE_DIR) / "platform/media/testdata/blue.mp4";
    fs::create_directories(dir_.path() / "films" / "old");
    fs::copy_file(clip, dir_.path() / "films" / "clip.mp4");
    // The same bytes under another extension: a difference in how the two files are treated can
    // then come from the name alone.
    fs::copy_file(clip, dir_.path() / "films" / "other.avi");
    ASSERT_TRUE(dir_.Write("films/notes.txt", "x"));
    fs::create_directories(dir_.path() / "home");
    fs::create_directories(dir_.path() / "media/u/HOLIDAY");
    // Lines in the form of a Linux mount table: device, mount point, file system, options. The
    // second one makes the fixture's HOLIDAY folder a mounted stick.
    ASSERT_TRUE(dir_.Write("mounts", "/dev/sda1 / ext4 rw 0 0\n/dev/sdb1 " + dir_.Narrow() +
                                         "/media/u/HOLIDAY vfat rw 0 0\n"));
    // The fake drives must be in place before the page opens, because its first view already lists
    // them.
    zanti::pages::testing::UseFakeDrives(dir_.Wide("mounts"), dir_.Wide("home"), dir_.Wide("media"));
    harness_ = std::make_unique<PageHarness>(2);
    zanti::pages::testing::UseRealPages<CVideoFsPathPage>(*harness_);
    page_ = zanti::pages::testing::OpenOver<CVideoFsPathPage>(*harness_, 21);
    ASSERT_NE(page_, nullptr);
  }
  void TearDown() override {
    // The pages end before the system's drives are put back, so no open page meets the change.
    harness_.reset();
    zanti::pages::testing::UseSystemDrives();
    WinTest::TearDown();
  }
  // Compares the whole text of column 0 and gives -1 when no row has that name.
  int RowOf(const wchar_t* name) {
    CIconList* list = page_->GetFileList();
    for (int i = 0; i < list->GetItemCount(); ++i)
      if (list->GetItemText(i, 0) == name) return i;
    return -1;
  }
  int ImageOf(const wchar_t* name) {
    int normal = -1, selected = -1;
    page_->GetFileList()->GetItemImage(RowOf(name), &normal, &selected);
    return normal;
  }
  // Hands the worker's posted notices to the page until the worker is done.
  void WaitForThumbnails() {
    // No message loop runs during a test, so the notices stay queued on the frame window until
    // they are taken out here. The equal lower and upper limits pick out this one message number.
    auto deliver = [this] {
      MSG msg;
      while (PeekMessageW(&msg, harness_->Frame().GetSafeHwnd(), zanti::msg::kThumbnailsReady,
                          zanti::msg::kThumbnailsReady, PM_REMOVE)) {
        LRESULT result = 0;
        page_->PreWindowProc(msg.message, msg.wParam, msg.lParam, &result);
      }
    };
    // Ends after 400 rounds of 25 ms, about 10 seconds, so a worker that hangs leads to a failed
    // check and not to an endless test.
    for (int i = 0; i < 400 && page_->IsMakingThumbnails(); ++i) {
      deliver();
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    // A last notice can be posted between the final delivery in the loop and the moment the worker
    // counts as done, so the queue is emptied once more.
    deliver();
  }
  // Declared before harness_, and members are destroyed in reverse order, so the folder outlasts
  // the pages.
  TempDir dir_{"videofs"};
  std::unique_ptr<PageHarness> harness_;
  CVideoFsPathPage* page_ = nullptr;
};

TEST_F(VideoBrowserTest, TheFirstVisitShowsThePlacesWithTheStickByItsLabel) {
  CIconList* list = page_->GetFileList();
  ASSERT_EQ(list->GetItemCount(), 3);
  EXPECT_EQ(list->GetItemText(0, 0), L"/");
  // The label is the last part of the mount point, followed by the whole path in brackets; column
  // 1 repeats the path alone.
  EXPECT_EQ(list->GetItemText(2, 0), CString(L"HOLIDAY (") + dir_.Wide("media/u/HOLIDAY") + L")");
  EXPECT_EQ(list->GetItemText(2, 1), dir_.Wide("media/u/HOLIDAY"));
  int normal = -1, selected = -1;
  list->GetItemImage(2, &normal, &selected);
  EXPECT_EQ(normal, kVideoRemovableSlot);
}

TEST_F(VideoBrowserTest, AFolderListsItsVideosAndOnlyTheMp4PathGetsItsFirstPicture) {
  page_->BrowseFolder(dir_.Wide("films"));
  CIconList* list = page_->GetFileList();
  // The parent row, the folder old and the two videos; notes.txt is left out.
  ASSERT_EQ(list->GetItemCount(), 4);
  EXPECT_EQ(list->GetItem(0), 0u);  // the parent row
  EXPECT_EQ(list->GetItemText(1, 0), L"old");
  EXPECT_EQ(RowOf(L"notes.txt"), -1);
  WaitForThumbnails();
  // The first picture takes slot 18. The ".avi" holds the same clip but keeps the plain file
  // image.
  EXPECT_EQ(ImageOf(L"clip.mp4"), kFirstThumbSlot);
  EXPECT_EQ(ImageOf(L"other.avi"), kVideoFileSlot);
  ASSERT_NE(list->GetImage(kFirstThumbSlot), nullptr);

  // A clip copied in while the folder is shown is added and gets its picture too.
  fs::copy_file(dir_.path() / "films" / "clip.mp4", dir_.path() / "films" / "new.mp4");
  LRESULT result = 0;
  // Sends the change notice by hand, so the test needs no real folder watcher; the new row is
  // expected as soon as the call returns.
  page_->PreWindowProc(zanti::msg::kFolderChanged, 0, 0, &result);
  ASSERT_GE(RowOf(L"new.mp4"), 0);
  WaitForThumbnails();
  // The new clip gets slot 19 while the old one stays at 18: a refresh neither makes finished
  // pictures again nor restarts the slot count.
  EXPECT_EQ(ImageOf(L"new.mp4"), kFirstThumbSlot + 1);
  EXPECT_EQ(ImageOf(L"clip.mp4"), kFirstThumbSlot);

  // Leaving mid-way joins the worker; the page comes back in the same folder.
  page_->BrowseFolder(dir_.Wide("films"));
  ASSERT_TRUE(harness_->Linker().ActivatePreviousPage());
  ASSERT_TRUE(harness_->Linker().ActivatePage(CVideoFsPathPage::kPageId, 0));
  // The page is fetched again because the linker may have made a new object, which would leave the
  // old pointer dangling.
  page_ = dynamic_cast<CVideoFsPathPage*>(harness_->Linker().GetActivePage());
  ASSERT_NE(page_, nullptr);
  // An empty path names no folder, so films must come from what was remembered across the page
  // change.
  page_->BrowseFolder(L"");
  EXPECT_EQ(page_->GetCurrentPath(), dir_.Wide("films"));
}

TEST_F(VideoBrowserTest, AFileThatDoesNotStartLeavesTheBrowserShown) {
  page_->BrowseFolder(dir_.Wide("films"));
  CIconList* list = page_->GetFileList();
  list->SetCurSel(RowOf(L"other.avi"));
  page_->OpenFocusedItem();
  // PlayVideoFile moves to the live page after a successful start, so the unchanged page id shows
  // the refusal.
  EXPECT_EQ(harness_->Linker().GetActivePageId(), CVideoFsPathPage::kPageId);
}

}  // namespace


namespace {

// Opens the library page on a configured video folder with one subfolder, and clicks through it as
// a user would.
class VideoLibraryTest : public zplatform::win::testing::WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    const fs::path clip = fs::path(ZANTI_SOURCE_DIR) / "platform/media/testdata/blue.mp4";
    fs::create_directories(dir_.path() / "Videos" / "trips");
    fs::copy_file(clip, dir_.path() / "Videos" / "clip.mp4");
    fs::copy_file(clip, dir_.path() / "Videos" / "trips" / "beach.avi");
    harness_ = std::make_unique<PageHarness>(2);
    // The page takes its top folder from this setting, so it is stored before the page opens.
    ASSERT_EQ(harness_->Config().SetVideoPath(dir_.Wide("Videos")), ERROR_SUCCESS);
    // Both classes are real here, since one test goes from the library to the file browser.
    zanti::pages::testing::UseRealPages<CVideoMainPage, CVideoFsPathPage>(*harness_);
    page_ = zanti::pages::testing::OpenOver<CVideoMainPage>(*harness_, 2);
    ASSERT_NE(page_, nullptr);
  }
  void TearDown() override {
    harness_.reset();
    WinTest::TearDown();
  }
  std::vector<std::wstring> Names() {
    std::vector<std::wstring> names;
    for (int i = 0; i < page_->GetFileList()->GetItemCount(); ++i)
      names.emplace_back(page_->GetFileList()->GetItemText(i, 0).GetString());
    return names;
  }
  // The notice header carries a window, an id and a code but no row, so the row has to be selected
  // before it is sent.
  void Click(int row) {
    page_->GetFileList()->SetCurSel(row);
    NMHDR header{page_->GetFileList()->GetSafeHwnd(), CFsPath::kFolderList, static_cast<UINT>(NM_CLICK)};
    LRESULT result = 0;
    page_->PreWindowProc(WM_NOTIFY, CFsPath::kFolderList, reinterpret_cast<LPARAM>(&header), &result);
  }
  // Waits for the worker first, at most about 10 seconds, and delivers afterwards; the notices
  // keep in the queue meanwhile.
  void WaitForThumbnails() {
    for (int i = 0; i < 400 && page_->IsMakingThumbnails(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    MSG msg;
    while (PeekMessageW(&msg, harness_->Frame().GetSafeHwnd(), zanti::msg::kThumbnailsReady,
                        zanti::msg::kThumbnailsReady, PM_REMOVE)) {
      LRESULT result = 0;
      page_->PreWindowProc(msg.message, msg.wParam, msg.lParam, &result);
    }
  }
  TempDir dir_{"videolib"};
  std::unique_ptr<PageHarness> harness_;
  CVideoMainPage* page_ = nullptr;
};

TEST_F(VideoLibraryTest, TheVideoFolderIsTheTopAndItsSubFoldersLeadBackUpToIt) {
  EXPECT_EQ(page_->GetCurrentPath(), dir_.Wide("Videos"));
  EXPECT_EQ(Names(), (std::vector<std::wstring>{L"trips", L"clip.mp4"}));  // no parent row at the top
  WaitForThumbnails();
  int normal = -1, selected = -1;
  page_->GetFileList()->GetItemImage(1, &normal, &selected);
  EXPECT_EQ(normal, kVideoFileSlot);  // the library leaves ".mp4" paths unprobed

  Click(0);
  EXPECT_EQ(page_->GetCurrentPath(), dir_.Wide("Videos/trips"));
  EXPECT_EQ(Names(), (std::vector<std::wstring>{L"", L"beach.avi"}));
  WaitForThumbnails();
  page_->GetFileList()->GetItemImage(1, &normal, &selected);
  // The first picture this page puts in: clip.mp4 used up no slot, so the numbering still starts
  // at 18.
  EXPECT_EQ(normal, kFirstThumbSlot);
  // Row 0 is now the parent row, the one with the empty name, so the same click leads back up.
  Click(0);
  EXPECT_EQ(page_->GetCurrentPath(), dir_.Wide("Videos"));
}

TEST_F(VideoLibraryTest, TheBrowserButtonOpensTheFileBrowser) {
  EXPECT_TRUE(page_->OnBtnClicked(CVideoMainPage::kBrowserButton));
  EXPECT_EQ(harness_->Linker().GetActivePageId(), CVideoFsPathPage::kPageId);
}

}  // namespace
