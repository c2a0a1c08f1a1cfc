// DigitalScanAir_test.cpp: the digital channel scans on the whole frame over the simulated
// engine's default air: the DVB-T programme scan files the multiplex's services and shows the
// first, the radio list beside it is made; a scan left mid-way stops and is joined. The cable scan
// of a provider's plan and the ATSC air scan on the ATSC card find their services, one shows.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "app/shell/MainFrame.h"
#include "app/shell/testing/ShellHarness.h"
#include "app/shell/testing/TuneWaits.h"
#include "engine/control/MorlControl.h"
#include "engine/core/CardInfo.h"
#include "engine/core/SourceKind.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/ProgramCollector.h"
#include "engine/program/ProgramInfos.h"
#include "platform/base/testing/ScopedEnv.h"
#include "platform/com/CoInit.h"
#include "platform/registry/RegKey.h"
#include "platform/sys/Clock.h"
#include "platform/win/Screen.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/EffectProgress.h"
#include "ui/controls/ProgList.h"
#include "ui/pages/channels/SettingAtscFreqScanPage.h"
#include "ui/pages/channels/SettingAtscSignalPage.h"
#include "ui/pages/channels/SettingDtvFreqScanPage.h"
#include "ui/pages/channels/SettingDtvProgInfoPage.h"
#include "ui/pages/channels/SettingDtvRadioFreqScanPage.h"
#include "ui/pages/channels/SettingDtvSignalPage.h"
#include "ui/pages/channels/SettingDtvSystemsPage.h"
#include "ui/pages/channels/SettingDvbcFreqScanPage.h"
#include "ui/pages/channels/SettingDvbcScanSettingPage.h"
#include "ui/pages/channels/SettingDvbcSignalPage.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"

namespace {

using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ProgramInfos;
using zanti::shell::testing::ShellHarness;

// Starts a whole frame for each test. The usual path is Open for a page, Press for a scan button
// and DriveScan until the worker has ended; after that the lists, the rows and the shown programme
// can be compared.
class DigitalScanOnAir : public ::testing::Test {
 protected:
  // COM is initialised before SetUp starts the frame and released after TearDown, as GoogleTest
  // runs the constructor and destructor outside those two.
  DigitalScanOnAir() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
  ~DigitalScanOnAir() override { CoUninitialize(); }
  void SetUp() override {
    harness_.SetSkinnedBoxAnswer(IDNO);  // the first start's set-up question: not now
    ASSERT_TRUE(harness_.StartFrame());
    harness_.WaitForDevices();
    frame_ = harness_.Frame();
    // The tests work on a current device and its video window, so without one there is nothing to
    // go on with.
    ASSERT_GT(frame_->GetVideoWindowCount(), 0);
    // The answer No was meant for the start alone; boxes raised later by a test should not receive
    // it.
    harness_.SetSkinnedBoxAnswer(0);
  }
  void TearDown() override {
    // The cast gives null when the active page is no scan page, and then nothing is checked. A
    // scan page that has been left is not looked at here, so a test that leaves one must wait for
    // its worker itself.
    if (auto* page = dynamic_cast<CFreqScanPage*>(frame_->GetPageLinker()->GetActivePage())) {
      EXPECT_FALSE(page->IsScanning()) << "a test left its scan running";
    }
  }
  template <typename Page>
  Page* Open(int pageId) {
    // Null comes back both when the page refuses to open and when another type of page is active
    // afterwards. That is why many tests print the active page id with their null check.
    if (!frame_->GetPageLinker()->ActivatePage(pageId, 0)) return nullptr;
    harness_.PumpUntilIdle();
    return dynamic_cast<Page*>(frame_->GetPageLinker()->GetActivePage());
  }
  void Press(CFreqScanPage* page, UINT button) {
    // The handler is called directly, without a mouse message, and under the driven clock so that
    // timed waits inside it can pass.
    harness_.DriveClockWhile([&] { page->OnBtnClicked(button); });
  }
  // Pumps the frame under the driven clock until the scan ended or done() holds.
  void DriveScan(CFreqScanPage* page, const std::function<bool()>& done = [] { return false; }) {
    harness_.DriveClockWhile([&] {
      for (;;) {
        // The scan's port posts its messages to the frame window. They have to be dispatched in
        // each round, or the frame would not act on them while the loop waits.
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        // done() is asked after the messages were handled, so it sees the page as they left it.
        if (done() || !page->IsScanning()) break;
        // Waits up to 20 ms for the worker instead of spinning, then returns to the messages.
        page->WaitForScanEnd(20);
      }
    });
    // The end of the worker is not the end of the work: messages still queued can rebuild the rows
    // or show a service, so they are handled before a test compares anything.
    harness_.PumpUntilIdle();
  }
  // The current device shows the source kind's picture.
  void ShowSource(int kind) {
    CRect video(0, 0, 640, 360);
    // The fourth argument is the radio flag, as PlayFoundProgram passes it, so this shows the TV
    // side of the source.
    harness_.DriveClockWhile([&] { frame_->ChangeSource(&video, kind, 1, FALSE, TRUE); });
    harness_.PumpUntilIdle();
  }
  static std::set<std::wstring> Names(const ProgramInfos* list) {
    // A set drops order and repeated names, so tests that care about the number of services
    // compare GetCount separately.
    std::set<std::wstring> names;
    for (int i = 0; i < list->GetCount(); ++i) names.insert(list->GetAt(i)->GetDisplayName().GetString());
    return names;
  }

