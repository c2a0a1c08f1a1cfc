// PicturePages_test.cpp: the photo list and the picture folder browser over fixture folders:
// thumbnail bytes against the mask, the drive view, a folder's rows with their thumbnails (a
// damaged picture keeps the placeholder), a picture added while shown, the hand-over to the
// viewer, the library's top and parent row, and a renamed picture folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

#include "app/config/ImageHelpers.h"
#include "engine/core/AppMessages.h"
#include "platform/base/testing/TempDir.h"
#include "platform/gdi/AfxGdi.h"
#include "platform/gdi/Gdi.h"
#include "platform/sys/testing/TestClock.h"
#include "platform/win/CommCtrl.h"
#include "platform/win/Screen.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/controls/IconList.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/testing/FakeDrives.h"
#include "ui/pages/framework/testing/PageHarness.h"
#include "ui/pages/media/PicFsPathPage.h"
#include "ui/pages/media/PicMainPage.h"
#include "ui/pages/media/PictureRows.h"
#include "ui/pages/media/VideoRows.h"
#include "ui/pages/media/testing/RealPages.h"

namespace {

namespace fs = std::filesystem;
using namespace zanti::pages;
using zanti::pages::testing::PageHarness;
using zplatform::base::testing::TempDir;

// A picture of width x height: the top half green, the bottom half red.
bool WritePicture(const fs::path& file, int width, int height, int format = IMAGE_FORMAT_PNG) {
  Gdiplus::Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.SetPixel(x, y, y < height / 2 ? Gdiplus::Color(255, 0, 255, 0) : Gdiplus::Color(255, 255, 0, 0));
  return SaveImageAs(&picture, file.wstring().c_str(), format, nullptr);
}

// The viewer's hand-over, as page 29 receives it.
struct ViewerCalls {
  CString folder, picture;
  int slideShow = -1;
};
ViewerCalls g_viewer;

class CRecordingViewer : public CMorlPage, public IPictureViewer {
 public:
  static constexpr int kPageId = kPictureViewerPage;
  explicit CRecordingViewer(CPageLinker* linker) : CMorlPage(kPageId, linker) {}
  BOOL Activated() override { return TRUE; }
  void Deactivated() override {}
  void SetFolder(const CString& folder) override { g_viewer.folder = folder; }
  BOOL ShowPicture(const CString& path) override {
    g_viewer.picture = path;
    return TRUE;
  }
  void SetSlideShow(BOOL on) override { g_viewer.slideShow = on; }
};

TEST(PictureThumbnail, TheMaskShapesTheStretchedPictureAndABadFileGivesNone) {
  TempDir dir{"picthumb"};
  ASSERT_TRUE(WritePicture(dir.path() / "wide.png", 300, 100));
  ASSERT_TRUE(dir.Write("broken.png", "not a picture"));
  ThumbMask mask(kThumbSide * kThumbSide, 255);
  mask[0] = 0;                        // bottom-left corner
  mask[(kThumbSide - 1) * kThumbSide] = 51;  // top-left corner

  std::unique_ptr<CBitmap> thumb = MakePictureThumbnail(dir.Wide("wide.png"), mask);
  ASSERT_NE(thumb, nullptr);
  BITMAP info{};
  ASSERT_NE(::GetObjectW(thumb->GetSafeHandle(), sizeof info, &info), 0);
  EXPECT_EQ((std::vector<int>{info.bmWidth, std::abs(info.bmHeight), info.bmBitsPixel}),
            (std::vector<int>{kThumbSide, kThumbSide, 32}));
  ASSERT_NE(info.bmBits, nullptr);
  const auto* bits = static_cast<const BYTE*>(info.bmBits);
  auto pixel = [&](int x, int bottomUpRow) {
    const BYTE* p = bits + (static_cast<size_t>(bottomUpRow) * kThumbSide + x) * 4;
    return std::vector<int>{p[0], p[1], p[2], p[3]};
  };
  auto near = [](std::vector<int> got, std::vector<int> want) {
    for (size_t i = 0; i < got.size(); ++i)
      if (std::abs(got[i] - want[i]) > 8) return false;
    return true;
  };
  // The picture fills the whole cell (aspect not kept); alpha is the mask's, colours carry it.
  EXPECT_TRUE(near(pixel(0, 0), {0, 0, 0, 0}));
  EXPECT_TRUE(near(pixel(75, 10), {0, 0, 255, 255}));              // red at the bottom
  EXPECT_TRUE(near(pixel(149, kThumbSide - 10), {0, 255, 0, 255}));  // green at the top
  EXPECT_TRUE(near(pixel(0, kThumbSide - 1), {0, 51, 0, 51}));

  // Without a usable mask the plain 24-bit picture; a file that is no picture gives none.
  std::unique_ptr<CBitmap> plain = MakePictureThumbnail(dir.Wide("wide.png"), ThumbMask(10, 255));
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(::GetObjectW(plain->GetSafeHandle(), sizeof info, &info), 0);
  EXPECT_EQ(info.bmBitsPixel, 24);
  EXPECT_EQ(MakePictureThumbnail(dir.Wide("broken.png"), mask), nullptr);
  EXPECT_EQ(MakePictureThumbnail(dir.Wide("missing.png"), mask), nullptr);
}

// Fixture folders: "Pictures" (the picture folder) with two pictures, a damaged one, a text
// file and the sub-folder "trip" holding one picture; a mount table with one stick.
class PicturePagesTest : public zplatform::win::testing::WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    g_viewer = ViewerCalls{};
    fs::create_directories(dir_.path() / "Pictures" / "trip");
    ASSERT_TRUE(WritePicture(dir_.path() / "Pictures" / "a.png", 40, 30));
    ASSERT_TRUE(WritePicture(dir_.path() / "Pictures" / "B.JPG", 64, 48, IMAGE_FORMAT_JPEG));
    ASSERT_TRUE(dir_.Write("Pictures/broken.png", "damaged"));
    ASSERT_TRUE(dir_.Write("Pictures/notes.txt", "x"));
    ASSERT_TRUE(WritePicture(dir_.path() / "Pictures" / "trip" / "sea.gif", 20, 20, IMAGE_FORMAT_GIF));
    fs::create_directories(dir_.path() / "home");
    fs::create_directories(dir_.path() / "media/u/CAMERA");
    ASSERT_TRUE(dir_.Write("mounts", "/dev/sda1 / ext4 rw 0 0\n/dev/sdb1 " + dir_.Narrow() +
                                         "/media/u/CAMERA vfat rw 0 0\n"));
    zanti::pages::testing::UseFakeDrives(dir_.Wide("mounts"), dir_.Wide("home"), dir_.Wide("media"));
    MakeHarness(2);
  }
  void MakeHarness(int aspect) {
    harness_.reset();
    harness_ = std::make_unique<PageHarness>(aspect);
    ASSERT_EQ(harness_->Config().SetPicPath(dir_.Wide("Pictures")), ERROR_SUCCESS);
    zanti::pages::testing::UseRealPages<CPicMainPage, CPicFsPathPage, CRecordingViewer>(*harness_);
  }
  void TearDown() override {
    harness_.reset();
    zanti::pages::testing::UseSystemDrives();
    WinTest::TearDown();
  }
  template <class T>
  T* Open() {
    T* page = zanti::pages::testing::OpenOver<T>(*harness_, 2);
    EXPECT_NE(page, nullptr);
    return page;
  }
  static std::vector<std::wstring> Names(CFsPath& page) {
    std::vector<std::wstring> names;
    for (int i = 0; i < page.GetFileList()->GetItemCount(); ++i)
      names.emplace_back(page.GetFileList()->GetItemText(i, 0).GetString());
    return names;
  }
  static int ImageOf(CFsPath& page, const wchar_t* name) {
    CIconList* list = page.GetFileList();
    for (int i = 0; i < list->GetItemCount(); ++i)
      if (list->GetItemText(i, 0) == name) {
        int normal = -1, selected = -1;
        list->GetItemImage(i, &normal, &selected);
        return normal;
      }
    return -2;
  }
  static void Click(CFsPath& page, int row) {
    page.GetFileList()->SetCurSel(row);
    NMHDR header{page.GetFileList()->GetSafeHwnd(), CFsPath::kFolderList, static_cast<UINT>(NM_CLICK)};
    LRESULT result = 0;
    page.PreWindowProc(WM_NOTIFY, CFsPath::kFolderList, reinterpret_cast<LPARAM>(&header), &result);
  }
  // Hands the workers' notices (thumbnails, folder changes) to the page until done holds.
  bool PumpUntil(CThumbFsPage& page, const std::function<bool()>& done) {
    for (int i = 0; i < 1000; ++i) {
      for (UINT message : {zanti::msg::kFolderChanged, zanti::msg::kThumbnailsReady}) {
        MSG msg;
        while (PeekMessageW(&msg, harness_->Frame().GetSafeHwnd(), message, message, PM_REMOVE)) {
          LRESULT result = 0;
          page.PreWindowProc(msg.message, msg.wParam, msg.lParam, &result);
        }
      }
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  TempDir dir_{"picpages"};
  std::unique_ptr<PageHarness> harness_;
};

TEST_F(PicturePagesTest, TheBrowserStartsAtThePlacesAndShowsAFoldersPicturesAsThumbnails) {
  CPicFsPathPage* page = Open<CPicFsPathPage>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Names(*page).size(), 3u);  // "/", the home folder, the stick
  EXPECT_EQ(Names(*page)[2], std::wstring((L"CAMERA (" + dir_.Wide("media/u/CAMERA") + L")").GetString()));

  page->BrowseFolder(dir_.Wide("Pictures"));
  ASSERT_TRUE(page->OnBtnClicked(CPicFsPathPage::kSortByName));
  EXPECT_EQ(Names(*page), (std::vector<std::wstring>{L"", L"trip", L"B.JPG", L"a.png", L"broken.png"}));
  ASSERT_TRUE(PumpUntil(*page, [&] { return !page->IsMakingThumbnails() && ImageOf(*page, L"a.png") >= kFirstThumbSlot; }));
  EXPECT_GE(ImageOf(*page, L"B.JPG"), kFirstThumbSlot);
  EXPECT_EQ(ImageOf(*page, L"broken.png"), kVideoFileSlot);  // the placeholder stays
  EXPECT_EQ(ImageOf(*page, L"trip"), kVideoFolderSlot);

  // A picture copied in while the folder is shown is appended and gets its thumbnail.
  ASSERT_TRUE(WritePicture(dir_.path() / "Pictures" / "c.png", 10, 10));
  ASSERT_TRUE(PumpUntil(*page, [&] { return ImageOf(*page, L"c.png") >= kFirstThumbSlot; }));
  EXPECT_EQ(Names(*page).back(), L"c.png");

  // The parent row at a folder of the drive view's places leads up; Drives shows them again.
  page->OnBtnClicked(CPicFsPathPage::kDriveButton);
  EXPECT_EQ(Names(*page).size(), 3u);
  EXPECT_FALSE(page->IsWatching());
}

