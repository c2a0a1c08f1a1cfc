// MainFrameSwitching_test.cpp: programme switching and channel stepping: which programme a step
// tunes in each state (wrapping, disabled entries passed over), the multi-programme view's
// wrap, a step from another thread, the list switch's fallback for a stored programme that left
// the list, and the scan page offered for an empty list.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/shell/FrameActionSupport.h"
#include "app/shell/testing/ActionFrame.h"
#include "engine/program/ProgramCollector.h"
#include "engine/program/ProgramInfos.h"
#include "platform/com/TaskMem.h"

namespace {

using zanti::shell::testing::ActionFrameTest;
using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ProgramInfos;
namespace vs = video_state;

// Each test starts with one view on device 0 and a list of the uids 1 to 4. The tests write the
// view's state and uid by hand instead of tuning first, call a step or a list switch, and then
// Drain(), because the tune itself runs after the call has returned.
class Switching : public ActionFrameTest {
 protected:
  void SetUp() override {
    ActionFrameTest::SetUp();
    // A failed ASSERT in the base SetUp leaves just that function. Without this check the lines
    // below would go on with a frame that was not fully built.
    if (HasFatalFailure()) return;
    // Uid 2 has 0 as its last value, which makes it the disabled entry that the step tests expect
    // to be passed over.
    UseDigitalList({{1, 0, 1}, {2, 0, 0}, {3, 0, 1}, {4, 0, 1}});
    // A free device of the same country beside it: a step while recording goes on without a
    // question (no page moves it there).
    for (int device : {0, 1}) {
      auto key = frame_.m_pConfigure->CreateDeviceKey(frame_.m_MorlControl.GetDeviceDisplayName(device));
      ASSERT_NE(key, nullptr);
      frame_.m_pConfigure->SetCountryCode(key, 1);
    }
    // Checked for device 1, the free one: if it could not take source 5, the steps while recording
    // would rest on a different set-up than the comment above describes.
    ASSERT_TRUE(frame_.m_MorlControl.IsInSourceSupported(1, 5, FALSE));
    frame_.AddView(1);
    frame_.SetCurrentIndex(0);
  }
  // Reads device 0's record, not the view, so it shows what was really tuned. The answer -1 covers
  // both a missing programme and the uid -1 that the step test plants beforehand.
  int Tuned() const {
    const BaseProgramInfo* program = frame_.m_MorlControl.GetProgramInfo(0);
    return program ? program->GetUid() : -1;
  }
};

// In preview and blank the view's own uid is tuned whatever the direction, so uid 4 with a step
// down stays 4. While recording or in time shift the frame looks for the neighbour itself: from 1
// upwards it passes the disabled 2 and takes 3, from 4 upwards it wraps to 1, and from 1 downwards
// it wraps to 4.
TEST_F(Switching, StepsTuneTheCurrentProgrammeOutsideRecordingAndTheNeighbourWhileRecording) {
  const struct {
    const char* what;
    int state, uid;
    bool up;
    int result, tuned;
  } rows[] = {
      {"preview up tunes the uid the page moved to", vs::kPreview, 3, true, 1, 3},
      {"preview down too", vs::kPreview, 4, false, 1, 4},
      {"blank tunes the uid", vs::kBlank, 1, true, 1, 1},
      {"record up wraps past the end", vs::kRecord, 4, true, 1, 1},
      {"record up passes the disabled entry", vs::kRecord, 1, true, 1, 3},
      {"time shift down passes it too", vs::kTimeShift, 3, false, 1, 1},
      {"record down wraps below the start", vs::kRecord, 1, false, 1, 4},
      {"a disabled current programme tunes nothing", vs::kPreview, 2, true, 0, -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    *frame_.m_MorlControl.Record(0)->m_pProgram = BaseProgramInfo();
    // Wipes what the row before has tuned. The last row expects -1 and would otherwise read the 4
    // left by the row above it.
    frame_.m_MorlControl.Record(0)->m_pProgram->SetUid(-1);
    View()->m_nState = row.state;
    View()->m_nProgramUid = row.uid;
    EXPECT_EQ(row.up ? frame_.ChannelUp() : frame_.ChannelDown(), row.result);
    Drain();
    EXPECT_EQ(Tuned(), row.tuned);
  }
  View()->m_nState = vs::kBlank;
}

// The parental timer is stopped when the step is accepted and comes back only after a tune that
// worked, so it has to be read both before and after Drain().
TEST_F(Switching, OnlyATuneThatSucceededRestartsTheParentalRecheck) {
  View()->m_nState = vs::kPreview;
  View()->m_nProgramUid = 3;
  EXPECT_EQ(frame_.ChannelUp(), 1);
  EXPECT_EQ(frame_.m_nParentalTimer, 0u);  // stopped while the tune runs
  Drain();
  EXPECT_NE(frame_.m_nParentalTimer, 0u);
  // A device that is neither digital nor running refuses the tune.
  frame_.m_MorlControl.Record(0)->m_nSourceKind = 0;
  // Still 1, since the answer tells that the step was accepted and not that the tune worked. The
  // refusal shows after Drain(), where the timer has stayed at 0.
  EXPECT_EQ(frame_.ChannelUp(), 1);
  Drain();
  EXPECT_EQ(frame_.m_nParentalTimer, 0u);
  View()->m_nState = vs::kBlank;
}

TEST_F(Switching, NoStepInThreeDimensionalFullScreen) {
  frame_.m_b3DFullScreen = 1;
  // Uid 3 is an enabled programme, so a disabled entry is not the reason for the two refusals
  // below.
  View()->m_nProgramUid = 3;
  EXPECT_EQ(frame_.ChannelUp(), 0);
  EXPECT_EQ(frame_.ChannelDown(), 0);
  frame_.m_b3DFullScreen = 0;
}

// The test's own thread plays the interface thread here. The value -1 in result means "not back
// yet", as a step answers 0 or 1.
TEST_F(Switching, AStepFromAnotherThreadRunsOnTheInterfaceThread) {
  View()->m_nState = vs::kPreview;
  View()->m_nProgramUid = 4;
  std::atomic<int> result{-1};
  std::thread stepper([&] { result = frame_.ChannelUp(); });
  // The step needs this thread to handle messages before it can return. Joining the stepper
  // straight away could leave the two threads waiting for each other.
  while (result == -1) {
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    else std::this_thread::yield();
  }
  stepper.join();
  EXPECT_EQ(result, 1);
  Drain();
  EXPECT_EQ(Tuned(), 4);
  View()->m_nState = vs::kBlank;
}

// Starting from index 0, three steps up give 1, 2 and 0 (i % n for i = 1 to 3). The step down from
// 0 then lands on 2, the last entry.
TEST_F(Switching, MultiProgrammeSubViewStepsWrapAroundTheTable) {
  constexpr int n = 3;
  ZonviewProgramTable& table = View()->GetZonviewTable();
  // The table holds this block from here on, and table.Free() further down is the test's only
  // release of it.
  table.m_pEntries = static_cast<BYTE*>(CoTaskMemAlloc(n * ZonviewProgramTable::kEntrySize));
  std::memset(table.m_pEntries, 0, n * ZonviewProgramTable::kEntrySize);
  table.m_nCount = n;
  frame_.m_bZonviewMode = 1;
  View()->m_nState = vs::kZonviewSub;
  for (int i = 1; i <= n; ++i) {
    EXPECT_EQ(frame_.ChannelUp(), 1);
    EXPECT_EQ(View()->m_nZonviewIndex, i % n);
  }
  EXPECT_EQ(frame_.ChannelDown(), 1);
  EXPECT_EQ(View()->m_nZonviewIndex, n - 1);
  Drain();
  table.Free();
  EXPECT_EQ(frame_.ChannelUp(), 0);  // an empty table steps nothing
  frame_.m_bZonviewMode = 0;
  View()->m_nState = vs::kBlank;
}

// The settings name uid 9 for source 5 while the list holds 1 to 4. The switch must still succeed,
// and it ends on uid 1, with the view and the device agreeing.
TEST_F(Switching, AStoredProgrammeMissingFromTheListGivesWayToAnother) {
  auto key = DeviceKey();
  ASSERT_NE(key, nullptr);
  frame_.m_pConfigure->SetCountryCode(key, 49);
  frame_.m_pConfigure->SetSourceCh(key, 5, 9, FALSE);  // uid 9 is not in the list
  CString path;
  ASSERT_EQ(frame_.m_pConfigure->GetProgramInfoFileName(key, 5, path, 0), 0);
  key.reset();
  frame_.m_pProgramCollector =
      std::make_unique<ZANTITV::PROGRAM::ProgramCollector>(folder_.Wide("user"), folder_.Wide("user/"));
  // The list gets the very path that the settings give for this device and source, so that the
  // switch can find it in the collector by its file name.
  list_->SetFilePath(path);
  // Ownership goes to the collector, so list_ is empty from here on and the test must not use it
  // again.
  frame_.m_pProgramCollector->AddProgramInfos(list_.release());

  EXPECT_EQ(frame_.SwitchProgramList(frame_.GetCurrentDeviceName(), 5, FALSE), 1);
  Drain();
  EXPECT_EQ(View()->m_bHasPrograms, 1);
  EXPECT_NE(View()->m_nProgramUid, 9);
  EXPECT_EQ(Tuned(), View()->m_nProgramUid);
  EXPECT_EQ(Tuned(), 1);
  // The view merely borrows the collector's list, so the pointer is taken back before the fixture
  // is torn down.
  View()->m_pProgramList = nullptr;
}

// Both refusals answer 0 and also clear the view, so no list or uid of the former source stays
// behind. The current uid is checked after the first call and the previous uid after the second.
TEST_F(Switching, ExternalInputsAndMissingDeviceKeysHaveNoList) {
  View()->m_nProgramUid = 3;
  View()->m_nPrevProgramUid = 1;
  EXPECT_EQ(frame_.SwitchProgramList(frame_.GetCurrentDeviceName(), 12, TRUE), 0);
  EXPECT_EQ(View()->m_pProgramList, nullptr);
  EXPECT_EQ(View()->m_nProgramUid, 0);
  // The first call has already set the pointer to null. It is filled again so that the second call
  // has something to clear.
  View()->m_pProgramList = list_.get();
  EXPECT_EQ(frame_.SwitchProgramList(L"no such device", 5, TRUE), 0);
  EXPECT_EQ(View()->m_pProgramList, nullptr);
  EXPECT_EQ(View()->m_nPrevProgramUid, 0);
}

// Among these rows the dish flag is set for kind 6 alone, where it leads to other pages and to
// control 0. Kind 4 is the one row with a different button.
TEST(ScanOffer, PageAndButtonByKindAndList) {
  const struct {
    int kind;
    bool radio, dish;
    bool offered;
    int page, control;
  } rows[] = {
      {1, false, false, true, 41, 3164},  {1, true, false, true, 41, 3164},   {4, true, false, true, 52, 3165},
      {5, false, false, true, 48, 3164},  {5, true, false, true, 54, 3164},   {6, false, false, true, 68, 3164},
      {6, true, false, true, 79, 3164},   {6, false, true, true, 167, 0},     {6, true, true, true, 170, 0},
      {7, false, false, true, 162, 3164}, {7, true, false, true, 163, 3164},  {8, false, false, true, 62, 3164},
      {8, true, false, true, 63, 3164},   {10, false, false, true, 115, 3164}, {10, true, false, true, 116, 3164},
      {9, false, false, false, 0, 0},     {2, false, false, false, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "kind " << row.kind << " radio " << row.radio << " dish " << row.dish);
    // Both start at 0, which is also what the rows without an offer expect: a refusal must not
    // leave a page or control number behind.
    int page = 0, control = 0;
    EXPECT_EQ(zanti::shell::actions::ScanPageFor(row.kind, row.radio, row.dish, &page, &control), row.offered);
    EXPECT_EQ(page, row.page);
    EXPECT_EQ(control, row.control);
  }
}

}  // namespace