  // LC_ALL takes precedence over LC_CTYPE, so it must be out of the way for the German region
  // below to count.
  zplatform::base::testing::ScopedEnv allCategories_{"LC_ALL", nullptr};
  zplatform::base::testing::ScopedEnv region_{"LC_CTYPE", "de_DE.UTF-8"};
  // Declared after the two environment members, so it is built once they are set and destroyed
  // before they are restored.
  ShellHarness harness_;
  // Borrowed from harness_, which SetUp asks for it once the frame has started.
  CMainFrame* frame_ = nullptr;
};

TEST_F(DigitalScanOnAir, TheDvbtProgrammeScanFilesTheMultiplexAndShowsItsFirstService) {
  auto* page = Open<CSettingDtvFreqScanPage>(CSettingDtvFreqScanPage::kPageId);
  ASSERT_NE(page, nullptr) << "page " << frame_->GetPageLinker()->GetActivePageId();
  ProgramInfos* tv = page->GetFoundList();
  ASSERT_NE(tv, nullptr) << "the page made the device's DVB-T list";
  // Type and subtype come from CreateProgramInfos when the page makes its list, so they can be
  // checked before a scan has run.
  EXPECT_EQ(tv->type, CString(L"digital"));
  EXPECT_EQ(tv->subtype, CString(L"dvbt"));
  SaveScreenshotToDirW(L"dvbt-scan-page");
  Press(page, CFreqScanPage::kProgramScanButton);
  // Under the driven clock the scan may already be over when Press returns, so a filled list is
  // accepted as well as a running scan.
  ASSERT_TRUE(page->IsScanning() || tv->GetCount() > 0);
  DriveScan(page);
  ASSERT_FALSE(page->IsScanning());
  SaveScreenshotToDirW(L"dvbt-scan-done");

  const std::set<std::wstring> names = Names(tv);
  EXPECT_TRUE(names.count(L"Eins HD") == 1 && names.count(L"Zwei HD") == 1) << "the 474 MHz multiplex";
  for (int i = 0; i < tv->GetCount(); ++i) {
    SCOPED_TRACE(i);
    // The end of the scan sorts by uid and renumbers from 1, so index 0 must hold uid 1, index 1
    // uid 2 and so on.
    EXPECT_EQ(tv->GetAt(i)->GetUid(), i + 1) << "numbered in list order";
    // Frequencies are in kHz: 474000 is 474 MHz.
    EXPECT_GE(tv->GetAt(i)->GetFrequency(0), 474000);
    EXPECT_EQ(tv->GetAt(i)->GetOverScanSize(), 10);
    // Type 4, which the radio scan's test expects in the radio list, must not turn up among the TV
    // services.
    EXPECT_TRUE(tv->GetAt(i)->GetServiceType() == 2 || tv->GetAt(i)->GetServiceType() == 7);
  }
  // The rows are rebuilt from the list when the scan finishes, so a difference here means the two
  // went out of step.
  EXPECT_EQ(page->GetResultList()->GetItemCount(), tv->GetCount());
  // PrepareScan finds or makes this list when the scan starts, which is why it is asked for after
  // the scan.
  ProgramInfos* radio = page->GetCompanionList();
  ASSERT_NE(radio, nullptr) << "the radio list beside it";
  EXPECT_NE(radio, tv);
  EXPECT_EQ(radio->subtype, CString(L"dvbt"));
  EXPECT_EQ(frame_->GetCurrentSourceKind(), SOURCE_DVBT);
  // After the renumbering the first record has uid 1, and the current programme id is a uid.
  EXPECT_EQ(frame_->GetCurrentProgramId(), 1) << "the first kept service is shown";
}

TEST_F(DigitalScanOnAir, LeavingTheAllFrequencyScanMidWayStopsAndJoinsIt) {
  auto* page = Open<CSettingDtvFreqScanPage>(CSettingDtvFreqScanPage::kPageId);
  ASSERT_NE(page, nullptr);
  Press(page, CFreqScanPage::kAllFreqScanButton);
  ASSERT_TRUE(page->IsScanning());
  // A position above 3 shows that the scan is well under way; the drive stops there although the
  // worker is still running.
  DriveScan(page, [&] { return page->GetProgressBar() != nullptr && page->GetProgressBar()->GetPos() > 3; });
  // The driven clock runs while any thread waits, so a loaded machine can let the whole grid
  // scan pass before this thread looks again; then there is no mid-way to leave.
  if (!page->IsScanning()) GTEST_SKIP() << "the scan ended before the page could be left mid-way";
  // Page 1 is just another page to go to. The scan page is still used below, so the test relies on
  // the object outliving its time as active page.
  harness_.DriveClockWhile([&] { ASSERT_TRUE(frame_->GetPageLinker()->ActivatePage(1, 0)); });
  // Leaving asks the stop; every wait of the scan sees it, so the worker ends at once.
  EXPECT_TRUE(page->WaitForScanEnd(5000)) << "the worker ended after the page was left";
  EXPECT_FALSE(page->IsScanning());
}

TEST_F(DigitalScanOnAir, APlayedServicesPropertiesSwapNumbersRefuseBadOnesAndKeepEditsOnOk) {
  using Props = CSettingDtvProgInfoPage;
  auto* scan = Open<CSettingDtvFreqScanPage>(CSettingDtvFreqScanPage::kPageId);
  ASSERT_NE(scan, nullptr);
  Press(scan, CFreqScanPage::kProgramScanButton);
  DriveScan(scan);
  ProgramInfos* tv = scan->GetFoundList();
  // An exchange of numbers needs two services, so fewer ends the test here.
  ASSERT_GE(tv->GetCount(), 2);
  BaseProgramInfo* first = tv->GetAt(0);
  BaseProgramInfo* second = tv->GetAt(1);
  // Fixed numbers make the exchange traceable whatever the scan assigned: 11 for the first
  // service, 12 for the second.
  first->SetChannel(L"11");
  second->SetChannel(L"12");
  // Row 1 is the second service. Playing it also opens the properties page, which is why no Open
  // call follows.
  harness_.DriveClockWhile([&] { scan->PlayFoundProgram(1); });
  harness_.PumpUntilIdle();
  auto* page = dynamic_cast<Props*>(frame_->GetPageLinker()->GetActivePage());
  ASSERT_NE(page, nullptr) << "page " << frame_->GetPageLinker()->GetActivePageId();
  // The page must hold the list's own record, not a copy, because the edits are read back through
  // second.
  ASSERT_EQ(page->GetRecord(), second);
  SaveScreenshotToDirW(L"dtv-service-properties");
  // A missing control gives an empty text, so the comparison fails with a message instead of the
  // test crashing.
  auto text = [&](UINT id) {
    CString t;
    if (CWnd* wnd = page->GetCtrl(id)) wnd->GetWindowText(t);
    return std::wstring(t.GetString());
  };
  EXPECT_EQ(text(Props::kNumberField), L"12");
  EXPECT_EQ(text(Props::kNameField), std::wstring(second->GetDisplayName().GetString()));
  auto type = [&](UINT id, const wchar_t* value) {
    // Setting the text is just the first half; the WM_COMMAND sent below makes the page check and
    // take over what was typed.
    page->GetCtrl(id)->SetWindowText(value);
    LRESULT result = 0;
    page->PreWindowProc(WM_COMMAND, MAKEWPARAM(id, 0x200), 0, &result);
  };
  // Not an ATSC service: "major.minor" is refused with the plain range, the last number stays.
  const size_t boxes = harness_.BoxCaptions().size();
  type(Props::kNumberField, L"1.5");
  EXPECT_EQ(harness_.BoxCaptions().size(), boxes + 1) << "the refusal's box";
  EXPECT_EQ(text(Props::kNumberField), L"12");
  // The number of the other service: OK exchanges the two.
  type(Props::kNumberField, L"11");
  type(Props::kNameField, L"Evening");
  harness_.DriveClockWhile([&] { page->OnBtnClicked(Props::kOverscanUp); });
  EXPECT_EQ(second->GetOverScanSize(), 10) << "the record waits for OK";
  harness_.DriveClockWhile([&] { page->OnBtnClicked(Props::kOkButton); });
  EXPECT_EQ(frame_->GetPageLinker()->GetActivePage(), scan) << "OK goes back";
  // The record that had 12 now has 11, and the one that had 11 has 12, so no number is held twice.
  EXPECT_EQ(second->GetChNo(), CString(L"11"));
  EXPECT_EQ(first->GetChNo(), CString(L"12"));
  EXPECT_EQ(second->GetDisplayName(), CString(L"Evening"));
  // The scan gave the service an overscan of 10, and the single press on the up button adds 1.
  EXPECT_EQ(second->GetOverScanSize(), 11);

  // A second visit finds no exchange of the first: a free number changes only this service.
  harness_.DriveClockWhile([&] { scan->PlayFoundProgram(1); });
  harness_.PumpUntilIdle();
  // Fetched again from the linker, because the pointer of the first visit need not be the page
  // that is open now.
  page = dynamic_cast<Props*>(frame_->GetPageLinker()->GetActivePage());
  ASSERT_NE(page, nullptr);
  type(Props::kNumberField, L"77");
  harness_.DriveClockWhile([&] { page->OnBtnClicked(Props::kOkButton); });
  EXPECT_EQ(second->GetChNo(), CString(L"77"));
  // If the exchange of the first visit were still pending, this OK would change the first service
  // too; it has to stay at 12.
  EXPECT_EQ(first->GetChNo(), CString(L"12"));
}

TEST_F(DigitalScanOnAir, TheDvbtRadioScanShowsTheRadioListAndFillsTheTvListBeside) {
  auto* page = Open<CSettingDtvRadioFreqScanPage>(CSettingDtvRadioFreqScanPage::kPageId);
  ASSERT_NE(page, nullptr) << "page " << frame_->GetPageLinker()->GetActivePageId();
  Press(page, CFreqScanPage::kProgramScanButton);
  DriveScan(page);
  ASSERT_FALSE(page->IsScanning());
  ProgramInfos* radio = page->GetFoundList();
  // The roles are turned round here: radio is the page's own list and TV the companion, which
  // Finish fills from the staged services.
  ProgramInfos* tv = page->GetCompanionList();
  ASSERT_NE(radio, nullptr);
  ASSERT_NE(tv, nullptr);
  // Whether the air carries radio at all is left open; an empty list passes, but a service of
  // another type in it does not.
  for (int i = 0; i < radio->GetCount(); ++i) EXPECT_EQ(radio->GetAt(i)->GetServiceType(), 4);
  const std::set<std::wstring> names = Names(tv);
  EXPECT_EQ(names.count(L"Eins HD"), 1u) << "the TV services went to the TV list";
  // The result list shows the page's own kind, so its rows follow the radio count and not that of
  // the TV services.
  EXPECT_EQ(page->GetResultList()->GetItemCount(), radio->GetCount());
}

TEST_F(DigitalScanOnAir, TheDigitalSignalPagePreviewsASizeAndLeavingRestoresTheStoredChoice) {
  using Signal = CSettingDtvSignalPage;
  ShowSource(SOURCE_DVBT);
  // A shared size of 0 stands for the default overscan.
  CMorlConfigure* config = frame_->GetConfigure();
  {
    // The key lives in its own block so that it is closed before the page opens and reads the same
    // settings.
    auto key = config->OpenDeviceKey(frame_->GetCurrentDeviceName());
    ASSERT_NE(key, nullptr);
    // With the shared setting on, one size applies to the digital services together, and this page
    // edits that size.
    config->SetGlobalDigitalOverscan(key, 1);
    config->SetDigitalTvOverscan(key, 0);
  }
  auto* page = Open<Signal>(Signal::kPageId);
  ASSERT_NE(page, nullptr) << "page " << frame_->GetPageLinker()->GetActivePageId();
  SaveScreenshotToDirW(L"dtv-signal-page");
  EXPECT_EQ(page->GetDigitalOverscan(), 0);
  EXPECT_EQ(page->GetSharedOverscan(), 1);
  harness_.DriveClockWhile([&] { page->OnBtnClicked(Signal::kSizeUp); });
  // The step up changes the page's own value from 0 to 1; whether it reaches the registry is
  // decided by OK or Cancel.
  EXPECT_EQ(page->GetDigitalOverscan(), 1);
  harness_.DriveClockWhile([&] { page->OnBtnClicked(Signal::kCancelButton); });
  auto key = config->OpenDeviceKey(frame_->GetCurrentDeviceName());
  // Starts at 99 so that a read that fills nothing cannot pass for the expected 0.
  DWORD stored = 99;
  config->GetDigitalTvOverscan(key, &stored);
  EXPECT_EQ(stored, 0u) << "Cancel stores nothing";
  // The first argument chooses between the shared size (second) and the other one (third), and the
  // fourth replaces a shared 0. So the three calls give 10, 7 and 3.
  EXPECT_EQ(Signal::OverscanToRestore(true, 0, 3, 10), 10) << "the stored 0 restores the default, not none";
  EXPECT_EQ(Signal::OverscanToRestore(true, 7, 3, 10), 7);
  EXPECT_EQ(Signal::OverscanToRestore(false, 7, 3, 10), 3);
}

TEST_F(DigitalScanOnAir, TheSystemChoiceShowsTheCardsSystemsAndStoresTheOneClickedForTheCurrentDevice) {
  using Systems = CSettingDtvSystemsPage;
  ShowSource(SOURCE_DVBT);
  auto* page = Open<Systems>(Systems::kTvPageId);
  ASSERT_NE(page, nullptr) << "page " << frame_->GetPageLinker()->GetActivePageId();
  SaveScreenshotToDirW(L"dtv-systems-page");
  // The entries below are read by index, so a wrong size has to end the test first.
  ASSERT_EQ(page->GetSystems().size(), 2u) << "the hybrid card's digital systems";
  EXPECT_EQ(page->GetSystems()[0].sourceKind, SOURCE_DVBT);
  EXPECT_EQ(page->GetSystems()[1].sourceKind, SOURCE_DVBC);
  CWnd* button = page->GetCtrl(Systems::kFirstSystemButton);
  ASSERT_NE(button, nullptr);
  // The system buttons have consecutive ids. With two systems the first two are shown and the
  // third stays hidden.
  EXPECT_TRUE(button->IsWindowVisible());
  EXPECT_TRUE(page->GetCtrl(Systems::kFirstSystemButton + 1)->IsWindowVisible());
  EXPECT_FALSE(page->GetCtrl(Systems::kFirstSystemButton + 2)->IsWindowVisible());
  CString text;
  button->GetWindowText(text);
  EXPECT_EQ(text, CString(L"DVB-T"));
  harness_.DriveClockWhile([&] { page->OnBtnClicked(Systems::kFirstSystemButton); });
  CMorlConfigure* config = frame_->GetConfigure();
  auto key = config->OpenDeviceKey(frame_->GetCurrentDeviceName());
  DWORD kind = 0;
  // The return code is compared as well, so a value that was not stored is told apart from a wrong
  // one.
  ASSERT_EQ(config->GetDigitalSourceType(key, &kind), ERROR_SUCCESS);
  EXPECT_EQ(kind, static_cast<DWORD>(SOURCE_DVBT));
}

TEST_F(DigitalScanOnAir, TheCableSignalPageListsEachRegionAndProviderOnceAndChecksATypedSize) {
  using Signal = CSettingDvbcSignalPage;
  auto* page = Open<Signal>(Signal::kDvbcPageId);
  ASSERT_NE(page, nullptr) << "page " << frame_->GetPageLinker()->GetActivePageId();
  SaveScreenshotToDirW(L"dvbc-signal-page");
  const auto pairs = page->GetRegionProviders();  // a copy: OK ends the page
  // Compares each pair with those after it, so a region and provider listed twice is found
  // wherever the two stand. Lists with no entry or one entry pass.
  for (size_t i = 0; i < pairs.size(); ++i)
    for (size_t j = i + 1; j < pairs.size(); ++j)
      EXPECT_FALSE(pairs[i] == pairs[j]) << "listed once";
  // A typed size: out of range refused with the box, in range taken (and saved on OK).
  auto type = [&](const wchar_t* value) {
    // As on the properties page, the text is set first and the WM_COMMAND then makes the page
    // check it.
    page->GetCtrl(Signal::kSizeField)->SetWindowText(value);
    LRESULT result = 0;
    page->PreWindowProc(WM_COMMAND, MAKEWPARAM(Signal::kSizeField, 0x200), 0, &result);
  };
  const size_t boxes = harness_.BoxCaptions().size();
  type(L"25");
  EXPECT_EQ(harness_.BoxCaptions().size(), boxes + 1) << "the refusal's box";
  type(L"12");
  // A valid size is in the page as soon as the field is checked; the registry gets it from the OK
  // below.
  EXPECT_EQ(page->GetDigitalOverscan(), 12);
  harness_.DriveClockWhile([&] { page->OnBtnClicked(Signal::kOkButton); });
  CMorlConfigure* config = frame_->GetConfigure();
  auto key = config->OpenDeviceKey(frame_->GetCurrentDeviceName());
  DWORD size = 0;
  config->GetDigitalTvOverscan(key, &size);
  EXPECT_EQ(size, 12u) << "the typed size is what OK writes";
  CString region, provider;
  config->GetDvbcRegion(key, region);
  config->GetDvbcProvider(key, provider);
  // If the country offers no pair there is nothing to compare. Otherwise the first pair counts as
  // the choice, as the test picks none itself.
  if (!pairs.empty()) {
    EXPECT_EQ(region, pairs[0].first);
    EXPECT_EQ(provider, pairs[0].second);
  }
}

TEST_F(DigitalScanOnAir, TheAtscSignalPageOffersWhatTheCardReceivesAndSavesTheChoiceAndRadioMark) {
  using Signal = CSettingAtscSignalPage;
  CMorlConfigure* config = frame_->GetConfigure();
  DWORD country = 0;
  {
    auto key = config->OpenDeviceKey(frame_->GetCurrentDeviceName());
    ASSERT_NE(key, nullptr);
    config->SetAtscSourceType(key, 4);  // stored by an older choice, offered by no list
    // The 7 is neither of the two values OK can write, so a 0 or 1 read back later shows that the
    // page stored it.
    config->SetRemoveDigitalRadio(key, 7);
    // The result of the last check depends on the country, so the one in force is noted before the
    // page opens.
    config->GetCountryCode(key, &country);
  }
  auto* page = Open<Signal>(Signal::kAtscPageId);
  ASSERT_NE(page, nullptr) << "page " << frame_->GetPageLinker()->GetActivePageId();
  harness_.PumpUntilIdle();
  SaveScreenshotToDirW(L"atsc-signal-page");
  // The stored 4 is not among the offered sources, so the page must show 0 instead of keeping a
  // choice the user cannot see.
  EXPECT_EQ(page->GetSourceType(), 0) << "an unoffered type falls back to air";
  auto* list = dynamic_cast<CBitmapComboBox*>(page->GetCtrl(Signal::kSourceList));
  ASSERT_NE(list, nullptr);
  ASSERT_GE(list->GetCount(), 1);
  CString air;
  list->GetLBText(0, air);
  EXPECT_EQ(air, CString(L"Air (ATSC)"));
  // The list's selection has to agree with the fallback, or OK would store something other than
  // what is shown.
  EXPECT_EQ(list->GetCurSel(), 0);
  auto type = [&](const wchar_t* value) {
    page->GetCtrl(Signal::kSize)->SetWindowText(value);
    LRESULT result = 0;
    page->PreWindowProc(WM_COMMAND, MAKEWPARAM(Signal::kSize, 0x200), 0, &result);
  };
  const size_t boxes = harness_.BoxCaptions().size();
  type(L"25");
  EXPECT_EQ(harness_.BoxCaptions().size(), boxes + 1) << "the refusal's box";
  type(L"12");
  EXPECT_EQ(page->GetDigitalOverscan(), 12);
  harness_.DriveClockWhile([&] { page->OnBtnClicked(Signal::kOk); });
  auto key = config->OpenDeviceKey(frame_->GetCurrentDeviceName());
  // The starting values 99, 0 and 99 differ from what is expected, so a read that fills nothing is
  // noticed.
  DWORD stored = 99, size = 0, removed = 99;
  config->GetAtscSourceType(key, &stored);
  config->GetDigitalTvOverscan(key, &size);
  config->GetRemoveDigitalRadio(key, &removed);
  EXPECT_EQ(stored, 0u);
  EXPECT_EQ(size, 12u);
  // For country 1 with air chosen the mark is 1, for any other country 0; both differ from the 7
  // stored above.
  EXPECT_EQ(removed, country == 1 ? 1u : 0u) << "air in country 1 has no digital radio";
}

TEST_F(DigitalScanOnAir, TheCableSettingsPageShowsTheRecordRefusesAStepOfZeroAndStartsTheScanOnOk) {
  using Settings = CSettingDVBCFreqScanSettingPage;
  auto* scan = Open<CSettingDvbcFreqScanPage>(CSettingDvbcFreqScanPage::kTvPageId);
  ASSERT_NE(scan, nullptr) << "page " << frame_->GetPageLinker()->GetActivePageId();
  // The page has no valid cable settings yet, so this press leads to the settings page and not to
  // a scan.
  Press(scan, CFreqScanPage::kAllFreqScanButton);
  auto* settings = dynamic_cast<Settings*>(frame_->GetPageLinker()->GetActivePage());
  ASSERT_NE(settings, nullptr) << "settings not valid: the settings page opens instead of a scan";
  EXPECT_FALSE(scan->IsScanning());
  harness_.PumpUntilIdle();
  SaveScreenshotToDirW(L"dvbc-scan-settings");
  auto text = [&](UINT id) {
    CString t;
    if (CWnd* wnd = settings->GetCtrl(id)) wnd->GetWindowText(t);
    return std::wstring(t.GetString());
  };
  // The fields show the record's range in kHz, 300 to 850 MHz in steps of 200 kHz.
  EXPECT_EQ(text(Settings::kStartFrequency), L"300000");
  EXPECT_EQ(text(Settings::kEndFrequency), L"850000");
  EXPECT_EQ(text(Settings::kStep), L"200");
  auto ticked = [&](UINT id) {
    // A missing control or one of another type counts as not ticked, so the expectation fails
    // rather than the test crashing.
    auto* check = dynamic_cast<CCheckBox*>(settings->GetCtrl(id));
    return check != nullptr && check->GetCheck() != 0;
  };
  EXPECT_TRUE(ticked(Settings::kRangeCheck));

  // Cancel: back, nothing valid, no scan.
  harness_.DriveClockWhile([&] { settings->OnBtnClicked(Settings::kCancelButton); });
  ASSERT_EQ(frame_->GetPageLinker()->GetActivePage(), scan);
  // The mark must stay 0 after Cancel, or the next press would start a scan with settings nobody
  // confirmed.
  EXPECT_EQ(scan->GetDvbcInfo().valid, 0);
  EXPECT_FALSE(scan->IsScanning());

  // A step of 0 is refused with a box and the page stays.
  Press(scan, CFreqScanPage::kAllFreqScanButton);
  settings = dynamic_cast<Settings*>(frame_->GetPageLinker()->GetActivePage());  // made anew
  ASSERT_NE(settings, nullptr);
  // With a step of 0 the grid would not move on from its start frequency, so OK has to turn it
  // down.
  settings->GetCtrl(Settings::kStep)->SetWindowText(L"0");
  const size_t boxes = harness_.BoxCaptions().size();
  harness_.DriveClockWhile([&] { settings->OnBtnClicked(Settings::kOkButton); });
  EXPECT_EQ(harness_.BoxCaptions().size(), boxes + 1) << "the refusal's box";
  // The page stays open so that the user can correct the field; the settings are still not valid.
  EXPECT_EQ(frame_->GetPageLinker()->GetActivePage(), settings);
  EXPECT_EQ(scan->GetDvbcInfo().valid, 0);

  // One frequency: OK goes back and starts the grid scan there.
  settings->GetCtrl(Settings::kStep)->SetWindowText(L"200");
  // Just the start values are typed. The end values checked at the close of the test have to come
  // from them.
  settings->GetCtrl(Settings::kStartFrequency)->SetWindowText(L"474000");
  settings->GetCtrl(Settings::kStartRate)->SetWindowText(L"6900");
  // Both boxes are set by hand, single on and range off, so the test does not rely on one clearing
  // the other.
  if (auto* single = dynamic_cast<CCheckBox*>(settings->GetCtrl(Settings::kSingleCheck))) single->SetCheck(1);
  if (auto* range = dynamic_cast<CCheckBox*>(settings->GetCtrl(Settings::kRangeCheck))) range->SetCheck(0);
  harness_.DriveClockWhile([&] { settings->OnBtnClicked(Settings::kOkButton); });
  // OK goes back and starts the scan itself, which is why no further Press comes before DriveScan.
  ASSERT_EQ(frame_->GetPageLinker()->GetActivePage(), scan);
  DriveScan(scan);
  EXPECT_FALSE(scan->IsScanning());
  EXPECT_EQ(scan->GetDvbcInfo().valid, 0) << "the next full scan asks again";
  EXPECT_EQ(scan->GetDvbcInfo().startFrequency, 474000);
  // In single mode the end takes over the start: 474000 replaces the 850000 of the range, and the
  // end symbol rate becomes the typed 6900.
  EXPECT_EQ(scan->GetDvbcInfo().endFrequency, 474000);
  EXPECT_EQ(scan->GetDvbcInfo().endSymbolRate, 6900);
}

}  // namespace