TEST_F(PicturePagesTest, TheSlideShowButtonHandsTheFirstPictureToTheViewerAndAFolderWithoutNone) {
  CPicFsPathPage* page = Open<CPicFsPathPage>();
  ASSERT_NE(page, nullptr);
  page->BrowseFolder(dir_.Wide("Pictures/trip"));
  page->GetFileList()->SetCurSel(0);  // the parent row
  ASSERT_TRUE(page->OnBtnClicked(CPicFsPathPage::kSlideShowButton));
  EXPECT_EQ(harness_->Linker().GetActivePageId(), kPictureViewerPage);
  EXPECT_EQ(g_viewer.folder, dir_.Wide("Pictures/trip"));
  EXPECT_EQ(g_viewer.picture, dir_.Wide("Pictures/trip/sea.gif"));
  EXPECT_EQ(g_viewer.slideShow, 1);

  ASSERT_TRUE(harness_->Linker().ActivatePreviousPage());
  page = dynamic_cast<CPicFsPathPage*>(harness_->Linker().GetActivePage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetCurrentPath(), dir_.Wide("Pictures/trip"));  // shown again where it was
  fs::create_directories(dir_.path() / "empty" / "inner");
  page->BrowseFolder(dir_.Wide("empty"));
  g_viewer = ViewerCalls{};
  page->OnBtnClicked(CPicFsPathPage::kSlideShowButton);
  EXPECT_EQ(harness_->Linker().GetActivePageId(), CPicFsPathPage::kPageId);
  EXPECT_EQ(g_viewer.slideShow, -1);
}

