// SplashWnd_test.cpp: the start-up animation plays its numbered pictures, fades at the end and
// stops at once on a key.
#include "app/shell/SplashWnd.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <filesystem>
#include <vector>

#include "app/shell/testing/ClockDriver.h"
#include "platform/base/testing/TempDir.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/win/testing/WinFixture.h"

namespace {

namespace fs = std::filesystem;
using zplatform::base::testing::TempDir;

// Writes name as a PNG of the given size.
void WritePng(const fs::path& file, int width, int height) {
  // The ASSERT macros return from this function alone; the calling test goes on after a failure.
  UINT count = 0, size = 0;
  ASSERT_EQ(Gdiplus::Ok, Gdiplus::GetImageEncodersSize(&count, &size));
  // Sized in bytes as GDI+ reports, not as count entries, because the strings the entries point to
  // lie in the same block. png points into it too, so the buffer must last until Save.
  std::vector<BYTE> buffer(size);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  ASSERT_EQ(Gdiplus::Ok, Gdiplus::GetImageEncoders(count, size, codecs));
  const CLSID* png = nullptr;
  for (UINT i = 0; i < count; ++i)
    if (CString(codecs[i].MimeType) == L"image/png") png = &codecs[i].Clsid;
  ASSERT_NE(nullptr, png);
  // The pixels are left as they are, since the tests look at sizes and counts.
  Gdiplus::Bitmap image(width, height, PixelFormat24bppRGB);
  CString path(file.c_str());
  ASSERT_EQ(Gdiplus::Ok, image.Save(path, png));
}

// The folder's pictures by number; a missing number leaves a gap.
class SplashTest : public zplatform::win::testing::WinTest {
 protected:
  void WriteFrames(const std::vector<int>& numbers, int width, int height) { WriteFramesTo(folder_, numbers, width, height); }
  static void WriteFramesTo(const TempDir& folder, const std::vector<int>& numbers, int width, int height) {
    for (int n : numbers) {
      char name[16];
      // Must give the names LoadFrom asks for: 1 becomes 0001.png.
      std::snprintf(name, sizeof name, "%04d.png", n);
      WritePng(folder.path() / name, width, height);
    }
  }
  CString Folder() const { return CString(folder_.path().c_str()); }

  // Plays on this thread under the driven test clock; `poke` runs once with the splash window
  // once it exists.
  void PlayDriven(CSplashWnd& splash, std::function<void(HWND)> poke = nullptr) { PlayDrivenFrom(splash, folder_, poke); }
  static void PlayDrivenFrom(CSplashWnd& splash, const TempDir& folder, std::function<void(HWND)> poke) {
    // The second lambda may be called many times, and this keeps poke to a single run.
    bool poked = false;
    zanti::shell::testing::DriveTestClockWhile(
        [&] { splash.Play(CString(folder.path().c_str()), 2999, nullptr); },
        [&] {
          // Null until Play has created the window, so earlier calls do nothing.
          HWND window = ::FindWindowW(L"SplashWnd", L"Splash Wnd");
          if (!poke || !window || poked) return false;
          poked = true;
          poke(window);
          return true;
        });
  }

