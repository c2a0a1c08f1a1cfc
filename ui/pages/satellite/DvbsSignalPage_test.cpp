// DvbsSignalPage_test.cpp: the connection and overscan page on mocked roles over a real
// configuration: what each stored connect type shows, the switch choice, the overscan bounds
// and refused text, what 3260 stores and the overscan a leaving page puts back.
#include "ui/pages/satellite/DvbsSignalPage.h"

#include <gtest/gtest.h>

#include "platform/win/Screen.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CheckBox.h"
#include "ui/pages/satellite/SatellitePages.h"
#include "ui/pages/satellite/testing/MockedHostTest.h"

namespace {

using ::testing::_;
using ::testing::Return;
using Page = CSettingDvbsSignalPage;

// Runs the connection and overscan page against a real configuration with a mocked host and
// compares what its controls show with what the configuration holds. Tests put values under key_,
// open page 69 through the linker, then drive it by calling OnBtnClicked and PreWindowProc
// directly. No real mouse or focus input takes place, so the helpers set the control state a user
// would have left before they notify the page. The last test needs no window and checks only the
// static choice of overscan.
class DvbsSignalPageTest : public zanti::satellite::testing::MockedHostTest {
 protected:
  void SetUp() override {
    MockedHostTest::SetUp();
    linker_ = std::make_unique<CPageLinker>(host_.Host(), zanti::pages::MakeSatellitePage);
  }
  Page* Open() {
    EXPECT_TRUE(linker_->ActivatePage(69, 0));
    return dynamic_cast<Page*>(linker_->GetActivePage());
  }
  bool Enabled(Page* p, UINT id) { return p->GetCtrl(id)->IsWindowEnabled() != FALSE; }
  bool Checked(Page* p, UINT id) { return dynamic_cast<CCheckBox*>(p->GetCtrl(id))->GetCheck() == BST_CHECKED; }
  void Click(Page* p, UINT id) {
    // Calling OnBtnClicked does not change a check box, so it is toggled here first; for a plain
    // button the cast gives null and only the click is sent.
    if (auto* box = dynamic_cast<CCheckBox*>(p->GetCtrl(id))) box->SetCheck(Checked(p, id) ? BST_UNCHECKED : BST_CHECKED);
    p->OnBtnClicked(id);
  }
  CBitmapComboBox* List(Page* p) { return dynamic_cast<CBitmapComboBox*>(p->GetCtrl(Page::kSwitchList)); }
  void Choose(Page* p, int row) {
    List(p)->SetCurSel(row);
    // SetCurSel sends no notification of its own, so the selection change (code 1) is delivered by
    // hand.
    p->PreWindowProc(WM_COMMAND, MAKEWPARAM(Page::kSwitchList, 1), 0, nullptr);
  }
  CString Text(Page* p, UINT id) {
    CString t;
    p->GetCtrl(id)->GetWindowText(t);
    return t;
  }
  DWORD ConnectType() {
    // 99 is no connect type, so a read that leaves the variable alone cannot pass for a stored
    // value.
    DWORD v = 99;
    harness_.Config().GetConnectType(key_, &v);
    return v;
  }
};

TEST_F(DvbsSignalPageTest, StoredConnectTypeShowsItsChoice) {
  // The row with nothing stored must stay first, because each later row leaves its type in the
  // same configuration. List row is type minus 2: type 9 shows row 7, type 3 row 1.
  struct Row {
    int stored;  // -1: none stored
    UINT checked;
    int listRow;
    bool listEnabled, okEnabled;
  } rows[] = {{-1, 0, 0, false, false}, {1, Page::kSingle, 0, false, true}, {2, Page::kMotor, 0, false, true},
              {9, Page::kSwitch, 7, true, true}, {3, Page::kSwitch, 1, true, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.stored);
    if (r.stored >= 0) harness_.Config().SetConnectType(key_, static_cast<DWORD>(r.stored));
    Page* p = Open();
    ASSERT_NE(p, nullptr);
    for (UINT id : {Page::kSingle, Page::kMotor, Page::kSwitch}) EXPECT_EQ(Checked(p, id), id == r.checked) << id;
    EXPECT_EQ(List(p)->GetCurSel(), r.listRow);
    EXPECT_EQ(Enabled(p, Page::kSwitchList), r.listEnabled);
    EXPECT_EQ(Enabled(p, Page::kOk), r.okEnabled);
    EXPECT_EQ(Enabled(p, Page::kInputs), r.stored >= 0);
    // Row 0 for no kind, plus eight rows for types 3 to 10.
    EXPECT_EQ(List(p)->GetCount(), 9);
    if (r.stored == 9) {
      p->GetFrameWnd()->UpdateWindow();
      SaveScreenshotToDirW(L"dvbs_signal_page");
    }
    // Leaves page 69, so that the next pass activates it again with the newly stored type.
    linker_->ActivatePage(74, 0);
  }
}

TEST_F(DvbsSignalPageTest, SwitchChoiceStoresTheListedKind) {
  Page* p = Open();
  ASSERT_NE(p, nullptr);
  Click(p, Page::kSwitch);
  EXPECT_FALSE(Enabled(p, Page::kOk));  // row 0: no kind yet
  EXPECT_FALSE(Enabled(p, Page::kInputs));
  Choose(p, 8);
  EXPECT_TRUE(Enabled(p, Page::kOk));
  Click(p, Page::kSingle);
  EXPECT_EQ(p->GetConnectType(), 1);
  // Click toggles only the box it is given, so the single-LNB box is cleared by hand. The list is
  // not touched again: its row 8 must still give type 10.
  dynamic_cast<CCheckBox*>(p->GetCtrl(Page::kSingle))->SetCheck(BST_UNCHECKED);
  Click(p, Page::kSwitch);
  EXPECT_EQ(p->GetConnectType(), 10);
  p->OnBtnClicked(Page::kOk);
  EXPECT_EQ(ConnectType(), 10u);
}

TEST_F(DvbsSignalPageTest, OverscanBoundsRefusedTextAndWhatIsStored) {
  harness_.Config().SetGlobalDigitalOverscan(key_, 1);
  harness_.Config().SetDigitalTvOverscan(key_, 20);
  harness_.Config().SetConnectType(key_, 1);
  Page* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(Enabled(p, Page::kUp));
  p->OnBtnClicked(Page::kUp);
  EXPECT_EQ(Text(p, Page::kOverscan), CString(L"20"));
  // 19 steps lead from 20 to 1; the other six must leave it at 1.
  for (int i = 0; i < 25; ++i) p->OnBtnClicked(Page::kDown);
  EXPECT_EQ(Text(p, Page::kOverscan), CString(L"1"));
  // Above the range, below it, not a number, and empty.
  for (const wchar_t* bad : {L"25", L"0", L"abc", L""}) {
    SCOPED_TRACE(bad);
    p->GetCtrl(Page::kOverscan)->SetWindowText(bad);
    // Expected once and verified within the loop, so each refused text needs its own message box.
    EXPECT_CALL(host_.boxes, ShowMessageBox(_, _, _, _, _)).WillOnce(Return(IDOK));
    LRESULT result = 1;
    // Code 0x200 is the edit control losing focus, the moment its text is checked.
    EXPECT_TRUE(p->PreWindowProc(WM_COMMAND, MAKEWPARAM(Page::kOverscan, 0x200), 0, &result));
    ::testing::Mock::VerifyAndClearExpectations(&host_.boxes);
    EXPECT_EQ(Text(p, Page::kOverscan), CString(L"1"));
  }
  p->GetCtrl(Page::kOverscan)->SetWindowText(L"7");
  p->PreWindowProc(WM_COMMAND, MAKEWPARAM(Page::kOverscan, 0x200), 0, nullptr);
  EXPECT_EQ(p->GetOverscan(), 7);
  Click(p, Page::kOverscanOn);  // off: stored as 0
  EXPECT_FALSE(Enabled(p, Page::kUp));
  p->OnBtnClicked(Page::kOk);
  DWORD stored = 99;
  harness_.Config().GetDigitalTvOverscan(key_, &stored);
  EXPECT_EQ(stored, 0u);
  p = Open();
  // A stored 0 means off, so the field shows the default 10 instead of 0.
  EXPECT_EQ(Text(p, Page::kOverscan), CString(L"10"));
  EXPECT_FALSE(Checked(p, Page::kOverscanOn));
  EXPECT_FALSE(Enabled(p, Page::kUp));
  EXPECT_FALSE(Enabled(p, Page::kOverscan));
}

TEST(DvbsSignalOverscan, RestoredOnLeaving) {
  struct Row {
    bool shared;
    // 0 and 33 both lie outside 1 to 20 and give the default 10; without a shared value the stored
    // 15 is ignored for the programme's 12.
    int stored, programs, expected;
  } rows[] = {{false, 15, 12, 12}, {true, 15, 12, 15}, {true, 0, 12, 10}, {true, 33, 12, 10}};
  for (const Row& r : rows) EXPECT_EQ(Page::OverscanToRestore(r.shared, r.stored, r.programs), r.expected);
}

}  // namespace
