// MainFrameMultiViewLeave_test.cpp: the multi-device view on a two-slot combo card over the
// simulated engine: entering sets the analog half's CAM beside a satellite half; leaving asks
// before the other half loses its recording; the owner of a current picture-in-picture view
// takes its place with its input.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>
#include <utility>

#include "app/shell/testing/ActionFrame.h"
#include "outside/engine/air/AirJson.h"
#include "outside/engine/boundary/CaInterfaces.h"
#include "ui/controls/ControlMessages.h"

namespace {

namespace vs = video_state;
using zanti::shell::testing::ActionFrameTest;

constexpr WPARAM kMessageBoxId = 3024;
constexpr int kAnalogTv = 1, kDvbT = 5, kDvbS = 6;

// The default air's hybrid card as the two-slot combo model. Its halves are devices 0 and 1, or,
// with the card moved behind the others, devices 2 and 3.
class ComboLeave : public ActionFrameTest {
 protected:
  explicit ComboLeave(bool cardLast = false) : cardLast_(cardLast) {}
  void SetUp() override {
    zoutside::engine::Air air = zoutside::engine::LoadAirFile(ZOUTSIDE_DEFAULT_AIR);
    air.cards.at(0).boardtag.model = 162;
    ChangeAir(air);
    if (cardLast_) std::rotate(air.cards.begin(), air.cards.begin() + 1, air.cards.end());
    h_.SetAir(std::move(air));
    ActionFrameTest::SetUp();
    if (HasFatalFailure()) return;
    const int first = cardLast_ ? 2 : 0;
    View()->m_nDeviceId = first;
    ASSERT_EQ(frame_.m_MorlControl.GetComboPartner(first), first + 1);
    partner_ = frame_.AddView(first + 1);
    frame_.SetCurrentIndex(0);
    ASSERT_TRUE(frame_.IsCurrentDeviceModel(162));
    frame_.m_bMultiView = 1;
  }
  virtual void ChangeAir(zoutside::engine::Air&) {}
  // Whether the answer posted before the leave is still waiting, i.e. no box asked for it.
  bool AnswerLeft() {
    MSG msg;
    return ::PeekMessageW(&msg, frame_.m_hWnd, WM_CONTROL_RESULT, WM_CONTROL_RESULT, PM_REMOVE) != FALSE;
  }
  void Arrange(int kind0, int state0, int kind1, int state1) {
    View()->m_nSourceKind = kind0;
    View()->m_nState = state0;
    partner_->m_nSourceKind = kind1;
    partner_->m_nState = state1;
  }

