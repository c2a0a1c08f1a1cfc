// DvbsInputSourcePage_test.cpp: the input-source page and its states on mocked roles over a real
// configuration and a satellite folder of their own: rows per connect type, what OK, Cancel
// and Apply store, the positioner's free positions (never 60) and the row replacement bounds.
#include "ui/pages/satellite/DvbsInputSourcePage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/win/Screen.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/pages/satellite/SatellitePages.h"
#include "ui/pages/satellite/testing/MockedHostTest.h"

namespace {

namespace fs = std::filesystem;
using Page = CSettingDvbsInputSourcePageEX;
using zanti::satellite::LnbInfo;

// Opens page 70 through a real page linker over a mocked host, a real configuration and a
// temporary satellite folder, then checks list rows, stored names and focus. A test prepares
// satellite files and stored names first, because the page reads them on activation. Open sets the
// connect type and activates the page, and Select imitates a user's choice. Page 74 serves as the
// place to go between table rows, so that the next Open activates page 70 afresh.
class DvbsInputSourcePageTest : public zanti::satellite::testing::MockedHostTest {
 protected:
  void SetUp() override {
    MockedHostTest::SetUp();
    linker_ = std::make_unique<CPageLinker>(host_.Host(), zanti::pages::MakeSatellitePage);
    folder_ = fs::temp_directory_path() / ("sat-inputs-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    harness_.Config().SetSatelliteNativePath(CString((folder_.wstring() + L"/").c_str()));
  }
  void TearDown() override {
    linker_.reset();
    fs::remove_all(folder_);
    MockedHostTest::TearDown();
  }
  CString Path(const wchar_t* name) { return CString((folder_ / (std::wstring(name) + L".xml")).wstring().c_str()); }
  // The position is in tenths of a degree: 192 is shown as 19.2E and 3300 as 330.0E. A failed
  // ASSERT in here ends this helper, not the calling test.
  void Satellite(const wchar_t* name, int position) {
    CSatelliteInfo sat;
    sat.m_strName = name;
    sat.m_nPosition = position;
    ASSERT_TRUE(SUCCEEDED(SaveSatelliteFile(Path(name), sat)));
  }
  // The connect type must be stored before the activation, which picks the state from it. Null
  // means the page refused that type.
  Page* Open(int connectType) {
    harness_.Config().SetConnectType(key_, static_cast<DWORD>(connectType));
    if (!linker_->ActivatePage(70, 0)) return nullptr;
    return dynamic_cast<Page*>(linker_->GetActivePage());
  }
  CBitmapComboBox* List(Page* p, UINT id) { return dynamic_cast<CBitmapComboBox*>(p->GetCtrl(id)); }
  CString Item(Page* p, UINT id, int row) {
    CString text;
    List(p, id)->GetLBText(row, text);
    return text;
  }
  CString Line(Page* p) {
    CString text;
    p->GetCtrl(Page::kLnbLine)->GetWindowText(text);
    return text;
  }
  // The selection is set and its notification then sent by hand, with code 1 in the high word, so
  // the page's handlers run as after a user's choice.
  void Select(Page* p, UINT id, int row) {
    List(p, id)->SetCurSel(row);
    p->PreWindowProc(WM_COMMAND, MAKEWPARAM(id, 1), 0, nullptr);
  }
  // The flag chooses between two sets of names, positioner positions with 1 and inputs with 0. A
  // missing name comes back empty, since the result code is not looked at.
  CString SatName(int n, bool motor) {
    CString name;
    harness_.Config().GetSatName(key_, n, name, motor ? 1 : 0);
    return name;
  }
  // Screen coordinates, fit for comparing two controls with each other.
  int Top(Page* p, UINT id) {
    CRect r;
    p->GetCtrl(id)->GetWindowRect(&r);
    return r.top;
  }

  fs::path folder_;
};

TEST_F(DvbsInputSourcePageTest, RowsPerConnectType) {
  Satellite(L"Nord", 192);
  Satellite(L"West", 3300);
  // Input 3 is row 2 of the port list, which is why the eight-port case expects "3 - [19.2E] Nord"
  // there.
  harness_.Config().SetSatName(key_, 3, Path(L"Nord"), 0);
  struct Row {
    int type, ports;
    bool portsShown, positionerShown;
  } rows[] = {{1, 0, false, false}, {2, 0, false, true}, {4, 2, true, false}, {8, 8, true, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.type);
    Page* p = Open(r.type);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetCtrl(Page::kPorts)->IsWindowVisible() != FALSE, r.portsShown);
    EXPECT_EQ(p->GetCtrl(Page::kPortCaption)->IsWindowVisible() != FALSE, r.portsShown);
    EXPECT_EQ(p->GetCtrl(Page::kPositionerPage)->IsWindowVisible() != FALSE, r.positionerShown);
    // The port row takes the first row and pushes the rest down by one; OK stays.
    EXPECT_EQ(Top(p, Page::kSatellitePage) > Top(p, Page::kPorts), r.portsShown);
    if (r.portsShown) {
      ASSERT_EQ(List(p, Page::kPorts)->GetCount(), r.ports);
      EXPECT_EQ(Item(p, Page::kPorts, 0), CString(L"1"));
    }
    if (r.type == 8) {
      EXPECT_EQ(Item(p, Page::kPorts, 2), CString(L"3 - [19.2E] Nord"));
      p->GetFrameWnd()->UpdateWindow();
      SaveScreenshotToDirW(L"dvbs_input_source_page");
    }
    // Two satellites and "None" in row 0 make three.
    ASSERT_EQ(List(p, Page::kSatellites)->GetCount(), 3);
    EXPECT_EQ(Item(p, Page::kSatellites, 0), CString(L"None"));
    EXPECT_EQ(Item(p, Page::kSatellites, 2), CString(L"[330.0E] West"));
    EXPECT_EQ(Line(p), CString(L"Ku band - 9750"));
    linker_->ActivatePage(74, 0);
  }
  EXPECT_EQ(Open(11), nullptr);  // the wizard's "not chosen yet"
}

TEST_F(DvbsInputSourcePageTest, SwitchOkStoresThePortsChoiceCancelNothingApplyKeepsRows) {
  Satellite(L"Nord", 192);
  Satellite(L"West", 3300);
  Page* p = Open(4);
  ASSERT_NE(p, nullptr);
  Select(p, Page::kPorts, 1);
  Select(p, Page::kSatellites, 2);
  // Port row 1 is input 2. Cancel must leave its name empty although both lists were changed.
  p->OnBtnClicked(Page::kCancel);
  EXPECT_TRUE(SatName(2, false).IsEmpty());
  p = Open(4);
  Select(p, Page::kPorts, 1);
  Select(p, Page::kSatellites, 2);
  p->OnBtnClicked(Page::kApply);
  EXPECT_EQ(SatName(2, false), Path(L"West"));
  // Apply has deactivated and reactivated the page in between, so these rows come from the
  // remembered ones, while the port text shows the newly stored name.
  EXPECT_EQ(List(p, Page::kPorts)->GetCurSel(), 1);
  EXPECT_EQ(List(p, Page::kSatellites)->GetCurSel(), 2);
  EXPECT_EQ(Item(p, Page::kPorts, 1), CString(L"2 - [330.0E] West"));
  Select(p, Page::kSatellites, 0);  // row 0 clears the input
  p->OnBtnClicked(Page::kOk);
  EXPECT_TRUE(SatName(2, false).IsEmpty());
  // Clearing the satellite does not remove the LNB record of that input, which can still be read.
  BYTE record[32];
  EXPECT_EQ(harness_.Config().GetLnbInfo(key_, 2, record, 0), ERROR_SUCCESS);
}

TEST_F(DvbsInputSourcePageTest, PositionerTakesTheFirstFreePositionAndNeverSixty) {
  Satellite(L"Nord", 192);
  Satellite(L"West", 3300);
  // Position 1 belongs to Nord and position 4 to a path with no file in the folder. Nord therefore
  // shows "Pos 1", and West, which has none, is given 2 as the lowest free number.
  harness_.Config().SetSatName(key_, 1, Path(L"Nord"), 1);
  harness_.Config().SetSatName(key_, 4, Path(L"Other"), 1);
  Page* p = Open(2);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Item(p, Page::kSatellites, 1), CString(L"[19.2E] Nord - Pos 1"));
  Select(p, Page::kSatellites, 1);
  EXPECT_EQ(p->GetState()->GetSelectedInput(), 1);
  Select(p, Page::kSatellites, 2);
  EXPECT_EQ(p->GetState()->GetSelectedInput(), 2);
  EXPECT_EQ(Line(p), CString(L"Ku band - 9750"));
  p->OnBtnClicked(Page::kOk);
  EXPECT_EQ(SatName(2, true), Path(L"West"));
  // Saving a newly taken position leaves default LNB values readable for it.
  EXPECT_EQ(zanti::satellite::ReadLnbInfo(harness_.Config(), key_, 2, true), LnbInfo());
  // Fills positions 1 to 59, overwriting the three names already there. The names refer to no
  // existing file but still count as taken, so West finds no free position and the selected input
  // is 0.
  for (int n = 1; n <= 59; ++n) harness_.Config().SetSatName(key_, n, Path(L"Other"), 1);
  p = Open(2);
  Select(p, Page::kSatellites, 2);
  EXPECT_EQ(p->GetState()->GetSelectedInput(), 0);
  p->OnBtnClicked(Page::kOk);
  CString sixty;
  // Saving with no free position must not spill over into number 60.
  EXPECT_NE(harness_.Config().GetSatName(key_, 60, sixty, 1), ERROR_SUCCESS);
}

