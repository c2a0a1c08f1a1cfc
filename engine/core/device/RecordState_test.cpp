// RecordState_test.cpp: the record and time-shift states on both capture graphs: the blocks
// the engine receives, the WAV split limit, pause and resume, the timer end and the space check.
#include "engine/core/device/RecordState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/DebuggerOutput.h"
#include "engine/core/device/TimeShiftState.h"
#include "engine/core/schedule/testing/RecordIds.h"
#include "outside/engine/boundary/RenderInterfaces.h"
#include "engine/core/device/testing/DeviceGraphs.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "platform/sys/Clock.h"
#include "platform/sys/testing/TestClock.h"

namespace ZANTITV::DEVICE {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using zoutside::engine::testing::AnyObject;
using zoutside::engine::testing::Dev;
using ZANTITV::SCHEDULE::ScheduleProgram;
using ZANTITV::SCHEDULE::ScheduleTime;

namespace le = zoutside::engine::le;

// Runs the record and time-shift states on analog and digital test graphs and judges them by their
// results and by the engine calls that were logged. Params and Block supply known inputs, which go
// in before CreateStateMode because the build reads them; LastBuild then picks the latest record
// build, wide or narrow. Script makes a chosen engine call fail and NotOffered withholds an
// interface, which opens the error and fallback paths. The timer tests add a settable clock and a
// fixed time zone.
class RecordStateTest : public zanti::device::testing::DeviceGraphsTest {
 protected:
  static CommParams Params() {
    CommParams p;
    p.m_DeviceAudio = 1;
    p.m_EngineSourceCode = 1;
    p.m_AudioInputIndex = 2;
    for (int i = 0; i < 5; ++i) p.m_ColorValues[i] = 10 + i;
    return p;
  }
  RecordParamsBytes Block(int format, const char* name = "rec.mpg") const {
    // Only the format word and the name are replaced below, so the parameter words stay those of
    // the default block whatever the format.
    RecordParamsBytes b = DefaultRecordParams(L"");
    le::PutI32(b.bytes, format);
    const std::string path = (h.Folder() / name).string();
    // Each byte of the path becomes one UTF-16 unit, which is right for ASCII only, so the names
    // passed in must stay ASCII.
    le::PutText16(b.bytes + 4, 260, std::u16string(path.begin(), path.end()));
    return b;
  }
  // The split size the engine received in its last build-record call.
  std::string LastBuild() const {
    // The number after the dot is the method's slot in the interface. Both wide and narrow builds
    // are listed, so the interface name in the result shows which form was used.
    const auto builds = Sequence({"IWideCaptureAnalog.11", "IAnalogGraph.7", "IWideCaptureDigital.11", "IDigitalGraph.7"});
    // Without a build the result is an empty text, which fails the caller's match instead of
    // reading the end of an empty list.
    return builds.empty() ? std::string() : builds.back();
  }
};

TEST_F(RecordStateTest, WavRecordingOnTheAnalogGraphKeepsItsSplitWithin1900) {
  const int rows[][2] = {{0, 1900}, {2500, 1900}, {700, 700}};
  for (const auto& r : rows) {
    // Each row gets a new state, so a size limited in one row can't carry over to the next.
    RecordState record(Analog());
    record.SetCommParams(Params());
    record.SetRecordParams(Block(kWavFormatId));
    record.SetSplitFileSize(r[0]);
    ASSERT_EQ(record.CreateStateMode(nullptr, 0, 0), 1);
    EXPECT_EQ(record.GetSplitFileSize(), r[1]);
    // The leading 2, 1, 0, 1 are the audio input, the source code, the 525-line flag left at its
    // default, and the device audio from Params.
    EXPECT_THAT(LastBuild(), HasSubstr("BuildRecordW(2, 1, 0, 1, " + std::to_string(r[1]) + ", "));
  }
}

TEST_F(RecordStateTest, DigitalGraphAppliesNoWavLimit) {
  RecordState record(Digital());
  record.SetCommParams(Params());
  record.SetRecordParams(Block(kWavFormatId));
  ASSERT_EQ(record.CreateStateMode(nullptr, 0, 0), 1);
  // The format is WAV here too, but the digital build passes the size on untouched: on an analog
  // graph this 0 would have become 1900.
  EXPECT_EQ(record.GetSplitFileSize(), 0);
  EXPECT_THAT(LastBuild(), HasSubstr("IWideCaptureDigital.11 BuildRecordW("));
}

TEST_F(RecordStateTest, WithoutTheWideInterfaceTheNarrowBlockIsBuilt) {
  // Both interfaces are withheld before a state exists, so the lookup in either build finds
  // nothing and the narrow call is made.
  h.NotOffered(AnyObject(), IID_IWideCaptureAnalog);
  h.NotOffered(AnyObject(), IID_IWideCaptureDigital);
  {
    RecordState record(Analog());
    record.SetCommParams(Params());
    record.SetRecordParams(Block(1));
    ASSERT_EQ(record.CreateStateMode(nullptr, 0, 0), 1);
    // The fifth value is the split size; it stays 0 because format 1 is outside the WAV limit.
    EXPECT_THAT(LastBuild(), HasSubstr("IAnalogGraph.7 BuildRecord(2, 1, 0, 1, 0, "));
  }
  RecordState record(Digital());
  record.SetCommParams(Params());
  record.SetRecordParams(Block(1));
  ASSERT_EQ(record.CreateStateMode(nullptr, 0, 0), 1);
  EXPECT_THAT(LastBuild(), HasSubstr("IDigitalGraph.7 BuildRecord("));
}

// The record file in record mode is the wide form, whose gate scripts under IID_IRecordFileW.
TEST_F(RecordStateTest, PauseOnlyWhereTheStatusAllowsAndResumeOnlyFromPause) {
  RecordState record(Analog());
  record.SetCommParams(Params());
  record.SetRecordParams(Block(1));
  ASSERT_EQ(record.CreateStateMode(nullptr, 0, 0), 1);
  EXPECT_EQ(record.ChangeAction(2), 1);  // from stopped: run
  EXPECT_EQ(record.ChangeAction(2), 0);  // already running
  // The single failing status read ends the next pause attempt before Pause is sent, so the action
  // stays 2 and the attempt after it succeeds.
  h.Script(AnyObject(), IID_IRecordFileW, 3).Fail(E_FAIL).Once();
  EXPECT_EQ(record.ChangeAction(1), 0);
  EXPECT_EQ(record.GetAction(), 2);
  EXPECT_EQ(record.ChangeAction(1), 1);
  EXPECT_EQ(record.GetAction(), 1);
  EXPECT_EQ(record.ChangeAction(2), 1);
  // An unknown action gives 0 and sends nothing, so it leaves no trace in the sequence below.
  EXPECT_EQ(record.ChangeAction(7), 0);
  EXPECT_EQ(record.ChangeAction(0), 1);
  // One Run in the list shows that the second run request sent nothing, and one Pause that the
  // refused attempt stopped at the status read.
  EXPECT_THAT(Sequence({"IGraphControl.3", "IGraphControl.5", "IRecordFile.4", "IRecordFile.5"}),
              ElementsAre("IGraphControl.3 Run() = S_OK", "IRecordFile.4 Pause() = S_OK",
                          "IRecordFile.5 Resume() = S_OK", "IGraphControl.5 Stop() = S_OK"));
  LONG status = -1;
  EXPECT_EQ(record.GetFileStatus(&status), 1);
}

TEST_F(RecordStateTest, SpaceCheckReadsFreeBytesAndAFailedReadIsNotShortage) {
  const LONGLONG mb = 1048576;
  // A megabyte is 1048576 bytes, so one byte less than 100 of them counts as 99 whole megabytes
  // and falls short of the limit.
  EXPECT_EQ(CompareFreeSpace(100 * mb - 1, 100), SPACE_SHORT);
  EXPECT_EQ(CompareFreeSpace(100 * mb, 100), SPACE_ENOUGH);
  // Free space equal to the limit is enough, even when both are 0.
  EXPECT_EQ(CompareFreeSpace(0, 0), SPACE_ENOUGH);

  RecordState record(Analog());
  EXPECT_EQ(record.CheckSpace(0), SPACE_UNREAD);  // nothing built: no record file
  record.SetCommParams(Params());
  record.SetRecordParams(Block(1));
  ASSERT_EQ(record.CreateStateMode(nullptr, 0, 0), 1);
  ASSERT_EQ(record.ChangeAction(2), 1);
  EXPECT_EQ(record.CheckSpace(0), SPACE_ENOUGH);
  // This limit is about 2 PiB. In bytes it no longer fits 32 bits, so the comparison has to be
  // made in 64.
  EXPECT_EQ(record.CheckSpace(0x7fffffff), SPACE_SHORT);
  h.Script(AnyObject(), IID_IRecordFileW, 8).Fail(E_FAIL).Once();
  EXPECT_EQ(record.CheckSpace(300), SPACE_UNREAD);
}

// Capture is a plain function without a context argument, so it reaches the test's list through
// this pointer. The pointer is set before the capture is installed and cleared after it is
// removed, since Capture doesn't check it.
std::vector<std::wstring>* g_texts = nullptr;
void Capture(LPCWSTR text) { g_texts->push_back(text); }

TEST_F(RecordStateTest, StereoOnTheAnalogGraphWritesTheRecordTexts) {
  std::vector<std::wstring> texts;
  g_texts = &texts;
  ZANTITV::BASE::SetDebuggerOutputCapture(Capture);
  {
    RecordState record(Analog());
    record.SetCommParams(Params());
    record.SetRecordParams(Block(1));
    record.SetStereoParam(1);
    record.Set3DVideoMode(32, 2, 3, 0, 0);
    EXPECT_EQ(record.CreateStateMode(nullptr, 0, 0), 1);
  }
  {
    RecordState record(Analog());
    record.SetCommParams(Params());
    record.SetRecordParams(Block(1));
    record.SetStereoParam(1);
    record.Set3DVideoMode(64, 5, 1, 0, 0);
    h.Script(AnyObject(), IID_IStereoPresenter, 5).Fail(E_FAIL).Once();  // the input format is refused
    // The engine build itself works; the 0 is the result of the stereo step after it, which
    // CreateStateMode passes on.
    EXPECT_EQ(record.CreateStateMode(nullptr, 0, 0), 0);
  }
  ZANTITV::BASE::SetDebuggerOutputCapture(nullptr);
  g_texts = nullptr;
  EXPECT_EQ(texts.at(0), L"Set3dMode: ANAGLYPH | NV_3DVISION");
  EXPECT_EQ(texts.at(1), L"Set3dOutputMode: ANAGLYPH_RED_CYAN | SOFTWARE3DVISION ");
}

class RecordTimerTest : public RecordStateTest {
 protected:
  void SetUp() override {
    // Local time fields depend on the process's time zone. With UTC the times below mean the same
    // on every machine, and tzset makes the C library read the changed variable.
    setenv("TZ", "UTC", 1);
    tzset();
    ZANTITV::SCHEDULE::testing::ForgetIssuedRecordIdsForTesting();
  }
  void TearDown() override {
    // Clock and time zone belong to the whole process, so they are put back for the tests that
    // follow.
    UseRealClockForTesting();
    unsetenv("TZ");
    tzset();
    RecordStateTest::TearDown();
  }
  static void ClockAt(const ScheduleTime& t) {
    // FILETIME counts 100 ns steps from 1601 and Unix time counts seconds from 1970, which is
    // 11644473600 seconds later. Unix time 0 therefore becomes 116444736000000000 ticks, split
    // below into a low and a high half of 32 bits.
    const uint64_t ticks = (static_cast<uint64_t>(t.GetTime()) + 11644473600ull) * 10000000ull;
    UseTestClockForTesting(FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)});
  }
};

