// SchedulePage_test.cpp: the TV timer list over the schedule client and an in-process service,
// on a frame with one simulated card: which entries it lists, the sorts, delete all, the refresh
// after a timer was added and the hand-over to the editor.
#include "ui/pages/record/SchedulePage.h"

#include <gtest/gtest.h>

#include "engine/core/AppMessages.h"

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/control/MorlControl.h"
#include "engine/core/SourceKind.h"
#include "engine/program/ScheduleMonitor.h"
#include "outside/services/schedule/testing/FakeScheduleService.h"
#include "platform/com/CoInit.h"
#include "platform/sys/Clock.h"
#include "platform/sys/testing/TestClock.h"
#include "platform/win/ModalHook.h"
#include "platform/win/Screen.h"
#include "ui/controls/MessageBox.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/testing/PageEngine.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"
#include "ui/pages/record/RecordPages.h"
#include "ui/pages/record/ScheduleEditor.h"

namespace {

using ZANTITV::SCHEDULE::ScheduleProgram;
using ZANTITV::SCHEDULE::ScheduleTime;
using zanti::pages::testing::CTestPage;

constexpr int64_t kDay = 86400;

// Page 8 as the list sees it: what it was asked to edit.
class EditorPage : public CTestPage, public IScheduleEditor {
 public:
  using CTestPage::CTestPage;
  void EditNewSchedule() override { ++news_; }
  void EditSchedule(std::unique_ptr<ScheduleProgram> entry) override { edited_ = std::move(entry); }
  int news_ = 0;
  std::unique_ptr<ScheduleProgram> edited_;
};

class SchedulePageTest : public zanti::pages::testing::PageEngineTest {
 protected:
  void SetUp() override {
    PageEngineTest::SetUp();
    if (HasFatalFailure()) return;
    coInit_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    frame().m_pScheduleMonitor = std::make_unique<ZANTITV::PROGRAM::ScheduleMonitor>(frame().GetSafeHwnd());
    ASSERT_TRUE(frame().m_pScheduleMonitor->InitScheduleServ());
    device_ = harness.Frame().GetMorlControl()->GetDeviceDisplayName(0);
    ASSERT_FALSE(device_.IsEmpty());
    const zanti::config::DeviceKey key = harness.Config().CreateDeviceKey(device_);
    ASSERT_NE(key.get(), nullptr);
    harness.Config().SetIsPipDevice(key, 1);
    harness.Config().GetProgramInfoFileName(key, SOURCE_DVBT, tvList_, 0);
    frame().m_pPageLinker = &harness.Linker();
    PageMaker others = zanti::pages::testing::TestPageMaker(&harness.Journal(), false);
    CPageLinkerTestPeer::SetPageMaker(harness.Linker(), [others, this](const PageClassSpec& spec, CPageLinker* linker) {
      if (spec.nPageId == CTvSchedulePage::kPageId) {
        return std::unique_ptr<CMorlPage>(std::make_unique<CTvSchedulePage>(spec.nPageId, linker));
      }
      if (spec.nPageId == CRadioSchedulePage::kPageId) {
        return std::unique_ptr<CMorlPage>(std::make_unique<CRadioSchedulePage>(spec.nPageId, linker));
      }
      if (spec.nPageId == CTvSchedulePage::kEditorPage || spec.nPageId == CRadioSchedulePage::kEditorPage) {
        return std::unique_ptr<CMorlPage>(std::make_unique<EditorPage>(spec, linker, &harness.Journal(), false));
      }
      return others(spec, linker);
    });
    ASSERT_TRUE(harness.Linker().ActivatePage(1, 0));
  }
  void TearDown() override {
    zplatform::win::SetModalLoopHook(nullptr);
    harness.Linker().ActivatePage(1, 0);
    frame().m_pPageLinker = nullptr;
    frame().m_pScheduleMonitor.reset();
    if (coInit_) CoUninitialize();
    PageEngineTest::TearDown();
  }
  zanti::shell::testing::TestFrame& frame() { return static_cast<zanti::shell::testing::TestFrame&>(harness.Frame()); }

