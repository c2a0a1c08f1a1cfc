// WizardPages_test.cpp: the wizard's pages on mocked roles over a real configuration, run by a
// real page linker through their step lists: the DVB-S steps for a switch, a single dish and a
// positioner with the record handed on checked at every step, the source pages' lines and the
// first-run mark, the device page's devices, and each page's checks of what the user typed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "engine/core/CardInfo.h"
#include "platform/registry/RegKey.h"
#include "platform/win/Screen.h"
#include "engine/program/SatelliteInfo.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/IconList.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"
#include "ui/pages/framework/testing/TestPage.h"
#include "ui/pages/satellite/DvbsAntenna.h"
#include "ui/pages/satellite/DvbsImport.h"
#include "ui/pages/satellite/SatellitePages.h"
#include "ui/pages/satellite/WizardConnectTypePage.h"
#include "ui/pages/satellite/WizardImportPages.h"
#include "ui/pages/satellite/WizardKeys.h"
#include "ui/pages/satellite/WizardLnbPage.h"
#include "ui/pages/satellite/WizardSatellitePages.h"
#include "ui/pages/satellite/WizardSourcePage.h"
#include "ui/pages/satellite/WizardStepPages.h"
#include "ui/pages/satellite/testing/MockedHostTest.h"

namespace {

using namespace zanti::satellite;
using ::testing::_;
using ::testing::DoAll;
using ::testing::Return;
using ::testing::SetArgPointee;
namespace ids = zanti::ids;
namespace fs = std::filesystem;

// Set in the mocked card's capability word A, so that the pages take the card for a DVB-S one.
constexpr DWORD kDvbsBit = 1u << 5;

// Gives each test a private folder with two satellites, a configuration that points to it, and a
// linker that builds the real satellite pages. Tests start a step list, press buttons and choose
// items on the active page, then check the configuration, the files, the page list and the records
// handed on.
class WizardPagesTest : public zanti::satellite::testing::MockedHostTest {
 protected:
  void SetUp() override {
    MockedHostTest::SetUp();
    CardInfo card(0, L"Sat card", L"Sat card", L"Sat card", 1, 1);
    card.SetCapabilityWordA(kDvbsBit);
    // Every device index gets the same card, written through the call's second argument.
    ON_CALL(host_.views, GetCardInfo(_, _, _)).WillByDefault(DoAll(SetArgPointee<1>(card), Return(TRUE)));
    // The process id and the test name keep runs in parallel from sharing a folder.
    folder_ = fs::path(::testing::TempDir()) / ("wizard_sat_" + std::to_string(::getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a broken run may have left, since copy_file fails when the target exists.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    for (const char* name : {"Aurora.xml", "Zephyr.xml"})
      fs::copy_file(fs::path(ZANTI_SOURCE_DIR) / "data/Native/Satellite" / name, folder_ / name);
    // Path() builds expected names from this same text, so they can be compared directly with the
    // names the pages store.
    folderText_ = CString((folder_.wstring() + L"/").c_str());
    harness_.Config().SetSatelliteNativePath(folderText_);
    // Pages 68 and 164 come from the test maker, which keeps the record they receive; so does any
    // page that MakeSatellitePage does not make.
    CPageLinkerTestPeer::SetPageMaker(*linker_, [this](const PageClassSpec& spec, CPageLinker* l) -> std::unique_ptr<CMorlPage> {
      // The scan and positioner pages stand in: these tests look at what reaches them.
      if (spec.nPageId != 68 && spec.nPageId != 164)
        if (auto page = zanti::pages::MakeSatellitePage(spec, l)) return page;
      return testMaker_(spec, l);
    });
  }
  // The linker goes first, so its pages are destroyed while the folder, the host and the
  // configuration still exist.
  void TearDown() override {
    linker_.reset();
    fs::remove_all(folder_);
    MockedHostTest::TearDown();
  }
  // The first list holds the steps, the second the pages Skip leads to. A failed ASSERT here
  // leaves only this helper, not the test that called it.
  void Start(const WizardPageIdLists& lists) {
    ASSERT_TRUE(linker_->SetWizardLists(lists));
    ASSERT_TRUE(linker_->StartWizard());
  }
  CMorlPage* Active() { return linker_->GetActivePage(); }
  int ActiveId() { return linker_->GetActivePageId(); }
  template <class Page>
  Page* As() {
    // Null when the active page is of another class, so a null check on the result also checks
    // which step is active.
    return dynamic_cast<Page*>(Active());
  }
  void Press(UINT id) {
    ASSERT_NE(Active(), nullptr);
    Active()->OnBtnClicked(id);
  }
  void Next() { Press(ids::kWizardNext); }
  // Selects an item by its zero-based index as a user would. SetCurSel sends no notification by
  // itself, so the selection change (code 1, CBN_SELCHANGE) is passed to the page by hand; without
  // it the page would not learn of the choice.
  void Choose(UINT combo, int item) {
    auto* list = dynamic_cast<CBitmapComboBox*>(Active()->GetCtrl(combo));
    ASSERT_NE(list, nullptr);
    list->SetCurSel(item);
    LRESULT result = 1;
    Active()->PreWindowProc(WM_COMMAND, MAKEWPARAM(combo, 1), 0, &result);
  }
  CString Path(const wchar_t* name) { return SatelliteFilePath(folderText_, name); }
  DWORD SwitchSaved() {
    // Preset to a count no test expects, so a read that stores nothing shows up as 99.
    DWORD n = 99;
    harness_.Config().GetTotalSwitchSaved(key_, &n);
    return n;
  }
  // The motor flag picks the set of names: positioner positions, or switch ports and the single
  // dish. Position 1 can hold a different satellite in each.
  CString SatNameOf(int n, bool motor) {
    CString name;
    harness_.Config().GetSatName(key_, n, name, motor ? 1 : 0);
    return name;
  }
  // The record the stand-in page of the active step received.
  DvbsWizardPort Received() {
    // Only a test page keeps its record in data_. On another page, or with another record type,
    // the result is {-1, -1}, which matches no expected port.
    auto* page = dynamic_cast<zanti::pages::testing::CTestPage*>(Active());
    const DvbsWizardPort* port = page != nullptr ? page->data_.Get<DvbsWizardPort>() : nullptr;
    return port != nullptr ? *port : DvbsWizardPort{-1, -1};
  }
  void Shot(const wchar_t* name) {
    // Paints the window and its children at once, so that the picture does not miss changes still
    // waiting to be drawn.
    host_.window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    SaveScreenshotToDirW(name);  // with ZANTI_SCREENSHOT_DIR set
  }
  // Empty when the active page lacks the control, which a test can use to see that the wizard has
  // moved on.
  CString TextOf(UINT id) {
    CString text;
    if (CWnd* wnd = Active()->GetCtrl(id)) wnd->GetWindowText(text);
    return text;
  }

  // testMaker_ holds the address of the journal, so the journal is declared first and is destroyed
  // after it.
  zanti::pages::testing::PageJournal journal_;
  PageMaker testMaker_ = zanti::pages::testing::TestPageMaker(&journal_);
  fs::path folder_;
  CString folderText_;
};

// Sets up two of a switch's four ports and then chooses the scan. The list starts with three
// pages, and the steps add the LNB, continue and further satellite pages as the choices are made.
TEST_F(WizardPagesTest, ASwitchSetUpRunsThroughEveryPortToTheScanWithItsRecords) {
  Start({{93, 166, 97}, {89}});
  Next();
  ASSERT_EQ(ActiveId(), 166);
  Press(CSettingWizardDvbsConnectTypePage::kSwitch);
  Choose(CSettingWizardDvbsConnectTypePage::kSwitchList, 5);  // DiSEqC, four ports: type 7
  Next();
  auto* select = As<CSettingWizardDvbsSelectSatellitePage>();
  ASSERT_NE(select, nullptr) << ActiveId() << " " << journal_.Take();
  auto* ports = dynamic_cast<CBitmapComboBox*>(select->GetCtrl(CSettingWizardDvbsSelectSatellitePage::kPorts));
  ASSERT_NE(ports, nullptr);
  // Four ports for the switch type chosen above, and the list is visible because a switch needs a
  // port to be picked.
  EXPECT_EQ(ports->GetCount(), 4);
  EXPECT_TRUE(select->GetCtrl(CSettingWizardDvbsSelectSatellitePage::kPorts)->IsWindowVisible());
  // The folder lists Zephyr (13.0E) before Aurora (19.2E), after "none" and "new".
  Choose(CSettingWizardDvbsSelectSatellitePage::kSatellites, 3);
  ASSERT_NE(select->GetChosen(), nullptr);
  EXPECT_EQ(select->GetChosen()->m_strName, L"Aurora");
  Next();
  // Next on the satellite page has already stored the name under port 1, before the LNB step is
  // finished.
  EXPECT_EQ(SatNameOf(1, false), Path(L"Aurora"));
  auto* lnb = As<CSettingWizardDvbsLNBPage>();
  ASSERT_NE(lnb, nullptr);
  // The subtitle follows the port: 363 for port 1, 364 for port 2 and 365 for port 3.
  EXPECT_EQ(lnb->GetSubtitle(), 363);
  Next();
  // The LNB step compared 4 with 0 + 1, found more ports to come, went to the continue page and
  // raised the count to 1.
  EXPECT_EQ(SwitchSaved(), 1u);
  EXPECT_TRUE(ReadLnbInfo(harness_.Config(), key_, 1, false).InUse());
  auto* more = As<CSettingWizardContinueNextPage>();
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(more->GetOutgoing().connectType, 0);  // nothing handed on yet
  Next();  // another port
  // The page still exists after the wizard has left it, so its outgoing record can be read here.
  // It names the port just finished, not the next one.
  EXPECT_EQ(more->GetOutgoing().position, 1);
  EXPECT_EQ(more->GetOutgoing().connectType, 7);
  // Looked up again, because the satellite page is now a later step in the list.
  select = As<CSettingWizardDvbsSelectSatellitePage>();
  ASSERT_NE(select, nullptr);
  // Items count from 0 and ports from 1, so item 1 is port 2.
  Choose(CSettingWizardDvbsSelectSatellitePage::kPorts, 1);
  Choose(CSettingWizardDvbsSelectSatellitePage::kSatellites, 2);
  Next();
  EXPECT_EQ(select->GetOutgoing().position, 2);
  EXPECT_EQ(SatNameOf(2, false), Path(L"Zephyr"));
  ASSERT_NE(As<CSettingWizardDvbsLNBPage>(), nullptr);
  EXPECT_EQ(As<CSettingWizardDvbsLNBPage>()->GetSubtitle(), 364);
  Next();
  // With 2 of 4 ports saved the LNB step again leads to the continue page, not to the scan.
  EXPECT_EQ(SwitchSaved(), 2u);
  ASSERT_NE(As<CSettingWizardContinueNextPage>(), nullptr);
  // Ends the round early: ports 3 and 4 stay unset and the scan follows.
  Press(CSettingWizardContinueNextPage::kScan);
  Next();
  ASSERT_EQ(ActiveId(), 68);
  // The scan receives the last port set up, together with the switch's connect type.
  EXPECT_EQ(Received().position, 2);
  EXPECT_EQ(Received().connectType, 7);
  // Each port adds its own satellite, LNB and continue pages. The scan joins the list only after
  // it is chosen.
  EXPECT_EQ(linker_->GetWizardListPageIds(0), (std::vector<int>{93, 166, 97, 103, 165, 97, 103, 165, 68}));
}

// Runs the wizard once for each connect type and checks the page after the LNB step and the record
// it gets. A single dish goes to the scan as position 0, a positioner to page 164 as position 1.
TEST_F(WizardPagesTest, ASingleDishAndAPositionerRouteToTheirNextSteps) {
  struct Row {
    UINT radio;
    int satelliteItem;
    int nextPage;
    DvbsWizardPort handed;
  } rows[] = {
      {CSettingWizardDvbsConnectTypePage::kDirect, 3, 68, {0, 1}},
      // A positioner takes the first free position (none is stored).
      {CSettingWizardDvbsConnectTypePage::kMotor, 2, 164, {1, 2}},
  };
  for (const Row& row : rows) {
    Start({{93, 166, 97}, {89}});
    Next();
    Press(row.radio);
    Next();
    ASSERT_NE(As<CSettingWizardDvbsSelectSatellitePage>(), nullptr);
    // Neither type is a switch, so there is no port to pick and the list stays hidden.
    EXPECT_FALSE(Active()->GetCtrl(CSettingWizardDvbsSelectSatellitePage::kPorts)->IsWindowVisible());
    Choose(CSettingWizardDvbsSelectSatellitePage::kSatellites, row.satelliteItem);
    Next();
    ASSERT_NE(As<CSettingWizardDvbsLNBPage>(), nullptr);
    Next();
    ASSERT_EQ(ActiveId(), row.nextPage);
    EXPECT_EQ(Received().position, row.handed.position);
    EXPECT_EQ(Received().connectType, row.handed.connectType);
    // Ends this run so that the next row can start the wizard again from its first page.
    linker_->LeaveWizard();
  }
  // Checked after both runs: the positioner's name is in the motor set and the single dish's in
  // the other, so the second run did not overwrite the first.
  EXPECT_EQ(SatNameOf(1, true), Path(L"Zephyr"));
  EXPECT_EQ(SatNameOf(0, false), Path(L"Aurora"));
}

// Positions 1 and 2 are filled in the opposite order to the satellite list, so an item number
// cannot pass for a position by chance.
TEST_F(WizardPagesTest, APositionerChoiceFindsThePositionThatHoldsTheSatellite) {
  harness_.Config().SetConnectType(key_, 2);
  harness_.Config().SetSatName(key_, 1, Path(L"Aurora"), 1);
  harness_.Config().SetSatName(key_, 2, Path(L"Zephyr"), 1);
  // Starts at the connect type page, so no Next is needed to reach it.
  Start({{166, 97}, {89}});
  Press(CSettingWizardDvbsConnectTypePage::kMotor);
  Next();
  auto* select = As<CSettingWizardDvbsSelectSatellitePage>();
  ASSERT_NE(select, nullptr);
  auto* list = dynamic_cast<CBitmapComboBox*>(select->GetCtrl(CSettingWizardDvbsSelectSatellitePage::kSatellites));
  CString line;
  // Item 2 is Zephyr, the first satellite after the two fixed entries. Its line ends with the
  // position that already holds it.
  list->GetLBText(2, line);
  EXPECT_EQ(line, L"[13.0E] Zephyr - Pos2");
  Choose(CSettingWizardDvbsSelectSatellitePage::kSatellites, 2);
  // Zephyr is found on position 2 and Aurora, the item after it, on position 1.
  EXPECT_EQ(select->GetPosition(), 2);
  Choose(CSettingWizardDvbsSelectSatellitePage::kSatellites, 3);
  EXPECT_EQ(select->GetPosition(), 1);
  Choose(CSettingWizardDvbsSelectSatellitePage::kSatellites, 1);  // a new one: the first free
  // Positions 1 and 2 are taken, so a new satellite gets 3.
  EXPECT_EQ(select->GetPosition(), 3);
}

// Tries five inputs that must be refused, then saves a new satellite in the west and follows it to
// the transponder step.
TEST_F(WizardPagesTest, ANewSatelliteIsNamedChecksItsPositionAndNeverReplacesAFileUnasked) {
  Start({{166, 97}, {89}});
  Press(CSettingWizardDvbsConnectTypePage::kDirect);
  Next();
  // Item 1 is the entry for a new satellite, which brings up the page for its name and position.
  Choose(CSettingWizardDvbsSelectSatellitePage::kSatellites, 1);
  Next();
  auto* info = As<CSettingWizardDvbsSatelliteInfoPage>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(TextOf(CSettingWizardDvbsSatelliteInfoPage::kPosition), L"0.0");
  auto set = [&](const wchar_t* name, const wchar_t* degrees) {
    info->GetCtrl(CSettingWizardDvbsSatelliteInfoPage::kName)->SetWindowText(name);
    info->GetCtrl(CSettingWizardDvbsSatelliteInfoPage::kPosition)->SetWindowText(degrees);
  };
  int boxes = 0;
  // Counts the boxes and answers No to each, so a question about replacing a file keeps that file.
  ON_CALL(host_.boxes, ShowMessageBox(_, _, _, _, _)).WillByDefault([&boxes](LPCWSTR, LPCWSTR, UINT, int*, BOOL) {
    ++boxes;
    return IDNO;
  });
  struct Row {
    const wchar_t* name;
    const wchar_t* degrees;
    bool west;
    bool saved;
  } rows[] = {{L"Nova", L"-1", false, false}, {L"Nova", L"361", false, false}, {L"Nova", L"360", false, false},
              {L"   ", L"10", false, false},
              // The file of an existing satellite: asked, and the answer No keeps it.
              {L" Aurora ", L"5", false, false}};
  // Each row brings up exactly one box, five in all. 360 is refused just as 361 is, and a name of
  // blanks counts as no name.
  for (const Row& row : rows) {
    set(row.name, row.degrees);
    EXPECT_FALSE(info->Save()) << row.degrees;
  }
  EXPECT_EQ(boxes, 5);
  // Positions are stored in tenths of a degree, so 192 is 19.2 East: the file still has its old
  // position and not the 5 degrees typed.
  EXPECT_EQ(LoadSatelliteFile(Path(L"Aurora"))->m_nPosition, 192);
  // West positions are stored as the rest of the circle: 30.0 West is 3600 - 300 = 3300. The
  // blanks around the name are dropped before the file is named.
  Press(CSettingWizardDvbsSatelliteInfoPage::kWest);
  set(L" Nova ", L"30.0");
  Next();
  // The page now active has no name field, so the text is empty.
  EXPECT_EQ(TextOf(CSettingWizardDvbsSatelliteInfoPage::kName), CString());  // moved on
  auto nova = LoadSatelliteFile(Path(L"Nova"));
  ASSERT_NE(nova, nullptr);
  EXPECT_EQ(nova->m_nPosition, 3300);
  // The new satellite is also assigned to the single dish, which is position 0 outside the motor
  // set.
  EXPECT_EQ(SatNameOf(0, false), Path(L"Nova"));
  ASSERT_EQ(ActiveId(), 100);
  auto* data = As<CSettingWizardDvbsSatelliteDataPage>();
  ASSERT_NE(data, nullptr);
  // A new satellite has no transponders yet, so there is nothing to select in the list.
  EXPECT_FALSE(data->GetCtrl(CSettingWizardDvbsSatelliteDataPage::kList)->IsWindowEnabled());
}

// Works on the page directly, without a wizard run, so that it can compare the satellite in memory
// with the file on disk.
TEST_F(WizardPagesTest, TranspondersAreAddedChangedAndDeletedWithoutDuplicates) {
  // Stored before Activated, because the page finds its satellite through the name at position 0.
  harness_.Config().SetSatName(key_, 0, Path(L"Aurora"), 0);
  DvbsWizardSatellite record{0, kEditSatelliteMode, 1, 3};
  auto page = std::make_unique<CSettingWizardDvbsSatelliteDataPage>(100, linker_.get());
  page->SetActivateData(CPageRecord(record));
  ASSERT_TRUE(page->Activated());
  const size_t count = page->GetSatellite()->m_Programs.size();
  // The steps below use the first transponder shown, so the file must have at least one.
  ASSERT_GE(count, 1u);
  int boxes = 0;
  ON_CALL(host_.boxes, ShowMessageBox(_, _, _, _, _)).WillByDefault([&boxes](LPCWSTR, LPCWSTR, UINT, int*, BOOL) {
    ++boxes;
    return IDOK;
  });
  // The first transponder shown: adding it again is a duplicate, changing it to itself is not.
  page->OnBtnClicked(CSettingWizardDvbsSatelliteDataPage::kAdd);
  EXPECT_EQ(boxes, 1);
  page->OnBtnClicked(CSettingWizardDvbsSatelliteDataPage::kChange);
  EXPECT_EQ(boxes, 1);
  // A frequency of 0 is refused with a box and adds nothing.
  page->GetCtrl(CSettingWizardDvbsSatelliteDataPage::kFrequency)->SetWindowText(L"0");
  page->OnBtnClicked(CSettingWizardDvbsSatelliteDataPage::kAdd);
  EXPECT_EQ(boxes, 2);
  // A frequency that the satellite does not have yet is added without a box, so the list grows by
  // one.
  page->GetCtrl(CSettingWizardDvbsSatelliteDataPage::kFrequency)->SetWindowText(L"12345000");
  page->OnBtnClicked(CSettingWizardDvbsSatelliteDataPage::kAdd);
  EXPECT_EQ(page->GetSatellite()->m_Programs.size(), count + 1);
  // Takes out the file's own transponders and the added one, count + 1 in all. Delete must leave
  // another entry selected each time for the loop to reach an empty list.
  for (size_t i = 0; i < count + 1; ++i) page->OnBtnClicked(CSettingWizardDvbsSatelliteDataPage::kDelete);
  EXPECT_TRUE(page->GetSatellite()->m_Programs.empty());
  // With nothing left to act on, the list and Delete are disabled, while Add stays enabled so that
  // the user can start again.
  EXPECT_FALSE(page->GetCtrl(CSettingWizardDvbsSatelliteDataPage::kList)->IsWindowEnabled());
  EXPECT_FALSE(page->GetCtrl(CSettingWizardDvbsSatelliteDataPage::kDelete)->IsWindowEnabled());
  EXPECT_TRUE(page->GetCtrl(CSettingWizardDvbsSatelliteDataPage::kAdd)->IsWindowEnabled());
  page->Deactivated();
  // Nothing was written: only Next writes the satellite.
  EXPECT_EQ(LoadSatelliteFile(Path(L"Aurora"))->m_Programs.size(), count);
}

// Going back, the LNB step hands its port record to the step before it: the transponder step
// reads only satellite records and keeps the satellite it shows.
TEST_F(WizardPagesTest, TheTransponderStepKeepsItsSatelliteWhenAPortRecordComesBack) {
  // The first activation loads Aurora, and the enabled list shows that its transponders are there.
  harness_.Config().SetSatName(key_, 0, Path(L"Aurora"), 0);
  auto page = std::make_unique<CSettingWizardDvbsSatelliteDataPage>(100, linker_.get());
  page->SetActivateData(CPageRecord(DvbsWizardSatellite{0, kEditSatelliteMode, 1, 3}));
  ASSERT_TRUE(page->Activated());
  ASSERT_TRUE(page->GetCtrl(CSettingWizardDvbsSatelliteDataPage::kList)->IsWindowEnabled());
  page->Deactivated();
  // Puts kNewSatelliteMode in the second field, where a satellite record has its mode, so that
  // taking one record for the other would not go unnoticed.
  page->SetActivateData(CPageRecord(DvbsWizardPort{0, kNewSatelliteMode}));
  ASSERT_TRUE(page->Activated());
  // Still enabled: the second activation shows the satellite from the first record.
  EXPECT_TRUE(page->GetCtrl(CSettingWizardDvbsSatelliteDataPage::kList)->IsWindowEnabled());
  page->Deactivated();
}

// Checks how the number of saved ports picks the step after the LNB page, on port 3 of a four-port
// switch.
TEST_F(WizardPagesTest, TheLnbStepShowsItsPortAndCountsTheStoredPorts) {
  // The LNB page takes the type for its routing from the configuration, so it is stored here as
  // well as sent in the record.
  harness_.Config().SetConnectType(key_, 7);
  struct Row {
    // With 3 saved this port is the last, 4 == 3 + 1, and the scan follows. With 1 saved, 4 != 2,
    // and the continue page follows.
    DWORD saved;
    int nextPage;
  } rows[] = {{3, 68}, {1, 165}};
  for (const Row& row : rows) {
    harness_.Config().SetTotalSwitchSaved(key_, row.saved);
    // Page 89 serves only as a step to come from, so that the test can hand the port record to
    // page 103 itself.
    Start({{89, 103}, {89}});
    const CPageRecord port(DvbsWizardPort{3, 7});
    linker_->ActivateNextWizardPage(&port);
    auto* lnb = As<CSettingWizardDvbsLNBPage>();
    ASSERT_NE(lnb, nullptr);
    EXPECT_EQ(lnb->GetSubtitle(), 365);
    // The second run shows port 3 after the first has saved it, so the two limits must also
    // survive being written and read back.
    EXPECT_EQ(TextOf(CSettingDvbsLNBPage::kLower), L"10700");
    EXPECT_EQ(TextOf(CSettingDvbsLNBPage::kUpper), L"12750");
    // The choice is collected and written by Next; the check below reads it from the
    // configuration, not from the page.
    Choose(CSettingDvbsLNBPage::kPolarisation, 1);
    Next();
    EXPECT_EQ(SwitchSaved(), row.saved + 1);
    EXPECT_EQ(ActiveId(), row.nextPage);
    EXPECT_EQ(ReadLnbInfo(harness_.Config(), key_, 3, false).polarisation, 1);
    linker_->LeaveWizard();
  }
}

// The same page class serves as the opening page and as the summary. Skip jumps from the connect
// type page to the summary, and leaving there ends the wizard and clears the mark.
TEST_F(WizardPagesTest, TheSummaryClearsTheFirstRunMarkAndEndsTheWizard) {
  harness_.Config().SetIsFirstRun(key_, 1);
  Start({{93, 166}, {89}});
  auto* intro = As<CSettingWizardSourcePage>();
  ASSERT_NE(intro, nullptr);
  // The one mocked card gives one line, and the labels without a line are hidden.
  ASSERT_EQ(intro->GetLines().size(), 1u);
  EXPECT_EQ(TextOf(CSettingWizardSourcePage::kLineLabels[0]), L"Digital TV(DVBS)");
  for (size_t i = 1; i < std::size(CSettingWizardSourcePage::kLineLabels); ++i)
    EXPECT_FALSE(intro->GetCtrl(CSettingWizardSourcePage::kLineLabels[i])->IsWindowVisible()) << i;
  ASSERT_EQ(intro->GetIcons().size(), 1u);
  // The source is marked as current on the opening page and as done on the summary.
  EXPECT_EQ(intro->GetIcons()[0].kind, SourceIcon::kCurrent);
  Next();
  // Leaves the remaining steps out and goes to the second list, whose only page is the summary.
  Press(ids::kWizardSkip);
  auto* summary = As<CSettingWizardSourcePage>();
  ASSERT_NE(summary, nullptr);
  ASSERT_EQ(summary->GetIcons().size(), 1u);
  EXPECT_EQ(summary->GetIcons()[0].kind, SourceIcon::kDone);
  // Nothing follows the summary, so only leaving goes on from here.
  EXPECT_FALSE(summary->GetCtrl(ids::kWizardNext)->IsWindowEnabled());
  EXPECT_EQ(TextOf(CSettingWizardSourcePage::kText), L"Sat card is ready to use.");
  Press(ids::kWizardLeave);
  EXPECT_FALSE(linker_->IsInWizard());
  // Preset to 9, so the 0 expected below can only come from the configuration.
  DWORD firstRun = 9;
  harness_.Config().GetIsFirstRun(key_, &firstRun);
  EXPECT_EQ(firstRun, 0u);
}

// A device is taken from the session once. Going ahead and coming back must show the same device
// and not take the next one, which would leave the first without its setup.
TEST_F(WizardPagesTest, TheDevicePageTakesOneDeviceAndNamesFiveOfTheWaiting) {
  EXPECT_CALL(host_.session, TakeNextSetupDevice()).Times(1).WillOnce(Return(0));
  // Six devices are waiting, and every label of the page's waiting list must be in use.
  ON_CALL(host_.session, GetPendingSetupViews()).WillByDefault(Return(std::vector<int>{1, 2, 3, 4, 5, 6}));
  Start({{95}, {50}, {95}});
  auto* device = As<CSettingWizardDevicePage>();
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->GetDevice(), 0);
  EXPECT_EQ(TextOf(CSettingWizardDevicePage::kName), L"Sat card");
  for (UINT id : CSettingWizardDevicePage::kWaiting) EXPECT_TRUE(device->GetCtrl(id)->IsWindowVisible()) << id;
  // Leaving is not offered while a device is being set up.
  EXPECT_FALSE(device->GetCtrl(ids::kWizardLeave)->IsWindowVisible());
  Next();
  Press(ids::kWizardBack);
  // The linker returns to the same page object, and the Times(1) above fails the test if the
  // return takes a second device.
  EXPECT_EQ(As<CSettingWizardDevicePage>(), device);
  EXPECT_EQ(device->GetDevice(), 0);
}

TEST_F(WizardPagesTest, TheLastDevicePageOffersOnlyFinish) {
  // -1 says that no device is left to set up.
  EXPECT_CALL(host_.session, TakeNextSetupDevice()).WillOnce(Return(-1));
  Start({{95}});
  auto* device = As<CSettingWizardDevicePage>();
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(TextOf(CSettingWizardDevicePage::kText), L"All devices are set up.");
  // Next and the slot button are hidden, so the only way on is to leave, which ends the wizard.
  EXPECT_FALSE(device->GetCtrl(ids::kWizardNext)->IsWindowVisible());
  EXPECT_FALSE(device->GetCtrl(ids::kWizardSlot)->IsWindowVisible());
  Press(ids::kWizardLeave);
  EXPECT_FALSE(linker_->IsInWizard());
}

// Covers two counts: saved positioner positions, which can run out, and saved switch ports, which
// go down when the user goes back.
TEST_F(WizardPagesTest, TheContinuePageCountsPortsBackAndKnowsWhenPositionsRunOut) {
  harness_.Config().SetTotalMotorSaved(key_, 60);
  Start({{89, 165}, {89}});
  // A positioner at position 4, handed over as the LNB or positioner step would do it.
  const CPageRecord motor(DvbsWizardPort{4, 2});
  linker_->ActivateNextWizardPage(&motor);
  ASSERT_NE(As<CSettingWizardContinueNextPage>(), nullptr);
  EXPECT_EQ(TextOf(CSettingWizardContinueNextPage::kQuestion), L"All positions are in use.");
  linker_->LeaveWizard();

  harness_.Config().SetTotalSwitchSaved(key_, 2);
  // Two plain steps come before the continue page, so that Back has a page to return to and the
  // test can go ahead from there again.
  Start({{89, 89, 165}, {89}});
  const CPageRecord port(DvbsWizardPort{2, 7});
  linker_->ActivateNextWizardPage(nullptr);
  linker_->ActivateNextWizardPage(&port);
  ASSERT_NE(As<CSettingWizardContinueNextPage>(), nullptr);
  Press(ids::kWizardBack);
  // Each Back takes one port off the count: 2, then 1, then 0. The third must leave it at 0, since
  // the count is unsigned and one less than 0 would wrap to a huge number.
  EXPECT_EQ(SwitchSaved(), 1u);
  linker_->ActivateNextWizardPage(&port);
  Press(ids::kWizardBack);
  linker_->ActivateNextWizardPage(&port);
  Press(ids::kWizardBack);
  EXPECT_EQ(SwitchSaved(), 0u);  // never below nothing
}

// Page 99 already stands after the user option page. The second option must replace it with the
// import option page, not put the new page in front of it.
TEST_F(WizardPagesTest, TheUserOptionReplacesABranchAheadOfIt) {
  Start({{89, 98, 99}, {89}});
  const CPageRecord mode(DvbsWizardPort{3, 1});
  linker_->ActivateNextWizardPage(&mode);
  ASSERT_NE(As<CSettingWizardDvbsUserOptionPage>(), nullptr);
  Press(CSettingWizardDvbsUserOptionPage::kSecond);
  Next();
  EXPECT_EQ(linker_->GetWizardListPageIds(0), (std::vector<int>{89, 98, 101}));
  EXPECT_EQ(ActiveId(), CSettingWizardDvbsImportOptionPage::kPageId);
  Next();
  auto* file = As<CSettingWizardDvbsImportFilePage>();
  ASSERT_NE(file, nullptr);
  // The position passes through both option pages. The value is -1 on this way in, whereas a port
  // record given straight to the import option page supplies its connect type.
  EXPECT_EQ(file->GetReceived().position, 3);
  EXPECT_EQ(file->GetReceived().value, -1);
}

// The import branch of a four-port switch at port 2 (port 3 already holds Zephyr): the option
// page's choice reaches the file page, a click on the file's row writes both satellites of the
// file with only H and V transponders, port 2 takes the first and port 4 the second, and the
// wizard goes on to the LNB step with the port record. The option page keeps its choice.
TEST_F(WizardPagesTest, TheImportBranchWritesTheFilesSatellitesOntoThePorts) {
  const fs::path program(std::wstring(harness_.Config().GetProgramFolder()));
  fs::create_directories(program);
  // Copied before the import runs, overwriting a library already there, because copy_file would
  // otherwise fail.
  fs::copy_file(fs::path(ZANTI_BIN_DIR) / "libOrbitab.so", program / "libOrbitab.so", fs::copy_options::overwrite_existing);
  harness_.Config().SetConnectType(key_, 5);
  // Occupies port 3, so that the import has to pass over it when it hands out ports from 2 on.
  harness_.Config().SetSatName(key_, 3, Path(L"Zephyr"), 0);
  // The first name has a slash and a colon, which become a blank and a dash in the file name.
  // Repeat differs from One only in symbol rate and name, so it counts as the same transponder.
  // The stream is a temporary, so the file is closed before the import reads it.
  std::ofstream(folder_ / "Two.SDX") << "ORBITAB 1\nSAT 192 Nord/Sud: A\n"
                                        "CH freq=11836000 pol=H sr=27500 name=One\n"
                                        "CH freq=11836000 pol=H sr=22000 name=Repeat\n"
                                        "CH freq=12109000 pol=V sr=27500 fec=10 name=Two\n"
                                        "CH freq=10971000 pol=L sr=29700 name=Circular\n"
                                        "SAT 130 Meridian\nCH freq=11013000 pol=V sr=27500 name=M\n";
  // The LNB page already stands ahead; the import branch takes its place and later puts it back
  // behind the import pages.
  Start({{89, 98, 103}, {89}});
  const CPageRecord mode(DvbsWizardPort{2, 1});
  linker_->ActivateNextWizardPage(&mode);
  Press(CSettingWizardDvbsUserOptionPage::kSecond);
  Next();
  ASSERT_EQ(ActiveId(), CSettingWizardDvbsImportOptionPage::kPageId);
  // Keeping existing data is the choice the page opens with, so the next press is a real change.
  EXPECT_TRUE(IsRadioChecked(*Active(), CSettingWizardDvbsImportOptionPage::kKeepExisting));
  Press(CSettingWizardDvbsImportOptionPage::kImportedWin);
  Shot(L"wizard_import_option");
  Next();
  auto* file = As<CSettingWizardDvbsImportFilePage>();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->GetReceived().position, 2);
  // The choice arrives as merge 1, next to the port from the record.
  EXPECT_EQ(file->GetReceived().merge, 1);
  EXPECT_EQ(linker_->GetWizardListPageIds(0), (std::vector<int>{89, 98, 101, 102}));