TEST_F(RecordTimerTest, WithoutAnEntry) {
  RecordState record(Digital());
  EXPECT_EQ(record.GetScheduleKind(), 2);
  EXPECT_EQ(record.GetAfterAction(), 6);
  EXPECT_EQ(record.GetScheduledDuration(), 0);
  EXPECT_EQ(record.CheckRecordTime(), 1);
  EXPECT_EQ(record.SetScheduleEvent(nullptr), 0);
}

TEST_F(RecordTimerTest, EndIsTheBindTimePlusTheDurationToTheSecond) {
  ClockAt(ScheduleTime(2026, 4, 3, 20, 0, 0));
  CString id = L"SI_X";
  ScheduleProgram entry(id);
  entry.SetScheduleKind(1);
  entry.SetAfterAction(3);
  // The planned start is two minutes before the clock's 20:00:00. Counted from it the recording
  // would end at 20:28:00; counted from the binding it ends at 20:30:00, which the checks below
  // expect.
  entry.SetStartTime(0, ScheduleTime(2026, 4, 3, 19, 58, 0), 30);
  entry.SetSaveOptions(L"/rec", L"", 650, L"MPEG2");
  RecordState record(Digital());
  ASSERT_EQ(record.SetScheduleEvent(&entry), 1);
  EXPECT_EQ(record.GetSplitFileSize(), 650);
  EXPECT_EQ(record.GetScheduleKind(), 1);
  EXPECT_EQ(record.GetAfterAction(), 3);
  EXPECT_EQ(record.GetScheduledDuration(), 30);
  ClockAt(ScheduleTime(2026, 4, 3, 20, 30, 0));
  EXPECT_EQ(record.CheckRecordTime(), 1);
  ClockAt(ScheduleTime(2026, 4, 3, 20, 30, 1));
  EXPECT_EQ(record.CheckRecordTime(), 0);
  // A value that differs from the entry's shows that binding again with null takes the split size
  // from the kept copy.
  record.SetSplitFileSize(5);
  EXPECT_EQ(record.SetScheduleEvent(nullptr), 1);  // the bound copy stays
  EXPECT_EQ(record.GetSplitFileSize(), 650);
}

