// GuideRecordAir_test.cpp: on the whole frame over the default air with the schedule daemon
// running, an event chosen in the programme guide is recorded by timer: the entry page hands it
// to the timer editor, the saved entry reaches the daemon, the daemon fires it at its start, the
// frame records until its end, and the recording is listed and plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

#include "app/shell/MainFrame.h"
#include "app/shell/testing/AirChannels.h"
#include "app/shell/testing/ShellHarness.h"
#include "engine/control/ControllayerGuide.h"
#include "engine/core/schedule/ScheduleProgram.h"
#include "engine/program/EpgList.h"
#include "engine/program/ProgramCollector.h"
#include "engine/program/RecProgInfo.h"
#include "engine/program/ScheduleMonitor.h"
#include "outside/services/schedule/testing/ScheduleDaemon.h"
#include "platform/com/CoInit.h"
#include "platform/sys/CTime.h"
#include "platform/sys/Clock.h"
#include "platform/sys/testing/TestClock.h"
#include "ui/controls/FadeList.h"
#include "ui/controls/TvEpgListCtl.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/record/NewSchedulePage.h"
#include "ui/pages/record/RecordedPages.h"
#include "ui/pages/tv/TvEpgEntryInfoPage.h"
#include "ui/pages/tv/TvEpgPage.h"

