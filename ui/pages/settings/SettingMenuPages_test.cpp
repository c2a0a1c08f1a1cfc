// SettingMenuPages_test.cpp: the settings menus on the headless screen over the generated skin:
// where each entry leads, the radio entry's removal, the highlight and the TV menu's stacking.
#include "ui/pages/settings/SettingMenuPages.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/skin/UiCtrlList.h"
#include "platform/win/Screen.h"
#include "platform/win/testing/DesktopHooks.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"
#include "ui/pages/settings/SettingsPages.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/testing/PageHarness.h"

namespace {

using zanti::pages::testing::PageHarness;

// Drives the settings menus on a headless harness with button ids and focus changes, then checks
// the linker's active page, the control descriptions, the windows and the highlight. Open builds a
// harness with page 1 active and keeps the menu in page_, outside the linker, so the linker's page
// id shows where the menu led. TearDown ends the page before the harness it points into. The
// screen test instead lets the linker make page 32 and compares two captures of the painted
// screen.
class SettingMenuTest : public zplatform::win::testing::WinTest {
 protected:
  template <class Page>
  Page* Open(int aspect = 2) {
    // Replacing harness_ destroys the earlier one, so a test that opens a second menu first
    // deactivates and resets page_, which was built with the old linker's address.
    harness_ = std::make_unique<PageHarness>(aspect);
    harness_->AddView(1);
    harness_->Linker().ActivatePage(1, 0);
    auto page = std::make_unique<Page>(Page::kPageId, &harness_->Linker());
    Page* raw = page.get();
    // EXPECT and not ASSERT: a fatal assertion needs a void function, and this one returns the
    // page.
    EXPECT_TRUE(page->Activated());
    page_ = std::move(page);
    return raw;
  }
  void TearDown() override {
    // The page goes first, while its linker and frame still exist; the base class's TearDown comes
    // last.
    if (page_) page_->Deactivated();
    page_.reset();
    harness_.reset();
    WinTest::TearDown();
  }
  const UiCtrlDesc* Desc(UINT id) const {
    CUiCtrlList* list = page_->GetCtrlList();
    // Points into the live control list, so a test that compares before and after must copy the
    // description.
    return list->GetAt(list->FindCtrlIndex(static_cast<int>(id)));
  }
  std::unique_ptr<PageHarness> harness_;
  std::unique_ptr<CMorlPage> page_;
};

TEST_F(SettingMenuTest, EveryEntryOpensItsPage) {
  struct Case { int menu; UINT button; int opens; };
  const Case cases[] = {
      {32, 3101, 33},  {32, 3102, 38}, {32, 3103, 108}, {32, 3104, 56},  {32, 3105, 57}, {32, 3106, 58},
      {32, 3687, 82},  {33, 3107, 34}, {33, 3108, 35},  {33, 3109, 36},  {33, 3110, 37}, {38, 3111, 39},
      {38, 3112, 158}, {38, 4100, 124}, {38, 3113, 50}, {38, 4000, 121}, {38, 3123, 155},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.menu << ":" << c.button);
    // Every case starts from a fresh harness; otherwise the page opened by one case would still be
    // active in the next.
    if (page_) page_->Deactivated();
    page_.reset();
    harness_.reset();
    if (c.menu == 32) Open<CSettingMainPage>();
    if (c.menu == 33) Open<CSettingGeneralPage>();
    if (c.menu == 38) Open<CSettingTvPage>();
    EXPECT_TRUE(page_->OnBtnClicked(c.button));
    EXPECT_EQ(harness_->Linker().GetActivePageId(), c.opens);
  }
}

