// PicLivePage_test.cpp: the picture viewer on the headless screen over fixture folders: the
// hand-over and stepping (name order, wrap, wheel, sub-folders, random), zoom commands and
// panning, the slide show's timers without and with a transition of the installed plug-in,
// a damaged picture in a slide show, the function bar, and the page shown again.
#include "ui/pages/media/PicLivePage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/config/CommandIds.h"
#include "app/config/ImageHelpers.h"
#include "platform/base/testing/TempDir.h"
#include "platform/gdi/AfxGdi.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/win/Screen.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/testing/PageHarness.h"
#include "ui/pages/media/testing/RealPages.h"

namespace {

namespace fs = std::filesystem;
namespace ids = zanti::ids;
using zanti::pages::testing::PageHarness;
using zplatform::base::testing::TempDir;

// A picture of width x height in one colour.
bool WritePicture(const fs::path& file, int width, int height, Gdiplus::Color color) {
  Gdiplus::Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, color);
  return SaveImageAs(&picture, file.wstring().c_str(), IMAGE_FORMAT_PNG, nullptr);
}

// "shots" holds a.png (red), b.png (green), c.png (blue), a damaged d.png and "more/e.png";
// "big" one picture of 1600 x 1200 (80 % on the 4:3 page of 1280 x 960).
class PicViewerTest : public zplatform::win::testing::WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    fs::create_directories(dir_.path() / "shots" / "more");
    fs::create_directories(dir_.path() / "big");
    ASSERT_TRUE(WritePicture(dir_.path() / "shots" / "a.png", 64, 48, Gdiplus::Color(255, 255, 0, 0)));
    ASSERT_TRUE(WritePicture(dir_.path() / "shots" / "b.png", 64, 48, Gdiplus::Color(255, 0, 255, 0)));
    ASSERT_TRUE(WritePicture(dir_.path() / "shots" / "c.png", 64, 48, Gdiplus::Color(255, 0, 0, 255)));
    ASSERT_TRUE(dir_.Write("shots/d.png", "damaged"));
    ASSERT_TRUE(WritePicture(dir_.path() / "shots" / "more" / "e.png", 8, 8, Gdiplus::Color(255, 9, 9, 9)));
    Gdiplus::Bitmap big(1600, 1200);
    ASSERT_TRUE(SaveImageAs(&big, dir_.Wide("big/big.png"), IMAGE_FORMAT_PNG, nullptr));
    harness_ = std::make_unique<PageHarness>(1);
    harness_->Config().SetPicEffect(L"None");
    harness_->Config().SetPicDisplayTime(3000);
    zanti::pages::testing::UseRealPages<CPicLivePage>(*harness_);
  }
  void TearDown() override {
    harness_.reset();
    WinTest::TearDown();
  }
  // The viewer opened as the browsing pages open it.
  CPicLivePage& Open(const char* folder, const char* picture, BOOL slideShow = FALSE) {
    EXPECT_TRUE(harness_->Linker().ActivatePage(2, 0));
    EXPECT_TRUE(harness_->Linker().ActivatePage(CPicLivePage::kPageId, 0));
    auto* page = dynamic_cast<CPicLivePage*>(harness_->Linker().GetActivePage());
    page->SetFolder(dir_.Wide(folder));
    page->ShowPicture(dir_.Wide(picture));
    page->SetSlideShow(slideShow);
    return *page;
  }
  CString Shown(const CPicLivePage& page) const {
    const CString& path = page.GetPicture();
    return path.Mid(path.ReverseFind(L'/') + 1);
  }
  // One paint of the page, as the frame's timer 2 asks for it.
  void Paint(CPicLivePage& page) {
    CDC screen;
    screen.Attach(::GetDC(nullptr));
    CDC mem;
    mem.CreateCompatibleDC(&screen);
    HBITMAP canvas = ::CreateCompatibleBitmap(screen.GetSafeHdc(), 1280, 960);
    HGDIOBJ old = ::SelectObject(mem.GetSafeHdc(), canvas);
    page.Draw(&mem, CRect(0, 0, 1280, 960));
    ::SelectObject(mem.GetSafeHdc(), old);
    ::DeleteObject(canvas);
    ::ReleaseDC(nullptr, screen.Detach());
  }
  TempDir dir_{"picviewer"};
  std::unique_ptr<PageHarness> harness_;
};