  // A folder row and row 0 import nothing.
  fs::create_directories(folder_ / "sub");
  CIconList* list = file->GetFileList();
  ASSERT_NE(list, nullptr);
  // Finds the row by its text and selects it, then sends the click notification by hand, since
  // SetCurSel sends none. The header must carry the list's window and id so that the page takes
  // the click as its own.
  auto click = [&](const wchar_t* name) {
    int row = -1;
    for (int i = 0; i < list->GetItemCount(); ++i)
      if (list->GetItemText(i, 0) == CString(name)) row = i;
    ASSERT_GE(row, 0) << CStringA(name).GetString();
    list->SetCurSel(row);
    NMHDR header{list->GetSafeHwnd(), CFsPath::kFolderList, static_cast<UINT>(NM_CLICK)};
    LRESULT result = -1;
    Active()->PreWindowProc(WM_NOTIFY, CFsPath::kFolderList, reinterpret_cast<LPARAM>(&header), &result);
  };
  const CString shown(folder_.wstring().c_str());
  for (const wchar_t* row : {L"sub", L""}) {
    // Goes back to the folder before each click, since the click before it moved the page
    // elsewhere. This also reads the folder again, so that the new subfolder is listed.
    file->BrowseFolder(shown);
    click(row);
    EXPECT_EQ(ActiveId(), CSettingWizardDvbsImportFilePage::kPageId);
    EXPECT_NE(file->GetCurrentPath(), shown);  // the base page went into the folder or up
  }
  // Neither click has written the file's first satellite.
  EXPECT_FALSE(fs::exists(folder_ / "Nord Sud- A.xml"));
  file->BrowseFolder(shown);
  Shot(L"wizard_import_file");
  // One click on a channel file runs the whole import and moves the wizard on.
  click(L"Two.SDX");

