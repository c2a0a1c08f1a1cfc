// NewSchedulePage_test.cpp: the TV timer editor on a frame with one simulated DVB-T card, its
// programme list and an in-process schedule service: a new entry saved from the timer list
// reaches the service and is listed, the watch kind's rows, the refusals that store nothing,
// an edit whose device is gone, the guide hand-over and the month calendar.
#include "ui/pages/record/NewSchedulePage.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/control/MorlControl.h"
#include "engine/core/SourceKind.h"
#include "engine/program/ProgramCollector.h"
#include "engine/program/ScheduleMonitor.h"
#include "outside/services/schedule/testing/FakeScheduleService.h"
#include "platform/com/CoInit.h"
#include "platform/win/ModalHook.h"
#include "platform/win/Screen.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CalendarCtrl.h"
#include "ui/controls/MessageBox.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/testing/PageEngine.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"
#include "ui/pages/framework/testing/ProgramLists.h"
#include "ui/pages/record/RecordPages.h"
#include "ui/pages/record/ScheduleList.h"
#include "ui/pages/record/SchedulePage.h"

namespace {

using ZANTITV::SCHEDULE::ScheduleProgram;
using ZANTITV::SCHEDULE::ScheduleTime;
using P = CNewSchedulePage;

// Opens the real record pages through the harness's page linker, with the schedule service
// replaced by service_. Tests act through buttons and control messages, then read back the page,
// the monitor's entries and the box texts kept in shown_.
class NewSchedulePageTest : public zanti::pages::testing::PageEngineTest {
 protected:
  void SetUp() override {
    PageEngineTest::SetUp();
    // An ASSERT that fails in the base SetUp only returns from that function, so without this
    // check the code below would run on a half-built harness.
    if (HasFatalFailure()) return;
    // S_FALSE (COM already initialised on this thread) also counts as success and needs its own
    // CoUninitialize. A failed call must not be balanced, so the outcome is kept for TearDown.
    coInit_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    frame().m_pScheduleMonitor = std::make_unique<ZANTITV::PROGRAM::ScheduleMonitor>(frame().GetSafeHwnd());
    ASSERT_TRUE(frame().m_pScheduleMonitor->InitScheduleServ());
    harness.AddView(2);
    device_ = harness.Frame().GetMorlControl()->GetDeviceDisplayName(0);
    ASSERT_FALSE(device_.IsEmpty());
    const zanti::config::DeviceKey key = harness.Config().CreateDeviceKey(device_);
    ASSERT_NE(key.get(), nullptr);
    harness.Config().SetIsPipDevice(key, 1);
    harness.Config().SetCountryCode(key, 49);
    // Fills listPath_, which the list is built on here and which the saved entry's channel list
    // path is compared with later.
    harness.Config().GetProgramInfoFileName(key, SOURCE_DVBT, listPath_, 0);
    auto* list = new ZANTITV::PROGRAM::ProgramInfos(listPath_);
    // Gives programme uids 1 to 3: the second row of the programme combo is uid 2, and the guide
    // test asks for uid 3.
    zanti::pages::testing::AddPrograms(*list, 1, 3);
    const CString lists(folder.path().wstring().c_str());
    frame().m_pProgramCollector = std::make_unique<ZANTITV::PROGRAM::ProgramCollector>(lists, lists);
    frame().m_pProgramCollector->AddProgramInfos(list);
    harness.Config().SetSavedPath(CString(folder.path().wstring().c_str()));
    // The linker stays the harness's own. The frame only borrows its address, so TearDown has to
    // clear the pointer.
    frame().m_pPageLinker = &harness.Linker();
    PageMaker others = zanti::pages::testing::TestPageMaker(&harness.Journal(), false);
    // Record pages are the real ones; any page MakeRecordPage does not know falls through to the
    // test page maker. The lambda copies others because it outlives this function.
    CPageLinkerTestPeer::SetPageMaker(harness.Linker(), [others](const PageClassSpec& spec, CPageLinker* linker) {
      if (std::unique_ptr<CMorlPage> page = zanti::pages::MakeRecordPage(spec, linker)) return page;
      return others(spec, linker);
    });
    ASSERT_TRUE(harness.Linker().ActivatePage(1, 0));
    AnswerBoxes(IDOK);  // a box nobody answers would hold the test
  }
  // Order matters. The hook goes first because it captures this fixture. Page 1 is activated while
  // the monitor and the frame's linker pointer still exist, as the page being left may use them,
  // and the monitor is destroyed before COM closes.
  void TearDown() override {
    zplatform::win::SetModalLoopHook(nullptr);
    harness.Linker().ActivatePage(1, 0);
    frame().m_pPageLinker = nullptr;
    frame().m_pScheduleMonitor.reset();
    if (coInit_) CoUninitialize();
    PageEngineTest::TearDown();
  }
  zanti::shell::testing::TestFrame& frame() { return static_cast<zanti::shell::testing::TestFrame&>(harness.Frame()); }
  CMorlPage& Active() { return *harness.Linker().GetActivePage(); }
  // Goes through the list's New button instead of activating the editor directly, so that a save
  // has the list to return to. EXPECT is used because ASSERT needs a void function; a wrong page
  // makes the reference cast throw std::bad_cast.
  P& OpenNewFromList() {
    EXPECT_TRUE(harness.Linker().ActivatePage(CTvSchedulePage::kPageId, 0));
    Active().OnBtnClicked(CSchedulePage::kNew);
    EXPECT_EQ(harness.Linker().GetActivePageId(), CTvNewSchedulePage::kPageId);
    return dynamic_cast<P&>(Active());
  }
  // Every box is answered with command; the texts shown are kept.
  void AnswerBoxes(UINT command) {
    // Runs from inside the modal loop. The answer is posted, not sent, so the box handles it as an
    // ordinary queued command after the hook has returned.
    zplatform::win::SetModalLoopHook([this, command](HWND) {
      if (CMessageBox* box = harness.Frame().GetMessageBox()) {
        CString text;
        box->GetWindowText(text);
        shown_.push_back(text);
        ::PostMessageW(box->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(command, 0), 0);
      }
    });
  }
  std::vector<ScheduleProgram*> Stored() { return frame().m_pScheduleMonitor->GetSchedules(); }
  // A missing control reads as empty text, the same as an empty one.
  static CString Text(CMorlPage& page, UINT id) {
    CString text;
    if (CWnd* ctrl = page.GetCtrl(id)) ctrl->GetWindowText(text);
    return text;
  }
  // Selecting an item by code sends no CBN_SELCHANGE in Windows, so the page is handed the
  // notification that a user's choice would cause.
  static void Choose(P& page, UINT combo, int item) {
    auto* box = dynamic_cast<CBitmapComboBox*>(page.GetCtrl(combo));
    ASSERT_NE(box, nullptr);
    box->SetCurSel(item);
    page.PreWindowProc(WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE), 0, nullptr);
  }
  // The page judges a field when it loses the focus. Setting the text alone would leave the typed
  // value unexamined, so EN_KILLFOCUS is delivered by hand.
  static void Type(P& page, UINT edit, const wchar_t* text) {
    page.GetCtrl(edit)->SetWindowText(text);
    page.PreWindowProc(WM_COMMAND, MAKEWPARAM(edit, EN_KILLFOCUS), 0, nullptr);
  }

