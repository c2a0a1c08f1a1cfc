// MainFrameActions_test.cpp: the frame's device actions on the simulated engine: the state each
// start and stop leaves with its record timer, status picture and tray; the free-space refusal;
// the record store appended; the profile a format name reads; the DVD rate steps; the record
// timer shared by two recording views.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/shell/FrameActionSupport.h"
#include "app/shell/RecordingFolder.h"
#include "app/shell/testing/ActionFrame.h"
#include "app/shell/testing/FakeDvd.h"
#include "app/shell/testing/FreeSpace.h"
#include "engine/program/RecProgInfo.h"
#include "platform/base/testing/TempDir.h"
#include "platform/media/DvdInterfaces.h"
#include "ui/controls/ControlMessages.h"

namespace {

using zanti::shell::testing::ActionFrameTest;
using zplatform::base::testing::WriteFileBytes;
namespace vs = video_state;

using FreeSpace = zanti::shell::testing::ScopedFreeSpace;

// Runs the frame's device actions on the simulated engine and reads back the fields, timers and
// files they leave. The DeviceActions fixture selects the composite input and sets the free space
// high, so its tests start able to record. They act through the frame, then check the current
// view, the frame's timers and the store that a finished recording is appended to. The format-name
// and skin-text tests call plain functions and need no frame, while the DVD test puts a fake
// control into the view.
class DeviceActions : public ActionFrameTest {
 protected:
  void SetUp() override {
    ActionFrameTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
    // checked here before the frame is used.
    if (HasFatalFailure()) return;
    UseCompositeInput();
    if (HasFatalFailure()) return;
  }
  std::filesystem::path Saved() const { return folder_.path() / "saved"; }
  std::filesystem::path Store() const { return folder_.path() / "user" / "RecVideo.dat"; }
  // Scoped, so a test can lay a tighter value over it, as the refusal test does with 300 and then
  // 301.
  FreeSpace space_{100000};
};

// The rows run in order on one frame, and each starts from the state the row before left. They
// cannot be reordered or run singly: "preview ends the recording" means something only after
// "record again".
TEST_F(DeviceActions, EachStartAndStopLeavesItsStateTimerStatusPictureAndTray) {
  enum Action { kPreview, kRecord, kTimeShift, kStop };
  const struct {
    const char* what;
    Action action;
    int result, state;
    bool recordTimer, audioModeTimer, statusPicture, tray;
  } rows[] = {
      {"preview", kPreview, 1, vs::kPreview, false, true, false, false},
      {"record from preview", kRecord, 1, vs::kRecord, true, true, true, true},
      {"stop a recording", kStop, 1, vs::kBlank, false, false, false, true},
      {"time shift from blank", kTimeShift, 1, vs::kTimeShift, false, true, true, true},
      {"preview without a recording view removes the tray", kPreview, 1, vs::kPreview, false, true, false, false},
      {"record again", kRecord, 1, vs::kRecord, true, true, true, true},
      {"preview ends the recording", kPreview, 1, vs::kPreview, false, true, false, false},
      {"stop from preview", kStop, 1, vs::kBlank, false, false, false, false},
  };
  const CString saved = folder_.Wide("saved");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    int result = 0;
    switch (row.action) {
      case kPreview: result = frame_.StartPreview(nullptr); break;
      case kRecord: result = frame_.StartRecord(nullptr, L"MPEG2", saved, -1); break;
      case kTimeShift: result = frame_.StartTimeShift(nullptr); break;
      case kStop: result = frame_.StopDevice(); break;
    }
    EXPECT_EQ(result, row.result);
    EXPECT_EQ(View()->m_nState, row.state);
    // A view that is not blank must have the flag of its own state set. For a blank view flag 2 is
    // asked instead, and it must be clear.
    EXPECT_EQ(View()->TestStateFlag(row.state == vs::kBlank ? 2 : row.state) != FALSE, row.state != vs::kBlank);
    EXPECT_EQ(frame_.m_nRecordTimer != 0, row.recordTimer);
    EXPECT_EQ(frame_.m_nAudioModeTimer != 0, row.audioModeTimer);
    EXPECT_EQ(View()->m_pMarkWnd != nullptr, row.statusPicture);
    EXPECT_EQ(frame_.m_bTrayIconShown != FALSE, row.tray);
  }
  // Both recordings were filed, one archive each.
  std::vector<CRecProgInfo> records;
  ASSERT_TRUE(ZANTITV::PROGRAM::ReadRecordFile(CString(Store().wstring().c_str()), &records));
  // The first record comes from the explicit stop, the second from the preview that ended the
  // running recording. The time shift between them adds none.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].m_nSourceKind, 2);  // the stop in between left the view without a source
  for (const CRecProgInfo& record : records) {
    ASSERT_EQ(record.m_Files.size(), 1u);
    // Only the folder prefix is compared, because the file name is not chosen by the test.
    EXPECT_EQ(record.m_Files[0].m_strPath.Left(saved.GetLength()), saved);
  }
}