namespace {

using zanti::shell::testing::ShellHarness;
namespace vs = video_state;

constexpr int64_t kClockStart = 1767225600;  // 2026-01-01 00:00 UTC, the harness clock's start

FILETIME FileTimeOf(int64_t unixSeconds) {
  const uint64_t t = (static_cast<uint64_t>(unixSeconds) + 11644473600ull) * 10000000ull;
  return FILETIME{static_cast<DWORD>(t), static_cast<DWORD>(t >> 32)};
}

// The test clock at a time of day given in seconds since 1970.
void SetTestClock(int64_t unixSeconds) { UseTestClockForTesting(FileTimeOf(unixSeconds)); }

// The program's system time set, its ticks, waits and timers untouched.
void SetProgramTime(int64_t unixSeconds) { SetTestSystemTimeForTesting(FileTimeOf(unixSeconds)); }

class GuideRecordOnAir : public ::testing::Test {
 protected:
  GuideRecordOnAir() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
  ~GuideRecordOnAir() override { CoUninitialize(); }
  void SetUp() override {
    // The daemon keeps the wall clock: the program's test clock starts behind it (the start-up
    // moves it on), so that an event ahead of the wall clock is ahead of the program's too.
    SetTestClock(::time(nullptr) - 3600);
    harness_.SetSkinnedBoxAnswer(IDNO);  // the first start's set-up question: not now
    ASSERT_TRUE(harness_.StartFrame());
    harness_.WaitForDevices();
    harness_.SetSkinnedBoxAnswer(0);
    frame_ = harness_.Frame();
    ASSERT_NE(frame_->GetScheduleMonitor(), nullptr);
    auto list = zanti::shell::testing::SaveAirChannels(frame_->GetConfigure(), frame_->GetCurrentDeviceName());
    ASSERT_NE(list, nullptr);
    program_ = list->GetAt(0);
    frame_->GetProgramCollector()->AddProgramInfos(list.release());
    ASSERT_TRUE(Linker()->ActivatePage(3, 0));
    harness_.PumpUntilIdle();
    ASSERT_NE(frame_->GetCurrentVideoWindow(), nullptr);
    boxesAtStart_ = harness_.BoxCaptions().size();
  }
  void TearDown() override {
    if (frame_ != nullptr && frame_->GetCurrentDeviceState() != video_state::kBlank) frame_->StopDevice();
    harness_.EndFrame();
    SetTestClock(kClockStart);  // where the other tests of the program expect it
  }
  CPageLinker* Linker() { return frame_->GetPageLinker(); }
  template <class Page>
  Page* Active() {
    return dynamic_cast<Page*>(Linker()->GetActivePage());
  }
  static CString Text(CMorlPage& page, UINT id) {
    CString text;
    if (CWnd* ctrl = page.GetCtrl(id)) ctrl->GetWindowText(text);
    return text;
  }
  // Pumps in real time, the program's clock moving no faster, until `done` or the bound passes.
  bool PumpUntil(const std::function<bool()>& done, std::chrono::seconds bound) {
    const auto end = std::chrono::steady_clock::now() + bound;
    while (!done() && std::chrono::steady_clock::now() < end) {
      harness_.PumpAtRealPace();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
  }
  int State() const { return frame_->GetCurrentVideoWindow()->m_nState; }

  zoutside::schedule::testing::ScopedScheduleDaemon daemon_;
  ShellHarness harness_;
  CMainFrame* frame_ = nullptr;
  const ZANTITV::PROGRAM::BaseProgramInfo* program_ = nullptr;
  size_t boxesAtStart_ = 0;
};

TEST_F(GuideRecordOnAir, AnEventChosenInTheGuideIsRecordedByTheServiceAndPlays) {
  // The start-up moves the program's clock on while threads wait, by minutes or, on a loaded
  // machine, more than the hour it started behind: set behind the wall clock again.
  // The event: one minute from the next whole minute that leaves time for the pages.
  const int64_t ahead = ::time(nullptr) + 10;
  int64_t start = (ahead / 60 + 1) * 60;
  // The guide shows one day, the program clock's: just after midnight the program's clock waits
  // at the start of the event's day, not on the day before, and an event at midnight moves on a
  // minute to leave that time.
  const CTime at(start);
  const CTime day(at.GetYear(), at.GetMonth(), at.GetDay(), 0, 0, 0);
  if (start - day.GetTime() < 60) start += 60;
  const int64_t end = start + 60;
  SetProgramTime(std::max<int64_t>(::time(nullptr) - 600, day.GetTime()));
  {
    auto guide = std::make_unique<CEpgList>();
    guide->m_nFrequency = program_->GetChannelNumber(0);
    guide->m_nServiceId = program_->GetServiceId();
    CEpgEntry event;
    event.m_strTitle = L"Abendfilm";
    event.m_tStart = start;
    event.m_tEnd = end;
    guide->AddEntry(event);
    frame_->GetMorlControl()->GetEpgList()->Append(std::move(guide));
  }

  // The guide: the first event of the first channel, opened on the entry page.
  ASSERT_TRUE(Linker()->ActivatePage(CTvEpgPage::kPageId, 0));
  auto* guide = Active<CTvEpgPage>();
  ASSERT_NE(guide, nullptr);
  CTvEpgListCtl* grid = guide->GetGrid();
  ASSERT_NE(grid, nullptr);
  grid->SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
  grid->SendMessage(WM_KEYUP, VK_RIGHT, 0xC0000001);
  ASSERT_NE(grid->GetCurrentItem(), nullptr);
  guide->OpenCurrentEvent();
  auto* entry = Active<CTvEpgEntryInfoPage>();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->RowValues()[1], L"Abendfilm");

  // Record: the timer editor with the event's title and times; saved, the daemon keeps it.
  entry->OnBtnClicked(CTvEpgEntryInfoPage::kRecord);
  harness_.PumpUntilIdle();
  auto* editor = Active<CNewSchedulePage>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(Text(*editor, CNewSchedulePage::kNameEdit), CString(L"Abendfilm"));
  EXPECT_EQ(editor->GetStartTime().GetTime(), start);
  EXPECT_EQ(Text(*editor, CNewSchedulePage::kDurationHours) + L":" + Text(*editor, CNewSchedulePage::kDurationMinutes),
            CString(L"0:1"));
  editor->OnBtnClicked(CNewSchedulePage::kSave);
  harness_.PumpUntilIdle();
  EXPECT_NE(Linker()->GetActivePageId(), CTvNewSchedulePage::kPageId) << "saved, the editor closes";
  {
    auto stored = frame_->GetScheduleMonitor()->GetSchedules();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->GetRecordName(), CString(L"Abendfilm"));
    EXPECT_EQ(stored[0]->GetStartTime().GetTime(), start);
    EXPECT_EQ(stored[0]->GetDuration(), 1);
  }
  ASSERT_TRUE(Linker()->ActivatePage(3, 0));
  harness_.PumpUntilIdle();

