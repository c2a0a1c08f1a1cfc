// ViewHarness.h: what the tests of the device views share: a main frame whose view vector and
// view flags a test sets directly, a simulated engine with one digital card under the frame's
// control object, and pixels of the composed headless screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/shell/MainFrame.h"
#include "app/shell/PageFactory.h"
#include "app/shell/testing/FrameFixture.h"
#include "outside/engine/testing/Harness.h"
#include "platform/base/testing/TempDir.h"
#include "platform/win/testing/ScreenCapture.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"

namespace zanti::shell::testing {

// A frame that opens its view members to the test. Its window is a plain popup; the views it
// holds are the test's, deleted by it.
class ViewFrame : public CMainFrame {
 public:
  ViewFrame();
  ~ViewFrame() override;
  // Appends a view of device (not yet windowed) and returns it; the frame deletes it.
  CVideoWnd* AddView(int device, int partner = -1);
  // Creates the frame's own window.
  bool CreateWindowForTesting(const RECT& rect);
  void SetMultiViewForTesting(bool on) { m_bMultiView = on ? 1 : 0; }
  void SetMainMuteForTesting(BOOL on) { m_bMainMute = on; }
  void SetShuffleForTesting(BOOL on) { m_bShuffle = on; }
  void SetRepeatForTesting(BOOL on) { m_bRepeat = on ? 1 : 0; }
  void SetSeveralRunningForTesting(BOOL on) { m_bSeveralRunning = on; }
  void SetParentalUnlockedForTesting(BOOL on) { m_bParentalUnlocked = on; }
  int AspectModeForTesting() const { return m_nAspectRatioMode; }
  void SetAspectTypeForTesting(int type) { m_nAspectType = type; }
  void SetConfigureForTesting(std::unique_ptr<CMorlConfigure> configure) { m_pConfigure = std::move(configure); }
  // A page of that id (a RecordingPage or one derived from it) active on a page linker of the
  // frame's own, made on the first call; the frame deletes the linker with its pages.
  template <typename Page = RecordingPage>
  Page* ActivatePageForTesting(int id) {
    if (!m_pPageLinker) {
      m_pPageLinker = new CPageLinker(GetPageHost(), &MakeBuiltPage);
      CPageLinkerTestPeer::SetHost(*m_pPageLinker, this, nullptr, nullptr, nullptr);
    }
    if (m_pPageLinker->GetActivePageId() == id) return dynamic_cast<Page*>(GetActivePage());
    Page* made = nullptr;
    CPageLinkerTestPeer::SetPageMaker(*m_pPageLinker, [&made, id](const PageClassSpec&, CPageLinker* linker) {
      auto page = std::make_unique<Page>(id, linker);
      made = page.get();
      return page;
    });
    const BOOL active = m_pPageLinker->ActivatePage(id, 0);
    // Later pages are plain recording pages; the maker must not keep `made`.
    CPageLinkerTestPeer::SetPageMaker(*m_pPageLinker, [](const PageClassSpec&, CPageLinker* linker) {
      return std::make_unique<RecordingPage>(0, linker);
    });
    return active ? made : nullptr;
  }
  // Application messages (WM_USER and above) the frame's window received, oldest first.
  std::vector<MSG> received;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The text of a card of one DVB-T entry, for an air.
std::string DigitalCardAir();

// A test with a 1280 x 720 frame window whose control object runs over that air.
class ViewTest : public zplatform::win::testing::WinTest {
 protected:
  ViewTest() : ViewTest(DigitalCardAir()) {}
  // The same frame over another air.
  explicit ViewTest(const std::string& air) : h_(air) {}
  void SetUp() override;
  void TearDown() override;
  // The engine's journal lines from entry `from` on, each without its object and its result.
  std::vector<std::string> CallsSince(size_t from, const std::string& containing) const;

  zoutside::engine::testing::Harness h_;
  zplatform::base::testing::TempDir folder_{"views"};
  ViewFrame frame_;
  CMorlControl* control_ = nullptr;
};

using zplatform::win::testing::CaptureScreenRect;
using zplatform::win::testing::PixelOf;
// A window's whole area on the composed screen.
HBITMAP CaptureWindow(HWND window);
// A 32-bit bitmap of one colour, owned by the caller.
HBITMAP SolidBitmap(int width, int height, COLORREF colour);
// A golden file of app/shell/testdata.
std::string Golden(const char* name);

}  // namespace zanti::shell::testing