TEST_F(PicViewerTest, StepsInNameOrderAndWrapsByKeysWheelAndBar) {
  CPicLivePage& page = Open("shots", "shots/b.png");
  EXPECT_EQ(page.GetPictureCount(), 4);  // no sub-folder pictures by default
  EXPECT_EQ(Shown(page), L"b.png");
  const struct {
    const char* what;
    std::function<void()> act;
    const wchar_t* shown;
  } steps[] = {
      {"down", [&] { page.OnKeyDown(VK_DOWN, 1, 0); }, L"c.png"},
      {"down", [&] { page.OnKeyDown(VK_DOWN, 1, 0); }, L"d.png"},
      {"down wraps", [&] { page.OnKeyDown(VK_DOWN, 1, 0); }, L"a.png"},
      {"up wraps", [&] { page.OnKeyDown(VK_UP, 1, 0); }, L"d.png"},
      {"wheel towards the user", [&] {
         LRESULT r = 1;
         EXPECT_TRUE(page.PreWindowProc(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0, &r));
       }, L"a.png"},
      {"next button", [&] { page.OnBtnClicked(ids::kBtnNextTitle); }, L"b.png"},
      {"previous command", [&] { page.OnCommand(ids::kCmdPageUp); }, L"a.png"},
  };
  for (const auto& s : steps) {
    s.act();
    EXPECT_EQ(Shown(page), s.shown) << s.what;
  }
  EXPECT_FALSE(page.HasPicture() && Shown(page) == L"d.png");

  // A path not in the folder shows the first picture; an empty folder shows nothing.
  EXPECT_TRUE(page.ShowPicture(dir_.Wide("elsewhere.png")));
  EXPECT_EQ(Shown(page), L"a.png");
  fs::create_directories(dir_.path() / "empty");
  page.SetFolder(dir_.Wide("empty"));
  EXPECT_FALSE(page.ShowPicture(dir_.Wide("empty/x.png")));
}

TEST_F(PicViewerTest, SubFoldersAndRandomOrderFollowTheSettings) {
  harness_->Config().SetPicSubFolder(1);
  harness_->Config().SetPicDisplayMode(1);
  CPicLivePage& page = Open("shots", "shots/a.png");
  EXPECT_EQ(page.GetPictureCount(), 5);
  for (int i = 0; i < 10; ++i) {
    const CString before = page.GetPicture();
    page.StepPicture(1);
    EXPECT_NE(page.GetPicture(), before);  // never the same picture again
  }
  page.SetFolder(dir_.Wide("big"));
  page.ShowPicture(L"");
  const CString only = page.GetPicture();
  page.StepPicture(1);
  EXPECT_EQ(page.GetPicture(), only);  // one picture: nothing steps
}

TEST_F(PicViewerTest, ZoomCommandsPanAndStopTheSlideShow) {
  CPicLivePage& page = Open("big", "big/big.png", TRUE);
  ASSERT_EQ(page.GetZoomSteps(), (std::vector<UINT>{10, 30, 50, 70, 100, 150, 200, 300, 600}));
  EXPECT_EQ(page.GetZoom().fitPercent, 80u);
  EXPECT_EQ(page.GetZoom().dest, CRect(0, 0, 1280, 960));

  page.OnCommand(ids::kCmdPlusChar);
  EXPECT_EQ(page.GetZoom().zoomIndex, 4);  // 100 %
  EXPECT_FALSE(page.IsSlideShow());
  EXPECT_FALSE(page.IsSlideTimerArmed());
  EXPECT_EQ(page.GetZoom().source, CRect(160, 120, 1440, 1080));
  page.OnKeyDown(VK_LEFT, 1, 0);
  page.OnKeyDown(VK_UP, 1, 0);
  EXPECT_EQ(page.GetZoom().source, CRect(150, 110, 1430, 1070));
  for (int i = 0; i < 40; ++i) page.OnKeyDown(VK_RIGHT, 1, 0);
  EXPECT_EQ(page.GetZoom().source.right, 1600);  // stops at the edge

  page.OnPopupMenuCommand(ids::kMenuFirstZoomStep + 6);  // 200 % from the zoom menu
  EXPECT_EQ(page.GetZoom().zoomIndex, 6);
  page.OnCommand(ids::kCmdStarChar);
  EXPECT_EQ(page.GetZoom().zoomIndex, -1);
  page.OnKeyUp(VK_RETURN, 1, 0);  // Enter: two steps above the first not below the fit
  EXPECT_EQ(page.GetZoom().zoomIndex, 6);
  page.OnPopupMenuCommand(ids::kMenuZoomOneToOne);
  EXPECT_EQ(page.GetZoom().zoomIndex, 4);
  page.OnPopupMenuCommand(ids::kMenuZoomOut);
  EXPECT_EQ(page.GetZoom().zoomIndex, 3);
}

