// MainFrameCica_test.cpp: the frame starts the CA model only on the two-slot combo device and
// stopping deletes it with the CI flags cleared.
#include <gtest/gtest.h>

#include "app/shell/CicaModel.h"
#include "app/shell/testing/FrameFixture.h"

namespace {

using zanti::shell::testing::FrameTest;

TEST_F(FrameTest, CiHandlingStartsOnlyOnTheComboDeviceAndStoppingDeletesTheModel) {
  Create();
  frame->StartInitCICAEx();  // no current device, so not the combo device
  EXPECT_EQ(frame->m_pCicaModel, nullptr);
  EXPECT_FALSE(frame->m_bCicaActive);

  frame->m_pCicaModel = new CCicaModel(&frame->m_CicaLink, 0);
  frame->m_bCicaActive = TRUE;
  frame->m_bCicaStarted = TRUE;
  frame->StopCica();
  EXPECT_EQ(frame->m_pCicaModel, nullptr);
  EXPECT_FALSE(frame->m_bCicaActive);
  EXPECT_FALSE(frame->m_bCicaStarted);
  frame->StopCica();  // nothing left to stop
}

}  // namespace
