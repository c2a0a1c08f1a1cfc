// LnbPage_test.cpp: the LNB choices per band and the polarisation items, and the LNB page on
// mocked roles over a real configuration: where it stores per connect type, what each item
// stores, band changes, cancel, and unsaved values kept for a return.
#include "ui/pages/satellite/DvbsLnbPage.h"

#include <gtest/gtest.h>

#include "app/config/MorlConfigure.h"
#include "platform/registry/RegKey.h"
#include "platform/win/Screen.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/pages/satellite/testing/MockedHostTest.h"
#include "ui/pages/satellite/LnbTables.h"

namespace {

using namespace zanti::satellite;

// Checks the band and polarisation lookups directly, then drives the LNB page the way a user
// would. The page tests share one fixture: Open activates the page, gives it a number and connect
// type and loads the record. A test then sets combo boxes or clicks OK or Cancel, and Stored reads
// the configuration back to see what was written. TearDown closes a page that a test left active.
TEST(LnbTables, BandRowsAndPolarisationItems) {
  const LnbBandRow& ku = BandRowOfItem(kBandItemKu);
  // Addresses are compared, so the fallback must be the shared Ku row itself, not an equal copy.
  EXPECT_EQ(&BandRowOfItem(-1), &ku);  // no item counts as Ku
  EXPECT_EQ(ku.lowerMhz, 10700);
  EXPECT_EQ(ku.upperMhz, 12750);
  EXPECT_EQ(ku.lowLoMhz, 9750);
  EXPECT_EQ(ku.lowLoList.size(), 8u);
  EXPECT_EQ(ku.highLoList.size(), 9u);
  EXPECT_EQ(ku.highLoList.back(), 14350);
  EXPECT_EQ(ku.switchList, (std::vector<int>{11700, 0}));
  const LnbBandRow& c = BandRowOfItem(kBandItemC);
  EXPECT_EQ(c.lowerMhz, 3400);
  EXPECT_EQ(c.upperMhz, 4200);
  EXPECT_EQ(c.lowLoList, (std::vector<int>{5150, 5750}));
  EXPECT_TRUE(c.highLoList.empty());
  struct Row {
    int item, filter;
  } rows[] = {{0, 2}, {1, 1}, {2, 3}, {3, 4}, {4, 0}};
  for (const Row& r : rows) {
    EXPECT_EQ(FilterOfPolarisationItem(r.item), r.filter);
    EXPECT_EQ(PolarisationItemOfFilter(r.filter), r.item);
  }
  EXPECT_EQ(FilterOfPolarisationItem(-1), 0);
  EXPECT_EQ(PolarisationItemOfFilter(7), 4);
  EXPECT_EQ(MhzOfText(L"11700"), 11700);
  EXPECT_EQ(MhzOfText(L"0"), 0);
  // Text without digits gives the same 0 as a real "0", so a caller cannot tell the two apart.
  EXPECT_EQ(MhzOfText(L"abc"), 0);
}

class LnbPageTest : public zanti::satellite::testing::MockedHostTest {
 protected:
  void SetUp() override {
    MockedHostTest::SetUp();
    page_ = std::make_unique<CSettingDvbsLNBPage>(74, linker_.get());
  }
  void TearDown() override {
    // A filled control table marks a page that is still active. The page goes before the base
    // TearDown because it was built on the fixture's linker_.
    if (page_ && !page_->GetCtrlTable().empty()) page_->Deactivated();
    page_.reset();
    MockedHostTest::TearDown();
  }
  // Activated, opened for number n of the connect type and loaded, as an opener does.
  void Open(int connectType, int n) {
    // A failed ASSERT returns from Open alone; the calling test carries on. Number and connect
    // type are set before the load, which needs them to pick the record.
    ASSERT_TRUE(page_->Activated());
    page_->SetNumber(n);
    page_->SetConnectType(connectType);
    page_->LoadLnbInfo();
  }
  // Null when the control is no combo box; Text relies on this to tell lists from plain edits.
  CBitmapComboBox* Combo(UINT id) { return dynamic_cast<CBitmapComboBox*>(page_->GetCtrl(id)); }
  CString Text(UINT id) {
    CString text;
    if (CBitmapComboBox* c = Combo(id)) c->GetWindowText(text);
    else page_->GetCtrl(id)->GetWindowText(text);
    return text;
  }
  void SelectBand(int item) {
    Combo(CSettingDvbsLNBPage::kBand)->SetCurSel(item);
    LRESULT result = 1;
    // SetCurSel sends no notification, so the selection change (code 1 in the high word) is passed
    // to the page by hand. Without it the band's defaults would not be applied.
    page_->PreWindowProc(WM_COMMAND, MAKEWPARAM(CSettingDvbsLNBPage::kBand, 1), 0, &result);
  }
  // The motor flag chooses between two separate records that share the number n.
  LnbInfo Stored(int n, bool motor) { return ReadLnbInfo(harness_.Config(), key_, n, motor); }