using TimeShiftStateTest = RecordStateTest;

TEST_F(TimeShiftStateTest, DefaultsAndBlocks) {
  TimeShiftState shift(Digital());
  EXPECT_EQ(shift.GetTimeShiftFileName(), CString(L"C:\\REC_TS_TEST.MPG"));
  EXPECT_EQ(shift.GetStateID(), 4);
  TimeShiftBlockBytes block;
  le::PutI32(block.bytes, 1);
  EXPECT_EQ(shift.SetTimeShiftParams(Block(12, "ts.mpg"), block), 1);
  RecordParamsBytes params;
  TimeShiftBlockBytes back;
  EXPECT_EQ(shift.GetTimeShiftParams(&params, &back), 1);
  EXPECT_TRUE(back == block);
  EXPECT_TRUE(params == Block(12, "ts.mpg"));
  EXPECT_EQ(shift.UnusedSlot25(), 0);
}

TEST_F(TimeShiftStateTest, DigitalPauseNeedsARunningShiftAndRunSetsColoursEveryTime) {
  TimeShiftState shift(Digital());
  shift.SetCommParams(Params());
  shift.SetTimeShiftParams(Block(12, "ts.mpg"), TimeShiftBlockBytes{});
  ASSERT_EQ(shift.CreateStateMode(nullptr, 0, 0), 1);
  EXPECT_THAT(Calls(IID_IWideCaptureDigital, 12).at(0), HasSubstr("ts.mpg"));
  // Nothing runs yet, so the digital graph refuses the pause; the analog test below expects the
  // opposite.
  EXPECT_EQ(shift.ChangeAction(1), 0);
  EXPECT_EQ(shift.ChangeAction(2), 1);
  EXPECT_EQ(shift.ChangeAction(2), 0);
  // The second run request returned 0 but still set the five colour values, hence 2 x 5 calls.
  EXPECT_EQ(Calls(IID_IVideoRenderSetting, 10).size(), 10u);  // five per run request
  EXPECT_EQ(shift.ChangeAction(1), 1);
  EXPECT_EQ(shift.ChangeAction(2), 1);
  // Run appears once: the refused request sent none, and the run after the pause went out as
  // Resume.
  EXPECT_THAT(Sequence({"IGraphControl.3", "ITimeShiftSeek.13", "ITimeShiftSeek.14"}),
              ElementsAre("IGraphControl.3 Run() = S_OK", "ITimeShiftSeek.13 Pause() = S_OK",
                          "ITimeShiftSeek.14 Resume() = S_OK"));
  EXPECT_EQ(shift.SetMute(1), 1);
  EXPECT_THAT(Calls(IID_IVideoRenderSetting, 20), ElementsAre("IVideoRenderSetting.20 SetMute(1) = S_OK"));
}

TEST_F(TimeShiftStateTest, AnalogPauseIsSentInAnyAction) {
  TimeShiftState shift(Analog());
  shift.SetCommParams(Params());
  shift.SetTimeShiftParams(Block(12, "ts.mpg"), TimeShiftBlockBytes{});
  ASSERT_EQ(shift.CreateStateMode(nullptr, 0, 0), 1);
  EXPECT_THAT(Calls(IID_IWideCaptureAnalog, 12).at(0), HasSubstr("BuildTimeShiftW(2, 1, 0, 1, "));
  // No run came before this, yet the pause reaches the engine and the action becomes 1.
  EXPECT_EQ(shift.ChangeAction(1), 1);
  EXPECT_EQ(shift.GetAction(), 1);
  EXPECT_THAT(Calls(IID_ITimeShiftSeek, 13), ElementsAre("ITimeShiftSeek.13 Pause() = S_OK"));
}

}  // namespace
}  // namespace ZANTITV::DEVICE
