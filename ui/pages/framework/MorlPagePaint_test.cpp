// MorlPagePaint_test.cpp: the page's drawn background against goldens (title band, clock
// strip, video frame, dimming under a box), the logo placement and the title texts.
#include "platform/sys/testing/TestClock.h"
#include "ui/pages/framework/MorlPage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/gdi/testing/GoldenImage.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Time.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/controls/MessageBox.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageHarness.h"

namespace {

using zanti::pages::testing::PageHarness;

zanti::shell::testing::TestFrame& TestFrameOf(PageHarness& harness) {
  return static_cast<zanti::shell::testing::TestFrame&>(harness.Frame());
}

std::string Golden(const char* name) { return std::string(ZANTI_SOURCE_DIR "/ui/pages/framework/testdata/") + name; }

// A page with the background a menu page asks for, and its painting state open to the tests.
class PaintPage : public CMorlPage {
 public:
  using CMorlPage::ClockText;
  using CMorlPage::CMorlPage;
  using CMorlPage::m_bShowSubtitle;
  using CMorlPage::m_bShowTitle;
  using CMorlPage::m_ptLogo;
  using CMorlPage::m_strSubtitle;
  using CMorlPage::m_strTitle;
  using CMorlPage::StripTextRect;
  // Design scale of the frame's client size and the metrics of its aspect class.
  void Lay(int width, int height) {
    InitLayout();
    UpdateScale(width, height);
  }
};

class PagePaintTest : public zplatform::win::testing::WinTest {
 protected:
  PagePaintTest() {
    // Clock texts in goldens: a fixed instant shown in UTC.
    if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
    setenv("TZ", "UTC", 1);
    tzset();
    SYSTEMTIME st{2026, 3, 0, 14, 9, 26, 53, 0};
    FILETIME ft{};
    SystemTimeToFileTime(&st, &ft);
    UseTestClockForTesting(ft);
  }
  ~PagePaintTest() override {
    if (savedTz_.empty()) {
      unsetenv("TZ");
    } else {
      setenv("TZ", savedTz_.c_str(), 1);
    }
    tzset();
  }

 private:
  std::string savedTz_;
};

// The page painted over the whole client into a bitmap of that size; the caller deletes it.
HBITMAP PaintAll(CMorlPage& page, int width, int height) {
  CDC screen;
  screen.Attach(::GetDC(nullptr));
  CDC target;
  target.CreateCompatibleDC(&screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen.GetSafeHdc(), width, height);
  HGDIOBJ old = ::SelectObject(target.GetSafeHdc(), bitmap);
  page.DrawPage(&target, CRect(0, 0, width, height));
  ::SelectObject(target.GetSafeHdc(), old);
  ::ReleaseDC(nullptr, screen.Detach());
  return bitmap;
}

// A menu page's background: band image, logo, title with icon, date and time, subtitle, video frame.
void DressMenuPage(PaintPage& page, bool alternate) {
  page.LoadBackground(2010);
  page.EnableBackground(TRUE);
  page.ShowTitleBar(TRUE);
  page.ShowBkgTitle(TRUE, 101);
  page.ShowBkgSubtitle(TRUE, 102);
  page.ShowDate(TRUE);
  page.ShowTime(TRUE);
  page.SetAlternateBackground(alternate ? TRUE : FALSE);
  page.ShowVideoFrame(TRUE);
}

TEST_F(PagePaintTest, MenuBackgroundMatchesTheGoldens) {
  struct Case {
    const char* golden;
    int aspect;
    DWORD language;
    bool alternate;
    bool wizard;
    bool background;  // false: only the video frame
  } cases[] = {
      {"page_background_16x9.png", 2, 1033, false, false, true},
      {"page_background_alternate_4x3.png", 1, 1033, true, false, true},
      // A wizard step shows the video 30 design units lower; right to left puts it at x 1021 and
      // does not move it down.
      {"page_video_frame_wizard.png", 2, 1033, false, true, false},
      {"page_video_frame_rtl_wizard.png", 2, 1025, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    PageHarness harness(c.aspect, c.language);
    const SIZE size{640, c.aspect == 2 ? 360 : 480};
    harness.Frame().MoveWindow(0, 0, size.cx, size.cy, FALSE);
    PaintPage page(1, &harness.Linker());
    if (c.wizard) page.SetWizardStep();
    page.Lay(size.cx, size.cy);
    if (c.background) {
      DressMenuPage(page, c.alternate);
    } else {
      page.ShowVideoFrame(TRUE);
    }
    HBITMAP shot = PaintAll(page, size.cx, size.cy);
    EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(shot, Golden(c.golden), 2), "");
    ::DeleteObject(shot);
    page.EnableBackground(FALSE);
  }
}

TEST_F(PagePaintTest, AnOpenBoxDarkensTheRepaintedArea) {
  PageHarness harness(2);
  harness.Frame().MoveWindow(0, 0, 640, 360, FALSE);
  PaintPage page(1, &harness.Linker());
  page.Lay(640, 360);
  DressMenuPage(page, false);
  HBITMAP plain = PaintAll(page, 640, 360);
  CMessageBox box(&harness.Res());
  TestFrameOf(harness).m_pMessageBox = &box;
  HBITMAP dimmed = PaintAll(page, 640, 360);
  TestFrameOf(harness).m_pMessageBox = nullptr;
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(dimmed, Golden("page_background_dimmed.png"), 2), "");
  // Every pixel keeps (255 - 100) / 255 of its colour.
  CDC a, b;
  a.CreateCompatibleDC(nullptr);
  b.CreateCompatibleDC(nullptr);
  HGDIOBJ oldA = ::SelectObject(a.GetSafeHdc(), plain);
  HGDIOBJ oldB = ::SelectObject(b.GetSafeHdc(), dimmed);
  for (POINT p : {POINT{10, 10}, POINT{320, 100}, POINT{600, 300}}) {
    const COLORREF before = a.GetPixel(p.x, p.y);
    const COLORREF after = b.GetPixel(p.x, p.y);
    // NOLINTBEGIN(bugprone-integer-division): whole levels, as the blend writes them
    EXPECT_NEAR(GetRValue(after), GetRValue(before) * 155 / 255, 1);
    EXPECT_NEAR(GetGValue(after), GetGValue(before) * 155 / 255, 1);
    EXPECT_NEAR(GetBValue(after), GetBValue(before) * 155 / 255, 1);
    // NOLINTEND(bugprone-integer-division)
  }
  ::SelectObject(a.GetSafeHdc(), oldA);
  ::SelectObject(b.GetSafeHdc(), oldB);
  ::DeleteObject(plain);
  ::DeleteObject(dimmed);
  page.EnableBackground(FALSE);
}

