// WizardAir_test.cpp: a new user on the default air goes through the first-run wizard on the
// whole frame: the first start's question, the device choice of the satellite card alone, the
// TV options, the DVB-S introduction, a four-port switch with one satellite on each of two
// ports, their LNBs, the channel scan, and the summary; afterwards the card's lists hold both
// satellites' channels and one of each tunes with a signal.
#include <gtest/gtest.h>

#include <functional>

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "app/shell/MainFrame.h"
#include "app/shell/testing/ShellHarness.h"
#include "engine/control/MorlControl.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/ProgramCollector.h"
#include "engine/program/ProgramInfos.h"
#include "engine/program/SatelliteInfo.h"
#include "platform/com/CoInit.h"
#include "platform/registry/RegKey.h"
#include "platform/win/Screen.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CheckList.h"
#include "ui/controls/IconList.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/satellite/DvbsFreqScanPage.h"
#include "ui/pages/satellite/WizardConnectTypePage.h"
#include "ui/pages/satellite/WizardImportPages.h"
#include "ui/pages/satellite/WizardLnbPage.h"
#include "ui/pages/satellite/WizardSatellitePages.h"
#include "ui/pages/satellite/WizardSourcePage.h"
#include "ui/pages/satellite/WizardStepPages.h"
#include "ui/pages/settings/SettingChangeDevicePage.h"

namespace {

using ZANTITV::PROGRAM::ProgramInfos;
using zanti::shell::testing::ShellHarness;
namespace ids = zanti::ids;

// Fixture that runs the whole frame. The harness starts it, and the tests then act on whichever
// page the linker reports as active. Page() is asked anew on each use because a press can change
// the active page. frame_ stays null until a test has started the frame and stored it, so
// Linker(), Page(), Shot() and DeviceList() may be called only after that.
class WizardOnAir : public ::testing::Test {
 protected:
  WizardOnAir() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
  ~WizardOnAir() override { CoUninitialize(); }

  CPageLinker* Linker() { return frame_->GetPageLinker(); }
  CMorlPage* Page() { return Linker()->GetActivePage(); }
  int PageId() { return Linker()->GetActivePageId(); }
  void Settle() { harness_.PumpUntilIdle(); }
  // Hands the id straight to the active page's OnBtnClicked while the harness drives the clock,
  // then pumps until idle so that the page change is finished when it returns. The assertion
  // leaves only this helper: after a failure the calling test still runs on.
  void Press(UINT id) {
    ASSERT_NE(Page(), nullptr);
    harness_.DriveClockWhile([&] { Page()->OnBtnClicked(id); });
    Settle();
  }
  // Selects the item and then gives the page the CBN_SELCHANGE itself, because pages act on that
  // notification: the connection-type step reads the switch kind there and enables Next.
  // MAKEWPARAM puts the control id in the low word and the notification code in the high word,
  // which is how the page takes them apart.
  void Choose(UINT combo, int item) {
    auto* list = dynamic_cast<CBitmapComboBox*>(Page()->GetCtrl(combo));
    ASSERT_NE(list, nullptr) << combo;
    list->SetCurSel(item);
    LRESULT result = 1;
    Page()->PreWindowProc(WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE), 0, &result);
    Settle();
  }
  void Shot(const wchar_t* name) {
    // RDW_UPDATENOW paints the frame and its children before the call returns, so the picture
    // shows the state just reached and not a pending repaint.
    frame_->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    SaveScreenshotToDirW(name);  // with ZANTI_SCREENSHOT_DIR set
  }
  // The select page's item of a satellite by name.
  int SatelliteItem(const wchar_t* name) {
    // The first item whose text contains the name wins. A missing list or name records a failure
    // without stopping the test and returns item 0, so the steps after it would go on with the
    // first satellite.
    auto* list = dynamic_cast<CBitmapComboBox*>(Page()->GetCtrl(CSettingWizardDvbsSelectSatellitePage::kSatellites));
    for (int i = 0; list != nullptr && i < list->GetCount(); ++i) {
      CString text;
      list->GetLBText(i, text);
      if (text.Find(name) >= 0) return i;
    }
    ADD_FAILURE() << "no satellite item";
    return 0;
  }
  void DriveScan(CSettingDvbsFreqScanPage* page) {
    // The whole wait runs inside the driven call, so clock and engine advance while the scan
    // works. Each round empties this thread's message queue before waiting, which keeps window
    // messages flowing, and the loop ends only when IsScanning() turns false.
    harness_.DriveClockAndEngineWhile([&] {
      while (page->IsScanning()) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        page->WaitForScanEnd(20);
      }
    });
    Settle();
  }
  ProgramInfos* DeviceList(int sub) {
    auto key = frame_->GetConfigure()->OpenDeviceKey(frame_->GetCurrentDeviceName());
    CString path;
    frame_->GetConfigure()->GetProgramInfoFileName(key, 6, path, sub);
    // An std::invalid_argument from the lookup becomes null, so the caller reports a missing list
    // through its own assertion instead of an exception.
    try {
      return frame_->GetProgramCollector()->FindProgramInfos(path);
    } catch (const std::invalid_argument&) {
      return nullptr;
    }
  }

  ShellHarness harness_;
  CMainFrame* frame_ = nullptr;
};