  std::unique_ptr<CSettingDvbsLNBPage> page_;
};

TEST_F(LnbPageTest, StoresWhereTheConnectTypeKeepsIt) {
  struct Row {
    int type, n;
    bool motor;
  } rows[] = {{2, 7, true}, {6, 2, false}, {1, 0, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.type);
    Open(r.type, r.n);
    // Item 0 stands for filter 2, which is the value expected in the record below.
    Combo(CSettingDvbsLNBPage::kPolarisation)->SetCurSel(0);
    page_->OnBtnClicked(CSettingDvbsLNBPage::kOk);
    const LnbInfo stored = Stored(r.n, r.motor);
    EXPECT_EQ(stored.stored, 1);
    EXPECT_EQ(stored.polarisation, 2);
    // The record under the opposite motor flag must stay unstored. For type 2 and number 7 that is
    // the one read with motor false.
    EXPECT_EQ(Stored(r.n, !r.motor).stored, 0);
    // The same page object is activated again by the next row's Open.
    page_->Deactivated();
  }
}

TEST_F(LnbPageTest, ShowsTheStoredRecordAndEachItemStoresItsValue) {
  LnbInfo own;
  own.stored = 1;
  own.lowLoMhz = 9999;  // in no list
  own.switchMhz = 0;
  // Outside 1 to 4, so the list must fall back to item 4.
  own.polarisation = 7;
  WriteLnbInfo(harness_.Config(), key_, 3, false, own);
  Open(7, 3);
  EXPECT_EQ(Text(CSettingDvbsLNBPage::kLowLo), CString(L"9999"));
  EXPECT_EQ(Text(CSettingDvbsLNBPage::kSwitch), CString(L"0"));
  EXPECT_EQ(Combo(CSettingDvbsLNBPage::kPolarisation)->GetCurSel(), 4);
  // The last pair leaves item 2 selected, so the OK below stores a valid filter in place of the 7.
  for (auto [item, value] : {std::pair{0, 2}, {1, 1}, {4, 0}, {2, 3}}) {
    Combo(CSettingDvbsLNBPage::kPolarisation)->SetCurSel(item);
    ASSERT_TRUE(page_->CollectLnbInfo());
    EXPECT_EQ(page_->GetLnbInfo().polarisation, value) << item;
  }
  page_->OnBtnClicked(CSettingDvbsLNBPage::kOk);
  // A value missing from the list must survive being shown, collected and stored again.
  EXPECT_EQ(Stored(3, false).lowLoMhz, 9999);
  EXPECT_EQ(Stored(3, false).switchMhz, 0);
}

TEST_F(LnbPageTest, BandChoiceAppliesItsDefaults) {
  Open(1, 0);
  page_->GetFrameWnd()->UpdateWindow();
  SaveScreenshotToDirW(L"dvbs_lnb_page");  // with ZANTI_SCREENSHOT_DIR set
  SelectBand(kBandItemC);
  EXPECT_EQ(Text(CSettingDvbsLNBPage::kLower), CString(L"3400"));
  EXPECT_EQ(Text(CSettingDvbsLNBPage::kUpper), CString(L"4200"));
  EXPECT_EQ(Text(CSettingDvbsLNBPage::kLowLo), CString(L"5150"));
  EXPECT_EQ(Combo(CSettingDvbsLNBPage::kLowLo)->GetCount(), 2);
  // The C band row has an empty high oscillator list, which disables this list and the switch list
  // together.
  EXPECT_FALSE(page_->GetCtrl(CSettingDvbsLNBPage::kHighLo)->IsWindowEnabled());
  EXPECT_FALSE(page_->GetCtrl(CSettingDvbsLNBPage::kSwitch)->IsWindowEnabled());
  SelectBand(kBandItemKu);
  EXPECT_EQ(Text(CSettingDvbsLNBPage::kLower), CString(L"10700"));
  // 5150 is in the Ku list as well, so seeing 9750 proves that the band's default replaced the C
  // band value.
  EXPECT_EQ(Text(CSettingDvbsLNBPage::kLowLo), CString(L"9750"));
  EXPECT_EQ(Combo(CSettingDvbsLNBPage::kHighLo)->GetCount(), 9);
  EXPECT_TRUE(page_->GetCtrl(CSettingDvbsLNBPage::kSwitch)->IsWindowEnabled());
}

TEST_F(LnbPageTest, CancelStoresNothingAndAReturnKeepsUnsavedValues) {
  Open(6, 1);
  SelectBand(kBandItemC);
  Combo(CSettingDvbsLNBPage::kPolarisation)->SetCurSel(1);
  page_->OnBtnClicked(CSettingDvbsLNBPage::kCancel);
  // Nothing was stored for this number before, so the flag would be 1 if Cancel had written.
  EXPECT_EQ(Stored(1, false).stored, 0);
  page_->Deactivated();
  // Activated without LoadLnbInfo: the values checked next can come from nowhere but the page's
  // own memory.
  ASSERT_TRUE(page_->Activated());
  EXPECT_EQ(Combo(CSettingDvbsLNBPage::kBand)->GetCurSel(), kBandItemC);
  EXPECT_EQ(Text(CSettingDvbsLNBPage::kLower), CString(L"3400"));
  EXPECT_EQ(Combo(CSettingDvbsLNBPage::kPolarisation)->GetCurSel(), 1);
}

// Without a picture the moves that could go to it go to the button instead.
TEST_F(LnbPageTest, ArrowKeysMoveBetweenTheButtonsAndTheFirstRows) {
  using P = CSettingDvbsLNBPage;
  struct Row {
    // Up from the band list and Down from the polarisation list lead to each other, so the column
    // wraps round; the two buttons do the same.
    UINT from, key, to;
  } rows[] = {{P::kOk, VK_UP, P::kCancel},   {P::kBand, VK_UP, P::kPolarisation}, {P::kCancel, VK_DOWN, P::kOk},
              {P::kPolarisation, VK_DOWN, P::kBand}, {P::kOk, VK_RIGHT, P::kBand}, {P::kBand, VK_LEFT, P::kOk}};
  Open(1, 0);
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.from << " " << r.key);
    page_->GetCtrl(r.from)->SetFocus();
    EXPECT_TRUE(page_->OnKeyDown(r.key, 1, 0));
    // Window handles are compared, so it does not matter which CWnd object GetFocus hands back.
    EXPECT_EQ(CWnd::GetFocus()->GetSafeHwnd(), page_->GetCtrl(r.to)->GetSafeHwnd());
  }
}

}  // namespace