  // As a member it exists before SetUp starts the monitor, and it goes only after TearDown has
  // destroyed the monitor.
  zoutside::schedule::testing::ScopedFakeScheduleService service_;
  bool coInit_ = false;
  CString device_, listPath_;
  std::vector<CString> shown_;
};

TEST_F(NewSchedulePageTest, ANewEntrySavedReachesTheServiceAndIsListed) {
  P& page = OpenNewFromList();
  EXPECT_EQ(page.GetRowCount(), 14) ;
  // A new entry is not stored yet, so there is nothing to delete.
  EXPECT_FALSE(page.GetCtrl(P::kDelete)->IsWindowEnabled());
  Type(page, P::kNameEdit, L"Evening film");
  Choose(page, P::kProgramCombo, 1);
  Type(page, P::kDurationHours, L"1");
  // 1 hour and 45 minutes are stored as one number of minutes: 60 + 45 = 105.
  Type(page, P::kDurationMinutes, L"45");
  EXPECT_TRUE(page.GetRemainMinutes().has_value()) << "the save folder's file system answers";
  page.OnBtnClicked(P::kSave);

  // On failure the first box's text is printed, which tells why the page refused the save.
  EXPECT_TRUE(shown_.empty()) << CStringA(shown_.empty() ? CString() : shown_[0]).GetString();
  ASSERT_EQ(harness.Linker().GetActivePageId(), CTvSchedulePage::kPageId);
  const std::vector<ScheduleProgram*> stored = Stored();
  ASSERT_EQ(stored.size(), 1u);
  const ScheduleProgram& e = *stored[0];
  EXPECT_EQ(e.GetRecordName(), CString(L"Evening film"));
  EXPECT_EQ(e.GetDeviceName(), device_);
  EXPECT_EQ(e.GetSourceKind(), SOURCE_DVBT);
  EXPECT_EQ(e.GetProgramUid(), 2);
  EXPECT_EQ(e.GetChannelListPath(), listPath_);
  EXPECT_EQ(e.GetDuration(), 105);
  EXPECT_EQ(e.GetScheduleKind(), 0);
  EXPECT_EQ(e.GetRecordFormat(), CString(L"MPEG2"));
  // The saved start falls on a whole minute, although the clock seldom does when the page opens.
  EXPECT_EQ(e.GetStartTime().GetTime() % 60, 0);
  // The unchecked cast relies on the page id asserted above.
  const CFadeList* list = static_cast<CSchedulePage&>(Active()).GetList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetItemCount(), 1);
  EXPECT_EQ(list->GetItemText(0, 0), CString(L"Evening film"));
}

