// MainPage_test.cpp: the home menu under the page harness: its entries and the pages they open,
// the strip's ring under the arrow keys, the title animation, the checks before an entry opens
// and the painted page against a golden.
#include "ui/pages/media/MainPage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/gdi/testing/GoldenImage.h"
#include "platform/registry/RegKey.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Time.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/controls/ControlMessages.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageEngine.h"
#include "ui/pages/framework/testing/PageHarness.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"

namespace {

using zanti::pages::testing::PageHarness;


// Drives CMainPage through the page harness by calling its key, mouse, timer and paint handlers
// directly, then reads the result from its getters and from the linker's active page. Tests that
// need a page first install a page maker, then set up the device's registry values and views, and
// only then activate page 1, because the maker and those values have to be in place when the page
// comes up. The later HomeOnCard fixtures add a simulated engine whose card description decides
// whether the radio entry opens. They share no state with MainPageTest and repeat the page maker
// setup themselves.
class MainPageTest : public zplatform::win::testing::WinTest {
 protected:
  // Runs before a test body creates its harness, so the page and its harness start with this clock
  // already in place.
  MainPageTest() { zanti::pages::testing::UseGoldenClock(); }
  // The home page is the build's own class; every other page a test page.
  static void UseHomePage(PageHarness& harness) {
    // The lambda below copies this maker, since it is called after UseHomePage has returned. The
    // maker keeps a pointer to the harness's journal, so it must not be used once the harness is
    // gone.
    PageMaker others = zanti::pages::testing::TestPageMaker(&harness.Journal(), false);
    CPageLinkerTestPeer::SetPageMaker(harness.Linker(), [others](const PageClassSpec& spec, CPageLinker* linker) {
      if (spec.nPageId == 1) return std::unique_ptr<CMorlPage>(std::make_unique<CMainPage>(linker));
      return others(spec, linker);
    });
  }
  // Needs UseHomePage first: the cast is unchecked and holds only when the installed maker built
  // page 1 as a CMainPage. The reference belongs to the linker and ends with the harness.
  static CMainPage& Home(PageHarness& harness) {
    EXPECT_TRUE(harness.Linker().ActivatePage(1, 0));
    return *static_cast<CMainPage*>(harness.Linker().GetActivePage());
  }
  // The active device's key with the radio values given (-1: value absent).
  static void SetRadioValues(PageHarness& harness, int fm, int removeDigital) {
    harness.Config().SetActiveDevicePnpID(L"card-0");
    // The ASSERT leaves only this helper, not the calling test, so a failed key shows up as a
    // failure here and the test body still runs on.
    auto key = harness.Config().CreateDeviceKey(L"card-0");
    ASSERT_NE(key, nullptr);
    if (fm >= 0) key->SetDWORDValue(L"IsFmRadio", static_cast<DWORD>(fm));
    if (removeDigital >= 0) key->SetDWORDValue(L"RemoveDigitalRadio", static_cast<DWORD>(removeDigital));
  }
  // Lists the entries by slot. An empty slot becomes -1, so a hole left by a dropped entry fails
  // the comparison instead of being passed over.
  static std::vector<int> PageIds(const CMainPage& page) {
    std::vector<int> ids;
    for (int i = 0; i < page.GetEntryCount(); ++i) ids.push_back(page.GetEntry(i) ? page.GetEntry(i)->nPageId : -1);
    return ids;
  }
};

// Without radio only page 13 goes, and the entries behind it move up one slot: 21 stands in slot 2
// with radio and in slot 1 without.
const std::vector<int> kWithRadio = {2, 13, 21, 25, 28, 32};
const std::vector<int> kWithoutRadio = {2, 21, 25, 28, 32};

struct RadioCase {
  const char* name;
  // -2 skips SetRadioValues altogether, so the case names no active device and creates no key. In
  // both fields -1 stands for a value that is not written.
  int fm;
  int removeDigital;
  std::vector<int> pages;
};

TEST_F(MainPageTest, TheStripHoldsTheAreasTheDeviceOffers) {
  // An absent RemoveDigitalRadio counts like 1 when FM is off: {0, -1} and {0, 1} both lose the
  // radio entry, and only an explicit 0 keeps it. With FM on the second value makes no difference.
  const RadioCase cases[] = {
      {"NoDeviceKeyNoInstallLanguageKeepsRadio", -2, -1, kWithRadio},
      {"FmCard", 1, -1, kWithRadio},
      {"NoFm", 0, -1, kWithoutRadio},
      {"NoFmButDigitalRadioKept", 0, 0, kWithRadio},
      {"NoFmDigitalRadioRemoved", 0, 1, kWithoutRadio},
      {"FmWithDigitalRemoved", 1, 1, kWithRadio},
  };
  for (const RadioCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new harness for each case gives a newly built page, so ring, focus and entries start from
    // their initial values.
    PageHarness harness(2);
    UseHomePage(harness);
    if (c.fm != -2) SetRadioValues(harness, c.fm, c.removeDigital);
    CMainPage& page = Home(harness);
    EXPECT_EQ(PageIds(page), c.pages);
    EXPECT_TRUE(page.HasStripFocus());
    EXPECT_FALSE(page.IsAnimating()) << "no animation on activation";
    ASSERT_NE(page.GetEntry(0), nullptr);
    EXPECT_FALSE(page.GetEntry(0)->strTitle.IsEmpty()) << "the skin names the television entry";
  }
}

// EntrySpec is static, so the table is checked without a harness or page. The capture form swaps
// text, icon and picture but keeps the page id, so the entry still leads to the same page.
TEST_F(MainPageTest, OnlyCaptureDevicesChangeTheTelevisionEntry) {
  const MenuEntrySpec tv = CMainPage::EntrySpec(0, false);
  const MenuEntrySpec capture = CMainPage::EntrySpec(0, true);
  EXPECT_EQ(tv.nTextId, 101);
  EXPECT_EQ(capture.nTextId, 641);
  EXPECT_EQ(capture.nIconImage, 2528);
  EXPECT_EQ(capture.nPictureImage, 2527);
  EXPECT_EQ(capture.nPageId, tv.nPageId);
  EXPECT_EQ(CMainPage::EntrySpec(1, true).nTextId, 102) << "only the television entry changes";
}

// Keys pressed on the home page with the focus on the frame, and where the ring ends.
struct StripCase {
  const char* name;
  bool radio;
  std::vector<UINT> keys;
  // The ring offset is the slot shown in cell 0, so the focused slot is (ring + cell) modulo the
  // number of entries.
  int ring;
  int cell;
  int focusedPage;
};

TEST_F(MainPageTest, ArrowKeysMoveTheFocusAndSlideTheRingAtTheEnds) {
  // Right moves the focus up to cell 4 and from there slides the ring instead. Six Rights over
  // five entries give four moves and two slides: ring 2, cell 4, slot (2 + 4) % 5 = 1, page 21.
  // Left in cell 0 keeps the cell and wraps the ring from 0 to the last slot, 5 with radio and 4
  // without.
  const StripCase cases[] = {
      {"RightOnce", true, {VK_RIGHT}, 0, 1, 13},
      {"RightToTheLastCell", true, {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT}, 0, 4, 28},
      {"RightPastTheLastCellSlides", true, {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT}, 1, 4, 32},
      {"LeftAtTheFirstCellWraps", true, {VK_LEFT}, 5, 0, 32},
      {"LeftWrapsFiveEntries", false, {VK_LEFT}, 4, 0, 32},
      {"RightAroundFiveEntries", false, {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT}, 2, 4, 21},
  };
  for (const StripCase& c : cases) {
    SCOPED_TRACE(c.name);
    PageHarness harness(2);
    UseHomePage(harness);
    SetRadioValues(harness, c.radio ? 1 : 0, -1);
    CMainPage& page = Home(harness);
    harness.Frame().SetFocus();
    // The handler has to report each key as used, those that slide the ring as well as those that
    // only move the focus.
    for (UINT key : c.keys) EXPECT_TRUE(page.OnKeyDown(key, 1, 0));
    EXPECT_EQ(page.GetRingOffset(), c.ring);
    EXPECT_EQ(page.GetFocusedCell(), c.cell);
    ASSERT_NE(page.GetFocusedEntry(), nullptr);
    EXPECT_EQ(page.GetFocusedEntry()->nPageId, c.focusedPage);
    EXPECT_TRUE(page.IsAnimating());
  }
}

TEST_F(MainPageTest, ScrollButtonsSlideTheRing) {
  PageHarness harness(2);
  UseHomePage(harness);
  // FM on fixes the strip at six entries, which the wrapped offset below depends on.
  SetRadioValues(harness, 1, -1);
  CMainPage& page = Home(harness);
  EXPECT_TRUE(page.OnBtnClicked(CMainPage::kScrollNextButton));
  EXPECT_EQ(page.GetRingOffset(), 1);
  EXPECT_TRUE(page.OnBtnClicked(CMainPage::kScrollPreviousButton));
  EXPECT_TRUE(page.OnBtnClicked(CMainPage::kScrollPreviousButton));
  // Starting at 1, the two steps back go to 0 and then wrap to 5, the last of six slots.
  EXPECT_EQ(page.GetRingOffset(), 5);
}

TEST_F(MainPageTest, TheTitleAnimationRestsAfterTwentySixTicksAndHoldsTheClock) {
  PageHarness harness(2);
  UseHomePage(harness);
  CMainPage& page = Home(harness);
  harness.Frame().SetFocus();
  page.OnKeyDown(VK_RIGHT, 1, 0);
  ASSERT_TRUE(page.IsAnimating());
  // The key only starts the animation: the position is set to its starting point, and no tick has
  // moved it yet.
  EXPECT_EQ(page.GetAnimationPosition(), 1280);
  int ticks = 0;
  // The bound turns an animation that never stops into a failed tick count instead of a hanging
  // test.
  while (page.IsAnimating() && ticks < 100) {
    page.OnTimer(PAGE_TIMER_CLOCK);  // ignored while the title moves
    page.OnTimer(CMainPage::kAnimationTimer);
    ++ticks;
  }
  // The title covers 1280 - 350 = 930 units. A constant step of 60, the member's initial value,
  // would need only 16 ticks, so the count also pins how the step changes on the way.
  EXPECT_EQ(ticks, 26);
  EXPECT_EQ(page.GetAnimationPosition(), CMainPage::kRestPosition);
}

TEST_F(MainPageTest, MouseOverTheStripFocusesTheCellUnderIt) {
  PageHarness harness(2);
  UseHomePage(harness);
  SetRadioValues(harness, 1, -1);
  CMainPage& page = Home(harness);
  const float sx = page.GetScaleX(), sy = page.GetScaleY();
  struct Point { int x, y, cell; };
  // Points are in design units and probe both sides of two cell borders: 315/316 between cells 0
  // and 1, 963/964 between 3 and 4, which makes the inner cells (964 - 316) / 3 = 216 wide.
  // Positions left of the strip's cells or right of them count as the first or last cell. The
  // final point has the x of cell 4 but lies below the strip, so the focus must stay in cell 0,
  // where the point before it left it.
  const Point points[] = {{315, 50, 0}, {316, 50, 1}, {963, 50, 3}, {964, 50, 4}, {1270, 50, 4}, {50, 50, 0}, {964, 600, 0}};
  for (const Point& p : points) {
    LRESULT result = 0;
    // The message carries window pixels, so the design coordinates are scaled first. The page
    // keeps its focus from one point to the next, which makes the order of the points part of the
    // test.
    page.PreWindowProc(WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<int>(p.x * sx), static_cast<int>(p.y * sy)), &result);
    EXPECT_EQ(page.GetFocusedCell(), p.cell) << p.x << "," << p.y;
  }
}

