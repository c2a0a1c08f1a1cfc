// GuidePages_test.cpp: the programme guide pages on a frame with one simulated card, a
// programme list of three channels and a guide cache: the grid's rows and an event opened from
// it, the entry page's rows and its timer hand-over, the search and its result page's orders.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/config/CommandIds.h"
#include "app/skin/UiCtrlList.h"
#include "engine/control/MorlControl.h"
#include "engine/core/SourceKind.h"
#include "engine/program/ProgramCollector.h"
#include "platform/win/ModalHook.h"
#include "platform/win/Screen.h"
#include "ui/controls/EditControl.h"
#include "ui/controls/MessageBox.h"
#include "ui/pages/framework/GuideTimerRequest.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageEngine.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"
#include "ui/pages/tv/TvEpgEntryInfoPage.h"
#include "ui/pages/tv/TvEpgPage.h"
#include "ui/pages/tv/TvEpgSearchPage.h"
#include "ui/pages/tv/TvEpgSearchResultPage.h"
#include "ui/pages/tv/TvPages.h"

namespace {

using ZANTITV::PROGRAM::BaseProgramInfo;
using zanti::pages::testing::CTestPage;

// Drives the guide grid, the entry page, the search page and the result page through the page
// linker on a test frame. SetUp seeds a programme list, cached guides and a page maker; the tests
// then open pages by id, press buttons through OnBtnClicked and read back rows, texts and results.
// Event times are offsets from now_, so the clock is set in the constructor, before SetUp reads
// it. A derived fixture opens the same pages under several aspect and language pairs and checks
// that the visible controls stay inside the client area.
constexpr int64_t kHour = 3600;

// The timer editor as the entry page sees it: what it was asked for.
class TimerPage : public CTestPage, public IGuideTimerTarget {
 public:
  using CTestPage::CTestPage;
  // Keeps each request instead of the last one, so a test can tell a single hand-over from a
  // repeated one.
  void ScheduleFromGuide(const GuideTimerRequest& request) override { requests_.push_back(request); }
  std::vector<GuideTimerRequest> requests_;
};

class GuidePagesTest : public zanti::pages::testing::PageEngineTest {
 protected:
  // A morning in UTC: every event below lies on the day the search window covers.
  GuidePagesTest() { zanti::pages::testing::UseGoldenClock(); }
  // For the derived fixture, which picks aspect and language. It sets the clock itself because the
  // default constructor does not run on this path.
  GuidePagesTest(int aspect, DWORD language) : PageEngineTest(aspect, language) {
    zanti::pages::testing::UseGoldenClock();
  }
  // Works from the configuration up to the pages: the device key leads to the programme file's
  // name, the list is built with that name and given to the collector, the guides are cached, and
  // the page maker is in place before page 1 is activated.
  void SetUp() override {
    PageEngineTest::SetUp();
    // A fatal failure in the base SetUp returns from that function only, so without this check the
    // rest would run on a half-built harness.
    if (HasFatalFailure()) return;
    frame().m_pPageLinker = &harness.Linker();
    device_ = harness.Frame().GetMorlControl()->GetDeviceDisplayName(0);
    harness.Config().SetActiveDevicePnpID(device_);
    const zanti::config::DeviceKey key = harness.Config().CreateDeviceKey(device_);
    ASSERT_NE(key.get(), nullptr);
    harness.Config().SetCountryCode(key.get(), 1);
    CString file;
    // The source kind here is the one the view gets further down, so the list's file and the view
    // speak of the same source.
    harness.Config().GetProgramInfoFileName(key, SOURCE_DVBT, file, 0);
    frame().m_pProgramCollector = std::make_unique<ZANTITV::PROGRAM::ProgramCollector>(folder.path().wstring().c_str(),
                                                                                       folder.path().wstring().c_str());
    auto* list = new ZANTITV::PROGRAM::ProgramInfos(file);
    const struct {
      // Frequency and service id together tie a programme to its guide. One and Two share 506000
      // and differ by service id only. Three gets no guide below, which gives the grid a row
      // without events.
      int uid, frequency, service;
      const wchar_t* name;
    } programs[] = {{1, 506000, 1, L"Channel One"}, {2, 506000, 2, L"Channel Two"}, {3, 514000, 3, L"Channel Three"}};
    for (const auto& p : programs) {
      auto* program = new BaseProgramInfo();
      program->SetUid(p.uid);
      program->SetChNo(p.uid);
      program->SetFrequency(p.frequency);
      program->SetServiceId(p.service);
      program->SetUserName(p.name);
      // BuildGuideRows skips programmes that are not enabled, so without this the list would yield
      // no rows.
      program->SetEnable(1);
      program->SetServiceType(1);
      list->AddProgram(program);
    }
    list->ClearModified();
    list_ = list;
    frame().m_pProgramCollector->AddProgramInfos(list);
    CVideoWnd* view = harness.AddView(1);
    view->m_nSourceKind = SOURCE_DVBT;

    // Read once, so that all offsets count from the same instant. The latest event starts four
    // hours later.
    now_ = CTime::GetCurrentTime().GetTime();
    AddGuide(506000, 1, {Event(L"Morning News", now_ + kHour), Event(L"Film Night", now_ + 3 * kHour, 15)});
    AddGuide(506000, 2, {Event(L"Evening news", now_ + 2 * kHour), Event(L"Sport", now_ + 4 * kHour)});
    // No programme has the keys 999000 and 9. The title contains "News", yet SearchGuide drops the
    // event because it finds nothing to attach, and the search for "NEWS" relies on that.
    AddGuide(999000, 9, {Event(L"News elsewhere", now_ + kHour)});

    PageMaker others = zanti::pages::testing::TestPageMaker(&harness.Journal(), false);
    // The timer id is tested first, so the recording page is used whatever MakeTvPage would make
    // for it. Ids that MakeTvPage answers with null fall through to the plain test pages. The
    // fallback maker is captured by value because the lambda outlives SetUp.
    CPageLinkerTestPeer::SetPageMaker(harness.Linker(), [others, this](const PageClassSpec& spec, CPageLinker* linker) {
      if (spec.nPageId == CTvEpgEntryInfoPage::kTimerPage) {
        // The conversion to the base pointer is spelled out because the lambda's return type is
        // deduced, and its return statements must agree on one type.
        return std::unique_ptr<CMorlPage>(std::make_unique<TimerPage>(spec, linker, &harness.Journal(), false));
      }
      if (std::unique_ptr<CMorlPage> page = zanti::pages::MakeTvPage(spec, linker)) return page;
      return others(spec, linker);
    });
    ASSERT_TRUE(harness.Linker().ActivatePage(1, 0));
  }
  // The hook goes first, since AnswerBoxes' lambda holds this fixture. Page 1 is activated while
  // the frame still has its linker, and the pointer is cleared before the base takes the harness
  // down.
  void TearDown() override {
    zplatform::win::SetModalLoopHook(nullptr);
    harness.Linker().ActivatePage(1, 0);
    frame().m_pPageLinker = nullptr;
    PageEngineTest::TearDown();
  }
  // The cast is unchecked, so it holds only as long as the harness's frame is a TestFrame; it
  // gives access to the linker and collector members that SetUp fills.
  zanti::shell::testing::TestFrame& frame() { return static_cast<zanti::shell::testing::TestFrame&>(harness.Frame()); }

