// MainFrameSchedule_test.cpp: timer recordings fired into the frame on the simulated engine: the
// entry records on its device with its name and repeat, a recording of that device is stopped
// first, an unknown device changes nothing; the record timer ends a recording by time and runs
// the after-recording action (log off through the session manager, refused cleanly), never ends
// one whose end is not after its start, and ends one short of disk space; the set-top-box chain
// powers the air's virtual box through the IR blaster on the test clock, sends the entry's
// channel and records, and gives up after three waits without a picture; a preview of the box's
// input switches the box on.
#include <gtest/gtest.h>

#include <memory>

#include "app/shell/Informer.h"
#include "app/shell/testing/ActionFrame.h"
#include "app/shell/testing/FreeSpace.h"
#include "outside/engine/air/AirJson.h"
#include "outside/engine/core/Engine.h"
#include "outside/engine/sim/SetTopBox.h"
#include "outside/services/irblaster/IrSettings.h"
#include "platform/sys/Clock.h"
#include "platform/sys/testing/TestClock.h"
#include "platform/win/testing/WinHarness.h"
#include "engine/core/schedule/ScheduleProgram.h"
#include "engine/program/RecProgInfo.h"
#include "platform/sys/CTime.h"
#include "platform/win/ExitWindows.h"
#include "ui/controls/ControlMessages.h"

namespace {

using zanti::shell::testing::ActionFrameTest;
using ZANTITV::SCHEDULE::ScheduleProgram;
using ZANTITV::SCHEDULE::ScheduleTime;
namespace vs = video_state;

class TimerRecordings : public ActionFrameTest {
 protected:
  void SetUp() override {
    ActionFrameTest::SetUp();
    if (HasFatalFailure()) return;
    UseCompositeInput();
    if (HasFatalFailure()) return;
    zplatform::win::SetSessionTerminator([this] {
      ++logOffs_;
      return logOffAllowed_;
    });
  }
  void TearDown() override {
    zplatform::win::SetSessionTerminator(nullptr);
    ActionFrameTest::TearDown();
  }
  // A one-time composite entry for device 0, owned by the caller until it is fired.
  std::unique_ptr<ScheduleProgram> Entry(int repeat, int afterAction, const CString& device = CString()) {
    CString id;
    auto entry = std::make_unique<ScheduleProgram>(id);
    entry->SetScheduleKind(0);
    entry->SetAfterAction(afterAction);
    entry->SetRecordName(L"Evening news");
    entry->SetDevice(device.IsEmpty() ? frame_.m_MorlControl.GetDeviceDisplayName(0) : device, 0, 2, 1, 0, 1, 0);
    entry->SetStartTime(repeat, ScheduleTime::Now(), 30);
    entry->SetSaveOptions(folder_.Wide("saved"), CString(), 0, L"MPEG2");
    return entry;
  }
  BOOL Fire(std::unique_ptr<ScheduleProgram> entry) {
    LPARAM view = 0;
    return frame_.OnActiveSchedule(reinterpret_cast<LPARAM>(entry.release()), &view);
  }
  CRecProgInfo* Record() const { return static_cast<CRecProgInfo*>(frame_.m_MorlControl.GetRecParam(0)); }
  // The recording's end a minute ago.
  void EndPassed() {
    const int64_t now = CTime::GetCurrentTime().GetTime();
    Record()->m_tStart = now - 120;
    Record()->m_tEnd = now - 60;
  }
  bool ClosePosted() {
    MSG msg{};
    bool posted = false;
    while (PeekMessageW(&msg, frame_.m_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE)) posted = true;
    return posted;
  }
  // A recording stopped by the record timer left its box answered: the answer was taken.
  bool AnswerTaken() {
    MSG msg{};
    return !PeekMessageW(&msg, frame_.m_hWnd, WM_CONTROL_RESULT, WM_CONTROL_RESULT, PM_REMOVE);
  }
  zanti::shell::testing::ScopedFreeSpace space_{100000};
  int logOffs_ = 0;
  bool logOffAllowed_ = true;
};

TEST_F(TimerRecordings, AnEntryRecordsOnItsDeviceWithItsNameAndRepeat) {
  const struct {
    const char* what;
    int repeat, scheduleType, repeatKind;
  } rows[] = {
      {"once", ZANTITV::SCHEDULE::kRepeatOnce, 1, 0},
      {"weekly", ZANTITV::SCHEDULE::kRepeatWeekly, 2, 1},
      {"daily", ZANTITV::SCHEDULE::kRepeatDaily, 2, 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Fire(Entry(row.repeat, 0));
    ASSERT_EQ(View()->m_nState, vs::kRecord);
    ASSERT_NE(Record(), nullptr);
    EXPECT_EQ(Record()->m_strTitle, L"Evening news");
    EXPECT_EQ(Record()->m_nKind, row.scheduleType);
    EXPECT_EQ(Record()->m_nSpare, row.repeatKind);
    EXPECT_EQ(Record()->m_tEnd - Record()->m_tStart, 30 * 60);
    EXPECT_EQ(frame_.GetCurrentIndex(), 0);
    ASSERT_EQ(frame_.StopDevice(), 1);
  }
}

TEST_F(TimerRecordings, ARecordingOfTheDeviceIsStoppedFirstThenTheEntryRecords) {
  ASSERT_EQ(frame_.StartRecord(nullptr, L"MPEG2", folder_.Wide("saved"), -1), 1);
  ASSERT_EQ(Record()->m_strTitle, L"Composite");
  Fire(Entry(ZANTITV::SCHEDULE::kRepeatOnce, 0));
  EXPECT_EQ(View()->m_nState, vs::kRecord);
  EXPECT_EQ(Record()->m_strTitle, L"Evening news");
  // The recording stopped for it was filed.
  std::vector<CRecProgInfo> records;
  ASSERT_TRUE(ZANTITV::PROGRAM::ReadRecordFile(folder_.Wide("user/RecVideo.dat"), &records));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].m_strTitle, L"Composite");
}