TEST_F(MainPageTest, ChoosingAnEntryWithoutADeviceOpensNothing) {
  PageHarness harness(2);
  UseHomePage(harness);
  CMainPage& page = Home(harness);
  // The frame's boxes read their look from its own skin.
  auto& frame = static_cast<zanti::shell::testing::TestFrame&>(harness.Frame());
  frame.m_pResHolder = std::make_unique<CResHolder>(zanti::pages::testing::DefaultSkinFolder(),
                                                    zanti::pages::testing::DefaultSkinIndex(), 1033, 2);
  ASSERT_TRUE(frame.m_pResHolder->Init());
  // The box's OK waits in the queue for the box's modal loop.
  harness.Frame().PostMessage(WM_CONTROL_RESULT, 3024, IDOK);
  // Enter acts on key up, while the arrows act on key down. This call returns only after the box's
  // modal loop has ended, which is why the answer had to be posted before it.
  page.OnKeyUp(VK_RETURN, 1, 0);
  EXPECT_EQ(harness.Linker().GetActivePageId(), 1);
}

TEST_F(MainPageTest, ChoosingAnEntryOpensItsPage) {
  struct OpenCase { const char* name; UINT key; int page; };
  // The radio entry asks the card first: HomeOnDvbtCard below.
  const OpenCase cases[] = {{"Television", 0, 2}, {"Settings", VK_LEFT, 32}};
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.name);
    PageHarness harness(2);
    UseHomePage(harness);
    SetRadioValues(harness, 1, -1);
    // Together with the active device set above, this view is what the test without a device
    // lacks. Both are set up before the home page is activated.
    harness.AddView(video_state::kPreview);
    CMainPage& page = Home(harness);
    harness.Frame().SetFocus();
    if (c.key != 0) page.OnKeyDown(c.key, 1, 0);
    page.OnKeyUp(VK_RETURN, 1, 0);
    EXPECT_EQ(harness.Linker().GetActivePageId(), c.page);
  }
}