  // Makes a half-hour event. The description is derived from the title, so a test can predict it:
  // "Advised" gives "About Advised".
  static CEpgEntry Event(const wchar_t* title, int64_t start, int rating = 0) {
    CEpgEntry e;
    e.m_strTitle = title;
    e.m_strDescription = CString(L"About ") + title;
    e.m_tStart = start;
    e.m_tEnd = start + kHour / 2;
    e.m_nRating = rating;
    // This is the field MatchesCriteria compares with the wanted genre; the entry page test
    // expects text 263 + 2 for it.
    e.m_nValue = 2;
    return e;
  }
  // Ownership moves to the frame's guide cache. The returned pointer is a plain view, valid only
  // while the cache keeps the list.
  CEpgList* AddGuide(int frequency, int service, std::initializer_list<CEpgEntry> events) {
    auto list = std::make_unique<CEpgList>();
    list->m_nFrequency = frequency;
    list->m_nServiceId = service;
    for (const CEpgEntry& e : events) list->AddEntry(e);
    CEpgList* raw = list.get();
    harness.Frame().GetMorlControl()->GetEpgList()->Append(std::move(list));
    return raw;
  }
  // A failed activation is recorded without stopping the test, and the cast gives null when
  // another type of page is active, so callers check the pointer before using it.
  template <typename Page>
  Page* Open(int id) {
    EXPECT_TRUE(harness.Linker().ActivatePage(id, 0));
    return dynamic_cast<Page*>(harness.Linker().GetActivePage());
  }
  const BaseProgramInfo* ProgramAt(int index) const { return list_->GetAt(index); }
  // Lets a test get past a message box with nobody there to press a button. The hook counts the
  // box and posts the command instead of sending it, so the answer waits in the queue for the
  // modal loop and does not run inside the hook.
  void AnswerBoxes(UINT command) {
    zplatform::win::SetModalLoopHook([this, command](HWND) {
      ++boxes_;
      if (CMessageBox* box = harness.Frame().GetMessageBox()) ::PostMessageW(box->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(command, 0), 0);
    });
  }
  // The keyword as the user leaves it in the edit field.
  static void Type(CTvEpgSearchPage& search, const wchar_t* keyword) {
    auto* edit = dynamic_cast<CEditControl*>(search.GetCtrl(CTvEpgSearchPage::kKeywordEdit));
    ASSERT_NE(edit, nullptr);
    edit->SetText(keyword);
    LRESULT result = 0;
    // Hands the page the notification an edit field sends when it loses the focus, the moment at
    // which the user's typing is finished.
    search.PreWindowProc(WM_COMMAND, MAKEWPARAM(CTvEpgSearchPage::kKeywordEdit, EN_KILLFOCUS), 0, &result);
  }
  // Goes the user's way: open the search page, type, press search. The result is null when the
  // linker is still on another page, as happens after an empty keyword.
  CTvEpgSearchResultPage* Search(const wchar_t* keyword) {
    auto* search = Open<CTvEpgSearchPage>(CTvEpgSearchPage::kPageId);
    if (search == nullptr) return nullptr;
    Type(*search, keyword);
    search->OnBtnClicked(CTvEpgSearchPage::kSearch);
    return dynamic_cast<CTvEpgSearchResultPage*>(harness.Linker().GetActivePage());
  }
  // Stops at the first null row, so it relies on ResultAt giving null past the end.
  static std::vector<CString> Titles(const CTvEpgSearchResultPage& page) {
    std::vector<CString> titles;
    for (int row = 0; page.ResultAt(row) != nullptr; ++row) titles.push_back(page.ResultAt(row)->event->m_strTitle);
    return titles;
  }