TEST_F(DvbsInputSourcePageTest, EmptyFolderAndRowReplacementBounds) {
  Page* p = Open(1);
  ASSERT_NE(p, nullptr);
  // An empty folder gives an empty list, without even the "None" row, and OK then stores nothing
  // for input 0.
  EXPECT_EQ(List(p, Page::kSatellites)->GetCount(), 0);
  p->OnBtnClicked(Page::kOk);
  CString name;
  EXPECT_NE(harness_.Config().GetSatName(key_, 0, name, 0), ERROR_SUCCESS);
  p = Open(6);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(List(p, Page::kPorts)->GetCount(), 2);
  // Two ports are rows 0 and 1, so 2 is the first row that does not exist.
  EXPECT_FALSE(p->ReplaceComboItem(Page::kPorts, 2, L"x"));  // the row at the count
  EXPECT_FALSE(p->ReplaceComboItem(Page::kLnbLine, 0, L"x"));
  EXPECT_TRUE(p->ReplaceComboItem(Page::kPorts, 1, L"y"));
  EXPECT_EQ(Item(p, Page::kPorts, 1), CString(L"y"));
  // An empty text deletes the row, which takes the count from 2 to 1.
  EXPECT_TRUE(p->ReplaceComboItem(Page::kPorts, 1, L""));
  EXPECT_EQ(List(p, Page::kPorts)->GetCount(), 1);
}