  // A once entry of this program starting days from now; returns its record id.
  CString Add(const wchar_t* name, int64_t days, int kind = SOURCE_DVBT, const CString* list = nullptr,
              const CString* device = nullptr) {
    CString id;
    ScheduleProgram entry(id);
    entry.SetRecordName(name);
    entry.SetDevice(device ? *device : device_, 0, kind, 0, 0, 1, 0);
    entry.SetChannelList(list ? *list : tvList_, 1, 1, 0, 0, 0);
    entry.SetStartTime(ZANTITV::SCHEDULE::kRepeatOnce, ScheduleTime(ScheduleTime::Now().GetTime() + days * kDay), 30);
    entry.SetSaveOptions(L"/rec", L"", 0, L"MPEG2");
    entry.SetApplication(L"", ZANTITV::PROGRAM::kScheduleApplicationName);
    EXPECT_EQ(frame().m_pScheduleMonitor->AddScheduleEx(entry), 0);
    return id;
  }
  CTvSchedulePage& Open() {
    EXPECT_TRUE(harness.Linker().ActivatePage(CTvSchedulePage::kPageId, 0));
    return *static_cast<CTvSchedulePage*>(harness.Linker().GetActivePage());
  }
  static std::vector<std::wstring> Names(const CSchedulePage& page) {
    std::vector<std::wstring> names;
    const CFadeList* list = page.GetList();
    for (int row = 0; list != nullptr && row < list->GetItemCount(); ++row) names.emplace_back(list->GetItemText(row, 0).GetString());
    return names;
  }
  static CString Counter(CSchedulePage& page) {
    CString text;
    if (CWnd* label = page.GetCtrl(CSchedulePage::kCounter)) label->GetWindowText(text);
    return text;
  }
  void AnswerBoxes(UINT command) {
    zplatform::win::SetModalLoopHook([this, command](HWND) {
      ++boxes_;
      if (CMessageBox* box = harness.Frame().GetMessageBox()) {
        ::PostMessageW(box->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(command, 0), 0);
      }
    });
  }
  std::set<std::wstring> StoredNames() {
    std::set<std::wstring> names;
    for (ScheduleProgram* entry : frame().m_pScheduleMonitor->GetSchedules()) names.insert(entry->GetRecordName().GetString());
    return names;
  }

