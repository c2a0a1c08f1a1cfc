// SettingParentalMorePages_test.cpp: the advanced TV content settings and the downloaded
// dimensions menu on the headless screen: what each level offers, defaults stored only by OK,
// the marks the rating page reads, the dimension buttons and their scrolling by screen shape.
#include <gtest/gtest.h>

#include "platform/win/testing/WinFixture.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/framework/testing/PageHarness.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"
#include "ui/pages/settings/SettingParentalAdvPage.h"
#include "ui/pages/settings/SettingParentalControlPage.h"
#include "ui/pages/settings/SettingParentalDownloadPage.h"

namespace {

using zanti::pages::testing::PageHarness;
using Adv = CSettingParentalControlAdvPage;
using Menu = CSettingParentalControlDownloadRRTPage;

// Drives the advanced content page and the dimensions menu through a page linker on a headless
// harness built for a given screen aspect. Start opens the parental lock and activates page 1 and
// then page 130, so going back from a page under test lands on 130. The frame borrows the
// harness's configuration and linker, which Stop detaches before the harness is destroyed. Tests
// set the configuration or the downloaded table first and then call Open, since the menu reads its
// table during activation.
class ParentalMorePagesTest : public zplatform::win::testing::WinTest {
 protected:
  void SetUp() override { Start(2); }
  void Start(int aspect) {
    // A test may call Start again for another aspect; the old harness has to be detached before it
    // is replaced.
    if (harness_) Stop();
    harness_ = std::make_unique<PageHarness>(aspect);
    frame().m_pConfigure.reset(&harness_->Config());  // borrowed, released in Stop
    CPageLinkerTestPeer::SetPageMaker(harness_->Linker(), [this](const PageClassSpec& spec, CPageLinker* linker) -> std::unique_ptr<CMorlPage> {
      std::unique_ptr<CMorlPage> page;
      // The rating page is matched by construct id, not page id, because one class serves several
      // pages and nArg1 tells them apart.
      if (spec.nConstructId == CSettingParentalControlPage::kPageId) {
        page = std::make_unique<CSettingParentalControlPage>(spec.nConstructId, linker, spec.nArg1);
      } else if (spec.nPageId == Adv::kPageId) {
        page = std::make_unique<Adv>(spec.nPageId, linker);
      } else if (spec.nPageId == Menu::kPageId) {
        page = std::make_unique<Menu>(spec.nPageId, linker);
      } else {
        return harness_->MakePage(spec.nPageId);
      }
      page->LoadSettings();
      return page;
    });
    frame().m_pPageLinker = &harness_->Linker();
    frame().m_bParentalUnlocked = TRUE;
    ASSERT_TRUE(harness_->Linker().ActivatePage(1, 0));
    ASSERT_TRUE(harness_->Linker().ActivatePage(130, 0));
  }
  void Stop() {
    // Leaving for page 1 comes first, so the page under test is deactivated while the linker and
    // configuration are still attached to the frame.
    harness_->Linker().ActivatePage(1, 0);
    frame().m_pPageLinker = nullptr;
    (void)frame().m_pConfigure.release();  // the harness owns the configuration
    harness_.reset();
  }
  void TearDown() override {
    Stop();
    WinTest::TearDown();
  }
  zanti::shell::testing::TestFrame& frame() { return static_cast<zanti::shell::testing::TestFrame&>(harness_->Frame()); }
  CMorlConfigure& config() { return harness_->Config(); }
  template <class P>
  P& Open(int pageId) {
    EXPECT_TRUE(harness_->Linker().ActivatePage(pageId, 0)) << pageId;
    auto* page = dynamic_cast<P*>(harness_->Linker().GetActivePage());
    EXPECT_NE(page, nullptr);
    return *page;
  }
  static CBitmapComboBox& List(CMorlPage& page, UINT id) { return *dynamic_cast<CBitmapComboBox*>(page.GetCtrl(id)); }
  // A downloaded table of n dimensions; the odd ones graduated.
  void SetDownloadedTable(int n) {
    RatingRegionTable table;
    table.m_nRegion = 5;
    for (int k = 0; k < n; ++k) {
      RatingDimension dim;
      // Even dimensions are ungraduated (0) and odd ones graduated (1), so neighbouring buttons
      // exercise both layouts of the rating page.
      dim.m_nGraduated = k % 2;
      dim.m_strName.Format(L"Dimension %d", k);
      dim.m_Values = {{L"X", L"Extreme"}, {L"Y", L"Young"}};
      dim.m_nValueCount = 2;
      table.m_Dimensions.push_back(dim);
    }
    table.m_nDimensionCount = n;
    frame().m_RatingTables[2] = table;
  }