TEST_F(SettingMenuTest, BackReplacesTheMenuWithItsParent) {
  Open<CSettingTvPage>();
  // With page 50 active, the 32 expected below can only come from the menu's back button, not from
  // the harness's starting page.
  harness_->Linker().ActivatePage(50, 0);
  EXPECT_TRUE(page_->OnBtnClicked(3006));
  EXPECT_EQ(harness_->Linker().GetActivePageId(), 32);
  page_->Deactivated();
  page_.reset();
  Open<CSettingMainPage>();
  EXPECT_TRUE(page_->OnBtnClicked(3006));
  EXPECT_EQ(harness_->Linker().GetActivePageId(), 1);
}

TEST_F(SettingMenuTest, WithoutRadioTheLaterEntriesMoveUpOnePlace) {
  auto* menu = Open<CSettingMainPage>();
  // Copies, because RemoveRadioEntry rewrites the live descriptions. They are the places that
  // 3104, 3105 and 3106 are to take.
  const UiCtrlDesc before[] = {*Desc(3103), *Desc(3104), *Desc(3105)};
  const POINT highlight = menu->GetHighlightPosition(2);
  menu->RemoveRadioEntry();
  EXPECT_FALSE(menu->GetCtrl(3103)->IsWindowVisible());
  EXPECT_EQ(Desc(3103)->visible, 0);
  // Pairs by index with before: 3104 is expected at before[0], the old place of 3103.
  const UINT moved[] = {3104, 3105, 3106};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(moved[i]);
    EXPECT_EQ(Desc(moved[i])->x, before[i].x);
    EXPECT_EQ(Desc(moved[i])->y, before[i].y);
    CRect window;
    menu->GetCtrl(moved[i])->GetWindowRect(&window);
    // GetWindowRect gives screen coordinates, while the scaled rectangle is relative to the
    // frame's client area.
    harness_->Frame().ScreenToClient(&window);
    CRect expected;
    // The place comes from the entry before, the size from the moved entry itself.
    menu->ScaleRect(CRect(before[i].x, before[i].y, before[i].x + Desc(moved[i])->width,
                          before[i].y + Desc(moved[i])->height), expected);
    EXPECT_EQ(window, expected);
  }
  EXPECT_EQ(menu->GetHighlightPosition(2).x, highlight.x);
}

TEST_F(SettingMenuTest, HighlightFollowsTheEntriesAtTheScreensAspect) {
  auto* menu = Open<CSettingMainPage>(1);
  // Aspect class 1 selects the second column of the position table: 908 for entry 0, where Open's
  // usual class 2 would give 948.
  EXPECT_EQ(menu->GetHighlightPosition(0).x, 908);
  // 3104 - 3101 gives index 3. Choosing it again changes nothing and returns FALSE; 3687 then
  // clears it to -1, which counts as a change.
  EXPECT_TRUE(menu->SelectHighlight(3104));
  EXPECT_EQ(menu->GetHighlight(), 3);
  EXPECT_FALSE(menu->SelectHighlight(3104));
  EXPECT_TRUE(menu->SelectHighlight(3687));  // the DVD entry has none
  EXPECT_EQ(menu->GetHighlight(), -1);
}

// No card capabilities, no country stored (1, whose standard is NTSC_M without country data):
// the options and caption entries run down from the top with no room for the hidden ones.
TEST_F(SettingMenuTest, TvMenuStacksOnlyTheShownEntries) {
  auto* menu = Open<CSettingTvPage>();
  // The hidden 3111 still marks where the stack begins, so the first shown entry must land on its
  // y.
  const int top = Desc(3111)->y;
  for (UINT hidden : {3111u, 3112u, 4100u, 4000u}) {
    EXPECT_FALSE(menu->GetCtrl(hidden)->IsWindowVisible()) << hidden;
  }
  EXPECT_FALSE(menu->IsParentalAvailable());
  EXPECT_TRUE(menu->IsCaptionAvailable());
  EXPECT_TRUE(menu->GetCtrl(3113)->IsWindowVisible());
  EXPECT_TRUE(menu->GetCtrl(3123)->IsWindowVisible());
  EXPECT_EQ(Desc(3113)->y, top);
  // Entries are spaced by the height of the one above plus 10 design units.
  EXPECT_EQ(Desc(3123)->y, top + Desc(3113)->height + 10);
  EXPECT_EQ(CWnd::GetFocus(), menu->GetCtrl(3123));
}