// Pins the limit from both sides: 300 is refused and 301 is accepted, so the space must be
// strictly above 300.
TEST_F(DeviceActions, NotMoreThan300MegabytesFreeRefusesRecordAndTimeShift) {
  // A running preview lets the test show that a refusal leaves the earlier state alone.
  ASSERT_EQ(frame_.StartPreview(nullptr), 1);
  {
    FreeSpace full(300);
    // Each refusal says so in a box, which the user closes.
    frame_.PostMessage(WM_CONTROL_RESULT, 3024, IDOK);
    // The answer is posted before the call because the box's modal loop holds StartRecord until it
    // is closed. The queued message is picked up inside that loop; a post after the call would
    // come too late.
    EXPECT_EQ(frame_.StartRecord(nullptr, L"MPEG2", folder_.Wide("saved"), -1), 0);
    frame_.PostMessage(WM_CONTROL_RESULT, 3024, IDOK);
    EXPECT_EQ(frame_.StartTimeShift(nullptr), 0);
    // No box pointer is left, so each posted answer closed its own box.
    EXPECT_EQ(frame_.GetMessageBox(), nullptr);
    EXPECT_EQ(View()->m_nState, vs::kPreview);
    EXPECT_EQ(frame_.m_nRecordTimer, 0u);
  }
  FreeSpace enough(301);
  EXPECT_EQ(frame_.StartRecord(nullptr, L"MPEG2", folder_.Wide("saved"), -1), 1);
  EXPECT_EQ(View()->m_nState, vs::kRecord);
  // The stop hands the device's recorded-programme record back; the fixture's teardown does not.
  EXPECT_EQ(frame_.StopDevice(), 1);
}

TEST_F(DeviceActions, StoppingARecordingAppendsToTheStoreAndKeepsWhatWasThere) {
  CRecProgInfo earlier;
  earlier.m_strTitle = L"earlier";
  earlier.m_tEnd = 1;
  // Puts one record in the store first, so the stop has to extend an existing file and not create
  // one. The order checked below shows that the new record goes last.
  ASSERT_TRUE(ZANTITV::PROGRAM::AppendRecord(CString(Store().wstring().c_str()), earlier, 1));
  ASSERT_EQ(frame_.StartRecord(nullptr, L"MPEG2", folder_.Wide("saved"), -1), 1);
  ASSERT_EQ(frame_.StopDevice(), 1);
  std::vector<CRecProgInfo> records;
  ASSERT_TRUE(ZANTITV::PROGRAM::ReadRecordFile(CString(Store().wstring().c_str()), &records));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].m_strTitle, L"earlier");
  EXPECT_EQ(records[1].m_strTitle, L"Composite");
}

// Both files share the folder and the extension, so only a clean-up that goes by name passes.
TEST_F(DeviceActions, TimeShiftStartDeletesOnlyItsOwnLeftovers) {
  ASSERT_TRUE(WriteFileBytes(Saved() / "ZantiTS.tmp", "old"));
  ASSERT_TRUE(WriteFileBytes(Saved() / "letter.tmp", "the user's"));
  ASSERT_EQ(frame_.StartTimeShift(nullptr), 1);
  EXPECT_FALSE(std::filesystem::exists(Saved() / "ZantiTS.tmp"));
  EXPECT_TRUE(std::filesystem::exists(Saved() / "letter.tmp"));
}