TEST_F(WizardOnAir, ANewUserSetsUpTheSatelliteCardFromTheFirstPageToItsChannels) {
  // The answer is set before StartFrame so that it is ready when the question comes up. IDYES
  // leads into the wizard checked below; the import test answers IDNO and starts the wizard
  // itself.
  harness_.SetSkinnedBoxAnswer(IDYES);  // the first start's question: set up now
  ASSERT_TRUE(harness_.StartFrame());
  harness_.WaitForDevices();
  frame_ = harness_.Frame();
  Settle();
  ASSERT_TRUE(Linker()->IsInWizard());
  ASSERT_EQ(PageId(), CSettingChangeDevicePage::kPageId);

  // The satellite card as the one device.
  auto* choice = dynamic_cast<CSettingChangeDevicePage*>(Page());
  ASSERT_NE(choice, nullptr);
  auto* main = dynamic_cast<CBitmapComboBox*>(choice->GetCtrl(CSettingChangeDevicePage::kMainCombo));
  ASSERT_NE(main, nullptr);
  // Stays -1 when no item contains "Sat", which the assertion below catches; with several matches
  // the last one is taken.
  int sat = -1;
  for (int i = 0; i < main->GetCount(); ++i) {
    CString text;
    main->GetLBText(i, text);
    if (text.Find(L"Sat") >= 0) sat = i;
  }
  ASSERT_GE(sat, 0);
  Choose(CSettingChangeDevicePage::kMainCombo, sat);
  // The page is fetched again because Choose has run its handler and pumped messages since the
  // first lookup.
  choice = dynamic_cast<CSettingChangeDevicePage*>(Page());
  // Every row of the device list is unchecked, so only the main choice remains; the single video
  // window asserted after Next shows it.
  for (int row = 0; choice->GetList() != nullptr && row < choice->GetList()->GetItemCount(); ++row)
    choice->GetList()->SetCheck(row, 0);
  Press(ids::kWizardNext);
  ASSERT_EQ(frame_->GetVideoWindowCount(), 1);
  ASSERT_GE(frame_->GetCurrentDeviceName().Find(L"Sat"), 0);
  ASSERT_EQ(PageId(), 50) << "the TV options first";
  Press(ids::kWizardNext);

  ASSERT_NE(dynamic_cast<CSettingWizardSourcePage*>(Page()), nullptr);
  Shot(L"wizard_air_source");
  Press(ids::kWizardNext);
  ASSERT_EQ(PageId(), CSettingWizardDvbsConnectTypePage::kPageId);
  // The radio comes before the list: the page keeps the list disabled and Next off until the
  // switch is checked and a kind is chosen.
  Press(CSettingWizardDvbsConnectTypePage::kSwitch);
  // Item 5 is the sixth row of the page's table, since row 0 is the prompt. It stands for connect
  // type 7, "1.0/2.0" with "4ports".
  Choose(CSettingWizardDvbsConnectTypePage::kSwitchList, 5);  // DiSEqC, four ports
  Shot(L"wizard_air_connect_type");
  Press(ids::kWizardNext);

  // Port 1 Aurora, port 2 Zephyr, each with the universal LNB.
  const struct {
    int port;
    const wchar_t* satellite;
  } ports[] = {{1, L"Aurora"}, {2, L"Zephyr"}};
  // Each pass goes through satellite, LNB and the continue page. The first pass leaves the
  // continue page's choice alone, and Next returns to the satellite page for the second port.
  for (const auto& p : ports) {
    ASSERT_EQ(PageId(), CSettingWizardDvbsSelectSatellitePage::kPageId);
    // Ports count from 1 and combo items from 0, so port 2 is item 1.
    Choose(CSettingWizardDvbsSelectSatellitePage::kPorts, p.port - 1);
    Choose(CSettingWizardDvbsSelectSatellitePage::kSatellites, SatelliteItem(p.satellite));
    if (p.port == 1) Shot(L"wizard_air_select_satellite");
    Press(ids::kWizardNext);
    ASSERT_EQ(PageId(), CSettingWizardDvbsLNBPage::kPageId);
    if (p.port == 1) Shot(L"wizard_air_lnb");
    Press(ids::kWizardNext);
    ASSERT_EQ(PageId(), CSettingWizardContinueNextPage::kPageId);
    // On the last port the scan is chosen before Next, so the wizard goes on to the scan page
    // instead of asking for another port.
    if (p.port == 2) {
      Press(CSettingWizardContinueNextPage::kScan);
      Shot(L"wizard_air_continue");
    }
    Press(ids::kWizardNext);
  }

  auto* scan = dynamic_cast<CSettingDvbsFreqScanPage*>(Page());
  ASSERT_NE(scan, nullptr);
  Press(CFreqScanPage::kProgramScanButton);
  DriveScan(scan);
  Shot(L"wizard_air_scan");
  Press(ids::kWizardNext);

  ASSERT_EQ(PageId(), CSettingWizardSourcePage::kPageId);  // the summary
  Shot(L"wizard_air_summary");
  Press(ids::kWizardLeave);
  EXPECT_FALSE(Linker()->IsInWizard());
  // Starts at a value that is not expected, so a read that writes nothing cannot pass for the 0
  // checked below.
  DWORD firstRun = 9;
  auto key = frame_->GetConfigure()->OpenDeviceKey(frame_->GetCurrentDeviceName());
  frame_->GetConfigure()->GetIsFirstRun(key, &firstRun);
  EXPECT_EQ(firstRun, 0u);

  ProgramInfos* tv = DeviceList(0);
  ASSERT_NE(tv, nullptr);
  // Keeps the first program of each satellite, Aurora in slot 0 and Zephyr in slot 1; later ones
  // are skipped because the slot is filled.
  const ZANTITV::PROGRAM::BaseProgramInfo* found[2] = {nullptr, nullptr};
  for (int i = 0; i < tv->GetCount(); ++i) {
    const auto* program = tv->GetAt(i);
    if (program->GetSatelliteName() == L"Aurora" && !found[0]) found[0] = program;
    if (program->GetSatelliteName() == L"Zephyr" && !found[1]) found[1] = program;
  }
  ASSERT_NE(found[0], nullptr);
  ASSERT_NE(found[1], nullptr);
  CMorlControl* control = frame_->GetMorlControl();
  const int device = frame_->GetCurrentDeviceId();
  for (const auto* program : found) {
    // Starting from 0 means that a signal query that writes nothing fails the check. Tuning and
    // query share one driven call, so clock and engine run through both.
    LONG present = 0, strength = 0;
    harness_.DriveClockAndEngineWhile([&] {
      control->SetProgram(device, *program, FALSE, 0);
      control->GetSignalPresent(device, &present, &strength, nullptr);
    });
    EXPECT_EQ(present, 1) << CStringA(program->GetSatelliteName()).GetString();
  }
}

