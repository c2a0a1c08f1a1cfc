// MainFrameStartup_test.cpp: module start-up under the shell harness: each failing step writes
// its line and leaves a frame that ends cleanly; a whole start-up plays the splash, lays out the
// bars, loads the shared pictures and runs the device thread on the default air.
#include "app/shell/MainFrame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "app/config/testing/FakeConfigHost.h"
#include "app/shell/PageFactory.h"
#include "app/shell/ZantiMorlApp.h"
#include "app/shell/testing/ShellHarness.h"
#include "platform/base/testing/TempDir.h"
#include "platform/sys/Sync.h"
#include "ui/controls/ControlMessages.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageLinker.h"

namespace {

namespace fs = std::filesystem;
using zanti::shell::testing::ShellHarness;

// The 32-bit pixels of a bitmap, empty for none.
std::vector<uint32_t> PixelsOf(HBITMAP bitmap) {
  BITMAP info{};
  if (!bitmap || !::GetObjectW(bitmap, sizeof info, &info)) return {};
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = info.bmWidth;
  bi.bmiHeader.biHeight = -info.bmHeight;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  std::vector<uint32_t> pixels(static_cast<size_t>(info.bmWidth) * static_cast<size_t>(info.bmHeight));
  HDC dc = ::CreateCompatibleDC(nullptr);
  ::GetDIBits(dc, bitmap, 0, static_cast<UINT>(info.bmHeight), pixels.data(), &bi, DIB_RGB_COLORS);
  ::DeleteDC(dc);
  return pixels;
}

const fs::path kDefaultSkin = fs::path(ZANTI_BIN_DIR) / "Res" / "Default";

// The application of a second start while the first holds the mutex but shows no window
// (instance state 2): module start-up then starts no device thread.
class SecondInstance {
 public:
  SecondInstance() : other_(::CreateMutexW(nullptr, FALSE, L"Global\\ZantiMutexToProtectSingleInstance")) {
    app_.ClaimSingleInstance();
  }
  ~SecondInstance() {
    app_.ExitInstance();
    ::CloseHandle(other_);
  }
  int State() const { return app_.GetInstanceState(); }

 private:
  HANDLE other_;
  CZantiMorlApp app_;
};

// A page linker that refuses every page.
class RefusingLinker : public CPageLinker {
 public:
  using CPageLinker::CPageLinker;
  BOOL ActivatePage(int, int) override { return FALSE; }
};

// The default skin without some of its files (each other entry linked, not copied).
class PartialSkin {
 public:
  explicit PartialSkin(std::initializer_list<const char*> without) {
    for (const auto& entry : fs::directory_iterator(kDefaultSkin)) {
      bool skip = false;
      for (const char* name : without) skip = skip || entry.path().filename() == name;
      if (!skip) fs::create_symlink(entry.path(), dir_.path() / entry.path().filename());
    }
  }
  CString Folder() const { return CString(dir_.path().c_str()); }

 private:
  zplatform::base::testing::TempDir dir_{"partial-skin"};
};

TEST(MainFrameStartup, EachFailingStepWritesItsLineAndEndsCleanly) {
  zplatform::base::testing::TempDir empty("no-skin");
  zplatform::base::testing::TempDir configRoot("config-host");
  struct Case {
    const char* name;
    std::function<void(FrameStartupParts&)> arrange;
    std::function<void(CMainFrame*)> duringStartup;
    std::vector<std::wstring> lines;
    std::vector<std::wstring> boxes;
  };
  const Case cases[] = {
      {"configuration cannot be made",
       [](FrameStartupParts& h) { h.makeConfigure = [] { return std::unique_ptr<CMorlConfigure>(); }; },
       nullptr,
       {L"ERROR: Initialize CMorlConfigure module fail."},
       {}},
      {"configuration cannot start",
       [&](FrameStartupParts& h) {
         h.makeConfigure = [&] {
           auto host = std::make_unique<zanti::config::testing::FakeConfigHost>(configRoot.path().string());
           host->failModulePath = true;
           return std::make_unique<CMorlConfigure>(std::move(host));
         };
       },
       nullptr,
       {L"Get application path fail!", L"ERROR: Initialize CMorlConfigure module fail."},
       {}},
      {"skin without its index",
       [&](FrameStartupParts& h) { h.skinFolder = [&](CMorlConfigure&) { return CString(empty.path().c_str()); }; },
       nullptr,
       {L"ERROR: CResHolder::Init() fail."},
       {}},
      {"page linker cannot be made",
       [](FrameStartupParts& h) { h.makePageLinker = [](CMainFrame*) { return static_cast<CPageLinker*>(nullptr); }; },
       nullptr,
       {L"ERROR: Initialize CPageLinker module fail."},
       {}},
      {"home page refused",
       [](FrameStartupParts& h) {
         h.makePageLinker = [](CMainFrame* f) -> CPageLinker* {
           return new RefusingLinker(f->GetPageHost(), &MakeBuiltPage);
         };
       },
       nullptr,
       {L"ERROR: Activate CMainPage module fail."},
       {L"ZantiQuorvane"}},
      {"frame closed during the splash", nullptr, [](CMainFrame* f) { f->PostMessage(WM_CLOSE); }, {}, {}},
      // The skin is read while the splash plays, but in the language set when it has ended.
      {"language the skin lacks chosen during the splash",
       nullptr,
       [](CMainFrame* f) { f->GetConfigure()->SetCurrentLanguage(0x0411); },
       {L"ERROR: CResHolder::Init() fail."},
       {}},
  };
  // No device thread, whose service report would add a box of its own.
  SecondInstance second;
  ASSERT_EQ(2, second.State());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShellHarness harness;
    EXPECT_FALSE(harness.StartFrame(c.arrange, c.duringStartup));
    EXPECT_EQ(c.boxes, harness.BoxCaptions());
    harness.EndFrame();  // the frame a failed start-up leaves goes without fault
    EXPECT_EQ(c.lines, harness.ErrorLines());
  }
}