TEST_F(DigitalScanOnAir, ArrowKeysMoveTheFocusByEachSignalPagesTable) {
  ShowSource(SOURCE_DVBT);
  CMorlConfigure* config = frame_->GetConfigure();
  {
    auto key = config->OpenDeviceKey(frame_->GetCurrentDeviceName());
    ASSERT_NE(key, nullptr);
    config->SetGlobalDigitalOverscan(key, 1);  // the size controls take the focus
    // A size other than 0 gives the field a plain value to show, free of the rule that 0 means the
    // default.
    config->SetDigitalTvOverscan(key, 5);
  }
  // In the table 0 means the video window, which is reached through the frame and not by a control
  // id of the page.
  constexpr UINT kVideo = 0;
  struct Row {
    int page;
    UINT from, key, to;
  } rows[] = {
      {47, 3260, VK_UP, kVideo},   {47, kVideo, VK_DOWN, 3260}, {47, 3263, VK_RIGHT, 3265}, {47, 3264, VK_LEFT, 3265},
      {47, 3565, VK_UP, 3263},     {47, 3263, VK_LEFT, 3260},   {84, 3706, VK_UP, kVideo},   {84, 3709, VK_UP, 3711},
      {84, 3711, VK_DOWN, 3709},   {84, 3714, VK_LEFT, 3706},   {84, kVideo, VK_RIGHT, 3709},
      {172, 3263, VK_LEFT, 3262},  // no table of its own: the previous control, not OK as on 47
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "page " << r.page << " from " << r.from << " key " << r.key);
    // The rows are grouped by page, so a page is opened just when the number changes: 47, then 84,
    // then 172.
    if (frame_->GetPageLinker()->GetActivePageId() != r.page) {
      ASSERT_NE(Open<CMorlPage>(r.page), nullptr);
    }
    // Read again for each row, because opening the next page leaves the former pointer behind.
    CMorlPage* page = frame_->GetPageLinker()->GetActivePage();
    CWnd* view = frame_->GetCurrentVideoWindow();
    CWnd* from = r.from == kVideo ? view : page->GetCtrl(r.from);
    CWnd* to = r.to == kVideo ? view : page->GetCtrl(r.to);
    // An id the page does not have would otherwise be used as a null window in the next lines.
    ASSERT_TRUE(from != nullptr && to != nullptr);
    from->SetFocus();
    // The key goes straight to the page's handler, so the result does not depend on which window
    // the system sends keys to.
    page->OnKeyDown(r.key, 1, 0);
    // Handles are compared because the target may be the video window; the control id is added to
    // the message for the reader.
    EXPECT_EQ(CWnd::GetFocus()->GetSafeHwnd(), to->GetSafeHwnd()) << "now on " << CWnd::GetFocus()->GetDlgCtrlID();
  }
}

