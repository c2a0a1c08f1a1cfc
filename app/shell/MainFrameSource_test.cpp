// MainFrameSource_test.cpp: input source changes per kind on the engine's hybrid card (the view,
// the switches, the stored input, the move to the other half of a combo card), the capture
// parameters' line standard and audio fallback, and the picture-in-picture view's open, close
// and return.
#include <gtest/gtest.h>

#include "app/shell/testing/ActionFrame.h"
#include "ui/controls/ControlMessages.h"

namespace {

using zanti::shell::testing::ActionFrameTest;
namespace vs = video_state;

class Source : public ActionFrameTest {
 protected:
  void SetUp() override {
    ActionFrameTest::SetUp();
    if (HasFatalFailure()) return;
    key_ = DeviceKey();
    ASSERT_NE(key_, nullptr);
  }
  void TearDown() override {
    key_.reset();
    ActionFrameTest::TearDown();
  }
  DWORD Stored(LONG (CMorlConfigure::*get)(CRegKey*, DWORD*)) {
    DWORD value = 0xFFFF;
    (frame_.m_pConfigure.get()->*get)(key_, &value);
    return value;
  }
  zanti::config::DeviceKey key_;
};

TEST_F(Source, EachKindSetsTheViewTheSwitchesAndTheStoredInput) {
  frame_.m_pConfigure->SetGlobalAnalogOverscan(key_, 1);
  View()->m_bDeviceReady = 1;  // the view that owns the combo card's settings stores the input
  const struct {
    const char* what;
    int kind, index;
    BOOL radio;
    int noVideo;
    bool overscanPerProgramme, colourPerProgramme;
  } rows[] = {
      {"composite", 2, 1, TRUE, 0, false, false},
      {"s-video", 3, 1, FALSE, 0, false, false},
      {"analog TV: the global overscan wins, colours per programme", 1, 1, TRUE, 0, false, true},
      {"FM radio is audio only", 4, 1, FALSE, 1, false, false},
      {"composite again after radio", 2, 1, FALSE, 0, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Tuner kinds without a channel list offer a scan when asked to, which the user declines.
    const bool offers = row.kind == 1 || row.kind == 4;
    if (offers) frame_.PostMessage(WM_CONTROL_RESULT, 3024, IDNO);
    EXPECT_EQ(frame_.SetInputSource(row.kind, row.index, row.radio, TRUE), 1);
    EXPECT_EQ(frame_.GetMessageBox(), nullptr);
    EXPECT_EQ(View()->m_nSourceKind, row.kind);
    EXPECT_EQ(View()->m_nInputIndex, row.index);
    EXPECT_EQ(View()->m_bNoVideo, row.noVideo);
    EXPECT_EQ(frame_.m_MorlControl.m_bPerProgramOverscan, row.overscanPerProgramme);
    EXPECT_EQ(frame_.m_MorlControl.m_bPerProgramColor, row.colourPerProgramme);
    if (row.kind == 2 || row.kind == 3) {
      EXPECT_EQ(View()->m_pProgramList, nullptr);
    }
    EXPECT_EQ(View()->m_nState, vs::kBlank);
    EXPECT_EQ(Stored(&CMorlConfigure::GetInputSource), static_cast<DWORD>(row.kind));
    EXPECT_EQ(Stored(&CMorlConfigure::GetInputSourceIdx), static_cast<DWORD>(row.index));
  }
}

TEST_F(Source, AnEmptyChannelListOffersTheScanOnlyWhenTheCallerAsks) {
  for (const BOOL offer : {FALSE, TRUE}) {
    SCOPED_TRACE(offer);
    frame_.PostMessage(WM_CONTROL_RESULT, 3024, IDNO);
    EXPECT_EQ(frame_.SetInputSource(4, 1, TRUE, offer), 1);
    // A box that was shown took the answer waiting in the queue.
    MSG answer;
    const bool left = PeekMessageW(&answer, frame_.GetSafeHwnd(), WM_CONTROL_RESULT, WM_CONTROL_RESULT, PM_REMOVE);
    EXPECT_EQ(left, !offer);
    EXPECT_EQ(frame_.GetMessageBox(), nullptr);
  }
}

TEST_F(Source, AComboHalfWithoutTheInputHandsTheViewToItsPartner) {
  ASSERT_TRUE(frame_.m_MorlControl.IsComboDevice(0));
  const int partner = frame_.m_MorlControl.GetComboPartner(0);
  ASSERT_GE(partner, 0);
  frame_.PostMessage(WM_CONTROL_RESULT, 3024, IDNO);  // no channel list yet: the scan is declined
  EXPECT_EQ(frame_.SetInputSource(5, 1, FALSE, TRUE), 1);
  EXPECT_EQ(frame_.GetMessageBox(), nullptr);
  EXPECT_EQ(View()->m_nDeviceId, partner);
  EXPECT_EQ(View()->m_nSourceKind, 5);
}

TEST_F(Source, CaptureParametersTakeTheLineStandardOfTheInputsFormat) {
  const struct {
    int kind;
    DWORD format;
    int is525;
  } rows[] = {{2, 0x1, 1}, {2, 0x10, 0}, {3, 0x4, 1}, {3, 0x0, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.kind << " " << row.format);
    frame_.m_pConfigure->SetCompositeFormat(key_, row.format);
    frame_.m_pConfigure->SetSVideoFormat(key_, row.format);
    CommParams params;
    frame_.BuildInputSourceSettings(row.kind, &params);
    EXPECT_EQ(params.m_Is525Lines, row.is525);
    EXPECT_EQ(params.GetSourceKind(), row.kind);
    EXPECT_EQ(params.m_ReservedC, 1);
  }
}

TEST_F(Source, AnInputWithoutAWaveInMatchFallsBackToTheCardsOwnAudio) {
  frame_.m_pConfigure->SetIsSDUseWaveIn(key_, 1);
  frame_.m_pConfigure->SetWaveInSDRecordDevice(key_, L"no device of this name");
  CommParams params;
  frame_.BuildInputSourceSettings(2, &params);
  EXPECT_EQ(params.m_DeviceAudio, 1);
  EXPECT_EQ(params.m_WaveIn, 0);
  EXPECT_EQ(params.m_AudioInputIndex, 0);
}

TEST_F(Source, PictureInPictureOpensClosesAndReturnsToItsOwner) {
  ASSERT_EQ(frame_.SetInputSource(2, 1, FALSE, FALSE), 1);
  frame_.m_pConfigure->SetInputSource(key_, 2);
  ASSERT_EQ(frame_.StartPreview(nullptr), 1);
  CVideoWnd* owner = View();
  EXPECT_EQ(frame_.ReturnFromPip(), 0);  // not a picture-in-picture view
  EXPECT_EQ(frame_.GetVideoWindowCount(), 1);

  // The view is added and current whatever the engine answers for the picture-in-picture
  // preview of this input.
  frame_.OpenPip(nullptr);
  ASSERT_EQ(frame_.GetVideoWindowCount(), 2);
  CVideoWnd* pip = View();
  EXPECT_NE(pip, owner);
  EXPECT_EQ(owner->m_pPipWnd, pip);
  EXPECT_EQ(pip->m_nState, vs::kPip);
  EXPECT_EQ(pip->m_nSourceKind, 2);

  frame_.ReturnFromPip();
  EXPECT_EQ(frame_.GetVideoWindowCount(), 1);
  EXPECT_EQ(View(), owner);
  EXPECT_EQ(owner->m_pPipWnd, nullptr);
  EXPECT_EQ(frame_.ClosePip(0), 0);  // nothing left to close
}

TEST_F(Source, PictureInPictureWithoutTheDevicesSettingsAddsNoView) {
  key_.reset();
  RegDeleteTreeW(HKEY_CURRENT_USER, nullptr);
  EXPECT_EQ(frame_.OpenPip(nullptr), 0);
  EXPECT_EQ(frame_.GetVideoWindowCount(), 1);
  EXPECT_EQ(frame_.GetCurrentIndex(), 0);
  EXPECT_EQ(View()->m_pPipWnd, nullptr);
}

}  // namespace
