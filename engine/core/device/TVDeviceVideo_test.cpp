// TVDeviceVideo_test.cpp: the device base's video-side operations through the states they
// reach: state limits, the write-back into the common parameters, positions per state and the
// file names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/device/PlayBackState.h"
#include "engine/core/device/RecordState.h"
#include "engine/core/device/TVDevice.h"
#include "engine/core/device/TimeShiftState.h"
#include "engine/core/device/testing/DeviceGraphs.h"
#include "engine/core/device/testing/TestDevice.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/boundary/RenderInterfaces.h"
#include "platform/sys/Clock.h"

namespace ZANTITV::DEVICE {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using zanti::device::testing::TestDevice;
using zoutside::engine::testing::AnyObject;

namespace le = zoutside::engine::le;

// These tests install one device state at a time over the fixture's graphs, call the device base,
// and compare three things: the returned 0 or 1, the out values against markers set beforehand,
// and the journal of engine calls. Use builds and installs a state and hands back a raw pointer
// for what the base does not offer. An empty journal for a method proves that the request was
// refused before it reached the engine.
class TVDeviceVideoTest : public zanti::device::testing::DeviceGraphsTest {
 protected:
  // The device lets go of its state before the harness looks for leaks.
  void TearDown() override {
    // The device is a member, so its own destructor runs after TearDown, too late for the leak
    // check. That destructor calls DeviceUninitial a second time, which finds the state pointer
    // already empty.
    device.DeviceUninitial();
    DeviceGraphsTest::TearDown();
  }
  TestDevice device{CardInfo(0, L"Zantivo Hybrid Analog", L"Zantivo Hybrid", L"Zantivo Hybrid TV", 49, 0)};
  // The returned pointer is borrowed: it dies with the next Use or at TearDown. Parameters that a
  // build reads, such as file names, must be set on the state before it is passed in.
  template <typename S>
  S* Use(std::unique_ptr<S> state, BOOL build = 1) {
    // States share the fixture's graphs, and TimeShiftState's destructor stops the graph and
    // destroys its mode. Run after the new build, such a destructor would tear down the new mode.
    device.UseState(nullptr);  // as ChangeState2 does: the old mode goes first
    S* raw = state.get();
    CommParams p;
    p.m_DeviceAudio = 1;
    // This comes before CreateStateMode because builds read the common parameters, as the analog
    // time shift does with m_DeviceAudio.
    state->SetCommParams(p);
    if (build) {
      // A failed build is reported but does not stop the helper, so the state is installed all the
      // same.
      EXPECT_EQ(state->CreateStateMode(nullptr, 0, 0), 1);
    }
    device.UseState(std::move(state));
    return raw;
  }
  // Starts from the default record parameters and writes the path at byte 4, in a field of 260
  // 16-bit units. Each byte of the path becomes one unit, which is right for plain ASCII paths.
  RecordParamsBytes Block(const char* name) const {
    RecordParamsBytes b = DefaultRecordParams(L"");
    const std::string path = (h.Folder() / name).string();
    le::PutText16(b.bytes + 4, 260, std::u16string(path.begin(), path.end()));
    return b;
  }
};

TEST_F(TVDeviceVideoTest, WithoutAStateEverythingAnswersZeroAndLeavesOutValues) {
  // The markers 7 and "kept" differ from any cleared value, so a call that zeroes its out value
  // without a state would show.
  LONG v = 7;
  double d = 7;
  CString name = L"kept";
  EXPECT_EQ(device.IsOverlay(&v), 0);
  EXPECT_EQ(device.GetDuration(&d), 0);
  EXPECT_EQ(device.GetFileName(&name), 0);
  EXPECT_EQ(device.CheckSpace(0), 0);
  EXPECT_EQ(device.ClosePIPPreview(), 0);
  EXPECT_EQ(device.IsDeinterlaceSupported(&v), 0);
  EXPECT_EQ(device.ZoomTo43(1), 0);
  EXPECT_EQ(device.GetChildWindow(), nullptr);
  EXPECT_EQ(v, 7);
  EXPECT_EQ(d, 7);
  EXPECT_EQ(name, CString(L"kept"));
  EXPECT_EQ(device.SetDXVAMode(1), 0);
}

TEST_F(TVDeviceVideoTest, AspectAndColourGoBackIntoTheCommonParameters) {
  PreviewState* preview = Use(std::make_unique<PreviewState>(Digital()));
  EXPECT_EQ(device.SetAspectRatioMode(3), 1);
  const LONG property = 2, value = 77, flags = 2;
  EXPECT_EQ(device.SetColorControlValues(&property, &value, &flags), 1);
  const LONG other = 6;
  EXPECT_EQ(device.SetColorControlValues(&other, &value, &flags), 1);  // stored nowhere
  const CommParams p = preview->GetCommParams();
  EXPECT_EQ(p.m_AspectRatioMode, 3);
  // The property number is itself the index, so property 2 lands in slot 2.
  EXPECT_EQ(p.m_ColorValues[2], 77);
  // Slot 4 shows that property 6 was not split into 2 and 4. Slot 2 could not show it, since both
  // calls carry the value 77.
  EXPECT_EQ(p.m_ColorValues[4], 0);
  LONG on = 9;
  h.Script(AnyObject(), IID_IVideoRenderSetting, 17).Fail(E_FAIL).Once();
  EXPECT_EQ(device.GetDXVAMode(&on), 0);
  EXPECT_EQ(on, 0);  // preset before the engine is asked
}

TEST_F(TVDeviceVideoTest, CaptureNeedsARunningGraph) {
  // ChangeAction is not called here, so the graph is built but not running.
  Use(std::make_unique<PreviewState>(Digital()));
  BYTE* dib = nullptr;
  LONG can = -1;
  EXPECT_EQ(device.CanCaptureImage(&can), 1);
  // The question itself succeeds and the answer is no: can moves from -1 to 0.
  EXPECT_EQ(can, 0);
  EXPECT_EQ(device.CaptureImage(&dib), 0);
  EXPECT_THAT(Calls(IID_IVideoRenderSetting, 4), IsEmpty());
}

TEST_F(TVDeviceVideoTest, ZoomOnANonWideSourceChangesNothing) {
  Use(std::make_unique<PreviewState>(Analog()));
  LONG l = 0, t = 0, r = 0, b = 0;
  CComPtr<IVideoPosition> position;
  ASSERT_EQ(device.GetCurrentState()->GetGraphInterface(IID_IVideoPosition, reinterpret_cast<void**>(&position)), S_OK);
  ASSERT_EQ(position->GetSourceRect(&l, &t, &r, &b), S_OK);
  position.Release();
  // Integer division decides whether the source counts as wide. 1920x1080 gives 120 and 120 and
  // skips the block; 720x480 gives 45 and 53 and enters it.
  if ((r - l) / 16 != (b - t) / 9) {
    EXPECT_EQ(device.ZoomTo43(1), 0);
    EXPECT_THAT(Calls(IID_IVideoPosition, 5), IsEmpty());
  }
  float ratio = 0;
  EXPECT_EQ(device.GetSourceRatio(&ratio), 1);
  // The division is done in double and narrowed once, to match a float result.
  EXPECT_FLOAT_EQ(ratio, static_cast<float>(static_cast<double>(r - l) / (b - t)));
}

TEST_F(TVDeviceVideoTest, PositionsPerState) {
  double d = -1;
  Use(std::make_unique<PreviewState>(Digital()));
  EXPECT_EQ(device.GetCurrentPosition(&d), 0);  // preview has no position
  EXPECT_EQ(d, -1);

  auto shift = std::make_unique<TimeShiftState>(Digital());
  // The build inside Use passes this file name to the engine, so the block has to be set first.
  shift->SetTimeShiftParams(Block("ts.mpg"), TimeShiftBlockBytes{});
  Use(std::move(shift));
  CString name;
  EXPECT_EQ(device.GetFileName(&name), 0);  // named, but not a recorded file
  EXPECT_THAT(std::wstring(name), HasSubstr(L"ts.mpg"));
  ASSERT_EQ(device.ChangeAction(2), 1);
  EXPECT_EQ(device.SetCurrentPosition(12.9), 1);
  // The position reaches the engine in whole seconds, cut and not rounded: 12.9 becomes 12.
  EXPECT_THAT(Calls(IID_ITimeShiftSeek, 12), ElementsAre("ITimeShiftSeek.12 SetPosition(12) = S_OK"));
  EXPECT_EQ(device.GetDuration(&d), 1);
}

TEST_F(TVDeviceVideoTest, RecordFileNameAndSizeAndTheSecondsLeftOfATimedRecording) {
  // A fixed zone keeps the schedule's clock arithmetic the same on every machine; tzset makes the
  // C library take up the change.
  setenv("TZ", "UTC", 1);
  tzset();
  auto record = std::make_unique<RecordState>(Digital());
  record->SetRecordParams(Block("rec.mpg"));
  CString id = L"SI_T";
  ZANTITV::SCHEDULE::ScheduleProgram entry(id);
  // The last argument is a length in minutes: 30 gives the 1800 seconds used below.
  entry.SetStartTime(0, ZANTITV::SCHEDULE::ScheduleTime::Now(), 30);
  record->SetScheduleEvent(&entry);
  Use(std::move(record));
  ASSERT_EQ(device.ChangeAction(2), 1);
  CString name;
  EXPECT_EQ(device.GetFileName(&name), 1);
  EXPECT_THAT(std::wstring(name), HasSubstr(L"rec.mpg"));
  LONGLONG bytes = -1;
  EXPECT_EQ(device.GetFileSize(&bytes), 1);
  double position = -1;
  CComPtr<IGraphControl> control;
  ASSERT_EQ(device.GetCurrentState()->GetGraphInterface(IID_IGraphControl, reinterpret_cast<void**>(&control)), S_OK);
  double recorded = 0;
  ASSERT_EQ(control->GetPosition(&recorded), S_OK);
  control.Release();
  EXPECT_EQ(device.GetCurrentPosition(&position), 1);
  // For a timed recording the position counts down: with 5 seconds recorded it would be 1795. The
  // exact comparison needs the graph's position to stand still between the two reads.
  EXPECT_DOUBLE_EQ(position, 1800 - recorded);
  EXPECT_EQ(device.CheckRecordTime(), 1);
  EXPECT_EQ(device.SetFileChangeNotified(nullptr, 1561), 1);
  // The environment belongs to the whole process, so the zone is cleared for the tests that
  // follow.
  unsetenv("TZ");
  tzset();
}

TEST_F(TVDeviceVideoTest, RecordFileNameFromTheNarrowInterfaceWhenTheWideIsWithheld) {
  // Withholding the wide interface before the state is made forces the lookup onto the narrow one.
  h.NotOffered(AnyObject(), IID_IRecordFileW);
  auto record = std::make_unique<RecordState>(Digital());
  record->SetRecordParams(Block("narrow.mpg"));
  Use(std::move(record));
  CString name;
  EXPECT_EQ(device.GetFileName(&name), 1);
  EXPECT_THAT(std::wstring(name), HasSubstr(L"narrow.mpg"));
  // The journal files the record file under its wide gate, whichever form was asked for.
  EXPECT_THAT(Calls(IID_IRecordFileW, 6), ElementsAre(HasSubstr("GetFileName(")));
  EXPECT_THAT(Calls(IID_IRecordFileW, 10), IsEmpty());
}

TEST_F(TVDeviceVideoTest, PlaybackFilesThroughTheDevice) {
  auto play = std::make_unique<PlayBackState>();
  std::vector<CString> files;
  for (const char* n : {"a.mpg", "b.mpg"}) {
    // The temporary stream closes at the end of the statement, so the one-byte file exists before
    // playback is built.
    std::ofstream(h.Folder() / n) << "x";
    files.push_back(CString((h.Folder() / n).wstring().c_str()));
  }
  play->SetPlaybackParams(files);
  PlayBackState* raw = Use(std::move(play));
  EXPECT_EQ(device.PlayNext(0), 1);
  LONG count = 0, number = 0, last = -1;
  EXPECT_EQ(device.GetTotalFileNums(&count), 1);
  EXPECT_EQ(device.GetCurrentFileNum(&number), 1);
  EXPECT_EQ(device.IsEndofPlayCounter(&last), 1);
  EXPECT_EQ(count, 2);
  // File numbers start at 1: number 1 goes with files[0]. The end marker is 0 because b.mpg is
  // still to come.
  EXPECT_EQ(number, 1);
  EXPECT_EQ(last, 0);
  CString name;
  // As with the time shift, the name is filled in although the answer is 0, so a caller cannot
  // take 0 to mean that the name is untouched.
  EXPECT_EQ(device.GetFileName(&name), 0);
  EXPECT_EQ(name, files[0]);
  EXPECT_EQ(device.GetPIPAction(), 0);
  EXPECT_EQ(device.EvrRepaintPipVideo(), 0);  // no preview yet
  EXPECT_EQ(device.CheckRecordTime(), 0);  // not recording
  ASSERT_EQ(raw->SetPIPPreview(Digital(), nullptr, 1), 1);
  EXPECT_EQ(device.GetPIPAction(), 2);
  device.EvrRepaintPipVideo();
  // Only the journal is checked here: one repaint reached the engine, and the earlier one without
  // a preview did not.
  EXPECT_EQ(Calls(IID_IEvrSetting, 4).size(), 1u);
  EXPECT_EQ(device.ClosePIPPreview(), 1);
  // The first close removed the preview, so there is nothing left to close.
  EXPECT_EQ(device.ClosePIPPreview(), 0);
}

}  // namespace
}  // namespace ZANTITV::DEVICE