TEST_F(DigitalScanOnAir, ArrowKeysOnAServicesPropertiesReachTheVideoAndScrollTheRowsToTheirTarget) {
  using Props = CSettingDtvProgInfoPage;
  {
    // Each service its own picture values and overscan: every row takes the focus.
    CMorlConfigure* config = frame_->GetConfigure();
    // Both settings are written before the page is opened, and the block closes the key again
    // before the scan starts.
    auto key = config->OpenDeviceKey(frame_->GetCurrentDeviceName());
    ASSERT_NE(key, nullptr);
    config->SetGlobalDigitalColor(key, 0);
    config->SetGlobalDigitalOverscan(key, 0);
  }
  auto* scan = Open<CSettingDtvFreqScanPage>(CSettingDtvFreqScanPage::kPageId);
  ASSERT_NE(scan, nullptr);
  Press(scan, CFreqScanPage::kProgramScanButton);
  DriveScan(scan);
  // One service is enough here, since row 0 is the one played.
  ASSERT_GE(scan->GetFoundList()->GetCount(), 1);
  harness_.DriveClockWhile([&] { scan->PlayFoundProgram(0); });
  harness_.PumpUntilIdle();
  auto* page = dynamic_cast<Props*>(frame_->GetPageLinker()->GetActivePage());
  ASSERT_NE(page, nullptr) << "page " << frame_->GetPageLinker()->GetActivePageId();
  CWnd* video = frame_->GetCurrentVideoWindow();
  ASSERT_NE(video, nullptr);
  auto press = [&](UINT key) {
    harness_.DriveClockWhile([&] {
      page->OnKeyDown(key, 1, 0);
      // Scrolling goes on over several messages, so they are dispatched until it ends. The limit
      // of 200 rounds of 30 ms, 6000 ms in all, keeps a scroll that does not finish from hanging
      // the test.
      for (int i = 0; i < 200 && page->IsScrolling(); ++i) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(30);
      }
    });
  };
  // Gives -1 when no window has the focus, so a lost focus shows up as a wrong id.
  auto focusedId = [] { return CWnd::GetFocus() != nullptr ? CWnd::GetFocus()->GetDlgCtrlID() : -1; };
  // A from of 0 keeps the focus where the step before left it, so the order matters: up from the
  // default button reaches the video, up again Cancel, down the video, and down again the default
  // button.
  struct Step {
    UINT from, key;
    int to;  // -1: the video
  } steps[] = {{Props::kDefaultButton, VK_UP, -1}, {0, VK_UP, Props::kCancelButton}, {0, VK_DOWN, -1},
               {0, VK_DOWN, Props::kDefaultButton}, {Props::kNameField, VK_LEFT, Props::kDefaultButton},
               {Props::kNumberField, VK_UP, Props::kNumberField}, {Props::kNameField, VK_UP, Props::kNumberField}};
  for (const Step& s : steps) {
    SCOPED_TRACE(::testing::Message() << s.from << " key " << s.key);
    if (s.from != 0) page->GetCtrl(s.from)->SetFocus();
    press(s.key);
    // The video is told by its handle, the page's own controls by their id.
    if (s.to < 0) EXPECT_EQ(CWnd::GetFocus()->GetSafeHwnd(), video->GetSafeHwnd());
    else EXPECT_EQ(focusedId(), s.to);
  }
  // Down from the last shown row brings the next row in and focuses its first control.
  CWnd* contrastUp = page->GetCtrl(3548);
  CWnd* hueDown = page->GetCtrl(3555);
  // The contrast row must be visible and the hue row hidden at the start, or the key press below
  // would prove nothing about scrolling.
  ASSERT_TRUE(contrastUp->IsWindowVisible());
  ASSERT_FALSE(hueDown->IsWindowVisible()) << "the hue row starts below the band";
  contrastUp->SetFocus();
  press(VK_DOWN);
  EXPECT_TRUE(hueDown->IsWindowVisible());
  // Being scrolled into view is not enough; the focus has to have moved to the new row as well.
  EXPECT_EQ(focusedId(), 3555);
  harness_.PumpUntilIdle();
  frame_->UpdateWindow();
  SaveScreenshotToDirW(L"dtv-service-properties-scrolled");
  // Right from a button scrolls back to the top and focuses the number.
  page->GetCtrl(Props::kOkButton)->SetFocus();
  press(VK_RIGHT);
  EXPECT_TRUE(page->GetCtrl(Props::kNumberField)->IsWindowVisible());
  // The visible field and the focus are checked separately, since scrolling and moving the focus
  // are two effects of the one key.
  EXPECT_EQ(focusedId(), static_cast<int>(Props::kNumberField));
  // Back at the top the hue row lies outside the band again, as it did before the scroll.
  EXPECT_FALSE(hueDown->IsWindowVisible());
}