  ASSERT_EQ(ActiveId(), CSettingWizardDvbsLNBPage::kPageId);
  // The LNB page stands behind both import pages, so Back from it goes through them in turn.
  EXPECT_EQ(linker_->GetWizardListPageIds(0), (std::vector<int>{89, 98, 101, 102, 103}));
  // The first satellite takes port 2, Zephyr keeps port 3, and the second satellite goes on to
  // port 4.
  EXPECT_EQ(SatNameOf(2, false), Path(L"Nord Sud- A"));
  EXPECT_EQ(SatNameOf(3, false), Path(L"Zephyr"));
  EXPECT_EQ(SatNameOf(4, false), Path(L"Meridian"));
  auto nord = LoadSatelliteFile(Path(L"Nord Sud- A"));
  ASSERT_NE(nord, nullptr);
  EXPECT_EQ(nord->m_nPosition, 192);
  ASSERT_EQ(nord->m_Programs.size(), 2u);  // the repeat and the circular transponder left out
  EXPECT_EQ(nord->m_Programs[0]->m_nFrequency, 11836000);
  EXPECT_EQ(nord->m_Programs[0]->m_nSymbolRate, 27500);
  // The file gives fec=10 for this transponder, and it is stored as 0.
  EXPECT_EQ(nord->m_Programs[1]->m_nFEC, 0);
  // Back from the LNB step hands the file page the shorter port record: the merge choice stays.
  const int merge = file->GetReceived().merge;
  Press(ids::kWizardBack);
  // Back follows the list, so the import file page comes before the option page.
  ASSERT_EQ(ActiveId(), CSettingWizardDvbsImportFilePage::kPageId);
  EXPECT_EQ(file->GetReceived().merge, merge);
  EXPECT_EQ(file->GetReceived().position, 2);
  Press(ids::kWizardBack);
  ASSERT_EQ(ActiveId(), CSettingWizardDvbsImportOptionPage::kPageId);
  EXPECT_TRUE(IsRadioChecked(*Active(), CSettingWizardDvbsImportOptionPage::kImportedWin));
}

// The file page went ahead and came back with nothing handed back, then back to the option page:
// the option page's new choice reaches it, and what it received before stays until then.
TEST_F(WizardPagesTest, TheImportFilePageTakesANewChoiceAfterItWentAhead) {
  // The import file page is not in the list at first; the option page puts it between itself and
  // page 68.
  Start({{89, CSettingWizardDvbsImportOptionPage::kPageId, 68}, {89}});
  // The port record's connect type 5 is what the file page later holds as its value.
  const CPageRecord port(DvbsWizardPort{2, 5});
  linker_->ActivateNextWizardPage(&port);
  ASSERT_EQ(ActiveId(), CSettingWizardDvbsImportOptionPage::kPageId);
  Press(CSettingWizardDvbsImportOptionPage::kImportedWin);
  Next();
  auto* file = As<CSettingWizardDvbsImportFilePage>();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->GetReceived().merge, kImportUpdate);
  Next();
  ASSERT_EQ(ActiveId(), 68);
  // Goes back without a record, so the file page has only what it received before.
  ASSERT_TRUE(linker_->ActivatePreviousWizardPage());
  // The same object returns, so the check on its merge choice tests kept state and not a fresh
  // page.
  ASSERT_EQ(As<CSettingWizardDvbsImportFilePage>(), file);
  EXPECT_EQ(file->GetReceived().merge, kImportUpdate);
  ASSERT_TRUE(linker_->ActivatePreviousWizardPage());
  ASSERT_EQ(ActiveId(), CSettingWizardDvbsImportOptionPage::kPageId);
  // A second choice on the way ahead must replace the first in the file page, while position and
  // value stay as they were.
  Press(CSettingWizardDvbsImportOptionPage::kReplace);
  Next();
  ASSERT_EQ(As<CSettingWizardDvbsImportFilePage>(), file);
  EXPECT_EQ(file->GetReceived().merge, kImportReplace);
  EXPECT_EQ(file->GetReceived().position, 2);
  EXPECT_EQ(file->GetReceived().value, 5);
}