TEST_F(PicViewerTest, TheSlideShowStepsByTheDisplayTimeAndTheBarFollows) {
  CPicLivePage& page = Open("shots", "shots/a.png", TRUE);
  const PageHost& host = *harness_->Linker().GetHost();
  EXPECT_EQ(host.bars.GetToolButtonState(ids::kBtnPause), 3);
  EXPECT_EQ(host.bars.GetToolButtonState(ids::kBtnPlay), 0);
  EXPECT_EQ(host.bars.GetToolButtonState(ids::kBtnChannelUp), 1);
  harness_->RunTimers(page, 2999);
  EXPECT_EQ(Shown(page), L"a.png");
  harness_->RunTimers(page, 1);
  EXPECT_EQ(Shown(page), L"b.png");
  // A damaged picture is stepped over like the others: the show goes on.
  harness_->RunTimers(page, 3000);
  harness_->RunTimers(page, 3000);
  EXPECT_EQ(Shown(page), L"d.png");
  EXPECT_FALSE(page.HasPicture());
  harness_->RunTimers(page, 3000);
  EXPECT_EQ(Shown(page), L"a.png");

  page.OnBtnClicked(ids::kBtnPause);
  EXPECT_FALSE(page.IsSlideTimerArmed());
  EXPECT_EQ(host.bars.GetToolButtonState(ids::kBtnPlay), 3);
  harness_->RunTimers(page, 6000);
  EXPECT_EQ(Shown(page), L"a.png");

  // A display time of 0: play shows the next picture and stays.
  harness_->Config().SetPicDisplayTime(0);
  page.OnBtnClicked(ids::kBtnPlay);
  EXPECT_EQ(Shown(page), L"b.png");
  EXPECT_TRUE(page.IsSlideShow());
  EXPECT_FALSE(page.IsSlideTimerArmed());
}

TEST_F(PicViewerTest, ATransitionRunsOnTheInstalledEffectAndArmsTheSlideAtItsEnd) {
  harness_->Config().SetPicEffect(L"Fade");
  CPicLivePage& page = Open("shots", "shots/a.png", TRUE);
  ASSERT_GT(page.GetEffectCount(), 0) << "the plug-ins beside the program";
  EXPECT_FALSE(page.IsTransitionRunning());  // the first picture has none
  harness_->RunTimers(page, 3000);
  EXPECT_EQ(Shown(page), L"b.png");
  ASSERT_TRUE(page.IsTransitionRunning());
  EXPECT_TRUE(page.IsTransitionTimerArmed());
  EXPECT_FALSE(page.IsSlideTimerArmed());  // the display time counts from the transition's end
  for (int i = 0; i < 40 && page.IsTransitionRunning(); ++i) Paint(page);
  EXPECT_FALSE(page.IsTransitionRunning());
  EXPECT_FALSE(page.IsTransitionTimerArmed());
  EXPECT_TRUE(page.IsSlideTimerArmed());

  // An effect name that no plug-in offers: pictures change without transition, and no timer runs.
  harness_->Config().SetPicEffect(L"Swirl");
  ASSERT_TRUE(harness_->Linker().ActivatePreviousPage());
  ASSERT_TRUE(harness_->Linker().ActivatePage(CPicLivePage::kPageId, 0));
  auto* again = dynamic_cast<CPicLivePage*>(harness_->Linker().GetActivePage());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetEffectCount(), 0);
  again->StepPicture(1);
  EXPECT_FALSE(again->IsTransitionTimerArmed());
}

TEST_F(PicViewerTest, BackOnTheViewerShowsTheSameFolderPictureAndShowAgain) {
  Open("shots", "shots/c.png", TRUE);
  ASSERT_TRUE(harness_->Linker().ActivatePage(3, 0));
  ASSERT_TRUE(harness_->Linker().ActivatePreviousPage());
  auto* page = dynamic_cast<CPicLivePage*>(harness_->Linker().GetActivePage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Shown(*page), L"c.png");
  EXPECT_TRUE(page->HasPicture());
  EXPECT_TRUE(page->IsSlideTimerArmed());
}

// The page as the user sees it; the screen goes to ZANTI_SCREENSHOT_DIR when it is set.
TEST_F(PicViewerTest, Screen) {
  CPicLivePage& page = Open("shots", "shots/a.png");
  page.OnCommand(ids::kCmdPlusChar);
  // The frame paints its linker's page, as in the program.
  auto& frame = static_cast<zanti::shell::testing::TestFrame&>(harness_->Frame());
  frame.m_pPageLinker = &harness_->Linker();
  struct Unlink {
    zanti::shell::testing::TestFrame& frame;
    ~Unlink() { frame.m_pPageLinker = nullptr; }
  } unlink{frame};
  harness_->Frame().Invalidate();
  harness_->Frame().UpdateWindow();
  harness_->Pump();
  if (const char* dir = std::getenv("ZANTI_SCREENSHOT_DIR"); dir != nullptr && *dir) SaveScreenshotToDirW(L"picture-viewer");
  EXPECT_TRUE(page.HasPicture());
}

}  // namespace