  // Each test gets a fixture of its own and so starts with an empty folder.
  TempDir folder_{"splash"};
};

TEST_F(SplashTest, PlaysUpToTheFirstGapThenFadesOut) {
  // Number 4 is missing, so 5 is not reached: three frames are loaded and the last index is 2.
  WriteFrames({1, 2, 3, 5}, 40, 30);
  CSplashWnd splash;
  PlayDriven(splash);
  EXPECT_EQ(3u, splash.GetFrameCount());
  EXPECT_EQ(2u, splash.GetCurrentFrame());
  EXPECT_FALSE(splash.IsAnimating());
  // The fade hides the window but does not destroy it, so the handle is still valid.
  ASSERT_TRUE(::IsWindow(splash.GetSafeHwnd()));
  EXPECT_FALSE(splash.IsWindowVisible());  // the fade hid it
}

TEST_F(SplashTest, IsCentredOnTheScreenForTheLastPicturesSize) {
  struct Case {
    int width, height;
  };
  // The odd size checks the rounding: on a 1920 pixel wide screen (1920 - 201) / 2 gives 859. Both
  // sizes differ from the first picture's 30 by 20, so Play has to resize the window.
  for (Case c : {Case{40, 30}, Case{201, 99}}) {
    SCOPED_TRACE(c.width);
    TempDir folder("splash-size");
    // The first picture opens the window; the last one, decoded behind it, sizes it.
    WriteFramesTo(folder, {1}, 30, 20);
    WriteFramesTo(folder, {2}, c.width, c.height);
    CSplashWnd splash;
    // The key ends the animation early; the size under test is set before the modal loop starts.
    PlayDrivenFrom(splash, folder, [](HWND window) { ::PostMessageW(window, WM_KEYUP, VK_SPACE, 0); });
    CRect rect;
    splash.GetWindowRect(&rect);
    EXPECT_EQ((::GetSystemMetrics(SM_CXSCREEN) - c.width) / 2, rect.left);
    EXPECT_EQ((::GetSystemMetrics(SM_CYSCREEN) - c.height) / 2, rect.top);
    EXPECT_EQ(c.width, rect.Width());
    EXPECT_EQ(c.height, rect.Height());
  }
}

TEST_F(SplashTest, KeyOrClickEndsAtOnceWithoutFadeAndKeepsThePicture) {
  WriteFrames({1, 2, 3, 4, 5, 6}, 40, 30);
  for (UINT message : {WM_KEYUP, WM_SYSKEYUP, WM_LBUTTONUP}) {
    SCOPED_TRACE(message);
    CSplashWnd splash;
    // Posted, not sent, so the message passes through the queue as real input does.
    PlayDriven(splash, [message](HWND window) { ::PostMessageW(window, message, 0, 0); });
    EXPECT_FALSE(splash.IsAnimating());
    // Six pictures end at index 5, so a lower index shows that the series was cut short.
    EXPECT_LT(splash.GetCurrentFrame(), 5u);
    // A visible window shows that the fade, which would have hidden it, did not run.
    EXPECT_TRUE(splash.IsWindowVisible());
  }
}

TEST_F(SplashTest, EndedByItsOwnerStopsTheAnimation) {
  WriteFrames({1, 2, 3, 4}, 40, 30);
  CSplashWnd splash;
  // Calls the override directly with 1, the result the frame uses for a remote key, and so skips
  // the timer test in StopByUser.
  PlayDriven(splash, [&](HWND) { splash.EndModalLoop(1); });
  EXPECT_FALSE(splash.IsAnimating());
  EXPECT_TRUE(splash.IsWindowVisible());
}

TEST_F(SplashTest, NoFirstPictureShowsNothing) {
  // Pictures 2 and 3 exist, but the series must start at 1, so Play returns before it creates a
  // window or a thread. That is why this test can call it without the driven clock.
  WriteFrames({2, 3}, 40, 30);
  CSplashWnd splash;
  splash.Play(Folder(), 2999, nullptr);
  EXPECT_EQ(nullptr, splash.GetSafeHwnd());
  EXPECT_EQ(0u, splash.GetFrameCount());
  // A folder that does not exist takes the same way out as one without a first picture.
  splash.Play(L"/nonexistent-splash-folder", 2999, nullptr);
  EXPECT_EQ(nullptr, splash.GetSafeHwnd());
}

TEST_F(SplashTest, DestroyingTheWindowFreesThePictures) {
  WriteFrames({1, 2}, 40, 30);
  CSplashWnd splash;
  PlayDriven(splash);
  // OnDestroy runs inside this call and frees the frames, while the splash object itself lives on.
  splash.DestroyWindow();
  EXPECT_EQ(0u, splash.GetFrameCount());
}

}  // namespace
