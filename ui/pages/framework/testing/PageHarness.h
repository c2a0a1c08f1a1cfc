// PageHarness.h: a page on the headless screen: the main frame's window at the aspect class's
// size (its modules not started), the generated default skin, a configuration over clean hives
// and a linker whose pages are test pages. Use it from a WinTest fixture (test clock, windows
// destroyed after each test).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/config/MorlConfigure.h"
#include "app/shell/MainFrame.h"
#include "app/shell/testing/FrameFixture.h"
#include "app/skin/ResHolder.h"
#include "platform/win/Wnd.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/testing/TestPage.h"

class CMorlPage;

namespace zanti::pages::testing {

// Window sizes of the aspect classes 0 to 3 (5:4, 4:3, 16:9, 16:10).
extern const SIZE kAspectClientSize[4];

class PageHarness {
 public:
  // language: the user-interface language the configuration reports (1033 English).
  explicit PageHarness(int aspect, DWORD language = 1033);
  ~PageHarness();

  CMainFrame& Frame() { return *frame_; }
  // A device view in the given state, made current (owned by the frame).
  CVideoWnd* AddView(int state);
  CPageLinker& Linker() { return *linker_; }
  CResHolder& Res() { return *res_; }
  CMorlConfigure& Config() { return *config_; }
  PageJournal& Journal() { return journal_; }
  // A test page of the id that runs the base's activation, not on the linker's stack.
  std::unique_ptr<CTestPage> MakePage(int pageId);
  // Takes and dispatches every waiting message.
  void Pump();
  // Advances the test clock by ms and hands the frame's due timers to page; the ids that fired.
  std::vector<UINT_PTR> RunTimers(CMorlPage& page, DWORD ms);
  // Paints the frame and the page's controls and, when ZANTI_SCREENSHOT_DIR is set, saves the
  // screen there as name.png.
  void Screenshot(CMorlPage& page, const wchar_t* name);

 private:
  std::string root_;
  std::unique_ptr<zanti::shell::testing::TestFrame> frame_;
  std::unique_ptr<CResHolder> res_;
  std::unique_ptr<CMorlConfigure> config_;
  std::unique_ptr<CPageLinker> linker_;
  PageJournal journal_;
};

// Clock texts in goldens: the test clock at one fixed instant, shown in UTC.
void UseGoldenClock();

// Where the program finds its skin: the resource folder beside it, the skin "ResType" names.
CString DefaultSkinFolder();
CString DefaultSkinIndex();

}  // namespace zanti::pages::testing