  zoutside::schedule::testing::ScopedFakeScheduleService service_;
  bool coInit_ = false;
  CString device_, tvList_;
  int boxes_ = 0;
};

TEST_F(SchedulePageTest, ListsOnlyTheTvEntriesOfThisProgramsDevicesInUse) {
  const CString radioList = L"radio-list.xml", unplugged = L"Tuner Unplugged";
  Add(L"Digital TV", 1);
  Add(L"Analog TV", 2, SOURCE_ANALOG_TV, &radioList);
  Add(L"Camera", 3, SOURCE_COMPOSITE);
  Add(L"Digital radio", 4, SOURCE_DVBT, &radioList);
  Add(L"FM", 5, SOURCE_FM_RADIO);
  Add(L"Elsewhere", 6, SOURCE_DVBT, nullptr, &unplugged);
  CTvSchedulePage& page = Open();
  const std::vector<std::wstring> names = Names(page);
  EXPECT_EQ(std::set<std::wstring>(names.begin(), names.end()),
            (std::set<std::wstring>{L"Digital TV", L"Analog TV", L"Camera"}));
  EXPECT_EQ(Counter(page), CString(L"0 / 3"));
  EXPECT_TRUE(page.GetCtrl(CSchedulePage::kDeleteAll)->IsWindowEnabled());
}

TEST_F(SchedulePageTest, ADeviceKeyThatIsNotAPipDeviceHidesItsEntries) {
  Add(L"Digital TV", 1);
  {
    const zanti::config::DeviceKey key = harness.Config().OpenDeviceKey(device_);
    ASSERT_NE(key.get(), nullptr);
    key->DeleteValue(L"IsPipDevice");
  }
  CTvSchedulePage& page = Open();
  EXPECT_TRUE(Names(page).empty());
  EXPECT_FALSE(page.GetCtrl(CSchedulePage::kDeleteAll)->IsWindowEnabled());
}

TEST_F(SchedulePageTest, EachPressOfASortButtonReversesAndAChangeOfKindStartsAnew) {
  Add(L"beta", 2);
  Add(L"Alpha", 3);
  Add(L"gamma", 1);
  harness.Config().SetScheduleSortType(1);
  CTvSchedulePage& page = Open();
  EXPECT_EQ(Names(page), (std::vector<std::wstring>{L"Alpha", L"beta", L"gamma"}));
  const std::vector<std::wstring> latestFirst{L"Alpha", L"beta", L"gamma"}, earliestFirst{L"gamma", L"beta", L"Alpha"};
  page.OnBtnClicked(CSchedulePage::kSortTime);
  EXPECT_EQ(Names(page), latestFirst);
  page.OnBtnClicked(CSchedulePage::kSortTime);
  EXPECT_EQ(Names(page), earliestFirst);
  page.OnBtnClicked(CSchedulePage::kSortTime);
  EXPECT_EQ(Names(page), latestFirst);
  page.OnBtnClicked(CSchedulePage::kSortName);
  EXPECT_EQ(Names(page), (std::vector<std::wstring>{L"Alpha", L"beta", L"gamma"}));
  page.OnBtnClicked(CSchedulePage::kSortName);
  EXPECT_EQ(Names(page), (std::vector<std::wstring>{L"gamma", L"beta", L"Alpha"}));
}

TEST_F(SchedulePageTest, LeavingStoresTheSortAndComingBackShowsTheOrderLeft) {
  Add(L"beta", 2);
  Add(L"Alpha", 3);
  CTvSchedulePage& page = Open();
  page.OnBtnClicked(CSchedulePage::kSortTime);  // stored 0 read: two presses from latest first
  const std::vector<std::wstring> shown = Names(page);
  ASSERT_TRUE(harness.Linker().ActivatePage(1, 0));
  DWORD stored = 9;
  harness.Config().GetScheduleSortType(&stored);
  EXPECT_EQ(stored, 0u);
  CTvSchedulePage& again = Open();
  EXPECT_EQ(&again, &page);
  EXPECT_EQ(Names(again), shown);
}

TEST_F(SchedulePageTest, DeleteAllRemovesTheListedEntriesUnlessCancelled) {
  struct Case { const char* name; UINT answer; std::set<std::wstring> left; };
  const Case cases[] = {
      {"cancel", IDCANCEL, {L"One", L"Two", L"FM"}},
      {"ok", IDOK, {L"FM"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (ScheduleProgram* entry : frame().m_pScheduleMonitor->GetSchedules()) {
      frame().m_pScheduleMonitor->RemoveSchedule(entry->GetRecordId());
    }
    Add(L"One", 1);
    Add(L"Two", 2);
    Add(L"FM", 3, SOURCE_FM_RADIO);
    CTvSchedulePage& page = Open();
    boxes_ = 0;
    AnswerBoxes(c.answer);
    page.OnBtnClicked(CSchedulePage::kDeleteAll);
    EXPECT_EQ(boxes_, 1);
    EXPECT_EQ(StoredNames(), c.left);
    EXPECT_EQ(page.GetCtrl(CSchedulePage::kDeleteAll)->IsWindowEnabled(), c.answer == IDCANCEL);
    ASSERT_TRUE(harness.Linker().ActivatePage(1, 0));
  }
}

TEST_F(SchedulePageTest, ATimerAddedFromOutsideAppearsOnTheOpenList) {
  CTvSchedulePage& page = Open();
  EXPECT_FALSE(page.GetCtrl(CSchedulePage::kDeleteAll)->IsWindowEnabled());
  Add(L"Late Film", 1);
  LRESULT result = 0;
  page.PreWindowProc(WM_IEPG_RECORD, 0, 0, &result);
  EXPECT_EQ(Names(page), std::vector<std::wstring>{L"Late Film"});
  EXPECT_TRUE(page.GetCtrl(CSchedulePage::kDeleteAll)->IsWindowEnabled());
}

TEST_F(SchedulePageTest, EnterOnARowEditsACopyAndNewStartsFromDefaults) {
  const CString id = Add(L"Late Film", 1);
  CTvSchedulePage& page = Open();
  NMHDR click{page.GetList()->GetSafeHwnd(), CSchedulePage::kList, static_cast<UINT>(NM_CLICK)};
  LRESULT result = 1;
  EXPECT_TRUE(page.PreWindowProc(WM_NOTIFY, CSchedulePage::kList, reinterpret_cast<LPARAM>(&click), &result));
  EXPECT_EQ(harness.Linker().GetActivePageId(), CTvSchedulePage::kPageId);  // no row selected

  page.GetList()->SetCurSel(0);
  EXPECT_TRUE(page.PreWindowProc(WM_NOTIFY, CSchedulePage::kList, reinterpret_cast<LPARAM>(&click), &result));
  ASSERT_EQ(harness.Linker().GetActivePageId(), CTvSchedulePage::kEditorPage);
  auto* editor = dynamic_cast<EditorPage*>(harness.Linker().GetActivePage());
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(editor->edited_, nullptr);
  EXPECT_EQ(editor->edited_->GetRecordId(), id);
  EXPECT_EQ(editor->edited_->GetRecordName(), CString(L"Late Film"));

  ASSERT_TRUE(harness.Linker().ActivatePreviousPage());
  CTvSchedulePage& back = *static_cast<CTvSchedulePage*>(harness.Linker().GetActivePage());
  back.OnBtnClicked(CSchedulePage::kNew);
  ASSERT_EQ(harness.Linker().GetActivePageId(), CTvSchedulePage::kEditorPage);
  // Going back dropped the first editor: the one New opened is another page.
  editor = dynamic_cast<EditorPage*>(harness.Linker().GetActivePage());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->news_, 1);
}

TEST_F(SchedulePageTest, TheRadioListShowsTheFmEntriesAndHandsThemToTheRadioEditor) {
  const CString fm = Add(L"Morning FM", 1, SOURCE_FM_RADIO);
  Add(L"Late Film", 2);
  ASSERT_TRUE(harness.Linker().ActivatePage(CRadioSchedulePage::kPageId, 0));
  auto& page = *static_cast<CRadioSchedulePage*>(harness.Linker().GetActivePage());
  EXPECT_EQ(Names(page), std::vector<std::wstring>{L"Morning FM"});
  page.GetList()->SetCurSel(0);
  page.EditSelectedSchedule();
  ASSERT_EQ(harness.Linker().GetActivePageId(), CRadioSchedulePage::kEditorPage);
  auto* editor = dynamic_cast<EditorPage*>(harness.Linker().GetActivePage());
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(editor->edited_, nullptr);
  EXPECT_EQ(editor->edited_->GetRecordId(), fm);
  EXPECT_EQ(editor->edited_->GetSourceKind(), SOURCE_FM_RADIO);
  ASSERT_TRUE(harness.Linker().ActivatePreviousPage());
  static_cast<CRadioSchedulePage*>(harness.Linker().GetActivePage())->OnBtnClicked(CSchedulePage::kNew);
  ASSERT_EQ(harness.Linker().GetActivePageId(), CRadioSchedulePage::kEditorPage);
  EXPECT_EQ(dynamic_cast<EditorPage*>(harness.Linker().GetActivePage())->news_, 1);
}

// The list as the user sees it; the screen goes to ZANTI_SCREENSHOT_DIR when it is set.
TEST_F(SchedulePageTest, Screen) {
  Add(L"Late Film", 1);
  Add(L"Morning News", 2, SOURCE_ANALOG_TV);
  Add(L"Documentary of the week", 3);
  CTvSchedulePage& page = Open();
  page.GetList()->SetCurSel(1);
  for (int i = 0; i < 20 && page.GetList()->IsFading(); ++i) {
    AdvanceTestClockForTesting(30);
    harness.Pump();
  }
  EXPECT_FALSE(page.GetList()->IsFading());
  frame().Invalidate();
  frame().UpdateWindow();
  harness.Pump();
  for (const PageCtrlEntry& entry : page.GetCtrlTable()) entry.pWnd->UpdateWindow();
  page.GetList()->UpdateWindow();
  harness.Pump();
  if (const char* dir = std::getenv("ZANTI_SCREENSHOT_DIR"); dir != nullptr && *dir) SaveScreenshotToDirW(L"timer-list");
  EXPECT_EQ(page.GetList()->GetItemCount(), 3);
}

}  // namespace

namespace {

// Without a schedule client the list stays empty; its place follows the aspect class and the
// reading direction. The screens go to ZANTI_SCREENSHOT_DIR when it is set.
class SchedulePageLayout : public zplatform::win::testing::WinTest {};

TEST_F(SchedulePageLayout, TheListSitsByAspectClassAndDirection) {
  struct Case { int aspect; DWORD language; CRect design; };
  const Case cases[] = {
      {0, 1033, {444, 329, 1239, 791}}, {1, 1025, {54, 329, 849, 791}},
      {2, 1033, {444, 205, 1239, 667}}, {3, 1025, {54, 263, 849, 725}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.aspect << " " << c.language);
    zanti::pages::testing::PageHarness harness(c.aspect, c.language);
    auto& frame = static_cast<zanti::shell::testing::TestFrame&>(harness.Frame());
    frame.m_pPageLinker = &harness.Linker();
    CPageLinkerTestPeer::SetPageMaker(harness.Linker(), &zanti::pages::MakeRecordPage);
    ASSERT_TRUE(harness.Linker().ActivatePage(CTvSchedulePage::kPageId, 0));
    auto& page = *static_cast<CTvSchedulePage*>(harness.Linker().GetActivePage());
    CFadeList* list = page.GetList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_FALSE(page.GetCtrl(CSchedulePage::kDeleteAll)->IsWindowEnabled());
    CRect expected, shown;
    page.ScaleRect(c.design, expected);
    list->GetWindowRect(&shown);
    frame.ScreenToClient(&shown);
    EXPECT_EQ(shown, expected);
    for (int i = 0; i < 20 && list->IsFading(); ++i) {
      AdvanceTestClockForTesting(30);
      harness.Pump();
    }
    frame.Invalidate();
    frame.UpdateWindow();
    harness.Pump();
    list->UpdateWindow();
    harness.Pump();
    if (const char* dir = std::getenv("ZANTI_SCREENSHOT_DIR"); dir != nullptr && *dir) {
      CString name;
      name.Format(L"timer-list-aspect-%d-lang-%lu", c.aspect, c.language);
      SaveScreenshotToDirW(name);
    }
    harness.Linker().ActivatePage(1, 0);
    frame.m_pPageLinker = nullptr;
  }
}

}  // namespace