  // The program's clock moves to the start; the daemon fires there on the wall clock.
  ASSERT_LT(CTime::GetCurrentTime().GetTime(), start) << "the pages took the program's clock past the event";
  AdvanceTestClockForTesting(static_cast<DWORD>((start - CTime::GetCurrentTime().GetTime()) * 1000));
  harness_.PumpUntilIdle();
  EXPECT_NE(State(), vs::kRecord) << "only the service starts it";
  // A loaded machine can take a while past the start to deliver and act on the firing. Meanwhile
  // the program's clock keeps to the wall clock: a clock driven freely while pumping ran past the
  // event's end within one pump, recording and ending it unseen.
  const auto wall = std::chrono::seconds(start - ::time(nullptr) + 60);
  ASSERT_TRUE(PumpUntil(
      [&] {
        if (State() == vs::kRecord) return true;
        SetProgramTime(::time(nullptr));
        return false;
      },
      wall))
      << "the service fired the entry";
  // It records for the event's length on the program's clock, and no longer (the steps are taken
  // from the recording's own end, as the clock moves while pumping too).
  const auto* recording = static_cast<const CRecProgInfo*>(
      frame_->GetMorlControl()->GetRecParam(frame_->GetCurrentVideoWindow()->m_nDeviceId));
  ASSERT_NE(recording, nullptr);
  EXPECT_EQ(recording->m_strTitle, CString(L"Abendfilm"));
  ASSERT_EQ(recording->m_tEnd - recording->m_tStart, 60);
  auto moveTo = [&](int64_t at) {
    const int64_t now = CTime::GetCurrentTime().GetTime();
    if (at > now) AdvanceTestClockForTesting(static_cast<DWORD>((at - now) * 1000));
    harness_.PumpAtRealPace();
  };
  moveTo(recording->m_tEnd - 5);
  EXPECT_EQ(State(), vs::kRecord) << "not before its end";
  moveTo(recording->m_tEnd + 2);
  // Stopping the graph may take a loaded machine longer than one pump.
  EXPECT_TRUE(PumpUntil([&] { return State() == vs::kPreview; }, std::chrono::seconds(30)))
      << "the recording ended at its end";

  // The recorded programmes list has it; opened and played, the view plays it back.
  ASSERT_TRUE(Linker()->ActivatePage(CTvRecordPage::kPageId, 0));
  auto* recorded = Active<CTvRecordPage>();
  ASSERT_NE(recorded, nullptr);
  ASSERT_EQ(recorded->GetList()->GetItemCount(), 1);
  EXPECT_EQ(recorded->GetList()->GetItemText(0, 1), CString(L"Abendfilm"));
  recorded->GetList()->SetCurSel(0);
  recorded->OpenSelectedRecord();
  auto* record = dynamic_cast<CRecProgPage*>(Linker()->GetActivePage());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->m_Record.m_strTitle, CString(L"Abendfilm"));
  ASSERT_FALSE(record->m_Record.m_Files.empty());
  record->OnBtnClicked(CRecProgPage::kPlay);
  harness_.PumpUntilIdle();
  EXPECT_EQ(State(), vs::kPlayback);
  for (size_t i = boxesAtStart_; i < harness_.BoxCaptions().size(); ++i)
    ADD_FAILURE() << "a box: " << CStringA(harness_.BoxCaptions()[i].c_str()).GetString();
}

}  // namespace
