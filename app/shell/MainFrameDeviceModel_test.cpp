// MainFrameDeviceModel_test.cpp: the current device's model query, the last programme stored
// for a view, the stored country applied, and the CI menu box run in the frame's modal loop.
#include <gtest/gtest.h>

#include "app/shell/testing/ActionFrame.h"
#include "engine/core/CardInfo.h"
#include "ui/controls/CICABox.h"
#include "ui/controls/ControlMessages.h"

namespace {

using zanti::shell::testing::ActionFrameTest;

class DeviceModel : public ActionFrameTest {};

TEST_F(DeviceModel, TheModelIsTheCurrentCardsAndNoneWithoutAView) {
  CardInfo card;
  ASSERT_TRUE(frame_.m_MorlControl.GetCardInfo(0, &card, TRUE));
  EXPECT_TRUE(frame_.IsCurrentDeviceModel(card.GetModelCode()));
  EXPECT_FALSE(frame_.IsCurrentDeviceModel(card.GetModelCode() + 1));
  std::vector<CVideoWnd*> views;
  views.swap(frame_.m_VideoWnds);
  EXPECT_FALSE(frame_.IsCurrentDeviceModel(card.GetModelCode()));
  views.swap(frame_.m_VideoWnds);
}

TEST_F(DeviceModel, TheLastProgrammeIsStoredOnlyForAViewWithAList) {
  UseDigitalList({{1, 1, 1}, {7, 2, 1}});
  View()->m_nProgramUid = 7;
  auto key = DeviceKey();
  ASSERT_NE(key, nullptr);
  key.reset();
  ASSERT_TRUE(frame_.SaveViewProgram(View()));
  key = DeviceKey();
  DWORD stored = 0;
  EXPECT_EQ(frame_.m_pConfigure->GetSourceCh(key, 5, &stored, FALSE), ERROR_SUCCESS);
  EXPECT_EQ(stored, 7u);
  key.reset();

  View()->m_pProgramList = nullptr;
  View()->m_nProgramUid = 1;
  EXPECT_FALSE(frame_.SaveViewProgram(View()));
  key = DeviceKey();
  EXPECT_EQ(frame_.m_pConfigure->GetSourceCh(key, 5, &stored, FALSE), ERROR_SUCCESS);
  EXPECT_EQ(stored, 7u) << "a view without a list keeps what was stored";
  key.reset();
  EXPECT_FALSE(frame_.SaveViewProgram(nullptr));
}

TEST_F(DeviceModel, ACountryThatCannotBeReadIsNotApplied) {
  EXPECT_FALSE(frame_.ApplyDeviceCountry(0)) << "no country data";
  EXPECT_FALSE(frame_.ApplyDeviceCountry(99)) << "no such device";
}

// The box's answer ends the frame's modal loop; the box and its timer are gone afterwards and
// a second box can open.
TEST_F(DeviceModel, TheCiBoxRunsInTheModalLoopUntilItsAnswer) {
  for (int answer : {105, 102}) {
    frame_.PostMessage(WM_CICA_COMMAND, 3031, answer);
    EXPECT_EQ(frame_.ShowCicaBoxEx(nullptr), answer);
    EXPECT_EQ(frame_.GetCicaBox(), nullptr);
    EXPECT_FALSE(frame_.IsBoxShown());
  }
}

}  // namespace