TEST_F(PagePaintTest, LogoIsCentredRightOfTheBandAtItsTableTop) {
  struct Case {
    int logo;
    int top;
  } cases[] = {{2010, 71}, {2011, 71}, {2022, 71}, {2528, 71}, {2012, 82},
               {2013, 79}, {2014, 73}, {2015, 61}, {2016, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logo);
    PageHarness harness(2);
    PaintPage page(1, &harness.Linker());
    page.Lay(1280, 720);
    auto logo = page.LoadAlphaBitmapById(nullptr, c.logo);
    page.LoadBackground(c.logo);
    if (!logo) {
      EXPECT_EQ(page.m_ptLogo, CPoint(-1, -1));
      continue;
    }
    BITMAP bm{};
    logo->GetBitmap(&bm);
    EXPECT_EQ(page.m_ptLogo.x, 1036 + (1280 - 1036 - bm.bmWidth) / 2);
    EXPECT_EQ(page.m_ptLogo.y, c.top);
  }
}

TEST_F(PagePaintTest, BackgroundTitlesKeepTheirTextsAndFlags) {
  struct Case {
    const char* name;
    bool subtitle;
    CString before;
    BOOL show;
    int textId;
    bool shownAfter;
    bool keptText;  // the text is still `before`
  } cases[] = {
      {"title, show, id 0, empty title: nothing", false, L"", TRUE, 0, false, true},
      {"title, show, id 0, a title: shown", false, L"Old", TRUE, 0, true, true},
      {"title, hide with a valid id: text stored, hidden", false, L"", FALSE, 101, false, false},
      {"title, a missing id keeps the text", false, L"Old", TRUE, 999999, true, true},
      {"subtitle, hide with a valid id: text stored, hidden", true, L"", FALSE, 102, false, false},
      {"subtitle, show, empty: flag unchanged", true, L"", TRUE, 0, false, true},
      {"subtitle, show with a valid id", true, L"", TRUE, 102, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageHarness harness(2);
    PaintPage page(1, &harness.Linker());
    CString& text = c.subtitle ? page.m_strSubtitle : page.m_strTitle;
    int& shown = c.subtitle ? page.m_bShowSubtitle : page.m_bShowTitle;
    text = c.before;
    if (c.subtitle) {
      page.ShowBkgSubtitle(c.show, c.textId);
    } else {
      page.ShowBkgTitle(c.show, c.textId);
    }
    EXPECT_EQ(shown != 0, c.shownAfter);
    EXPECT_EQ(text == c.before, c.keptText);
    if (!c.keptText) {
      EXPECT_FALSE(text.IsEmpty());
    }
  }
}

TEST_F(PagePaintTest, StripTextsSitInTheStrip) {
  PageHarness harness(0);
  PaintPage page(1, &harness.Linker());
  page.Lay(1280, 1024);  // band 215, strip 36
  EXPECT_EQ(page.StripTextRect(0, 1255, 40), CRect(0, 215, 1255, 251));
  EXPECT_EQ(page.StripTextRect(25, 125, 20), CRect(25, 223, 125, 243));
}

TEST_F(PagePaintTest, ClockTextFollowsTheDateAndTimeFlags) {
  PageHarness harness(2);
  PaintPage page(1, &harness.Linker());
  EXPECT_EQ(page.ClockText(), CString());
  page.ShowTime(TRUE);
  EXPECT_EQ(page.ClockText(), CString(L"09:26:53"));
  page.ShowTime(FALSE);
  page.ShowDate(TRUE);
  EXPECT_EQ(page.ClockText(), CString(L"03/14/26"));
  // Time-shift without a control object: no duration, no text.
  harness.AddView(4);
  EXPECT_EQ(page.ClockText(), CString());
}

}  // namespace