TEST_F(MainPageTest, EnterOnTheFocusedVideoOpensTheLivePageAndNoEntry) {
  PageHarness harness(2);
  UseHomePage(harness);
  CVideoWnd* view = harness.AddView(video_state::kRecord);
  CMainPage& page = Home(harness);
  // Focus is set on the view directly, without a key or click. The strip's own focused entry stays
  // as it was, so the result shows that the video takes precedence.
  view->m_bHasFocus = 1;
  page.OnKeyUp(VK_RETURN, 1, 0);
  EXPECT_EQ(harness.Linker().GetActivePageId(), kLivePage);
}

TEST_F(MainPageTest, PaintedHomePageMatchesTheGolden) {
  PageHarness harness(2);
  UseHomePage(harness);
  SetRadioValues(harness, 1, -1);
  CMainPage& page = Home(harness);
  CRect client;
  harness.Frame().GetClientRect(&client);
  CDC screen;
  screen.Attach(::GetDC(nullptr));
  CDC target;
  target.CreateCompatibleDC(&screen);
  // The bitmap is made from the screen DC, because a new memory DC holds a 1x1 monochrome bitmap
  // and a bitmap compatible with it would be monochrome too.
  HBITMAP shot = ::CreateCompatibleBitmap(screen.GetSafeHdc(), client.Width(), client.Height());
  // The previous bitmap is kept so that the shot can be taken out of the DC before it is compared
  // and deleted. GDI does not delete a bitmap that is still selected.
  HGDIOBJ old = ::SelectObject(target.GetSafeHdc(), shot);
  page.DrawPage(&target, client);
  ::SelectObject(target.GetSafeHdc(), old);
  ::ReleaseDC(nullptr, screen.Detach());
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(
                shot, ZANTI_SOURCE_DIR "/ui/pages/media/testdata/home_menu_16x9.png", 2), "");
  ::DeleteObject(shot);
}