TEST(MainFrameStartup, MissingToolLayoutWritesItsLineAndGoesOn) {
  PartialSkin skin({"Tool.xml"});
  ShellHarness harness;
  EXPECT_TRUE(harness.StartFrame(
      [&](FrameStartupParts& parts) { parts.skinFolder = [&](CMorlConfigure&) { return skin.Folder(); }; }));
  harness.EndFrame();
  const std::vector<std::wstring> lines = harness.ErrorLines();
  EXPECT_EQ(1, std::count(lines.begin(), lines.end(), L"ERROR: ReadXML(Tool.xml) fail."));
}

TEST(MainFrameStartup, AWholeStartUpBringsTheFrameUpAndTheDevicesReady) {
  ShellHarness harness;
  ASSERT_TRUE(harness.StartFrame());
  CMainFrame* frame = harness.Frame();
  EXPECT_TRUE(frame->IsWindowVisible());
  EXPECT_NE(nullptr, frame->GetResHolder());
  EXPECT_NE(nullptr, frame->GetPageLinker());
  EXPECT_GT(frame->m_nMinFrameWidth, 0);
  // On a screen of the design width the narrowest frame covers it: no desktop shows round it.
  if (::GetSystemMetrics(SM_CXSCREEN) == 1280) {
    CRect rect;
    frame->GetWindowRect(&rect);
    EXPECT_EQ(CPoint(0, 0), rect.TopLeft());
    EXPECT_EQ(1280, rect.right);
    EXPECT_GE(rect.bottom, ::GetSystemMetrics(SM_CYSCREEN));
  }
  const VideoWndPictures* pictures = CVideoWnd::GetSharedPictures();
  ASSERT_NE(nullptr, pictures);
  ASSERT_EQ(2u, pictures->animation.size());
  const struct {
    const char* what;
    HBITMAP picture;
    int skinImage;
  } shown[] = {{"first animation frame", pictures->animation[0], 2329},
               {"second animation frame", pictures->animation[1], 2330},
               {"scrambled", pictures->scrambled, 2509},
               {"no programme", pictures->noProgram, 2510},
               {"high definition hidden", pictures->hdHidden, 2529}};
  for (const auto& row : shown) {
    HBITMAP skin = frame->GetResHolder()->LoadImageById(row.skinImage);
    const std::vector<uint32_t> expected = PixelsOf(skin);
    ::DeleteObject(skin);
    EXPECT_FALSE(expected.empty()) << row.what;
    EXPECT_EQ(PixelsOf(row.picture), expected) << row.what;
  }
  harness.WaitForDevices();
  // The test program runs neither outside service: one report names both.
  EXPECT_EQ(1, std::count(harness.BoxCaptions().begin(), harness.BoxCaptions().end(), L"Error"));
  ASSERT_GT(frame->GetVideoWindowCount(), 0) << ::testing::PrintToString(harness.ErrorLines());
  EXPECT_EQ(0, frame->GetCurrentIndex());
  CString active;
  frame->GetConfigure()->GetActiveDevicePnpID(active);
  EXPECT_EQ(frame->GetMorlControl()->GetDeviceDisplayName(frame->GetCurrentVideoWindow()->m_nDeviceId), active);
  harness.EndFrame();
  EXPECT_EQ(nullptr, CVideoWnd::GetSharedPictures());
}

TEST(MainFrameStartup, ASecondInstanceWithoutTheFirstsWindowStartsNoDevices) {
  SecondInstance second;
  ASSERT_EQ(2, second.State());
  ShellHarness harness;
  ASSERT_TRUE(harness.StartFrame());
  // The home page tells this copy that another one runs; the box's OK waits behind its message.
  harness.Frame()->PostMessage(WM_CONTROL_RESULT, 3024, IDOK);
  harness.WaitForDevices();
  EXPECT_EQ(0, harness.Frame()->GetVideoWindowCount());
  EXPECT_EQ(-1, harness.Frame()->GetCurrentIndex());
  harness.EndFrame();
}

TEST(MainFrameStartup, ReleaseModulesTwiceDeletesNothingTwice) {
  ShellHarness harness;
  ASSERT_TRUE(harness.StartFrame());
  harness.WaitForDevices();
  harness.Frame()->ReleaseModules();
  EXPECT_EQ(nullptr, harness.Frame()->GetConfigure());
  EXPECT_EQ(nullptr, harness.Frame()->GetPageLinker());
  EXPECT_EQ(nullptr, harness.Frame()->GetResHolder());
  harness.Frame()->ReleaseModules();
  harness.EndFrame();  // and a third time from the destructor
}

}  // namespace