TEST_F(NewSchedulePageTest, TheWatchKindDropsTheRecordingRowsAndKeepsTheOrder) {
  P& page = OpenNewFromList();
  // Item 0 removes five rows, from 14 to 9, and turns off the after-recording choice. Items 1 and
  // 2 both bring the 14 rows back, so the rows must survive being dropped.
  Choose(page, P::kKindCombo, 0);
  EXPECT_EQ(page.GetRowCount(), 9);
  EXPECT_FALSE(page.GetCtrl(P::kAfterCombo)->IsWindowEnabled());
  Choose(page, P::kKindCombo, 2);
  EXPECT_EQ(page.GetRowCount(), 14);
  Choose(page, P::kKindCombo, 1);
  EXPECT_EQ(page.GetRowCount(), 14);
  EXPECT_TRUE(page.GetCtrl(P::kAfterCombo)->IsWindowEnabled());
}

TEST_F(NewSchedulePageTest, RefusedFieldsShowTheStoredValueAgain) {
  P& page = OpenNewFromList();
  const CString hour = Text(page, P::kStartHour), minute = Text(page, P::kStartMinute);
  // 24 is one past the last hour and 60 one past the last minute. Both are refused, and the edit
  // goes back to the value the page holds.
  Type(page, P::kStartHour, L"24");
  EXPECT_EQ(Text(page, P::kStartHour), hour);
  Type(page, P::kStartMinute, L"60");
  EXPECT_EQ(Text(page, P::kStartMinute), minute);
  Type(page, P::kStartMinute, L"7");
  EXPECT_EQ(Text(page, P::kStartMinute), CString(L"7"));
  Type(page, P::kDurationHours, L"0");
  // The page starts at 0:30, so typing 0 hours changes nothing. Typing 0 minutes would make the
  // length 0:00, which is refused, and the 30 returns.
  Type(page, P::kDurationMinutes, L"0");
  EXPECT_EQ(Text(page, P::kDurationHours) + L":" + Text(page, P::kDurationMinutes), CString(L"0:30"));
  // 8760 hours are 365 days of 24 hours. This is refused too, and the hours return to 0.
  Type(page, P::kDurationHours, L"8760");
  EXPECT_EQ(Text(page, P::kDurationHours), CString(L"0"));
}