  CString device_;
  // A plain pointer to the list SetUp gives to the collector, kept so that ProgramAt can reach the
  // programmes by index: index 1 is uid 2.
  ZANTITV::PROGRAM::ProgramInfos* list_ = nullptr;
  int64_t now_ = 0;
  // Counts over the whole test and is not reset between steps, so expected values add up: 1 after
  // the first box, 2 after the second.
  int boxes_ = 0;
};

TEST_F(GuidePagesTest, TheGridHasARowPerProgrammeAndOpensTheChosenEventOnTheEntryPage) {
  auto* guide = Open<CTvEpgPage>(CTvEpgPage::kPageId);
  ASSERT_NE(guide, nullptr);
  ASSERT_EQ(guide->GetRows().size(), 3u);
  EXPECT_EQ(guide->GetRows()[0]->m_strName, L"Channel One");
  EXPECT_NE(guide->GetRows()[0]->m_pEpgList, nullptr);
  // Channel Three has no cached guide, and its row is still listed.
  EXPECT_EQ(guide->GetRows()[2]->m_pEpgList, nullptr);
  EXPECT_EQ(guide->RowIndicatorText(), L"0 / 3");
  ASSERT_NE(guide->GetDateBox(), nullptr);
  // Today and the seven days after it, the count GuideDateEntries produces.
  EXPECT_EQ(guide->GetDateBox()->GetCount(), 8);
  EXPECT_NE(guide->GetCtrl(CTvEpgPage::kWebGuide), nullptr);
  harness.Pump();
  SaveScreenshotToDirW(L"guide-grid");

  CTvEpgListCtl* grid = guide->GetGrid();
  ASSERT_NE(grid, nullptr);
  grid->SendMessage(WM_KEYDOWN, VK_RIGHT, 1);  // the first key selects the first event
  // The lParam of a key release has bits 30 and 31 set, with a repeat count of 1 in the low word.
  grid->SendMessage(WM_KEYUP, VK_RIGHT, 0xC0000001);
  ASSERT_NE(grid->GetCurrentItem(), nullptr);
  EXPECT_EQ(guide->RowIndicatorText(), L"1 / 3");
  // Copied out before the timer runs: the tick rebuilds the rows, so the item pointer from before
  // it must not be relied on.
  const CString title = grid->GetCurrentItem()->m_pEvent->m_strTitle;
  // The refresh tick rebuilds the rows and keeps the current event.
  harness.RunTimers(*guide, 1000);
  ASSERT_NE(grid->GetCurrentItem(), nullptr);

  guide->OpenCurrentEvent();
  auto* entry = dynamic_cast<CTvEpgEntryInfoPage*>(harness.Linker().GetActivePage());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->RowValues()[0], L"Channel One");
  // Compares with the title taken before the refresh, which shows that the tick did not move the
  // selection to another event.
  EXPECT_EQ(entry->RowValues()[1], title);
}

