// SettingParentalControlPage_test.cpp: the rating page on the headless screen: each rating
// system's entries, defaults and stored values, the Australian scale, the downloaded dimensions
// as lists or check boxes, the enabling, Cancel after advanced settings, and the session gate.
#include "ui/pages/settings/SettingParentalControlPage.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/skin/UiCtrlList.h"
#include "platform/win/ModalHook.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/MessageBox.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/framework/testing/PageHarness.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"

namespace {

using zanti::pages::testing::PageHarness;
using Page = CSettingParentalControlPage;

// Fixture that runs the real page class in a harness with a configuration of its own for each
// test. Each test starts on page 130 with country 1, the session unlocked and no rating stored, so
// the page under test shows defaults unless the test stores something first.
class ParentalRatingPageTest : public zplatform::win::testing::WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    harness_ = std::make_unique<PageHarness>(2);
    frame().m_pConfigure.reset(&harness_->Config());  // borrowed, released in TearDown
    // Every rating page id arrives with construct id 122, so the branch tests that and not
    // nPageId; nArg1 carries the rating mode that tells the pages apart. LoadSettings runs before
    // the linker receives the page. Other pages come from the harness.
    CPageLinkerTestPeer::SetPageMaker(harness_->Linker(), [this](const PageClassSpec& spec, CPageLinker* linker) -> std::unique_ptr<CMorlPage> {
      if (spec.nConstructId == Page::kPageId) {
        auto page = std::make_unique<Page>(spec.nConstructId, linker, spec.nArg1);
        page->LoadSettings();
        return page;
      }
      return harness_->MakePage(spec.nPageId);
    });
    frame().m_pPageLinker = &harness_->Linker();
    frame().m_bParentalUnlocked = TRUE;
    SetCountry(1);
    // Page 130 is opened from page 1 so that it is the page left behind: a refused rating page
    // leaves it active, and OK returns to it.
    ASSERT_TRUE(harness_->Linker().ActivatePage(1, 0));
    ASSERT_TRUE(harness_->Linker().ActivatePage(130, 0));
    // A message box runs a modal loop that would hold the test, so the hook posts IDOK to it. It
    // also counts the box and joins its lines without a separator, so a search in lastBox_ should
    // use words that stand within one line.
    zplatform::win::SetModalLoopHook([this](HWND) {
      if (CMessageBox* box = frame().GetMessageBox()) {
        ++boxes_;
        lastBox_.Empty();
        for (const CString& line : box->GetLines()) lastBox_ += line;
        ::PostMessageW(box->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
      }
    });
  }
  // The hook goes first because it captures the fixture. Page 1 is activated while linker and
  // configuration still exist, so the rating page can leave normally. The frame must release the
  // configuration before the harness is destroyed, or both would delete it.
  void TearDown() override {
    zplatform::win::SetModalLoopHook(nullptr);
    harness_->Linker().ActivatePage(1, 0);
    frame().m_pPageLinker = nullptr;
    (void)frame().m_pConfigure.release();  // the harness owns the configuration
    harness_.reset();
    WinTest::TearDown();
  }
  zanti::shell::testing::TestFrame& frame() { return static_cast<zanti::shell::testing::TestFrame&>(harness_->Frame()); }
  CMorlConfigure& config() { return harness_->Config(); }
  // The country is kept under the key of the active device, so the device is made active first.
  // The tests call this before Open, since the country decides the mode a page runs in.
  void SetCountry(DWORD country) {
    config().SetActiveDevicePnpID(L"card-a");
    auto key = config().CreateDeviceKey(L"card-a");
    config().SetCountryCode(key.get(), country);
  }
  // The linker owns the page, so the tests use the reference only until they leave that page.
  Page& Open(int pageId) {
    EXPECT_TRUE(harness_->Linker().ActivatePage(pageId, 0)) << pageId;
    auto* page = dynamic_cast<Page*>(harness_->Linker().GetActivePage());
    EXPECT_NE(page, nullptr);
    return *page;
  }
  static CBitmapComboBox& List(Page& page) { return *page.Ctrl<CBitmapComboBox>(Page::kLevelList); }
  static CString ListText(Page& page, int row) {
    CString text;
    List(page).GetLBText(row, text);
    return text;
  }
  static CString TextOf(Page& page, UINT id) {
    CString text;
    page.GetCtrl(id)->GetWindowText(text);
    return text;
  }
  // False covers both a control that was never created and one that is hidden.
  static bool Shown(Page& page, UINT id) { return page.GetCtrl(id) != nullptr && page.GetCtrl(id)->IsWindowVisible(); }
  static bool Enabled(Page& page, UINT id) { return page.GetCtrl(id)->IsWindowEnabled() != FALSE; }
  // Setting the selection from code sends no notification, so CBN_SELCHANGE is passed to the page
  // by hand, as if the user had picked the row.
  static void Choose(Page& page, int row) {
    List(page).SetCurSel(row);
    LRESULT result = 1;
    page.PreWindowProc(WM_COMMAND, MAKEWPARAM(Page::kLevelList, CBN_SELCHANGE), 0, &result);
  }
  // A downloaded table whose dimension 0 has values "A0".. with full texts "Full 0"..
  void SetDownloadedTable(int values, bool graduated) {
    RatingRegionTable table;
    table.m_nRegion = 5;
    RatingDimension dim;
    dim.m_nGraduated = graduated ? 1 : 0;
    dim.m_strName = L"Violence";
    for (int i = 0; i < values; ++i) {
      CString a, f;
      a.Format(L"A%d", i);
      f.Format(L"Full %d", i);
      // Value 1 has an empty abbreviation, which lets a test see what the page shows in its place.
      dim.m_Values.push_back({i == 1 ? CString() : a, f});
    }
    dim.m_nValueCount = values;
    // The same dimension is entered twice, so pages 135 (dimension 0) and 136 (dimension 1) have
    // data and later ones have none.
    table.m_Dimensions = {dim, dim};
    table.m_nDimensionCount = 2;
    // Index 2 is the slot for region 5.
    frame().m_RatingTables[2] = table;
  }