TEST_F(TimerRecordings, AnEntryForAnUnknownDeviceSaysSoAndChangesNothing) {
  ASSERT_EQ(frame_.StartPreview(nullptr), 1);
  frame_.PostMessage(WM_CONTROL_RESULT, 3024, IDOK);
  EXPECT_FALSE(Fire(Entry(ZANTITV::SCHEDULE::kRepeatOnce, 0, L"No such tuner #9")));
  EXPECT_EQ(frame_.GetMessageBox(), nullptr);
  EXPECT_EQ(View()->m_nState, vs::kPreview);
  EXPECT_EQ(frame_.m_MorlControl.GetRecParam(0), nullptr);
}

TEST_F(TimerRecordings, TheRecordTimerEndsARecordingByTimeAndRunsItsAfterAction) {
  const struct {
    const char* what;
    int afterAction;
    bool allowed;
    int logOffs;
    bool close;
  } rows[] = {
      {"log off", 3, true, 1, false},
      {"log off refused by the session manager", 3, false, 1, false},
      {"close the program", 1, true, 0, true},
      {"nothing", 0, true, 0, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    logOffs_ = 0;
    logOffAllowed_ = row.allowed;
    ClosePosted();
    Fire(Entry(ZANTITV::SCHEDULE::kRepeatOnce, row.afterAction));
    ASSERT_EQ(View()->m_nState, vs::kRecord);
    frame_.OnRecordTimer();
    EXPECT_EQ(View()->m_nState, vs::kRecord) << "not before its end";
    EndPassed();
    frame_.OnRecordTimer();
    EXPECT_EQ(View()->m_nState, vs::kPreview);
    EXPECT_EQ(logOffs_, row.logOffs);
    EXPECT_EQ(ClosePosted(), row.close);
    // A second tick finds nothing left to end.
    frame_.OnRecordTimer();
    EXPECT_EQ(logOffs_, row.logOffs);
  }
}

TEST_F(TimerRecordings, ARecordingShortOfDiskSpaceEndsWithANoticeAndIsFiled) {
  const struct {
    const char* what;
    ULONGLONG freeMb;
    int state;
    bool notice;
  } rows[] = {
      {"300 MB left is enough", 300, vs::kRecord, false},
      {"299 MB left is not", 299, vs::kPreview, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    space_.Set(100000);
    Fire(Entry(ZANTITV::SCHEDULE::kRepeatOnce, 3));
    ASSERT_EQ(View()->m_nState, vs::kRecord);
    space_.Set(row.freeMb);
    frame_.PostMessage(WM_CONTROL_RESULT, 3024, IDOK);
    frame_.OnRecordTimer();
    EXPECT_EQ(View()->m_nState, row.state);
    EXPECT_EQ(AnswerTaken(), row.notice);
    EXPECT_EQ(frame_.GetMessageBox(), nullptr);
    // Space running out is no end by time: the after-recording action stays away.
    EXPECT_EQ(logOffs_, 0);
    if (View()->m_nState == vs::kRecord) {
      ASSERT_EQ(frame_.StopDevice(), 1);
    }
  }
  // Both recordings were filed, the one cut short as well.
  std::vector<CRecProgInfo> records;
  ASSERT_TRUE(ZANTITV::PROGRAM::ReadRecordFile(folder_.Wide("user/RecVideo.dat"), &records));
  EXPECT_EQ(records.size(), 2u);
}

TEST_F(TimerRecordings, ARecordingWhoseEndIsNotAfterItsStartNeverEndsByTime) {
  Fire(Entry(ZANTITV::SCHEDULE::kRepeatOnce, 3));
  ASSERT_EQ(View()->m_nState, vs::kRecord);
  Record()->m_tEnd = Record()->m_tStart = CTime::GetCurrentTime().GetTime() - 600;
  frame_.OnRecordTimer();
  EXPECT_EQ(View()->m_nState, vs::kRecord);
  EXPECT_EQ(logOffs_, 0);
}

TEST_F(TimerRecordings, ARecordingEndsAtItsEndTimeWithoutTheRecordTick) {
  Fire(Entry(ZANTITV::SCHEDULE::kRepeatOnce, 3));
  ASSERT_EQ(View()->m_nState, vs::kRecord);
  // Only the stop armed at the end is left: the 800 ms tick goes.
  ASSERT_NE(frame_.m_nRecordTimer, 0u);
  frame_.KillTimer(frame_.m_nRecordTimer);
  frame_.m_nRecordTimer = 0;
  AdvanceTestClockForTesting(29 * 60 * 1000);
  zplatform::win::testing::Pump();
  EXPECT_EQ(View()->m_nState, vs::kRecord) << "not before its end";
  AdvanceTestClockForTesting(60 * 1000 + 2000);
  zplatform::win::testing::Pump();
  EXPECT_EQ(View()->m_nState, vs::kPreview);
  EXPECT_EQ(logOffs_, 1) << "the after-recording action ran";
}

// The default air's virtual set-top box sits on the composite input of device 0; here it starts
// switched off, and the IR blaster drives it for device 0.
class StbTimerRecordings : public TimerRecordings {
 protected:
  void SetUp() override {
    zoutside::engine::Air air = zoutside::engine::LoadAirFile(ZOUTSIDE_DEFAULT_AIR);
    ASSERT_FALSE(air.setTopBoxes.empty());
    air.setTopBoxes[0].on = false;
    box_ = air.setTopBoxes[0].id;
    h_.SetAir(std::move(air));
    TimerRecordings::SetUp();
    if (HasFatalFailure()) return;
    zoutside::irblaster::BlasterDeviceSettings blaster{L"generic-stb.irp", L"stb", L"",
                                                       zplatform::base::Utf8ToWide(box_)};
    zoutside::irblaster::ProgramDeviceSettings program;
    program.inputSource = 2;
    program.intervalSpeed = 0;
    ASSERT_EQ(zoutside::irblaster::WriteDeviceSettings(frame_.m_MorlControl.GetDeviceDisplayName(0).GetString(),
                                                       &blaster, program),
              ERROR_SUCCESS);
    informer_ = std::make_unique<CInformer>(&frame_, &frame_.m_MorlControl);
    informer_->InitIrBlaster();  // no remote-control input is active: only the blaster is made
    ASSERT_TRUE(informer_->HasIrBlaster());
    frame_.m_pInformer = informer_.get();
  }
  void TearDown() override {
    frame_.m_ScheduledRecording.Clear();
    frame_.m_pInformer = nullptr;
    TimerRecordings::TearDown();
    informer_.reset();
  }
  // A composite entry whose box is told channel 12.
  std::unique_ptr<ScheduleProgram> BoxEntry() {
    auto entry = Entry(ZANTITV::SCHEDULE::kRepeatOnce, 0);
    entry->SetChannelList(CString(), L"12", CString(), 0, 0, 0);
    return entry;
  }
  zoutside::engine::SetTopBoxPicture Box() const {
    const auto air = zoutside::engine::Engine::Get().CurrentAir();
    const auto picture = zoutside::engine::SetTopBoxOn(air, air->Entries().at(0).entry, 2, 1);
    return picture ? *picture : zoutside::engine::SetTopBoxPicture{};
  }
  // The box's channel once it has taken the digits sent without OK.
  int ChannelAfterDigitPause() {
    h_.RunFor(zoutside::engine::kSetTopBoxDigitTimeoutMs);
    return Box().channel;
  }
  void PressPower() { ASSERT_TRUE(zoutside::engine::PressSetTopBoxKey(box_, "POWER")); }
  // The view previews the box's input while the box is off (the preview's start switched it
  // on, and it went off again).
  void PreviewingABoxThatIsOff() {
    ASSERT_EQ(frame_.StartPreview(nullptr), 1);
    ASSERT_TRUE(Box().on);
    PressPower();
  }
  // One wait of the chain runs out on the test clock.
  void WaitRunsOut() {
    AdvanceTestClockForTesting(60000);
    zplatform::win::testing::Pump();
  }
  std::string box_;
  std::unique_ptr<CInformer> informer_;
};

TEST_F(StbTimerRecordings, ABoxWithoutAPictureIsPoweredThenTunedToTheEntrysChannelAndRecorded) {
  PreviewingABoxThatIsOff();
  Fire(BoxEntry());
  EXPECT_TRUE(Box().on) << "the power key went out";
  EXPECT_NE(View()->m_nState, vs::kRecord) << "no recording before the box shows a picture";
  ASSERT_NE(frame_.m_ScheduledRecording.StbRecordTimer(), 0u);
  WaitRunsOut();
  EXPECT_EQ(frame_.m_ScheduledRecording.StbRecordTimer(), 0u);
  EXPECT_EQ(ChannelAfterDigitPause(), 12);
  ASSERT_EQ(View()->m_nState, vs::kRecord);
  EXPECT_EQ(Record()->m_strTitle, L"Evening news");
}

TEST_F(StbTimerRecordings, ABoxShowingAPictureIsTunedAndRecordedAtOnce) {
  PressPower();
  Fire(BoxEntry());
  EXPECT_TRUE(Box().on) << "no power key for a box that is on";
  EXPECT_EQ(ChannelAfterDigitPause(), 12);
  EXPECT_EQ(frame_.m_ScheduledRecording.StbRecordTimer(), 0u);
  EXPECT_EQ(View()->m_nState, vs::kRecord);
}

TEST_F(StbTimerRecordings, AfterThreeWaitsWithoutAPictureTheChainGivesUpAndTheNextEntryPowersAgain) {
  PreviewingABoxThatIsOff();
  Fire(BoxEntry());
  for (int wait = 1; wait <= 3; ++wait) {
    SCOPED_TRACE(wait);
    ASSERT_TRUE(Box().on);
    PressPower();  // the picture goes again before the wait runs out
    WaitRunsOut();
    EXPECT_EQ(Box().on, wait < 3) << "powered again, but not after the third wait";
    EXPECT_EQ(frame_.m_ScheduledRecording.StbRecordTimer() != 0, wait < 3);
  }
  EXPECT_NE(View()->m_nState, vs::kRecord);
  // The next entry starts the chain afresh: it powers the box rather than record no picture.
  Fire(BoxEntry());
  EXPECT_TRUE(Box().on);
  EXPECT_NE(View()->m_nState, vs::kRecord);
  EXPECT_NE(frame_.m_ScheduledRecording.StbRecordTimer(), 0u);
}

TEST_F(StbTimerRecordings, APreviewOfTheBoxsInputSwitchesOnABoxWithoutAPicture) {
  ASSERT_EQ(frame_.StartPreview(nullptr), 1);
  EXPECT_TRUE(Box().on);
  // A box that shows a picture keeps it: the power key would switch it off.
  ASSERT_EQ(frame_.StartPreview(nullptr), 1);
  EXPECT_TRUE(Box().on);
}

}  // namespace
