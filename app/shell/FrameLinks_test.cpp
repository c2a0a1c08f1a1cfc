// FrameLinks_test.cpp: the frame's adapters hand remote keys to the active page and the bar's
// button states to the informer, and the CA model's calls to the frame, its box and its page.
#include "app/shell/FrameLinks.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/shell/testing/FrameFixture.h"
#include "platform/win/KeyboardHook.h"

namespace {

using zanti::shell::testing::FrameTest;

TEST_F(FrameTest, RemoteKeysReachTheActivePageThroughTheFramesLink) {
  Create();
  CInformerFrameLink link(frame.get());
  EXPECT_EQ(link.GetFrameWnd(), frame.get());
  CInformer informer(&link, nullptr);
  for (const int shownOnly : {3009, 3014, 3026}) frame->SetToolButtonState(shownOnly, 1);
  frame->SetToolButtonState(3010, 3);  // shown and enabled
  struct Row {
    int key;
    DWORD flags;
    std::vector<UINT> commands, buttons;
  } rows[] = {
      {2, KEYEVENTF_KEYUP, {32799}, {}},
      {2, 0, {}, {}},
      {6, 0, {32785}, {}},
      {8, KEYEVENTF_KEYUP, {32781}, {}},  // only 3010 is enabled
      {26, KEYEVENTF_KEYUP, {}, {}},      // neither 3014 nor 3026
  };
  for (const Row& row : rows) {
    page->commands.clear();
    page->buttons.clear();
    informer.TranslateRemoteMessage(static_cast<WPARAM>(row.key), 0, row.flags);
    EXPECT_EQ(page->commands, row.commands) << row.key;
    EXPECT_EQ(page->buttons, row.buttons) << row.key;
  }
  frame->SetToolButtonState(3026, 3);
  informer.TranslateRemoteMessage(26, 0, KEYEVENTF_KEYUP);
  EXPECT_EQ(page->buttons, std::vector<UINT>{3026});
}

TEST_F(FrameTest, TheCaModelsLinkReachesTheFramesFlagAndWindowAndNoBoxWhenNoneIsOpen) {
  Create();
  CCicaFrameLink link(frame.get());
  EXPECT_EQ(link.GetSafeHwnd(), frame->GetSafeHwnd());
  EXPECT_EQ(link.GetMorlControl(), frame->GetMorlControl());
  link.SetCicaActive(TRUE);
  EXPECT_TRUE(frame->m_bCicaActive);
  link.SetCicaActive(FALSE);
  EXPECT_FALSE(frame->m_bCicaActive);
  std::vector<BYTE> block(kCicaMmiBlockSize, 0);
  block[0] = 2;
  EXPECT_FALSE(link.ShowMmiInOpenCicaBox(block.data()));
  link.ShowChannelTextOsd(L"Card ok");  // reaches the page's display; nothing to see here
  EXPECT_TRUE(link.LoadStrById(598).IsEmpty()) << "no skin loaded";
}

}  // namespace