  std::unique_ptr<PageHarness> harness_;
  int boxes_ = 0;
  CString lastBox_;
};

// A page asked for before this session's password check (another process's request included)
// is refused.
TEST_F(ParentalRatingPageTest, RefusedWithoutTheSessionsCheck) {
  frame().m_bParentalUnlocked = FALSE;
  // One id each for the TV, film and downloaded kinds of page.
  for (int id : {122, 132, 140}) {
    EXPECT_FALSE(harness_->Linker().ActivatePage(id, 0)) << id;
    EXPECT_EQ(harness_->Linker().GetActivePageId(), 130);
  }
}

TEST_F(ParentalRatingPageTest, EachSystemShowsItsEntriesAndDefaults) {
  // A case with rows 0 expects the list layout; entries, selected, shown and description then
  // apply. With rows above 0 it expects check boxes and those four are unused.
  struct Case { int page; DWORD country; int mode; int rows; int entries; int selected; const wchar_t* shown; int description; };
  const Case cases[] = {
      {122, 1, 0, 0, 7, 3, L"TV-G", 548},
      {122, 61, 0, 0, 7, 2, L"Block PG and above", 705},
      {133, 61, 0, 0, 7, 2, L"Block PG and above", 705},
      {132, 1, 1, 7, 0, -1, nullptr, 0},
      {133, 1, 2, 0, 7, 4, L"PG", 589},
      {134, 1, 3, 0, 6, 3, L"13 ans+", 595},
  };
  for (const Case& c : cases) {
    // The trace number holds both inputs: page 133 in country 61 reads 13361.
    SCOPED_TRACE(c.page * 100 + static_cast<int>(c.country));
    SetCountry(c.country);
    Page& page = Open(c.page);
    EXPECT_EQ(page.GetMode(), c.mode);
    EXPECT_EQ(page.IsCheckLayout(), c.rows > 0);
    EXPECT_EQ(page.GetRowCount(), c.rows);
    EXPECT_EQ(Shown(page, Page::kLevelList), c.rows == 0);
    // Advanced settings belong to mode 0 alone, which includes page 133 when country 61 turns it
    // into the Australian scale.
    EXPECT_EQ(Shown(page, Page::kAdvanced), c.mode == 0);
    if (c.rows == 0) {
      EXPECT_EQ(List(page).GetCount(), c.entries);
      EXPECT_EQ(List(page).GetCurSel(), c.selected);
      EXPECT_EQ(ListText(page, c.selected), c.shown);
      EXPECT_EQ(TextOf(page, Page::kDescription), zanti::pages::SkinText(&harness_->Res(), c.description));
    } else {
      // Four of the seven film rows are in view, boxes 0 to 3, so box 4 is hidden until the rows
      // scroll.
      EXPECT_EQ(TextOf(page, Page::kFirstCheck + 2), L"PG-13");
      EXPECT_TRUE(Shown(page, Page::kFirstCheck + 3));
      EXPECT_FALSE(Shown(page, Page::kFirstCheck + 4)) << "the second row scrolls in";
      EXPECT_TRUE(Shown(page, Page::kScrollDown));
    }
    harness_->Linker().ActivatePreviousPage();
  }
}