// One page shows three events in turn, so a field that SetEpgEntry failed to set would still show
// the text of the event before.
TEST_F(GuidePagesTest, TheEntryPageSetsEveryRatingFieldForEachEvent) {
  auto* entry = Open<CTvEpgEntryInfoPage>(CTvEpgEntryInfoPage::kPageId);
  ASSERT_NE(entry, nullptr);
  CResHolder& res = harness.Res();
  auto text = [&res](int id) { return zanti::pages::SkinText(&res, id); };
  CEpgEntry rated = Event(L"Film Night", now_ + kHour, 14);
  rated.SetProgramInfo(ProgramAt(0));
  entry->SetEpgEntry(&rated);
  EXPECT_EQ(entry->RowValues()[0], L"Channel One");
  EXPECT_EQ(entry->RowValues()[2], text(263 + 2));
  EXPECT_EQ(entry->RowValues()[3], text(261));
  EXPECT_NE(entry->RowValues()[4].Find(L"14"), -1) << entry->RowValues()[4].GetString();

  // An advisory of pairs outside every table leaves no text: "no rating", not the 14 before.
  CEpgEntry advised = Event(L"Advised", now_ + kHour);
  CEpgAtscCAEntry advisory;
  advisory.m_nRegion = 1;
  advisory.m_Pairs = {{19, 15}};
  advised.AddCAEntry(advisory);
  advised.SetProgramInfo(ProgramAt(1));
  entry->SetEpgEntry(&advised);
  EXPECT_EQ(entry->RowValues()[4], text(568));
  EXPECT_EQ(entry->GetDescription(), L"About Advised");

  // No advisory after one with a text: the rating of the new event.
  CEpgEntry plain = Event(L"Plain", now_ + kHour, 0);
  plain.SetProgramInfo(ProgramAt(2));
  entry->SetEpgEntry(&plain);
  EXPECT_EQ(entry->RowValues()[4], text(568));
  EXPECT_EQ(entry->RowValues()[0], L"Channel Three");
  harness.Pump();
  SaveScreenshotToDirW(L"guide-entry");
}

