// ToolTip_test.cpp: the tooltip class: tools, texts, the show delay over relayed moves, and
// deactivation.
#include "platform/win/ToolTip.h"

#include <gtest/gtest.h>

#include "platform/sys/Clock.h"
#include "platform/sys/testing/TestClock.h"
#include "platform/win/testing/WinFixture.h"

using namespace zplatform::win::testing;

namespace {

using ToolTip = WinTest;

class Owner : public CWnd {
 public:
  Owner() { CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0); }
};

MSG Move(HWND h, int x, int y) { return MSG{h, WM_MOUSEMOVE, 0, MAKELPARAM(x, y), 0, {x, y}}; }

TEST_F(ToolTip, ToolsKeepTheirTextsAndUnknownToolsAnswerEmpty) {
  Owner owner;
  CToolTipCtrl tip;
  ASSERT_TRUE(tip.Create(&owner, TTS_ALWAYSTIP));
  EXPECT_TRUE(tip.AddTool(&owner, L"Whole"));
  EXPECT_FALSE(tip.AddTool(&owner, L"Again"));  // the same tool twice: FALSE
  RECT r{0, 0, 50, 50};
  EXPECT_TRUE(tip.AddTool(&owner, L"Corner", &r, 7));
  CString text(L"poison");
  tip.GetText(text, &owner);
  EXPECT_EQ(text, CString(L"Whole"));
  tip.UpdateTipText(L"Changed", &owner, 7);
  tip.GetText(text, &owner, 7);
  EXPECT_EQ(text, CString(L"Changed"));
  tip.GetText(text, &owner, 99);
  EXPECT_EQ(text, CString(L""));
}

TEST_F(ToolTip, ShowsAfterTheDelayOverAToolAndHidesOnAButton) {
  Owner owner;
  CToolTipCtrl tip;
  ASSERT_TRUE(tip.Create(&owner));
  tip.AddTool(&owner, L"Hello");
  MSG m = Move(owner.m_hWnd, 20, 20);
  tip.RelayEvent(&m);
  AdvanceTestClockForTesting(499);
  Pump();
  EXPECT_FALSE(tip.IsWindowVisible());
  AdvanceTestClockForTesting(1);
  Pump();
  EXPECT_TRUE(tip.IsWindowVisible());
  MSG down{owner.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20), 0, {20, 20}};
  tip.RelayEvent(&down);
  EXPECT_FALSE(tip.IsWindowVisible());
}

TEST_F(ToolTip, AnInactiveTipNeverShows) {
  Owner owner;
  CToolTipCtrl tip;
  ASSERT_TRUE(tip.Create(&owner));
  tip.AddTool(&owner, L"Hello");
  tip.Activate(FALSE);
  MSG m = Move(owner.m_hWnd, 20, 20);
  tip.RelayEvent(&m);
  AdvanceTestClockForTesting(600);
  Pump();
  EXPECT_FALSE(tip.IsWindowVisible());
}

}  // namespace