TEST_F(NewSchedulePageTest, AnEditWhoseDeviceIsGoneIsNotSavedOnAnotherDevice) {
  CString id;
  auto entry = std::make_unique<ScheduleProgram>(id);
  entry->SetRecordName(L"Elsewhere");
  entry->SetDevice(L"Tuner Unplugged", 0, SOURCE_DVBT, 0, 0, 1, 0);
  entry->SetChannelList(listPath_, 1, 1, 0, 0, 0);
  // One day (86400 seconds) ahead, so that a start in the past cannot be what stops the save.
  entry->SetStartTime(ZANTITV::SCHEDULE::kRepeatOnce, ScheduleTime(ScheduleTime::Now().GetTime() + 86400), 30);
  ASSERT_TRUE(harness.Linker().ActivatePage(CTvNewSchedulePage::kPageId, 0));
  P& page = dynamic_cast<P&>(Active());
  page.EditSchedule(std::move(entry));
  // No view matches the entry's device, and the page keeps -1 instead of falling back to the card
  // that is present.
  EXPECT_EQ(page.GetViewIndex(), -1);
  page.OnBtnClicked(P::kSave);
  EXPECT_EQ(harness.Linker().GetActivePageId(), CTvNewSchedulePage::kPageId);
  // The refusal is one message: the editor stays open and the service receives nothing.
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_TRUE(Stored().empty());
}

TEST_F(NewSchedulePageTest, AGuideEventKeepsItsProgrammeTimesAndTitle) {
  ASSERT_TRUE(harness.Linker().ActivatePage(CTvNewSchedulePage::kPageId, 0));
  P& page = dynamic_cast<P&>(Active());
  GuideTimerRequest event;
  event.programUid = 3;
  event.start = ScheduleTime::Now().GetTime() + 2 * 3600 + 17;
  event.minutes = 50;
  event.name = L"Nature";
  page.ScheduleFromGuide(event);
  EXPECT_EQ(Text(page, P::kNameEdit), CString(L"Nature"));
  EXPECT_EQ(Text(page, P::kDurationHours) + L":" + Text(page, P::kDurationMinutes), CString(L"0:50"));
  page.OnBtnClicked(P::kSave);
  const std::vector<ScheduleProgram*> stored = Stored();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]->GetProgramUid(), 3);
  EXPECT_EQ(stored[0]->GetDuration(), 50);
  // Seconds are cut off, not rounded: a start of 1000037 has remainder 17 and is stored as
  // 1000020.
  EXPECT_EQ(stored[0]->GetStartTime().GetTime(), event.start - event.start % 60);
}