// The second case has an empty title on purpose: the name must reach the timer editor as it is,
// with no substitute text.
TEST_F(GuidePagesTest, RecordAndRemindHandTheEventToTheTimerEditor) {
  const struct {
    UINT button;
    const wchar_t* name;
    bool remind;
  } cases[] = {{CTvEpgEntryInfoPage::kRecord, L"Evening news", false}, {CTvEpgEntryInfoPage::kRemind, L"", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.remind);
    auto* entry = Open<CTvEpgEntryInfoPage>(CTvEpgEntryInfoPage::kPageId);
    ASSERT_NE(entry, nullptr);
    CEpgEntry event = Event(c.name, now_ + kHour);
    // Replaces the 30 minutes Event gives, so the expected length can only come from this event's
    // own end: 5400 s is 90 minutes.
    event.m_tEnd = event.m_tStart + 90 * 60;
    event.SetProgramInfo(ProgramAt(1));
    entry->SetEpgEntry(&event);
    entry->OnBtnClicked(c.button);
    auto* timer = dynamic_cast<TimerPage*>(harness.Linker().GetActivePage());
    ASSERT_NE(timer, nullptr);
    ASSERT_EQ(timer->requests_.size(), 1u);
    const GuideTimerRequest& r = timer->requests_[0];
    EXPECT_EQ(r.start, event.m_tStart);
    EXPECT_EQ(r.minutes, 90);
    EXPECT_EQ(r.programUid, 2);
    EXPECT_EQ(r.name, c.name);
    EXPECT_EQ(r.remind, c.remind);
    // The next round may meet the same page object, and its check for exactly one request would
    // then count this one too.
    timer->requests_.clear();
    ASSERT_TRUE(harness.Linker().ActivatePage(1, 0));
  }
}

TEST_F(GuidePagesTest, TheSearchListsTheMatchesOfTheCurrentListAndAsksForAKeyword) {
  // Installed before the first press, since the empty keyword already brings up a box.
  AnswerBoxes(IDOK);
  auto* search = Open<CTvEpgSearchPage>(CTvEpgSearchPage::kPageId);
  ASSERT_NE(search, nullptr);
  harness.Pump();
  SaveScreenshotToDirW(L"guide-search");
  search->OnBtnClicked(CTvEpgSearchPage::kSearch);
  EXPECT_EQ(boxes_, 1) << "an empty keyword asks for one";
  EXPECT_EQ(harness.Linker().GetActivePage(), search);
  Type(*search, L"nothing like it");
  search->OnBtnClicked(CTvEpgSearchPage::kSearch);
  EXPECT_EQ(boxes_, 2) << "no match says so";

  // Window today 00:00 to tomorrow 00:00, any age: the rated film is found too.
  CTvEpgSearchResultPage* results = Search(L"NEWS");
  ASSERT_NE(results, nullptr);
  std::vector<CString> titles = Titles(*results);
  // The page has an order of its own, which this test does not check, so the titles are sorted
  // before the comparison.
  std::sort(titles.begin(), titles.end());
  EXPECT_EQ(titles, (std::vector<CString>{L"Evening news", L"Morning News"}));
  for (int step = 0; step < 40; ++step) {  // the sorted rows slide in on the list's own timer
    harness.RunTimers(*results, 50);
    harness.Pump();
  }
  EXPECT_FALSE(results->GetList()->IsFading());
  SaveScreenshotToDirW(L"guide-results");
  // Back on the search page the keyword is still there.
  ASSERT_TRUE(harness.Linker().ActivatePreviousPage());
  // Fetched again from the linker instead of reusing the earlier pointer, so the check is made on
  // the page that is really in front.
  search = dynamic_cast<CTvEpgSearchPage*>(harness.Linker().GetActivePage());
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(search->GetKeyword(), L"NEWS");
}

