// MainFrameSchedule_test.cpp: timer recordings fired into the frame on the simulated engine: the
// entry records on its device with its name and repeat, a recording of that device is stopped
// first, an unknown device changes nothing; the record timer ends a recording by time and runs
// the after-recording action (log off through the session manager, refused cleanly), and never
// ends one whose end is not after its start.
#include <gtest/gtest.h>

#include <memory>

#include "app/shell/testing/FreeSpace.h"
#include "app/shell/testing/ActionFrame.h"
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
    CRegKey* key = DeviceKey();
    ASSERT_NE(key, nullptr);
    frame_.m_pConfigure->CloseDeviceKey(key);
    ASSERT_EQ(frame_.SetInputSource(2, 1, FALSE, FALSE), 1);  // composite: no signal to wait for
    zplatform::win::SetSessionTerminatorForTesting([this] {
      ++logOffs_;
      return logOffAllowed_;
    });
  }
  void TearDown() override {
    zplatform::win::SetSessionTerminatorForTesting(nullptr);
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

TEST_F(TimerRecordings, ARecordingWhoseEndIsNotAfterItsStartNeverEndsByTime) {
  Fire(Entry(ZANTITV::SCHEDULE::kRepeatOnce, 3));
  ASSERT_EQ(View()->m_nState, vs::kRecord);
  Record()->m_tEnd = Record()->m_tStart = CTime::GetCurrentTime().GetTime() - 600;
  frame_.OnRecordTimer();
  EXPECT_EQ(View()->m_nState, vs::kRecord);
  EXPECT_EQ(logOffs_, 0);
}
}  // namespace
