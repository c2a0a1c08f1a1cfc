// MainFrameRecordingChange_test.cpp: a channel change on a recording device on the simulated
// engine: no question outside recording, the question's answers, and the free device of the
// same country that takes the change instead.
#include <gtest/gtest.h>

#include "app/shell/testing/FreeSpace.h"
#include "app/shell/testing/ActionFrame.h"
#include "engine/program/BaseProgramInfo.h"
#include "ui/controls/ControlMessages.h"

namespace {

using zanti::shell::testing::ActionFrameTest;
namespace vs = video_state;

// Device 0 has country 1 and a composite input, and a second view stands for device 1. Each test
// gives device 1 a matching or a different country to decide whether it may take over.
class RecordingChange : public ActionFrameTest {
 protected:
  void SetUp() override {
    ActionFrameTest::SetUp();
    // A failed ASSERT only leaves the function it stands in, so the base SetUp's failure has to be
    // checked here.
    if (HasFatalFailure()) return;
    SetCountry(0, 1);
    ASSERT_EQ(frame_.SetInputSource(2, 1, FALSE, FALSE), 1);  // composite: no signal to wait for
    other_ = frame_.AddView(1);
    ASSERT_NE(other_, nullptr);
  }
  void SetCountry(int device, DWORD country) {
    auto key = frame_.m_pConfigure->CreateDeviceKey(frame_.m_MorlControl.GetDeviceDisplayName(device));
    ASSERT_NE(key, nullptr);
    frame_.m_pConfigure->SetCountryCode(key, country);
  }
  // Simulated free space keeps the recordings independent of the disk of the machine running the
  // tests.
  zanti::shell::testing::ScopedFreeSpace space_{100000};
  CVideoWnd* other_ = nullptr;
  ZANTITV::PROGRAM::BaseProgramInfo program_;
};

TEST_F(RecordingChange, OutsideRecordingTheChangeGoesOnWithoutAQuestion) {
  ASSERT_EQ(frame_.StartPreview(nullptr), 1);
  EXPECT_EQ(frame_.ConfirmStopForChannelChange(&program_), TRUE);
  EXPECT_EQ(frame_.GetMessageBox(), nullptr);
  EXPECT_EQ(View()->m_nState, vs::kPreview);
}

TEST_F(RecordingChange, WithoutAFreeDeviceOfTheCountryTheUserIsAsked) {
  // Country 2 against device 0's 1 rules device 1 out, which leaves only the question.
  SetCountry(1, 2);
  const struct {
    const char* what;
    int answer, result, state;
  } rows[] = {
      {"no keeps the recording", IDNO, FALSE, vs::kRecord},
      {"yes ends it for the change", IDYES, TRUE, vs::kPreview},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_EQ(frame_.StartRecord(nullptr, L"MPEG2", folder_.Wide("saved"), -1), 1);
    // Starting from -1 shows that the search writes the view's own index 0 even when it finds
    // nothing.
    int found = -1;
    EXPECT_FALSE(frame_.FindAlternativeDevice(0, View()->m_nSourceKind, &found));
    EXPECT_EQ(found, 0);
    // The answer is posted before the call because the message box blocks until it gets one.
    frame_.PostMessage(WM_CONTROL_RESULT, 3024, row.answer);
    EXPECT_EQ(frame_.ConfirmStopForChannelChange(&program_), row.result);
    EXPECT_EQ(frame_.GetMessageBox(), nullptr);
    EXPECT_EQ(View()->m_nState, row.state);
    // Ends the recording or the preview, whichever the row left, so that the next row starts its
    // own recording.
    frame_.StopDevice();
  }
}

TEST_F(RecordingChange, AFreeDeviceOfTheSameCountryIsFound) {
  SetCountry(1, 1);
  ASSERT_EQ(frame_.StartRecord(nullptr, L"MPEG2", folder_.Wide("saved"), -1), 1);
  int found = -1;
  // The expectation follows the engine's own answer, so the test holds whether or not device 1
  // supports the input kind.
  const BOOL supported = frame_.m_MorlControl.IsInSourceSupported(1, View()->m_nSourceKind, FALSE);
  EXPECT_EQ(frame_.FindAlternativeDevice(0, View()->m_nSourceKind, &found), supported);
  EXPECT_EQ(found, supported ? 1 : 0);
  // A device without a country code is never chosen.
  auto key = frame_.m_pConfigure->CreateDeviceKey(frame_.m_MorlControl.GetDeviceDisplayName(1));
  ASSERT_NE(key, nullptr);
  key->DeleteValue(L"CountryCode");
  key.reset();
  // ReadDeviceCountry now fails for device 1, so the search falls back to index 0 even if found
  // was 1 before.
  EXPECT_FALSE(frame_.FindAlternativeDevice(0, View()->m_nSourceKind, &found));
  EXPECT_EQ(found, 0);
}

}  // namespace