// Each row places the focus, sends one arrow key and compares window handles. Up from the
// satellites reaches the ports on type 4 but stays put on type 1, where that list is hidden. Up
// from the satellite button reaches the positioner button on type 2 and the LNB button on type 1.
TEST_F(DvbsInputSourcePageTest, ArrowKeysFollowTheShownLists) {
  struct Row {
    int type;
    UINT from, key, to;  // to 0: the focus stays
  } rows[] = {{1, Page::kOk, VK_RIGHT, Page::kSatellites}, {4, Page::kOk, VK_RIGHT, Page::kPorts},
              {1, Page::kSatellites, VK_UP, 0},          {4, Page::kSatellites, VK_UP, Page::kPorts},
              {2, Page::kSatellitePage, VK_UP, Page::kPositionerPage}, {1, Page::kSatellitePage, VK_UP, Page::kLnbPage},
              {1, Page::kLnbPage, VK_DOWN, Page::kSatellitePage},      {1, Page::kCancel, VK_DOWN, Page::kOk}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.type << " " << r.from << " " << r.key);
    Page* p = Open(r.type);
    ASSERT_NE(p, nullptr);
    p->GetCtrl(r.from)->SetFocus();
    p->OnKeyDown(r.key, 1, 0);
    EXPECT_EQ(CWnd::GetFocus()->GetSafeHwnd(), p->GetCtrl(r.to != 0 ? r.to : r.from)->GetSafeHwnd());
    linker_->ActivatePage(74, 0);
  }
}

}  // namespace