// Opening and leaving without OK writes no rating; OK stores the mode's values only.
TEST_F(ParentalRatingPageTest, OnlyOkStoresTheModesValues) {
  DWORD value = 0;
  Page& tv = Open(122);
  tv.OnBtnClicked(Page::kCancel);
  // A failing read means the value was never written: the page showed its default TV-G without
  // storing it.
  EXPECT_NE(config().GetVChipRating(&value), ERROR_SUCCESS);
  EXPECT_NE(config().GetVChipTVBlocking(&value), ERROR_SUCCESS);

  Page& again = Open(122);
  // The click is not reported to the page here, so the blocking value of 1 read below shows that
  // OK takes the state from the box itself.
  again.Ctrl<CCheckBox>(Page::kControlOn)->SetCheck(BST_CHECKED);
  Choose(again, 5);
  EXPECT_TRUE(again.OnBtnClicked(Page::kOk));
  EXPECT_EQ(harness_->Linker().GetActivePageId(), 130);
  ASSERT_EQ(config().GetVChipRating(&value), ERROR_SUCCESS);
  EXPECT_EQ(value, 5u);
  config().GetVChipCurSelRating(&value);
  EXPECT_EQ(value, 5u);
  config().GetVChipTVBlocking(&value);
  EXPECT_EQ(value, 1u);

  // A stored 9 is outside the seven entries and selects row 3, whereas a missing value selects the
  // default, row 4.
  config().SetCanadaEnglang(0, 0, 9);
  Page& canada = Open(133);
  EXPECT_EQ(List(canada).GetCurSel(), 3) << "a level beyond the list shows G";
  Choose(canada, 6);
  canada.OnBtnClicked(Page::kOk);
  // The two other values start at 7, so a sum of 0 proves that they were read back as 0.
  DWORD r0 = 7, r1 = 7, level = 0;
  config().GetCanadaEnglang(&r0, &r1, &level);
  EXPECT_EQ(level, 6u);
  EXPECT_EQ(r0 + r1, 0u);

  Page& film = Open(132);
  film.Ctrl<CCheckBox>(Page::kFirstCheck + 3)->SetCheck(BST_CHECKED);
  film.OnBtnClicked(Page::kOk);
  // Filled with 9 so that a flag the read leaves untouched would show. Box 3 maps to the fourth
  // flag.
  DWORD m[7] = {9, 9, 9, 9, 9, 9, 9};
  ASSERT_EQ(config().GetMPAA(&m[0], &m[1], &m[2], &m[3], &m[4], &m[5], &m[6]), ERROR_SUCCESS);
  EXPECT_EQ((std::vector<DWORD>(m, m + 7)), (std::vector<DWORD>{0, 0, 0, 1, 0, 0, 0}));

  SetCountry(61);
  // Page 133 now runs in mode 0: row 4 replaces the TV level 5 stored earlier, and the Canadian
  // English level stays at 6.
  Page& au = Open(133);
  Choose(au, 4);
  au.OnBtnClicked(Page::kOk);
  config().GetVChipRating(&value);
  EXPECT_EQ(value, 4u) << "the Australian scale stores the TV level";
  config().GetCanadaEnglang(&r0, &r1, &level);
  EXPECT_EQ(level, 6u);
}