// The radio entry on a device of the simulated engine: only a card that can receive radio
// opens the radio page.
class HomeOnCard : public zanti::pages::testing::PageEngineTest {
 protected:
  // The string describes the cards of the simulated engine as JSON, and each derived fixture
  // supplies its own.
  explicit HomeOnCard(const std::string& air) : PageEngineTest(air) {}
  // Chooses the radio entry of the home page; the page active afterwards.
  int ChooseRadio() {
    PageMaker others = zanti::pages::testing::TestPageMaker(&harness.Journal(), false);
    CPageLinkerTestPeer::SetPageMaker(harness.Linker(), [others](const PageClassSpec& spec, CPageLinker* linker) {
      if (spec.nPageId == 1) return std::unique_ptr<CMorlPage>(std::make_unique<CMainPage>(linker));
      return others(spec, linker);
    });
    harness.Config().SetActiveDevicePnpID(L"card-0");
    auto key = harness.Config().CreateDeviceKey(L"card-0");
    // Puts the radio entry into the strip for both cards, so the tests differ in the check made on
    // opening and not in whether the entry is there. With it, one Right reaches cell 1, page 13.
    key->SetDWORDValue(L"IsFmRadio", 1);
    key.reset();
    harness.AddView(video_state::kPreview);
    auto& frame = static_cast<zanti::shell::testing::TestFrame&>(harness.Frame());
    frame.m_pResHolder = std::make_unique<CResHolder>(zanti::pages::testing::DefaultSkinFolder(),
                                                      zanti::pages::testing::DefaultSkinIndex(), 1033, 2);
    EXPECT_TRUE(frame.m_pResHolder->Init());
    EXPECT_TRUE(harness.Linker().ActivatePage(1, 0));
    auto& page = *static_cast<CMainPage*>(harness.Linker().GetActivePage());
    harness.Frame().SetFocus();
    page.OnKeyDown(VK_RIGHT, 1, 0);
    harness.Frame().PostMessage(WM_CONTROL_RESULT, 3024, IDOK);  // for a box, if one comes
    page.OnKeyUp(VK_RETURN, 1, 0);
    // Looks for the posted answer after the key has been handled. If it is still queued, no box
    // ran and boxShown_ becomes false. PM_REMOVE takes it out, so it is not left behind for the
    // frame.
    MSG msg;
    // A box's modal loop took the answer.
    boxShown_ = ::PeekMessageW(&msg, harness.Frame().GetSafeHwnd(), WM_CONTROL_RESULT, WM_CONTROL_RESULT, PM_REMOVE) == FALSE;
    return harness.Linker().GetActivePageId();
  }
  // Meaningful only after ChooseRadio has run.
  bool boxShown_ = false;
};