// A positioner takes the first satellite on its own position only; a damaged file and a missing
// one each leave the page and the satellite folder as they were, with the
// message naming what went wrong.
TEST_F(WizardPagesTest, TheImportFilePageReportsWhatFailsAndAssignsAPositionerOnce) {
  harness_.Config().SetConnectType(key_, 2);
  // Goes straight to the file page with a record for position 7, with no option page in between.
  Start({{89, 102}, {89}});
  const CPageRecord record(DvbsWizardImport{7, 2, 0});
  linker_->ActivateNextWizardPage(&record);
  auto* file = As<CSettingWizardDvbsImportFilePage>();
  ASSERT_NE(file, nullptr);
  const fs::path program(std::wstring(harness_.Config().GetProgramFolder()));
  fs::create_directories(program);
  fs::copy_file(fs::path(ZANTI_BIN_DIR) / "libOrbitab.so", program / "libOrbitab.so", fs::copy_options::overwrite_existing);
  const CString missing = CString((folder_ / "missing.SDX").wstring().c_str());
  std::ofstream(folder_ / "bad.SDX") << "not a channel file\n";
  // Counted after the damaged file is written, so that only files the failed imports add would
  // change the number.
  const auto before = std::distance(fs::directory_iterator(folder_), fs::directory_iterator());
  // Each failure brings up one box of its own: the missing file is named, the damaged one is
  // reported as a failed import.
  EXPECT_CALL(host_.boxes, ShowMessageBox(::testing::HasSubstr(L"missing.SDX"), _, _, _, _)).WillOnce(Return(IDOK));
  EXPECT_CALL(host_.boxes, ShowMessageBox(::testing::HasSubstr(L"Import failed"), _, _, _, _)).WillOnce(Return(IDOK));
  EXPECT_FALSE(file->RunImport(missing));
  EXPECT_FALSE(file->RunImport(CString((folder_ / "bad.SDX").wstring().c_str())));
  ::testing::Mock::VerifyAndClearExpectations(&host_.boxes);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), before);
  EXPECT_EQ(ActiveId(), CSettingWizardDvbsImportFilePage::kPageId);

  std::ofstream(folder_ / "Two.SDX") << "ORBITAB 1\nSAT 192 Nord\nCH freq=11836000 pol=H sr=27500 name=One\n"
                                        "SAT 130 Meridian\nCH freq=11013000 pol=V sr=27500 name=M\n";
  // The same page still works after two failures, so they left nothing behind that blocks an
  // import.
  EXPECT_TRUE(file->RunImport(CString((folder_ / "Two.SDX").wstring().c_str())));
  EXPECT_EQ(SatNameOf(7, true), Path(L"Nord"));
  // The second satellite is not put on position 8: a positioner's next position is left alone,
  // unlike the next free port of a switch.
  EXPECT_EQ(SatNameOf(8, true), CString());
  // The name went to the motor set only, so port 7 of the other set stays empty.
  EXPECT_EQ(SatNameOf(7, false), CString());
  // A satellite without a position is still written to the folder, where the user can choose it
  // later.
  EXPECT_TRUE(fs::exists(folder_ / "Meridian.xml"));
}

}  // namespace