TEST_F(DigitalScanOnAir, TheCableProgrammeScanOfTheChosenProviderFindsTheCableServicesAndShowsOne) {
  CMorlConfigure* config = frame_->GetConfigure();
  {
    auto key = config->OpenDeviceKey(frame_->GetCurrentDeviceName());
    ASSERT_NE(key, nullptr);
    // Country, system and provider together choose the plan, so they are stored before the source
    // is shown and the page opened.
    config->SetCountryCode(key, 49);
    config->SetDigitalSourceType(key, SOURCE_DVBC);
    config->SetDvbcRegion(key, L"");
    config->SetDvbcProvider(key, L"Network 1");  // 113, 394 and 466 MHz; the cable carries 394
  }
  ShowSource(SOURCE_DVBC);
  auto* page = Open<CSettingDvbcFreqScanPage>(CSettingDvbcFreqScanPage::kTvPageId);
  ASSERT_NE(page, nullptr) << "page " << frame_->GetPageLinker()->GetActivePageId();
  ProgramInfos* tv = page->GetFoundList();
  ASSERT_NE(tv, nullptr);
  EXPECT_EQ(tv->subtype, CString(L"dvbc"));
  Press(page, CFreqScanPage::kProgramScanButton);
  DriveScan(page);
  ASSERT_FALSE(page->IsScanning());
  SaveScreenshotToDirW(L"dvbc-scan-done");
  // Compared as a whole set, so a service from another source fails the test just as a missing one
  // does.
  EXPECT_EQ(Names(tv), (std::set<std::wstring>{L"Kabel Eins", L"Kabel Zwei"}));
  // The plan also has 113 and 466 MHz, but a service filed under either would be wrong, since the
  // cable carries nothing there.
  for (int i = 0; i < tv->GetCount(); ++i) EXPECT_EQ(tv->GetAt(i)->GetFrequency(0), 394000) << i;
  EXPECT_EQ(page->GetResultList()->GetItemCount(), tv->GetCount());
  // The user watches what was found.
  EXPECT_EQ(frame_->GetCurrentSourceKind(), SOURCE_DVBC);
  // The first record after the renumbering has uid 1, so the service shown is the first of the
  // list.
  EXPECT_EQ(frame_->GetCurrentProgramId(), 1);
  EXPECT_EQ(frame_->GetCurrentVideoWindow()->m_nState, video_state::kPreview);
}