TEST_F(NewSchedulePageTest, TheMonthCalendarTakesTheDateOnlyWhenConfirmed) {
  P& page = OpenNewFromList();
  const ScheduleTime before = page.GetStartTime();
  // While the calendar is open both buttons act on it: Back or Save closes it, and the editor
  // beneath neither leaves nor stores.
  for (UINT closing : {P::kBack, P::kSave}) {
    SCOPED_TRACE(closing);
    page.OnBtnClicked(P::kDateButton);
    ASSERT_TRUE(page.IsCalendarOpen());
    EXPECT_FALSE(page.GetCtrl(P::kNameEdit)->IsWindowVisible());
    // Both passes set the same absolute date, three days after the first start, so the final
    // difference is 3 * 86400 = 259200 seconds and does not add up over the passes.
    page.GetCalendar()->m_Date = CTime(before.GetTime() + 3 * 86400);
    page.OnBtnClicked(closing);
    EXPECT_FALSE(page.IsCalendarOpen());
    EXPECT_EQ(harness.Linker().GetActivePageId(), CTvNewSchedulePage::kPageId) << "closing the calendar stays on the page";
    EXPECT_TRUE(page.GetCtrl(P::kNameEdit)->IsWindowVisible());
  }
  EXPECT_EQ(page.GetStartTime().GetTime() - before.GetTime(), 3 * 86400);
  EXPECT_TRUE(Stored().empty());
}

TEST_F(NewSchedulePageTest, DeleteWithoutAShownBoxDeletesNothing) {
  CString id;
  ScheduleProgram entry(id);
  entry.SetRecordName(L"Kept");
  entry.SetDevice(device_, 0, SOURCE_DVBT, 0, 0, 1, 0);
  entry.SetChannelList(listPath_, 1, 1, 0, 0, 0);
  entry.SetStartTime(ZANTITV::SCHEDULE::kRepeatOnce, ScheduleTime(ScheduleTime::Now().GetTime() + 86400), 30);
  entry.SetSaveOptions(L"/rec", L"", 0, L"MPEG2");
  entry.SetApplication(L"", ZANTITV::PROGRAM::kScheduleApplicationName);
  // The service must really hold the entry, or the count of 1 at the end would prove nothing; 0 is
  // success.
  ASSERT_EQ(frame().m_pScheduleMonitor->AddSchedule(entry), 0);
  ASSERT_TRUE(harness.Linker().ActivatePage(CTvNewSchedulePage::kPageId, 0));
  P& page = dynamic_cast<P&>(Active());
  // EditSchedule takes ownership, so the page gets a copy and the local entry stays untouched.
  page.EditSchedule(zanti::record::CopyForEdit(entry));
  // Another box is open: the frame shows none and answers 0.
  CMessageBox other(&harness.Res());
  frame().m_pMessageBox = &other;
  page.OnBtnClicked(P::kDelete);
  // The box lives on this stack frame, so the frame's pointer is cleared before anything can use
  // it after the test.
  frame().m_pMessageBox = nullptr;
  EXPECT_EQ(Stored().size(), 1u);
  EXPECT_EQ(harness.Linker().GetActivePageId(), CTvNewSchedulePage::kPageId);
}

}  // namespace

TEST_F(NewSchedulePageTest, Screen) {
  P& page = OpenNewFromList();
  // Paints the frame first and then each control, as these are windows of their own, pumping after
  // each step so the picture is complete. A file is written only when ZANTI_SCREENSHOT_DIR is set
  // and not empty.
  const auto shoot = [&](const wchar_t* name) {
    frame().Invalidate();
    frame().UpdateWindow();
    harness.Pump();
    for (const PageCtrlEntry& entry : page.GetCtrlTable()) entry.pWnd->UpdateWindow();
    harness.Pump();
    if (const char* dir = std::getenv("ZANTI_SCREENSHOT_DIR"); dir != nullptr && *dir) SaveScreenshotToDirW(name);
  };
  shoot(L"timer-editor");
  // The default skin's two columns hold every row: the arrows have nothing to bring in.
  page.OnBtnClicked(P::kRowsDown);
  EXPECT_FALSE(page.IsScrolling());
  for (UINT caption : {P::kDeviceCaption, P::kAudioCaption, P::kStartCaption, P::kFolderCaption})
    EXPECT_TRUE(page.GetCtrl(caption)->IsWindowVisible()) << caption;
  page.OnBtnClicked(P::kDateButton);
  shoot(L"timer-editor-calendar");
  EXPECT_TRUE(page.IsCalendarOpen());
}