// The card offers analog alone. The registry value says FM, but opening the entry goes by what the
// card reports, so the page stays at 1 and the box appears.
class HomeOnAnalogCard : public HomeOnCard {
 protected:
  HomeOnAnalogCard()
      : HomeOnCard(R"({"cards": [{"id": "a", "boardtag": {"card_id": 7, "model": 3}, "entries": [)"
                   R"({"names": ["Tuner A", "Tuner One #1", "Tuner TV"], "caps": ["analog"]}]}]})") {}
};

// Differs from the analog card only in its id and its caps, so the opposite outcome comes from the
// digital kind.
class HomeOnDvbtCard : public HomeOnCard {
 protected:
  HomeOnDvbtCard()
      : HomeOnCard(R"({"cards": [{"id": "d", "boardtag": {"card_id": 7, "model": 3}, "entries": [)"
                   R"({"names": ["Tuner A", "Tuner One #1", "Tuner TV"], "caps": ["dvbt"]}]}]})") {}
};

TEST_F(HomeOnAnalogCard, TheRadioEntryOfACardWithoutRadioSaysSoAndOpensNothing) {
  EXPECT_EQ(ChooseRadio(), 1);
  EXPECT_TRUE(boxShown_);
}

TEST_F(HomeOnDvbtCard, TheRadioEntryOfADigitalCardOpensTheRadioPage) {
  EXPECT_EQ(ChooseRadio(), 13);
  EXPECT_FALSE(boxShown_);
}

}  // namespace