TEST_F(GuidePagesTest, TheResultOrdersSortByTheirKeyAndAreStored) {
  CTvEpgSearchResultPage* page = Search(L"n");  // every title with an "n": all but "Sport"
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(Titles(*page).size(), 3u);
  EXPECT_EQ(page->GetSortType(), 0) << "no stored order sorts by channel";
  // Reads the name from the attached programme, the same key ResultChannelBefore sorts by.
  auto channel = [](const zanti::tv::GuideResult* r) { return r->event->GetProgramInfo()->GetDisplayName(); };
  // Neighbours may be equal: two of the three matches belong to Channel One.
  for (int row = 1; row < 3; ++row) EXPECT_LE(channel(page->ResultAt(row - 1)), channel(page->ResultAt(row)));
  page->OnBtnClicked(CTvEpgSearchResultPage::kByTitle);
  EXPECT_EQ(page->GetLastSortParam(), 1);
  // A second press on the same order turns the parameter from 1 back to 0, and the ascending check
  // below is made in that state.
  page->OnBtnClicked(CTvEpgSearchResultPage::kByTitle);
  EXPECT_EQ(page->GetLastSortParam(), 0);
  for (int row = 1; row < 3; ++row) {
    EXPECT_LE(page->ResultAt(row - 1)->event->m_strTitle, page->ResultAt(row)->event->m_strTitle);
  }
  page->OnBtnClicked(CTvEpgSearchResultPage::kByTime);
  for (int row = 1; row < 3; ++row) EXPECT_LE(page->ResultAt(row - 1)->event->m_tStart, page->ResultAt(row)->event->m_tStart);
  // The earliest match is Morning News, one hour from now, so its channel heads the list.
  EXPECT_EQ(page->GetList()->GetItemText(0, 0), L"Channel One");

  // A second hand-over replaces the rows.
  zanti::tv::GuideResults one;
  auto event = std::make_unique<CEpgEntry>(Event(L"Only", now_));
  // The programme has to be attached by hand, because these rows do not come from SearchGuide; the
  // channel text below is read from it.
  event->SetProgramInfo(ProgramAt(2));
  one.push_back({std::move(event), 514000, 3});
  page->SetResults(std::move(one));
  EXPECT_EQ(Titles(*page), (std::vector<CString>{L"Only"}));
  EXPECT_EQ(page->GetList()->GetItemText(0, 0), L"Channel Three");

  // Leaving stores the order; home empties the results.
  page->OnBtnClicked(CTvEpgSearchResultPage::kByTime);
  page->OnBtnClicked(zanti::ids::kBtnHome);
  // Starts at a value other than the expected 2, so a read that writes nothing fails the test.
  DWORD stored = 9;
  harness.Config().GetEpgSearchSortTpte(&stored);
  // The stored number is the order's type: 0 is by channel, as the default above shows, and 2 is
  // by time.
  EXPECT_EQ(stored, 2u);
  EXPECT_EQ(page->ResultAt(0), nullptr);
}

TEST_F(GuidePagesTest, OpeningAResultShowsItOnTheEntryPageAndHomeThereEmptiesTheResults) {
  CTvEpgSearchResultPage* page = Search(L"sport");
  ASSERT_NE(page, nullptr);
  page->GetList()->SetCurSel(0);
  // A bare NMHDR carries window, id and code but no row, so the selection set just before tells
  // the page which result was clicked.
  NMHDR click{page->GetList()->GetSafeHwnd(), CTvEpgSearchResultPage::kList, static_cast<UINT>(NM_CLICK)};
  LRESULT result = 1;
  EXPECT_TRUE(page->PreWindowProc(WM_NOTIFY, CTvEpgSearchResultPage::kList, reinterpret_cast<LPARAM>(&click), &result));
  auto* entry = dynamic_cast<CTvEpgEntryInfoPage*>(harness.Linker().GetActivePage());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->RowValues()[1], L"Sport");
  EXPECT_EQ(entry->RowValues()[0], L"Channel Two");
  // Clears the results from the entry page while the result page is no longer in front; page still
  // points to it, so its rows can be checked.
  entry->ClearResultPageBelow(0);
  EXPECT_EQ(page->ResultAt(0), nullptr);
}