TEST_F(ParentalRatingPageTest, ControlOffDisablesTheChoicesAndAdvancedNeedsTvY7) {
  Page& page = Open(122);
  // Nothing is stored, so control starts off and only OK and Cancel among the tested controls are
  // enabled.
  for (UINT id : {Page::kBlockUnrated, Page::kLevelList, Page::kListCaption, Page::kDescription, Page::kAdvanced}) {
    EXPECT_FALSE(Enabled(page, id)) << id;
  }
  EXPECT_TRUE(Enabled(page, Page::kOk));
  EXPECT_TRUE(Enabled(page, Page::kCancel));
  page.Ctrl<CCheckBox>(Page::kControlOn)->SetCheck(BST_CHECKED);
  // The enabling follows the click handler, so the click is reported after the box is set.
  page.OnBtnClicked(Page::kControlOn);
  EXPECT_TRUE(Enabled(page, Page::kLevelList));
  EXPECT_TRUE(Enabled(page, Page::kAdvanced)) << "TV-G";
  for (int row : {0, 1}) {
    Choose(page, row);
    EXPECT_FALSE(Enabled(page, Page::kAdvanced)) << row;
  }
  Choose(page, 2);
  EXPECT_TRUE(Enabled(page, Page::kAdvanced));
  // Read before OK: the level looked at is written as soon as the selection changes, apart from
  // the stored level.
  DWORD looked = 0;
  config().GetVChipCurSelRating(&looked);
  EXPECT_EQ(looked, 2u) << "the level looked at follows the list";
  harness_->Screenshot(page, L"parental-ratings");
}

// Choosing another level drops content settings in force; Cancel after advanced settings were
// stored in this visit discards them with one notice and keeps the stored level.
TEST_F(ParentalRatingPageTest, AdvancedSettingsFollowTheLevelAndCancelDropsThem) {
  // Level 4 is stored with content settings in force. Choosing row 5 shows the first box and
  // clears the flag at once, before any OK.
  config().SetVChipRating(4);
  config().SetVChipSetTVSubRating(1);
  Page& page = Open(122);
  Choose(page, 5);
  EXPECT_EQ(boxes_, 1);
  DWORD value = 1;
  config().GetVChipSetTVSubRating(&value);
  EXPECT_EQ(value, 0u);
  // These two flags stand for a visit to the advanced page that stored something. Cancel then
  // shows the second box, clears both, and takes the level looked at from 5 back to the stored 4.
  config().SetVChipSetTVSubRating(1);
  config().SetVChipSaveAdvSetting(1);
  page.OnBtnClicked(Page::kCancel);
  EXPECT_EQ(boxes_, 2);
  EXPECT_NE(lastBox_.Find(L"cleared"), -1) << lastBox_.GetString();
  config().GetVChipSetTVSubRating(&value);
  EXPECT_EQ(value, 0u);
  config().GetVChipSaveAdvSetting(&value);
  EXPECT_EQ(value, 0u);
  config().GetVChipRating(&value);
  EXPECT_EQ(value, 4u);
  config().GetVChipCurSelRating(&value);
  EXPECT_EQ(value, 4u) << "the level looked at is the stored one again";
}