TEST_F(PicturePagesTest, ThePhotoListTopIsThePictureFolderAndItsSubFoldersLeadBackUp) {
  CPicMainPage* page = Open<CPicMainPage>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetCurrentPath(), dir_.Wide("Pictures"));
  EXPECT_EQ(Names(*page).front(), L"trip");  // no parent row at the top
  EXPECT_EQ(Names(*page).size(), 4u);

  Click(*page, 0);
  EXPECT_EQ(page->GetCurrentPath(), dir_.Wide("Pictures/trip"));
  page->OnBtnClicked(CPicMainPage::kSortByName);
  EXPECT_EQ(Names(*page), (std::vector<std::wstring>{L"", L"sea.gif"}));
  CString counter;
  harness_->Frame().GetDlgItem(CPicMainPage::kPositionLabel)->GetWindowText(counter);
  EXPECT_EQ(counter, CString(L"1 / 2"));

  Click(*page, 1);  // a picture opens the viewer without the slide show
  EXPECT_EQ(harness_->Linker().GetActivePageId(), kPictureViewerPage);
  EXPECT_EQ(g_viewer.picture, dir_.Wide("Pictures/trip/sea.gif"));
  EXPECT_EQ(g_viewer.slideShow, 0);
  ASSERT_TRUE(harness_->Linker().ActivatePreviousPage());
  page = dynamic_cast<CPicMainPage*>(harness_->Linker().GetActivePage());
  ASSERT_NE(page, nullptr);
  Click(*page, 0);
  EXPECT_EQ(page->GetCurrentPath(), dir_.Wide("Pictures"));

  EXPECT_TRUE(page->OnBtnClicked(CPicMainPage::kBrowserButton));
  EXPECT_EQ(harness_->Linker().GetActivePageId(), CPicFsPathPage::kPageId);
}