// The import branch of the DVB-S steps on the whole frame: a sample channel file chosen on the
// file page lands in the user's satellite folder through the library beside the program, its
// first satellite becomes the single dish's, and the wizard goes on to the LNB step.
TEST_F(WizardOnAir, TheImportStepsTakeASampleFileIntoTheSatelliteFolder) {
  harness_.SetSkinnedBoxAnswer(IDNO);  // the first start's question: not now
  ASSERT_TRUE(harness_.StartFrame());
  harness_.WaitForDevices();
  frame_ = harness_.Frame();
  Settle();
  CMorlConfigure* config = frame_->GetConfigure();
  auto key = config->OpenDeviceKey(frame_->GetCurrentDeviceName());
  ASSERT_TRUE(key);
  // Connect type 1 is the direct dish. It is stored by hand because this test skips the
  // connection-type step, and RunImport reads it back when it assigns the satellites.
  config->SetConnectType(key, 1);
  ASSERT_TRUE(Linker()->SetWizardLists({{CSettingWizardSourcePage::kPageId, CSettingWizardDvbsUserOptionPage::kPageId}}));
  ASSERT_TRUE(Linker()->StartWizard());
  // The same record the connection-type step hands on for a direct dish: position 0, connect type
  // 1.
  const CPageRecord mode(zanti::satellite::DvbsWizardPort{0, 1});
  Linker()->ActivateNextWizardPage(&mode);
  Press(CSettingWizardDvbsUserOptionPage::kSecond);
  Press(ids::kWizardNext);
  ASSERT_EQ(PageId(), CSettingWizardDvbsImportOptionPage::kPageId);
  Shot(L"wizard_air_import_option");
  Press(ids::kWizardNext);
  auto* file = dynamic_cast<CSettingWizardDvbsImportFilePage*>(Page());
  ASSERT_NE(file, nullptr);
  file->BrowseFolder(CString(ZANTI_SOURCE_DIR "/data/orbitab"));
  Settle();
  Shot(L"wizard_air_import_file");
  CIconList* list = file->GetFileList();
  int row = -1;
  for (int i = 0; i < list->GetItemCount(); ++i)
    if (list->GetItemText(i, 0) == L"Sample-Ku.SDX") row = i;
  ASSERT_GE(row, 0);
  // The row is selected first and the click notification follows. That leads to OpenFileEntry, the
  // import and the move to the next step, so file and list are not used after it.
  list->SetCurSel(row);
  NMHDR header{list->GetSafeHwnd(), CFsPath::kFolderList, static_cast<UINT>(NM_CLICK)};
  LRESULT result = -1;
  harness_.DriveClockWhile([&] { file->PreWindowProc(WM_NOTIFY, CFsPath::kFolderList, reinterpret_cast<LPARAM>(&header), &result); });
  Settle();

  ASSERT_EQ(PageId(), CSettingWizardDvbsLNBPage::kPageId);
  CString folder, assigned;
  config->GetSatelliteNativePath(folder);
  config->GetSatName(key, 0, assigned, 0);
  EXPECT_EQ(assigned, folder + L"Nordsat 19.2E.xml");
  auto nord = LoadSatelliteFile(assigned);
  ASSERT_NE(nord, nullptr);
  // The position is held in tenths of a degree: 19.2 east is 192.
  EXPECT_EQ(nord->m_nPosition, 192);
  EXPECT_EQ(nord->m_Programs.size(), 3u);  // one transponder twice in the file
  // The file's other satellite is written too, although only the first is assigned to the dish.
  EXPECT_NE(LoadSatelliteFile(folder + L"Meridian 13E.xml"), nullptr);
  Linker()->LeaveWizard();
}

}  // namespace