TEST_F(ParentalRatingPageTest, AnUngraduatedDimensionIsCheckBoxesInScrollRows) {
  SetDownloadedTable(6, false);
  DownloadedDimensionSetting stored;
  stored.Blocked[2] = 1;
  BYTE record[DownloadedDimensionSetting::kSize];
  stored.ToBytes(record);
  // Page 136 is dimension 1, because the downloaded dimensions start at page 135.
  config().SetDownloadDim(1, record);
  Page& page = Open(136);  // dimension 1
  EXPECT_TRUE(page.IsCheckLayout());
  EXPECT_EQ(page.GetRowCount(), 6);
  EXPECT_EQ(TextOf(page, Page::kFirstCheck), L"A0");
  EXPECT_EQ(TextOf(page, Page::kFirstCheck + 1), L" ") << "an empty abbreviation";
  EXPECT_TRUE(page.Ctrl<CCheckBox>(Page::kFirstCheck + 2)->GetCheck() == BST_CHECKED);
  EXPECT_FALSE(Shown(page, Page::kFirstCheck + 6));
  EXPECT_TRUE(Shown(page, Page::kScrollUp));
  EXPECT_TRUE(Shown(page, Page::kScrollDown));
  CUiCtrlList& list = *page.GetCtrlList();
  // In this layout the description sits level with the lower scroll arrow.
  EXPECT_EQ(list.GetAt(list.FindCtrlIndex(Page::kDescription))->y, list.GetAt(list.FindCtrlIndex(Page::kScrollDown))->y);
  EXPECT_TRUE(Shown(page, Page::kDescription));
  // The focus describes the value; the table's full text.
  NMHDR hdr{page.GetCtrl(Page::kFirstCheck + 4)->GetSafeHwnd(), Page::kFirstCheck + 4, static_cast<UINT>(NM_SETFOCUS)};
  page.PreWindowProc(WM_BUTTON_FOCUS, Page::kFirstCheck + 4, reinterpret_cast<LPARAM>(&hdr), nullptr);
  EXPECT_NE(TextOf(page, Page::kDescription).Find(L"Full 4"), -1);
  // The wheel scrolls the rows.
  page.PreWindowProc(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0, nullptr);
  // A delta of -120 is one wheel notch down. The scroll is spread over timer ticks, so it is still
  // running here and the timers must be run until it ends before the test goes on.
  EXPECT_TRUE(page.IsScrolling());
  harness_->Screenshot(page, L"parental-dimension");
  while (page.IsScrolling()) harness_->RunTimers(page, 50);
  page.Ctrl<CCheckBox>(Page::kFirstCheck + 5)->SetCheck(BST_CHECKED);
  page.OnBtnClicked(Page::kOk);
  BYTE back[DownloadedDimensionSetting::kSize] = {};
  ASSERT_EQ(config().GetDownloadDim(1, back), ERROR_SUCCESS);
  // The flags follow 12 leading bytes, four bytes each: Blocked[2] is at 12 + 8 = 20 and
  // Blocked[5] at 12 + 20 = 32. The first comes from the stored record and must survive the save;
  // the second is the box just checked.
  std::vector<BYTE> golden(52, 0);
  golden[12 + 4 * 2] = 1;
  golden[12 + 4 * 5] = 1;
  EXPECT_EQ(std::vector<BYTE>(back, back + 52), golden);
}

TEST_F(ParentalRatingPageTest, AGraduatedDimensionIsAListByLevel) {
  SetDownloadedTable(4, true);
  struct Case { int32_t level; int selected; };
  // Level 2 matches row 2. Level 7 matches none of the four entries, so the last one, row 3, is
  // selected and its text described.
  for (const Case& c : {Case{2, 2}, Case{7, 3}}) {
    SCOPED_TRACE(c.level);
    DownloadedDimensionSetting stored;
    stored.Level = c.level;
    BYTE record[DownloadedDimensionSetting::kSize];
    stored.ToBytes(record);
    config().SetDownloadDim(0, record);
    Page& page = Open(135);
    EXPECT_FALSE(page.IsCheckLayout());
    EXPECT_EQ(List(page).GetCount(), 4);
    EXPECT_EQ(List(page).GetCurSel(), c.selected) << "no match: the last entry";
    EXPECT_EQ(TextOf(page, Page::kDescription), page.GetValues().dimensions[0].Level == 2 ? L"Full 2" : L"Full 3");
    harness_->Linker().ActivatePreviousPage();
  }
  Page& page = Open(135);
  Choose(page, 1);
  page.OnBtnClicked(Page::kOk);
  BYTE back[DownloadedDimensionSetting::kSize] = {};
  config().GetDownloadDim(0, back);
  // The record held level 7 from the last case, so 1 shows that OK stored the chosen row's level.
  EXPECT_EQ(DownloadedDimensionSetting::FromBytes(back).Level, 1);
  // A dimension the table lacks shows nothing to choose.
  Page& missing = Open(140);
  EXPECT_EQ(List(missing).GetCount(), 0);
}

}  // namespace