// The states and the timer are set by hand and no device is started, so only the decision to keep
// or end the timer is tested.
TEST_F(DeviceActions, TwoRecordingViewsShareTheRecordTimerUntilTheLastStops) {
  CVideoWnd* other = frame_.AddView(0);
  other->m_nState = vs::kRecord;
  View()->m_nState = vs::kRecord;
  frame_.m_nRecordTimer = frame_.SetTimer(260, 800, nullptr);
  // No real start supplied a record for device 0, so one is set before each StopRecord.
  frame_.m_MorlControl.SetRecParam(0, new CRecProgInfo);
  frame_.StopRecord();
  // The other view is still in kRecord and needs the timer.
  EXPECT_NE(frame_.m_nRecordTimer, 0u);
  // With the other view blank, the next stop is the last one and must clear the timer id.
  other->m_nState = vs::kBlank;
  frame_.m_MorlControl.SetRecParam(0, new CRecProgInfo);
  frame_.StopRecord();
  EXPECT_EQ(frame_.m_nRecordTimer, 0u);
  View()->m_nState = vs::kBlank;
}

// Kinds 11, 12 and 13 add "_HD", except to a name that already ends so and to "DVD". "WMA" becomes
// "AUDIOONLY" only with kind 5 and service type 7 together: kind 8 with type 7 keeps "WMA", and
// kind 12 with type 7 gives "WMA_HD".
TEST(RecordProfileName, FormatNamesByInputKind) {
  const struct {
    const wchar_t* format;
    int kind;
    int serviceType;
    const wchar_t* profile;
  } rows[] = {
      {L"WMV", 12, 0, L"WMV_HD"},       {L"MPEG2", 11, 0, L"MPEG2_HD"},  {L"AVI", 13, 0, L"AVI_HD"},
      {L"H.264_HD", 12, 0, L"H.264_HD"}, {L"DVD", 12, 0, L"DVD"},        {L"WMV", 2, 0, L"WMV"},
      {L"WMA", 5, 7, L"AUDIOONLY"},     {L"WMA", 5, 1, L"WMA"},          {L"WMA", 8, 7, L"WMA"},
      {L"MPEG2", 5, 7, L"MPEG2"},       {L"WMA", 12, 7, L"WMA_HD"},
  };
  using zanti::shell::actions::IsAudioOnlyFormat;
  using zanti::shell::actions::RecordProfileName;
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.kind << " " << CW2A(row.format).operator LPCSTR());
    EXPECT_EQ(RecordProfileName(row.format, row.kind, IsAudioOnlyFormat(row.format), row.serviceType), row.profile);
  }
}

TEST(SkinTextFormat, OnlyTheCharacterPlaceholderIsFilled) {
  using zanti::shell::actions::FormatWithPlace;
  // The %c takes a whole path, not one character, so the text cannot go through an ordinary
  // printf-style format.
  EXPECT_EQ(FormatWithPlace(L"Not enough free space on drive %c.", L"/media/disk"),
            L"Not enough free space on drive /media/disk.");
  // Other placeholders stay as written and take no argument; only the doubled percent sign shrinks
  // to one.
  EXPECT_EQ(FormatWithPlace(L"%s%n%d 100%%", L"/"), L"%s%n%d 100%");
  // Edge case: no character follows the percent sign, and it is kept.
  EXPECT_EQ(FormatWithPlace(L"trailing %", L"/"), L"trailing %");
}

// Rate and direction must be read together, since 1 is both normal play and the first backward
// step. Forward goes 1, 2, 3, 1. Rewind from normal goes 1, 2, 3 backward, then 1 forward.
// Changing direction starts afresh: rewind at 2 forward gives 1 backward, and forward from there
// gives 2 forward.
TEST_F(ActionFrameTest, DvdRateStepsWrapAfterThreeInBothDirections) {
  const struct {
    const char* what;
    bool forwardKey;
    double rate;
    int forward;
  } rows[] = {
      {"FF from normal", true, 2, 1},  {"FF", true, 3, 1},         {"FF wraps", true, 1, 1},
      {"FR from normal", false, 1, 0}, {"FR", false, 2, 0},        {"FR", false, 3, 0},
      {"FR wraps forward", false, 1, 1}, {"FF after normal", true, 2, 1}, {"FR from 2x forward", false, 1, 0},
      {"FF from backward", true, 2, 1},
  };
  zanti::shell::testing::FakeDvd dvd;
  View()->m_nState = vs::kDvd;
  View()->m_pDvdControl = static_cast<IDvdControl2*>(&dvd);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(row.forwardKey ? frame_.FastForward() : frame_.FastRewind(), 1);
    EXPECT_EQ(View()->m_dDvdRate, row.rate);
    EXPECT_EQ(View()->m_bDvdForward, row.forward);
  }
  // The fake lives on this test's stack, so the view must let go of it before the function
  // returns.
  View()->m_pDvdControl = nullptr;
  View()->m_nState = vs::kBlank;
}

}  // namespace
