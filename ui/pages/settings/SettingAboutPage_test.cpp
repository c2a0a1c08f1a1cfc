// SettingAboutPage_test.cpp: the about page over the generated skin with driver lists of none,
// a few and many: the reveal, the lines, the scrolling and the links' refusals.
#include "ui/pages/settings/SettingAboutPage.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sys/DriverList.h"
#include "platform/win/Screen.h"
#include "ui/pages/framework/testing/PageEngine.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"

namespace {

// Tests the about page on a real page linker with made-up driver lists, whose packed versions hold
// four 16-bit parts, so 0x0005000100020003 reads as 5.1.2.3. The fixture swaps the global driver
// source, opens the page through the linker and repaints until the reveal is complete, since the
// lines exist only after that. Each test then looks at the page's lines, scrolling or link
// handling.
std::vector<MediaDriverInfo> Drivers(int makers, int others) {
  std::vector<MediaDriverInfo> list;
  for (int i = 0; i < others; ++i) list.push_back({L"Generic Sound " + std::to_wstring(i), 0x0001000000000000ULL});
  for (int i = 0; i < makers; ++i)
    list.push_back({L"Zantivo Hybrid " + std::to_wstring(i), 0x0005000100020003ULL});
  return list;
}

class AboutPageTest : public zanti::pages::testing::PageEngineTest {
 protected:
  void SetUp() override {
    PageEngineTest::SetUp();
    // A fatal failure in the base set-up returns only from that function, so it has to be checked
    // before the harness is used.
    if (HasFatalFailure()) return;
    frame().m_pPageLinker = &harness.Linker();
    // Only the about page is the real class; every other page id gets the harness's own page.
    CPageLinkerTestPeer::SetPageMaker(harness.Linker(), [this](const PageClassSpec& spec, CPageLinker* linker) -> std::unique_ptr<CMorlPage> {
      if (spec.nPageId == CSettingAboutPage::kPageId) return std::make_unique<CSettingAboutPage>(spec.nPageId, linker);
      return harness.MakePage(spec.nPageId);
    });
    harness.AddView(1);
    ASSERT_TRUE(harness.Linker().ActivatePage(1, 0));
  }
  // Page 1 is activated while the linker is still attached, so the about page is deactivated, with
  // its timers, before the frame and harness go away.
  void TearDown() override {
    if (swapped_) SetMediaDriverSource(std::move(saved_));
    harness.Linker().ActivatePage(1, 0);
    frame().m_pPageLinker = nullptr;
    PageEngineTest::TearDown();
  }
  MediaDriverSource saved_;  // the engine's, given back at the end
  bool swapped_ = false;
  zanti::shell::testing::TestFrame& frame() { return static_cast<zanti::shell::testing::TestFrame&>(harness.Frame()); }

  CSettingAboutPage& Open(std::vector<MediaDriverInfo> drivers) {
    MediaDriverSource previous = SetMediaDriverSource([drivers] { return drivers; });
    // Only the first swap returns the engine's source. A second Open gets back the list set by the
    // first, which must not overwrite the saved one.
    if (!swapped_) saved_ = std::move(previous);
    swapped_ = true;
    EXPECT_TRUE(harness.Linker().ActivatePage(CSettingAboutPage::kPageId, 0));
    return *dynamic_cast<CSettingAboutPage*>(harness.Linker().GetActivePage());
  }
  void Paint() {
    harness.Frame().Invalidate();
    harness.Frame().UpdateWindow();
    harness.Pump();
  }
  // Paints until the picture is whole and the texts are drawn.
  void Reveal(CSettingAboutPage& page) {
    // A reveal step is at least one pixel and a fiftieth of the size rounded down, so the worst
    // case is a side of 99 with 99 steps; 200 paints leave room and still end the loop if the
    // picture never loads.
    for (int i = 0; i < 200 && !page.RevealComplete(); ++i) Paint();
    Paint();
    for (const PageCtrlEntry& entry : page.GetCtrlTable()) entry.pWnd->UpdateWindow();
    harness.Pump();
  }
};

TEST_F(AboutPageTest, LinesFollowTheMakersDrivers) {
  struct Case {
    int makers, others;
    size_t shown;
    int scrolls;  // -1: depends on the font's measure
  } cases[] = {{0, 2, 0, 0}, {1, 1, 1, -1}, {12, 3, 12, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.makers);
    CSettingAboutPage& page = Open(Drivers(c.makers, c.others));
    EXPECT_TRUE(page.VersionLine().Find(L"Version") == 0) << page.VersionLine().GetString();
    ASSERT_EQ(page.Drivers().size(), c.shown);
    if (c.shown > 0) {
      EXPECT_EQ(page.Drivers()[0].version, L"Driver version: 5.1.2.3");
    }
    Reveal(page);
    ASSERT_TRUE(page.RevealComplete());
    ASSERT_GE(page.Lines().size(), 3u);
    // The blank line and the two link captions end the lines.
    EXPECT_EQ(page.Lines().back().text, L"Support");
    EXPECT_EQ(page.Lines()[page.Lines().size() - 3].text, L" ");
    if (c.scrolls >= 0) {
      EXPECT_EQ(page.Scrolling(), c.scrolls == 1);
    }
    if (c.makers == 1 && std::getenv("ZANTI_SCREENSHOT_DIR") != nullptr) SaveScreenshotToDirW(L"about");
    // Leaving the page makes the next Open a fresh activation, which is when the driver list is
    // read.
    harness.Linker().ActivatePage(1, 0);
  }
}

TEST_F(AboutPageTest, ScrollTickMovesTheLinesUp) {
  CSettingAboutPage& page = Open(Drivers(12, 0));
  Reveal(page);
  ASSERT_TRUE(page.Scrolling());
  ::SetCursorPos(0, 0);  // away from the text window
  const LONG top = page.Lines()[0].rect.top;
  page.OnScrollTick();
  EXPECT_EQ(page.Lines()[0].rect.top, top - 1);
  if (std::getenv("ZANTI_SCREENSHOT_DIR") != nullptr) SaveScreenshotToDirW(L"about-many");
}

TEST_F(AboutPageTest, LinksOtherThanWebAddressesOpenNothing) {
  // The third entry begins like a web address but contains spaces, so it shows that the prefix
  // alone is not enough.
  for (const wchar_t* link : {L"file:///etc/passwd", L"/usr/bin/xterm", L"http://a.test/ -e sh", L""})
    EXPECT_FALSE(CSettingAboutPage::OpenLink(link)) << link;
}

}  // namespace