  std::unique_ptr<PageHarness> harness_;
};

TEST_F(ParentalMorePagesTest, BothPagesNeedTheSessionsCheck) {
  frame().m_bParentalUnlocked = FALSE;
  // With three dimensions present, an empty table cannot be the reason for the menu's refusal.
  SetDownloadedTable(3);
  for (int id : {Adv::kPageId, Menu::kPageId}) {
    EXPECT_FALSE(harness_->Linker().ActivatePage(id, 0)) << id;
    EXPECT_EQ(harness_->Linker().GetActivePageId(), 130);
  }
}

TEST_F(ParentalMorePagesTest, EachLevelOffersItsContentSettings) {
  struct Case { DWORD level; int counts[5]; bool enabled[5]; int selected[5]; };
  // The default selection is the last entry of each list, that is count minus one: 4 entries
  // select index 3, and an empty list gives -1. At level 3 the lists with a single entry are
  // disabled, as there is nothing to choose.
  const Case cases[] = {
      {3, {2, 1, 1, 1, 1}, {true, false, false, false, false}, {1, 0, 0, 0, 0}},
      {6, {2, 3, 4, 4, 4}, {true, true, true, true, true}, {1, 2, 3, 3, 3}},
      {1, {0, 0, 0, 0, 0}, {false, false, false, false, false}, {-1, -1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    config().SetVChipCurSelRating(c.level);
    Adv& page = Open<Adv>(Adv::kPageId);
    for (int i = 0; i < 5; ++i) {
      CBitmapComboBox& list = List(page, Adv::kLists[i]);
      EXPECT_EQ(list.GetCount(), c.counts[i]) << i;
      EXPECT_EQ(list.IsWindowEnabled() != FALSE, c.enabled[i]) << i;
      EXPECT_EQ(list.GetCurSel(), c.selected[i]) << i;
    }
    if (c.level == 6) {
      CString text;
      List(page, Adv::kLists[2]).GetLBText(3, text);
      EXPECT_EQ(text, L"TV-MA");
      List(page, Adv::kLists[1]).GetLBText(0, text);
      EXPECT_EQ(text, zanti::pages::SkinText(&harness_->Res(), 561));
      harness_->Screenshot(page, L"parental-advanced");
    }
    // Going back to page 130 makes the next Open activate the page anew with the next level.
    harness_->Linker().ActivatePreviousPage();
  }
}

// Opening shows the level's defaults and stores nothing; OK stores them, puts them in force and
// marks them for the rating page; Cancel clears the mark.
TEST_F(ParentalMorePagesTest, OnlyOkStoresContentSettings) {
  config().SetVChipCurSelRating(5);
  Adv& page = Open<Adv>(Adv::kPageId);
  DWORD value = 0;
  // Both reads must fail, which shows that opening the page wrote neither the sub-ratings nor the
  // flag that puts them in force.
  EXPECT_NE(config().GetVChipSubRatingL(&value), ERROR_SUCCESS);
  EXPECT_NE(config().GetVChipSetTVSubRating(&value), ERROR_SUCCESS);
  List(page, Adv::kLists[4]).SetCurSel(1);
  EXPECT_TRUE(page.OnBtnClicked(Adv::kOk));
  EXPECT_EQ(harness_->Linker().GetActivePageId(), 130);
  config().GetVChipSubRatingL(&value);
  // The L value was not touched, so this 2 is the default shown for level 5; the V value below is
  // the 1 picked by hand. OK therefore stores defaults and changes alike.
  EXPECT_EQ(value, 2u);
  config().GetVChipSubRatingV(&value);
  EXPECT_EQ(value, 1u);
  config().GetVChipSetTVSubRating(&value);
  EXPECT_EQ(value, 1u);
  config().GetVChipSaveAdvSetting(&value);
  EXPECT_EQ(value, 1u);
  // In force now: the stored values are shown, not the defaults.
  Adv& again = Open<Adv>(Adv::kPageId);
  EXPECT_EQ(List(again, Adv::kLists[4]).GetCurSel(), 1);
  again.OnBtnClicked(Adv::kCancel);
  config().GetVChipSaveAdvSetting(&value);
  EXPECT_EQ(value, 0u);
}

TEST_F(ParentalMorePagesTest, TheRatingPagesAdvancedButtonOpensTheLevelBeingChosen) {
  auto& rating = Open<CSettingParentalControlPage>(122);
  rating.Ctrl<CCheckBox>(CSettingParentalControlPage::kControlOn)->SetCheck(BST_CHECKED);
  // Level 4 is only selected in the list and not saved, so the advanced page can show it only if
  // the rating page passes its pending choice along.
  List(rating, CSettingParentalControlPage::kLevelList).SetCurSel(4);
  rating.OnBtnClicked(CSettingParentalControlPage::kAdvanced);
  auto* adv = dynamic_cast<Adv*>(harness_->Linker().GetActivePage());
  ASSERT_NE(adv, nullptr);
  EXPECT_EQ(adv->GetLevel(), 4);
  adv->OnBtnClicked(Adv::kOk);
  auto* back = dynamic_cast<CSettingParentalControlPage*>(harness_->Linker().GetActivePage());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(List(*back, CSettingParentalControlPage::kLevelList).GetCurSel(), 4) << "the choice not yet saved stays";
  DWORD value = 0;
  config().GetVChipSaveAdvSetting(&value);
  EXPECT_EQ(value, 1u) << "still this visit";
}

TEST_F(ParentalMorePagesTest, DimensionButtonsByTableAndScreen) {
  struct Case { int aspect; int dimensions; int shown; bool scrolls; };
  // Aspect 2 fits 5 buttons, aspect 3 fits 6 and aspect 1 fits 7. Seven dimensions on aspect 1
  // fill the screen exactly and must not scroll, because Scrolls() asks for strictly more than
  // fit. The last case opens an empty menu.
  const Case cases[] = {{2, 3, 3, false}, {2, 8, 5, true}, {3, 8, 6, true}, {1, 7, 7, false}, {1, 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aspect * 100 + c.dimensions);
    // The aspect is fixed when the harness is built, so each case needs a new one, and the table
    // has to be set again on its frame.
    Start(c.aspect);
    SetDownloadedTable(c.dimensions);
    Menu& page = Open<Menu>(Menu::kPageId);
    EXPECT_EQ(page.GetShownDimensions(), c.dimensions);
    int visible = 0;
    // All twenty button ids are counted. With 8 dimensions on aspect 2 the page shows 8 controls,
    // yet only the 5 inside the scroll area report themselves visible.
    for (UINT k = 0; k < 20; ++k) visible += page.GetCtrl(Menu::kFirstDimension + k)->IsWindowVisible() ? 1 : 0;
    EXPECT_EQ(visible, c.shown);
    EXPECT_EQ(page.GetCtrl(Menu::kScrollUp)->IsWindowVisible() != FALSE, c.scrolls);
    EXPECT_EQ(page.GetCtrl(Menu::kScrollDown)->IsWindowVisible() != FALSE, c.scrolls);
    if (c.dimensions > 0) {
      CString name;
      page.GetCtrl(Menu::kFirstDimension + 2)->GetWindowText(name);
      EXPECT_EQ(name, L"Dimension 2");
    }
    if (c.aspect == 2 && c.scrolls) harness_->Screenshot(page, L"parental-dimensions");
  }
}

// A dimension's button opens its rating page, check boxes for an ungraduated one.
TEST_F(ParentalMorePagesTest, ADimensionButtonOpensItsRatingPage) {
  SetDownloadedTable(4);
  // One dimension of each kind: 2 is ungraduated and must give check boxes, 3 is graduated and
  // must not.
  for (UINT k : {2u, 3u}) {
    SCOPED_TRACE(k);
    Menu& page = Open<Menu>(Menu::kPageId);
    page.OnBtnClicked(Menu::kFirstDimension + k);
    // The click asks for page 137 or 138, but the active id is the one the rating page class
    // declares. The mode tells the dimensions apart: 6 for k = 2 and 7 for k = 3.
    EXPECT_EQ(harness_->Linker().GetActivePageId(), CSettingParentalControlPage::kPageId);
    auto* rating = dynamic_cast<CSettingParentalControlPage*>(harness_->Linker().GetActivePage());
    ASSERT_NE(rating, nullptr);
    EXPECT_EQ(rating->GetMode(), 4 + static_cast<int>(k));
    EXPECT_EQ(rating->IsCheckLayout(), k % 2 == 0);
    harness_->Linker().ActivatePreviousPage();
  }
}

}  // namespace
