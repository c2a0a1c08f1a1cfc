// PanelCtrl_test.cpp: the settings panel's rows and choices, keys, pointer, notifications,
// sheen and picture.
#include "ui/controls/PanelCtrl.h"

#include <gtest/gtest.h>

#include "platform/gdi/testing/GoldenImage.h"
#include "ui/controls/ControlMessages.h"
#include "ui/controls/testing/ControlHarness.h"

using namespace zanti::controls::testing;
using zplatform::win::testing::Pump;

namespace {

constexpr COLORREF kLeft[4] = {RGB(0, 160, 0), RGB(0, 90, 0), RGB(230, 230, 0), RGB(120, 120, 120)};
constexpr COLORREF kRight[4] = {RGB(0, 0, 200), RGB(0, 0, 110), RGB(0, 200, 230), RGB(90, 90, 90)};

struct PanelTest : zplatform::win::testing::WinTest {
  TestParent parent{{0, 0, 800, 600}};
  std::unique_ptr<CFont> font = MakeFont(-20);
  CPanelCtrl panel;

  // Three rows: Audio (3 choices at 0), Subtitles (4 choices at 2), Angle (none).
  void Make() {
    panel.SetControlFont(font.get());
    for (int i = 0; i < 4; ++i) {
      panel.SetImage(i, SolidBitmap(24, 24, kLeft[i]));
      panel.SetImage(4 + i, SolidBitmap(24, 24, kRight[i]));
    }
    panel.m_crBackground = RGB(60, 60, 60);
    panel.SetControlSize(500, 300);
    ASSERT_TRUE(panel.Create(WS_CHILD | WS_VISIBLE, {0, 0, 500, 300}, &parent, 3723));
    panel.SetTitle(L"DVD");
    panel.AddItem(L"Audio");
    for (LPCWSTR s : {L"English", L"German", L"French"}) panel.AddSubItem(0, s);
    panel.AddItem(L"Subtitles");
    for (LPCWSTR s : {L"Off", L"English", L"German", L"Dutch"}) panel.AddSubItem(1, s);
    panel.SetCurSubItem(1, 2);
    panel.AddItem(L"Angle");
    panel.Invalidate();
    Pump();
  }
  void Press(UINT vk) {
    panel.SendMessage(WM_KEYDOWN, vk, 1);
    panel.SendMessage(WM_KEYUP, vk, 0xC0000001);
    Pump();
  }
  std::vector<WPARAM> Changes() const {
    std::vector<WPARAM> w;
    for (const auto& n : parent.Of(WM_PANEL_CHANGED)) w.push_back(n.wParam);
    return w;
  }
};

TEST_F(PanelTest, RowsAndChoicesRefuseWhatIsOutOfRange) {
  for (int i = 0; i < CPanelCtrl::kMaxRows; ++i) EXPECT_EQ(panel.AddItem(L"Row"), i);
  EXPECT_EQ(panel.AddItem(L"Eleventh"), -1);
  EXPECT_EQ(panel.AddSubItem(10, L"x"), -1);
  EXPECT_EQ(panel.AddSubItem(-1, L"x"), -1);
  for (LPCWSTR s : {L"a", L"b", L"c"}) panel.AddSubItem(2, s);
  EXPECT_FALSE(panel.SetCurSubItem(2, 5));
  EXPECT_FALSE(panel.SetCurSubItem(2, -1));
  EXPECT_TRUE(panel.SetCurSubItem(2, 2));
  EXPECT_EQ(panel.GetCurSubItem(2), 2);
  EXPECT_EQ(panel.GetCurSubItem(11), -1);
  EXPECT_EQ(panel.SetItemText(12, L"x"), -1);
  EXPECT_EQ(panel.SetItemText(1, L"x"), 1);
  EXPECT_FALSE(panel.SetSubItemText(2, 3, L"x"));
  EXPECT_TRUE(panel.SetSubItemText(2, 0, L"x"));
}

TEST_F(PanelTest, UpAndDownWrapAroundTheRows) {
  Make();
  struct Step {
    UINT vk;
    int row;
  } steps[] = {{VK_UP, 2}, {VK_DOWN, 0}, {VK_DOWN, 1}, {VK_DOWN, 2}, {VK_DOWN, 0}, {VK_UP, 2}};
  for (const Step& s : steps) {
    Press(s.vk);
    EXPECT_EQ(panel.GetCurRow(), s.row) << s.vk;
  }
  EXPECT_TRUE(parent.Of(WM_KEYDOWN).empty()) << "arrows are the panel's own";
  Press(VK_RETURN);
  EXPECT_EQ(parent.Of(WM_KEYDOWN).size(), 1u);
}

TEST_F(PanelTest, ArrowKeysStepChoicesAndReportThemWithTheRow) {
  Make();
  Press(VK_DOWN);
  Press(VK_LEFT);  // Audio is at its first choice
  Press(VK_DOWN);
  Press(VK_RIGHT);  // Subtitles 2 -> 3
  Press(VK_RIGHT);  // at its last choice
  EXPECT_EQ(Changes(), std::vector<WPARAM>{0x00030001});
  EXPECT_EQ(panel.GetCurSubItem(1), 3);
  EXPECT_EQ(panel.GetHotArrow(), -1) << "the key's release leaves no arrow hot";
  Press(VK_DOWN);
  Press(VK_RIGHT);  // Angle has no choices
  EXPECT_EQ(Changes().size(), 1u);
}

TEST_F(PanelTest, TheArrowHotAtThePressActsOnRelease) {
  Make();
  CRect right = panel.GetRightArrowRect(0);
  const LPARAM at = MAKELPARAM(right.CenterPoint().x, right.CenterPoint().y);
  panel.SendMessage(WM_MOUSEMOVE, 0, at);
  EXPECT_EQ(panel.GetHotArrow(), 3 + 0);
  EXPECT_EQ(panel.GetCurRow(), 0);
  panel.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  panel.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 5));  // captured: nothing changes
  panel.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  Pump();
  EXPECT_EQ(Changes(), std::vector<WPARAM>{0x00010000});
  panel.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 295));
  EXPECT_EQ(panel.GetCurRow(), -1);
  EXPECT_EQ(panel.GetHotArrow(), -1);
}