TEST_F(DigitalScanOnAir, TheAtscAirScanOnTheAtscCardNumbersByMajorAndMinorAndShowsAService) {
  int atsc = -1;
  // The condition on atsc ends the loop at the first card with ATSC; if none has it, -1 remains
  // and the check below fails.
  for (int i = 0; i < frame_->GetVideoWindowCount() && atsc < 0; ++i) {
    CardInfo card;
    if (frame_->GetMorlControl()->GetCardInfo(frame_->GetDeviceIdAt(i), &card, TRUE) && card.HasATSC()) atsc = i;
  }
  ASSERT_GE(atsc, 0) << "the default air's ATSC card";
  // Settings are stored by device name, so the name is needed before this card becomes the current
  // device.
  const CString name = frame_->GetMorlControl()->GetDeviceDisplayName(frame_->GetDeviceIdAt(atsc));
  CMorlConfigure* config = frame_->GetConfigure();
  {
    // Opened by the card's own name, because at this point another device may still be the current
    // one.
    auto key = config->OpenDeviceKey(name);
    ASSERT_NE(key, nullptr);
    config->SetCountryCode(key, 1);
    config->SetAtscSourceType(key, 0);  // air, 8-VSB
  }
  harness_.DriveClockAndEngineWhile([&] {
    // The order counts: the change is asked for, its messages are handled, the tune worker is
    // waited for, and the second pump takes in what the tune posted.
    frame_->ChangeDevice(atsc);
    harness_.PumpUntilIdle();
    zanti::shell::testing::WaitForTunes(frame_->GetTuneWorker());
    harness_.PumpUntilIdle();
  });
  // Makes sure that the country and source stored above belong to the device the page is about to
  // use.
  ASSERT_EQ(frame_->GetCurrentDeviceName(), name);
  ShowSource(SOURCE_ATSC);
  auto* page = Open<CSettingAtscFreqScanPage>(CSettingAtscFreqScanPage::kPageId);
  ASSERT_NE(page, nullptr) << "page " << frame_->GetPageLinker()->GetActivePageId();
  // The satellite pages' import has no role here.
  CWnd* import = page->GetCtrl(zanti::ids::kScanImportButton);
  // The button has to exist and be hidden; a missing control would make the visibility check
  // meaningless.
  ASSERT_NE(import, nullptr);
  EXPECT_FALSE(import->IsWindowVisible());
  Press(page, CFreqScanPage::kProgramScanButton);
  DriveScan(page);
  ASSERT_FALSE(page->IsScanning());
  SaveScreenshotToDirW(L"atsc-scan-done");
  ProgramInfos* tv = page->GetFoundList();
  ASSERT_NE(tv, nullptr);
  // Collected as a set of "major.minor" texts, so two services sharing a number would lower the
  // count checked below.
  std::set<std::wstring> numbers;
  for (int i = 0; i < tv->GetCount(); ++i) numbers.insert(tv->GetAt(i)->GetChNo().GetString());
  EXPECT_TRUE(numbers.count(L"30.1") == 1 && numbers.count(L"30.2") == 1) << "channel 30's services";
  EXPECT_EQ(numbers.size(), 8u) << "the two 8-VSB carriers' services, none of the cable's QAM ones";
  EXPECT_EQ(Names(tv).count(L"WZQV Zanti Net"), 1u) << "the short name, then the long one";
  EXPECT_EQ(frame_->GetCurrentSourceKind(), SOURCE_ATSC);
  EXPECT_EQ(frame_->GetCurrentVideoWindow()->m_nState, video_state::kPreview);
  // Any valid id will do: the test asks that a found service is shown, not which of the eight it
  // is.
  EXPECT_GT(frame_->GetCurrentProgramId(), 0) << "a found service is shown";
}