TEST_F(SettingMenuTest, GeneralMenuHidesTheCaptionEntryOfItsLayout) {
  auto* menu = Open<CSettingGeneralPage>();
  EXPECT_FALSE(menu->GetCtrl(3123)->IsWindowVisible());
  EXPECT_TRUE(menu->GetCtrl(3838)->IsWindowVisible());
}

}  // namespace

namespace {

// The settings menu painted by the frame, as the user sees it: the focused entry's highlight
// shows at its place. The screens go to ZANTI_SCREENSHOT_DIR when it is set.
class SettingMenuScreen : public zplatform::win::testing::WinTest {};

TEST_F(SettingMenuScreen, TheFocusedEntrysHighlightIsPainted) {
  for (int aspect : {1, 2}) {
    SCOPED_TRACE(aspect);
    PageHarness harness(aspect);
    auto& frame = static_cast<zanti::shell::testing::TestFrame&>(harness.Frame());
    // A plain pointer to this round's linker, cleared at the end of the round before the harness
    // is destroyed.
    frame.m_pPageLinker = &harness.Linker();
    // With this maker the linker creates page 32 itself, so the cast below finds a real
    // CSettingMainPage.
    CPageLinkerTestPeer::SetPageMaker(harness.Linker(), &zanti::pages::MakeSettingsPage);
    ASSERT_TRUE(harness.Linker().ActivatePage(32, 0));
    auto* menu = dynamic_cast<CSettingMainPage*>(harness.Linker().GetActivePage());
    ASSERT_NE(menu, nullptr);
    // Paints the frame first and the controls over it; the pumps let queued messages arrive before
    // a capture is taken.
    auto paint = [&] {
      frame.Invalidate();
      frame.UpdateWindow();
      harness.Pump();
      for (const PageCtrlEntry& entry : menu->GetCtrlTable()) entry.pWnd->UpdateWindow();
      harness.Pump();
    };
    menu->GetCtrl(3687)->SetFocus();  // the DVD entry has no highlight
    paint();
    EXPECT_EQ(menu->GetHighlight(), -1);
    std::vector<uint32_t> plain;
    CaptureScreenForTesting(&plain);
    menu->GetCtrl(3101)->SetFocus();
    paint();
    EXPECT_EQ(menu->GetHighlight(), 0);
    std::vector<uint32_t> lit;
    const SIZE size = CaptureScreenForTesting(&lit);
    if (const char* dir = std::getenv("ZANTI_SCREENSHOT_DIR"); dir != nullptr && *dir) {
      CString name;
      name.Format(L"settings-menu-aspect-%d", aspect);
      SaveScreenshotToDirW(name);
    }
    // Some pixel right of and below the highlight's scaled place changed.
    const POINT at = menu->GetHighlightPosition(0);
    CRect place;
    // A square of 40 by 40 design units from the highlight's corner; at aspect 1 it runs from
    // (908, 519) to (948, 559) before scaling.
    menu->ScaleRect(CRect(at.x, at.y, at.x + 40, at.y + 40), place);
    bool changed = false;
    for (int y = place.top; y < place.bottom && y < size.cy; ++y) {
      for (int x = place.left; x < place.right && x < size.cx; ++x) {
        // The captures are stored row by row; the loop bounds keep the index inside the screen.
        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(size.cx) + static_cast<size_t>(x);
        changed = changed || plain[i] != lit[i];
      }
    }
    EXPECT_TRUE(changed);
    // Leaves the menu while the frame and the linker still exist.
    harness.Linker().ActivatePage(1, 0);
    frame.m_pPageLinker = nullptr;
  }
}

}  // namespace