// Every guide page in the other aspect classes and right to left: each shown control lies whole
// inside the frame (the screens go to ZANTI_SCREENSHOT_DIR when it is set).
class GuideLooksTest : public GuidePagesTest, public ::testing::WithParamInterface<std::pair<int, DWORD>> {
 protected:
  // The parameter can already be read during construction, which is needed here because the base
  // takes aspect and language in its constructor.
  GuideLooksTest() : GuidePagesTest(GetParam().first, GetParam().second) {}
  // Window rectangles come in screen coordinates and are converted to the frame's before the
  // comparison. A control that sticks out is reported with its id and the loop goes on, so one run
  // names them all.
  void ExpectControlsInside(const CMorlPage& page) {
    CRect client;
    harness.Frame().GetClientRect(&client);
    const CUiCtrlList* list = page.GetCtrlList();
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < list->GetCount(); ++i) {
      CWnd* ctrl = page.GetCtrl(static_cast<UINT>(list->GetAt(i)->id));
      // A listed id can lack a control or a window, and a hidden control does not have to lie
      // inside the frame.
      if (ctrl == nullptr || ctrl->GetSafeHwnd() == nullptr || !ctrl->IsWindowVisible()) continue;
      CRect rect;
      ctrl->GetWindowRect(&rect);
      harness.Frame().ScreenToClient(&rect);
      EXPECT_TRUE(rect.left >= client.left && rect.top >= client.top && rect.right <= client.right &&
                  rect.bottom <= client.bottom)
          << "control " << list->GetAt(i)->id << " at " << rect.left << "," << rect.top << "," << rect.right << ","
          << rect.bottom;
    }
  }
  // Repaints and empties the message queue before the picture is taken. Aspect and language go
  // into the name, as in guide-grid-aspect-2-lang-1025, so the runs do not overwrite each other's
  // pictures.
  void Shot(const wchar_t* name) {
    harness.Frame().Invalidate();
    harness.Frame().UpdateWindow();
    harness.Pump();
    CString file;
    file.Format(L"%s-aspect-%d-lang-%lu", name, GetParam().first, GetParam().second);
    SaveScreenshotToDirW(file);
  }
};

TEST_P(GuideLooksTest, EveryGuidePageShowsItsControlsWhole) {
  auto* guide = Open<CTvEpgPage>(CTvEpgPage::kPageId);
  ASSERT_NE(guide, nullptr);
  ExpectControlsInside(*guide);
  Shot(L"guide-grid");
  auto* entry = Open<CTvEpgEntryInfoPage>(CTvEpgEntryInfoPage::kPageId);
  ASSERT_NE(entry, nullptr);
  ExpectControlsInside(*entry);
  Shot(L"guide-entry");
  // The result page is reached through a real search, so that it is measured with rows in it.
  CTvEpgSearchResultPage* results = Search(L"news");
  ASSERT_NE(results, nullptr);
  ExpectControlsInside(*results);
  Shot(L"guide-results");
  auto* search = Open<CTvEpgSearchPage>(CTvEpgSearchPage::kPageId);
  ASSERT_NE(search, nullptr);
  ExpectControlsInside(*search);
  Shot(L"guide-search");
}

// 1033 is US English and 1025 is Arabic, the right-to-left case. Aspect 1 runs with both, so a
// failure in only one of them points to the direction.
INSTANTIATE_TEST_SUITE_P(AspectsAndDirections, GuideLooksTest,
                         ::testing::Values(std::pair<int, DWORD>{1, 1033}, std::pair<int, DWORD>{3, 1033},
                                           std::pair<int, DWORD>{2, 1025}, std::pair<int, DWORD>{1, 1025}));

}  // namespace
