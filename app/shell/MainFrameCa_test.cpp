// MainFrameCa_test.cpp: the CA module's status texts, the CAM standards of the combo cards and
// the start's and queries' answers without a module.
#include <gtest/gtest.h>

#include "app/shell/MainFrame.h"
#include "app/shell/testing/FrameFixture.h"

namespace {

namespace fr = zanti::shell::frame;
using zanti::shell::testing::FrameTest;

// Checks the status texts against the default skin, the choice of CAM standards as a plain
// function, and the frame's answers when no module was started. Expected texts are loaded from the
// same skin by id, so rewording the skin does not break the tests. The frame tests call the static
// engine callbacks directly, with the frame as context, in place of a running engine.
std::unique_ptr<CResHolder> DefaultSkin() {
  auto res = std::make_unique<CResHolder>(CString(ZANTI_BIN_DIR "/Res/Default"), L"Res.xml", 1033, 2);
  if (!res->Init()) return nullptr;
  return res;
}

CString Skin(CResHolder* res, int id) {
  CString text;
  res->LoadStrById(id, &text);
  return text;
}

TEST(CaStatusText, EachStatusHasItsSkinTextAndTheModuleNameFillsItsFormat) {
  auto res = DefaultSkin();
  ASSERT_NE(res, nullptr);
  BYTE block[64] = {};
  CString expectedName;
  expectedName.Format(Skin(res.get(), 600), L"ABC");
  struct Case {
    BYTE status;
    const char* name;
    CString text;
  } cases[] = {{0, "", Skin(res.get(), 598)},
               {1, "", Skin(res.get(), 599)},
               {2, "ABC", expectedName},
               {3, "", Skin(res.get(), 601)},
               {4, "", CString()}};
  for (const Case& c : cases) {
    // The block is shared by the cases, so the name "ABC" of status 2 would otherwise still be
    // there for the next one.
    std::fill(std::begin(block), std::end(block), 0);
    block[0] = c.status;
    for (size_t i = 0; c.name[i]; ++i) block[2 + i] = static_cast<BYTE>(c.name[i]);
    EXPECT_EQ(fr::CaStatusText(res.get(), block), c.text) << int(c.status);
  }
  // Were this text missing, the name case would compare two empty strings and pass without proving
  // anything.
  EXPECT_FALSE(Skin(res.get(), 600).IsEmpty());
  EXPECT_EQ(fr::CaStatusText(res.get(), nullptr), CString());
}

TEST(CaStatusText, AModuleNameOfAllFiftyCharactersStopsAtTheFiftieth) {
  BYTE block[64] = {2, 0};
  // Fills bytes 2 to 61 with no null among them, so only the limit of 50 can end the name.
  for (int i = 0; i < 60; ++i) block[2 + i] = 'x';
  auto res = DefaultSkin();
  ASSERT_NE(res, nullptr);
  CString expected;
  expected.Format(Skin(res.get(), 600), CString(std::wstring(50, L'x').c_str()).GetString());
  EXPECT_EQ(fr::CaStatusText(res.get(), block), expected);
}

// The inputs 3, 4 and 9 differ from each other and from the fixed 1, so each result shows where
// its value came from.
TEST(ChooseCamStandards, TheSourceKindAndTheTwoCamModeChooseTheValues) {
  struct Case {
    const char* what;
    bool dualCam;
    int kind;
    fr::CamStandardChoice expected;
  } cases[] = {
      {"analog in two-CAM mode", true, 1, {0, 0, 1}},
      {"analog", false, 1, {3, 0, 1}},
      {"DVB-T", false, 5, {3, 4, 1}},
      {"DVB-C whatever the default", false, 7, {3, 4, 4}},
      {"DVB-S takes the default", false, 6, {3, 4, 9}},
      {"ATSC takes the default", true, 8, {3, 4, 9}},
  };
  for (const Case& c : cases) EXPECT_EQ(fr::ChooseCamStandards(c.dualCam, c.kind, 3, 4, 9), c.expected) << c.what;
}

TEST_F(FrameTest, WithoutAComboModelTheSlotQueriesAnswerNoneAndTheCamStandardsAreNotSet) {
  Create();
  AddView(video_state::kPreview);
  EXPECT_EQ(frame->IsCiSlot1Ready(), 0);
  EXPECT_EQ(frame->IsCiSlot2Ready(), 0);
  EXPECT_EQ(frame->GetCiSlot1Id(), -1);
  EXPECT_EQ(frame->GetCiSlot2Id(), -1);
  EXPECT_EQ(frame->CheckCamStandard(1), 0);
}

TEST_F(FrameTest, TheReadyStatusMarksTheModuleReadyAndAStopForgetsIt) {
  Create();
  // A null block and a null context must each be ignored; the empty status text below confirms
  // that neither left a trace.
  CMainFrame::CicaStatusProc(nullptr, frame.get());  // no block
  const BYTE ready[64] = {3};
  CMainFrame::CicaStatusProc(ready, nullptr);  // no frame
  EXPECT_TRUE(frame->CaStatus().IsEmpty());
  CMainFrame::CicaStatusProc(ready, frame.get());
  EXPECT_TRUE(frame->m_bCaReady);
  // Set by hand, since no start ran in this test.
  frame->m_bCicaActive = TRUE;
  frame->StopCica();
  EXPECT_FALSE(frame->m_bCaReady);
}

TEST_F(FrameTest, AnMmiBlockIsKeptAndAnnouncedWithItsKind) {
  Create();
  const BYTE menu[16] = {2};
  CMainFrame::CicaMmiProc(menu, frame.get());
  MSG msg;
  // The filter takes just this one message, so others in the queue do not disturb the check. Its
  // wParam is the block's first byte, 2.
  ASSERT_TRUE(PeekMessageW(&msg, frame->GetSafeHwnd(), 1585, 1585, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 2u);
}

}  // namespace
