// WizardConnectTypePage_test.cpp: the wizard's connection-type step on mocked roles over a real
// configuration: each showing resets the connection values, Next waits for a switch kind, and
// the stored connect type and the record handed on follow the last choice.
#include "ui/pages/satellite/WizardConnectTypePage.h"

#include <gtest/gtest.h>

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "platform/registry/RegKey.h"
#include "platform/win/Screen.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/pages/satellite/testing/MockedHostTest.h"

namespace {

using Page = CSettingWizardDvbsConnectTypePage;

// Shows the page over a device key that already holds connection values, so each test begins right
// after a first showing.
class WizardConnectTypeTest : public zanti::satellite::testing::MockedHostTest {
 protected:
  void SetUp() override {
    MockedHostTest::SetUp();
    CMorlConfigure& c = harness_.Config();
    // Values the reset must replace: they differ from the 11, 0 and 0 expected afterwards, so a
    // reset that did nothing would be noticed.
    c.SetConnectType(key_, 7);
    c.SetTotalSwitchSaved(key_, 3);
    c.SetTotalMotorSaved(key_, 4);
    page_ = std::make_unique<Page>(Page::kPageId, linker_.get());
    ASSERT_TRUE(page_->Activated());
  }
  void TearDown() override {
    // Deactivates only a page that has controls. The page is destroyed before the base fixture is
    // torn down, because it was given a plain pointer to that fixture's linker.
    if (page_ && !page_->GetCtrlTable().empty()) page_->Deactivated();
    page_.reset();
    MockedHostTest::TearDown();
  }
  CBitmapComboBox* List() { return dynamic_cast<CBitmapComboBox*>(page_->GetCtrl(Page::kSwitchList)); }
  bool NextEnabled() { return page_->IsNextAllowed(); }
  // Sets the row and then delivers the change notification (code 1) itself, since the page takes
  // the kind from that message.
  void ChooseListItem(int item) {
    List()->SetCurSel(item);
    LRESULT result = 1;
    page_->PreWindowProc(WM_COMMAND, MAKEWPARAM(Page::kSwitchList, 1), 0, &result);
  }
  // Reads one value through the getter passed in. It starts from 99, so a getter that writes
  // nothing fails the comparison.
  DWORD Stored(LONG (CMorlConfigure::*get)(CRegKey*, DWORD*)) {
    DWORD value = 99;
    (harness_.Config().*get)(key_, &value);
    return value;
  }

  std::unique_ptr<Page> page_;
};

TEST_F(WizardConnectTypeTest, ShowingResetsTheConnectionAndOffersNoChoice) {
  host_.window.UpdateWindow();
  SaveScreenshotToDirW(L"dvbs_wizard_connect_type");  // with ZANTI_SCREENSHOT_DIR set
  // 11 is the stored form of kConnectUnchosen.
  EXPECT_EQ(Stored(&CMorlConfigure::GetConnectType), 11u);
  EXPECT_EQ(Stored(&CMorlConfigure::GetTotalSwitchSaved), 0u);
  EXPECT_EQ(Stored(&CMorlConfigure::GetTotalMotorSaved), 0u);
  BYTE switchType = 0;
  harness_.Config().GetSwitchType(key_, &switchType);
  EXPECT_EQ(switchType, 0x30);
  // The prompt plus eight switch kinds; the last row, 8, carries connect type 10.
  ASSERT_EQ(List()->GetCount(), 9);
  EXPECT_EQ(List()->GetItemData(8), 10u);
  EXPECT_FALSE(NextEnabled());
  EXPECT_FALSE(page_->GetCtrl(Page::kSwitchList)->IsWindowEnabled());
}

TEST_F(WizardConnectTypeTest, ChoicesStoreTheirTypeAndHandOnTheirRecord) {
  page_->OnBtnClicked(Page::kSwitch);
  EXPECT_FALSE(NextEnabled());  // a switch without its kind
  // Row 8 is connect type 10, so the record becomes {1, 10}.
  ChooseListItem(8);
  EXPECT_TRUE(NextEnabled());
  page_->OnSave();
  EXPECT_EQ(Stored(&CMorlConfigure::GetConnectType), 10u);
  EXPECT_EQ(page_->GetOutgoing().position, 1);
  EXPECT_EQ(page_->GetOutgoing().connectType, 10);
  // Direct, then the switch again: the kind the list shows.
  page_->OnBtnClicked(Page::kDirect);
  page_->OnSave();
  EXPECT_EQ(page_->GetOutgoing().connectType, 1);
  EXPECT_EQ(page_->GetOutgoing().position, 0);
  // No list change is sent here: the kind has to come from row 8, which the list still shows.
  page_->OnBtnClicked(Page::kSwitch);
  page_->OnSave();
  EXPECT_EQ(Stored(&CMorlConfigure::GetConnectType), 10u);
  page_->OnBtnClicked(Page::kMotor);
  page_->OnSave();
  EXPECT_EQ(page_->GetOutgoing().position, Page::kChoosePosition);
  EXPECT_EQ(page_->GetOutgoing().connectType, 2);
}

TEST_F(WizardConnectTypeTest, ComingBackResetsTheCountersAgain) {
  // Stands for a port counted during a first pass; the second showing has to clear it.
  harness_.Config().SetTotalSwitchSaved(key_, 2);
  page_->Deactivated();
  ASSERT_TRUE(page_->Activated());
  EXPECT_EQ(Stored(&CMorlConfigure::GetTotalSwitchSaved), 0u);
  EXPECT_FALSE(NextEnabled());
}

}  // namespace