  const bool cardLast_;
  CVideoWnd* partner_ = nullptr;
};

TEST_F(ComboLeave, TheUserIsAskedBeforeARecordingHalfIsLeftAndCancelKeepsTheView) {
  const struct {
    const char* what;
    int dualCam;
    int kind0, state0, kind1, state1;
    LPARAM answer;
    bool asked, left;
  } rows[] = {
      {"the other half records", 0, kAnalogTv, vs::kPreview, kDvbT, vs::kRecord, IDOK, true, true},
      {"the other half time-shifts, cancelled", 0, kAnalogTv, vs::kPreview, kDvbT, vs::kTimeShift, IDCANCEL, true,
       false},
      {"only the current half records", 0, kAnalogTv, vs::kRecord, kDvbT, vs::kPreview, IDOK, false, true},
      {"nothing records", 0, kAnalogTv, vs::kPreview, kDvbT, vs::kPreview, IDOK, false, true},
      {"dual CAM: satellite beside analog, the current half records", 1, kAnalogTv, vs::kRecord, kDvbS,
       vs::kPreview, IDCANCEL, true, false},
      {"dual CAM: terrestrial beside analog records", 1, kAnalogTv, vs::kRecord, kDvbT, vs::kRecord, IDOK, false,
       true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    frame_.m_bMultiView = 1;
    frame_.SetCurrentIndex(0);
    frame_.m_nDualCamMode = row.dualCam;
    Arrange(row.kind0, row.state0, row.kind1, row.state1);
    frame_.PostMessage(WM_CONTROL_RESULT, kMessageBoxId, row.answer);
    frame_.ToggleMultiView(nullptr, nullptr, FALSE);
    EXPECT_EQ(!AnswerLeft(), row.asked);
    EXPECT_EQ(frame_.IsMultiView() == FALSE, row.left);
    EXPECT_EQ(frame_.GetVideoWindowCount(), 2) << "the views have no windows: none is removed";
  }
}

// The card's halves are devices 2 and 3 while only two views exist: the question looks at the
// views that show the two devices.
class ComboLeaveCardLast : public ComboLeave {
 protected:
  ComboLeaveCardLast() : ComboLeave(true) {}
};

TEST_F(ComboLeaveCardLast, TheHalvesAreFoundByTheirViewsNotByTheirDeviceIndexes) {
  Arrange(kAnalogTv, vs::kPreview, kDvbT, vs::kRecord);
  frame_.PostMessage(WM_CONTROL_RESULT, kMessageBoxId, IDCANCEL);
  frame_.ToggleMultiView(nullptr, nullptr, FALSE);
  EXPECT_FALSE(AnswerLeft()) << "the other half records: asked";
  EXPECT_TRUE(frame_.IsMultiView());
}

struct CamRow {
  const char* what;
  int dualCam;
  DWORD slotStandard;  // the first CI slot's stored standard; 0: none stored
  const char* call;    // the arguments the analog half's CAM is set with
};

// The hybrid card as the two-slot combo model: its analog half was the saved view when the
// multi-device view brought a half on the satellite input in beside it.
class ComboEnter : public ComboLeave, public ::testing::WithParamInterface<CamRow> {
 protected:
  // The card's digital half with its two CI slots.
  void ChangeAir(zoutside::engine::Air& air) override { air.cards.at(0).entries.at(1).ci.resize(2); }
};

TEST_P(ComboEnter, TheAnalogHalfBesideASatelliteHalfTakesItsCamStandard) {
  const CamRow& row = GetParam();
  Arrange(kAnalogTv, vs::kPreview, kDvbS, vs::kPreview);
  ASSERT_EQ(frame_.m_MorlControl.CreateDevice(partner_->m_nDeviceId), 1);
  frame_.SetCurrentIndex(1);
  frame_.m_nDualCamMode = row.dualCam;
  auto key = DeviceKey();
  ASSERT_NE(key, nullptr);
  const DWORD cam[3] = {0, 0, row.slotStandard};
  if (row.slotStandard) frame_.m_pConfigure->SetCAM(key, 0, cam);
  frame_.SetSavedHalfCamStandard(key, 0);
  key.reset();
  // The analog half has no CAM of its own: the card's digital half takes the standard.
  const std::vector<std::string> calls = h_.Calls(IID_IDualCamSetting, 3);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NE(calls[0].find(row.call), std::string::npos) << calls[0];
}

INSTANTIATE_TEST_SUITE_P(
    MultiView, ComboEnter,
    ::testing::Values(CamRow{"two-slot mode switches the analog half's CAM off", 1, 0, "(0, 0, 1, 0)"},
                      CamRow{"a stored standard 3 stays 3", 0, 3, "(3, 0, 1, 0)"},
                      CamRow{"any other standard is 1", 0, 4, "(1, 0, 1, 0)"},
                      CamRow{"no stored slot counts as standard 1", 0, 0, "(1, 0, 1, 0)"}));

class PipLeave : public ActionFrameTest {};

TEST_F(PipLeave, TheOwnerOfTheCurrentPictureInPictureTakesItsPlaceAndItsInput) {
  UseCompositeInput();
  ASSERT_EQ(frame_.StartPreview(nullptr), 1);
  CVideoWnd* owner = View();
  frame_.OpenPip(nullptr);
  ASSERT_EQ(frame_.GetVideoWindowCount(), 2);
  CVideoWnd* pip = View();
  ASSERT_EQ(pip->m_nState, vs::kPip);
  // The picture-in-picture view shows the card's S-Video input.
  pip->m_nSourceKind = 3;
  pip->m_nInputIndex = 1;
  frame_.m_bMultiView = 1;
  frame_.ToggleMultiView(nullptr, nullptr, FALSE);
  EXPECT_FALSE(frame_.IsMultiView());
  ASSERT_EQ(frame_.GetVideoWindowCount(), 1);
  EXPECT_EQ(View(), owner);
  EXPECT_EQ(owner->m_pPipWnd, nullptr);
  EXPECT_EQ(owner->m_nSourceKind, 3);
  EXPECT_EQ(owner->m_nState, vs::kPreview) << "the owner runs on the input it took over";
}

}  // namespace