TEST_F(PanelTest, ArrowsAtTheEndsAndOfEmptyRowsAreDrawnDisabled) {
  Make();
  HBITMAP shot = PrintControl(&panel);
  struct Probe {
    const char* what;
    CRect rc;
    COLORREF colour;
  } probes[] = {
      {"Audio left at the first choice", panel.GetLeftArrowRect(0), kLeft[3]},
      {"Audio right", panel.GetRightArrowRect(0), kRight[0]},
      {"Subtitles left", panel.GetLeftArrowRect(1), kLeft[0]},
      {"Angle left", panel.GetLeftArrowRect(2), kLeft[3]},
      {"Angle right", panel.GetRightArrowRect(2), kRight[3]},
  };
  for (const Probe& p : probes) EXPECT_EQ(PixelOf(shot, p.rc.CenterPoint().x, p.rc.CenterPoint().y), p.colour) << p.what;
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(shot, Golden("panel.png"), 2), "");
  ::DeleteObject(shot);
}

TEST_F(PanelTest, TheSheenMovesTenUnitsATickAndWraps) {
  Make();
  EXPECT_EQ(panel.GetSweep(), 0);
  Tick(100);
  EXPECT_EQ(panel.GetSweep(), 10);
  for (int i = 0; i < 49; ++i) Tick(100);
  EXPECT_EQ(panel.GetSweep(), 500);
  Tick(100);
  EXPECT_EQ(panel.GetSweep(), 10);
}

}  // namespace