TEST_F(PicturePagesTest, ThePhotoListFollowsItsPictureFolderToItsNewName) {
  CPicMainPage* page = Open<CPicMainPage>();
  ASSERT_NE(page, nullptr);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the watch takes its first listing
  fs::rename(dir_.path() / "Pictures", dir_.path() / "Photos");
  ASSERT_TRUE(PumpUntil(*page, [&] { return page->GetCurrentPath() == dir_.Wide("Photos"); }));
  EXPECT_EQ(page->GetPicPath(), dir_.Wide("Photos"));
  Click(*page, 0);  // into "trip", whose parent row leads back to the renamed top
  EXPECT_EQ(page->GetCurrentPath(), dir_.Wide("Photos/trip"));
  Click(*page, 0);
  EXPECT_EQ(page->GetCurrentPath(), dir_.Wide("Photos"));
  ASSERT_FALSE(Names(*page).empty());
  EXPECT_EQ(Names(*page).front(), L"trip");
}

// The pages as the user sees them at 16:9 and 4:3, thumbnails made; the screens go to
// ZANTI_SCREENSHOT_DIR when it is set.
TEST_F(PicturePagesTest, Screens) {
  for (int aspect : {2, 1})
    for (int pageId : {CPicMainPage::kPageId, CPicFsPathPage::kPageId}) {
      MakeHarness(aspect);
      ASSERT_TRUE(harness_->Linker().ActivatePage(pageId, 0));
      auto* page = dynamic_cast<CThumbFsPage*>(harness_->Linker().GetActivePage());
      ASSERT_NE(page, nullptr);
      if (pageId == CPicFsPathPage::kPageId) page->BrowseFolder(dir_.Wide("Pictures"));
      ASSERT_TRUE(PumpUntil(*page, [&] { return !page->IsMakingThumbnails(); }));
      for (int i = 0; i < 40; ++i) {  // the list's slide after sorting ends
        AdvanceTestClockForTesting(50);
        harness_->Pump();
      }
      harness_->Frame().Invalidate();
      harness_->Frame().UpdateWindow();
      harness_->Pump();
      CString name;
      name.Format(L"%s-%d", pageId == CPicMainPage::kPageId ? L"photo-list" : L"picture-folders", aspect);
      if (const char* dir = std::getenv("ZANTI_SCREENSHOT_DIR"); dir != nullptr && *dir) SaveScreenshotToDirW(name);
      EXPECT_TRUE(page->GetCtrl(CPicMainPage::kSlideShowButton)->IsWindowVisible());
    }
}

}  // namespace
