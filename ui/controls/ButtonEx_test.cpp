// ButtonEx_test.cpp: bitmap choice, hover highlight and loading of the bitmap push button.
#include "ui/controls/ButtonEx.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/base/testing/TempDir.h"
#include "ui/controls/testing/ControlHarness.h"

using namespace zanti::controls::testing;
using zplatform::win::testing::Pump;

namespace {

using ButtonEx = zplatform::win::testing::WinTest;

// Each bitmap is one flat colour of its own, so a single pixel tells which of the four was chosen.
constexpr COLORREF kUp = RGB(10, 10, 10), kDown = RGB(20, 20, 20), kFocus = RGB(30, 30, 30), kDisable = RGB(40, 40, 40);

HBITMAP Solid(COLORREF c) {
  // Detach leaves the wrapper empty, so its destruction here does not delete the bitmap whose
  // handle is returned.
  std::unique_ptr<CBitmap> wrapper(SolidBitmap(8, 8, c));  // the button takes the handle alone
  return static_cast<HBITMAP>(wrapper->Detach());
}

TEST_F(ButtonEx, BitmapChoiceFollowsStateAndAction) {
  CButtonEx b;
  b.SetBitmaps(Solid(kUp), Solid(kDown), Solid(kFocus), Solid(kDisable));
  struct Row {
    UINT state, action;
    COLORREF want;
  } rows[] = {
      {ODS_DISABLED, ODA_SELECT, kDisable},
      {ODS_SELECTED | ODS_FOCUS, ODA_SELECT, kDown},
      {ODS_SELECTED, ODA_SELECT, kFocus},
      {ODS_FOCUS, ODA_SELECT, kFocus},
      {0, ODA_SELECT, kUp},
      {ODS_SELECTED, ODA_FOCUS, kDown},
      {0, ODA_FOCUS, kFocus},
      {ODS_FOCUS, ODA_DRAWENTIRE, kFocus},
      {0, ODA_DRAWENTIRE, kUp},
  };
  for (const Row& r : rows) {
    CBitmap* chosen = b.ChooseBitmap(r.state, r.action);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(PixelOf(*chosen, 1, 1), r.want) << r.state << "/" << r.action;
  }
}

TEST_F(ButtonEx, OnlyAnUpBitmapShowsInEveryState) {
  CButtonEx b;
  b.SetBitmaps(Solid(kUp), nullptr, nullptr, nullptr);
  // Pressed with focus would choose the down bitmap and disabled the disabled one; both are empty
  // here, so the choice falls back to up. State 0 picks up directly.
  for (UINT state : {0u, static_cast<UINT>(ODS_SELECTED | ODS_FOCUS), static_cast<UINT>(ODS_DISABLED)})
    EXPECT_EQ(PixelOf(*b.ChooseBitmap(state, ODA_SELECT), 0, 0), kUp);
  CButtonEx none;
  EXPECT_EQ(none.ChooseBitmap(0, ODA_DRAWENTIRE), nullptr);
}

TEST_F(ButtonEx, HoverShowsFocusBitmapAndLeavingGivesTheFocusToTheParent) {
  TestParent parent({0, 0, 300, 200});
  CButtonEx b;
  b.SetBitmaps(Solid(kUp), Solid(kDown), Solid(kFocus), Solid(kDisable));
  ASSERT_TRUE(b.Create(L"", WS_VISIBLE | BS_OWNERDRAW, {10, 10, 60, 40}, &parent, 5));
  Pump();
  HBITMAP shot = CaptureScreenRect({10, 10, 60, 40});
  EXPECT_EQ(PixelOf(shot, 5, 5), kUp);
  ::DeleteObject(shot);
  // The point lies inside the button's rectangle (10 to 60 across, 10 to 40 down), so the button
  // gets the move and sets its own pressed state.
  zplatform::win::testing::MouseMove(20, 20);
  Pump();
  shot = CaptureScreenRect({10, 10, 60, 40});
  EXPECT_EQ(PixelOf(shot, 5, 5), kFocus);
  ::DeleteObject(shot);
  // The leave handler hands the focus on only if the button has it, so the button must take it
  // before the pointer goes.
  b.SetFocus();
  zplatform::win::testing::MouseMove(200, 150);
  Pump();
  EXPECT_EQ(CWnd::GetFocus(), &parent);
  shot = CaptureScreenRect({10, 10, 60, 40});
  // Up shows again because leaving removed both the pressed state and the focus; either one alone
  // would give the focus bitmap.
  EXPECT_EQ(PixelOf(shot, 5, 5), kUp);
  ::DeleteObject(shot);
}

TEST_F(ButtonEx, KeysArePostedToTheParentAndQuickClicksCountTwice) {
  TestParent parent({0, 0, 300, 200});
  CButtonEx b;
  b.SetBitmaps(Solid(kUp), nullptr, nullptr, nullptr);
  ASSERT_TRUE(b.Create(L"", WS_VISIBLE | BS_OWNERDRAW, {10, 10, 60, 40}, &parent, 5));
  // SendMessage runs WindowProc at once, but the button posts the key on, so the parent sees it
  // only after Pump.
  b.SendMessage(WM_KEYDOWN, VK_SPACE, 1);
  b.SendMessage(WM_KEYUP, VK_SPACE, 0xC0000001);
  Pump();
  EXPECT_EQ(parent.Of(WM_KEYDOWN).size(), 1u);
  EXPECT_TRUE(parent.Of(WM_COMMAND).empty());  // Space does nothing to the button
  zplatform::win::testing::Click(20, 20);
  // A second quick click at the same point can arrive as WM_LBUTTONDBLCLK; the button treats it as
  // another press, hence two commands.
  zplatform::win::testing::Click(20, 20);
  Pump();
  EXPECT_EQ(parent.Of(WM_COMMAND).size(), 2u);
  // The process's "BUTTON" class keeps its double clicks.
  EXPECT_TRUE(::GetClassLongW(b.m_hWnd, GCL_STYLE) & CS_DBLCLKS);
}

TEST_F(ButtonEx, LoadBitmapsStopsAtTheFirstMissingFileAndKeepsThoseBefore) {
  zplatform::base::testing::TempDir tmp("buttonex");
  WriteSolidBmp(tmp.Narrow("up.bmp"), 4, 4, RGB(1, 2, 3));
  CButtonEx b;
  EXPECT_FALSE(b.LoadBitmaps(tmp.Wide("up.bmp"), tmp.Wide("missing.bmp"), nullptr, nullptr));
  ASSERT_TRUE(b.ChooseBitmap(0, ODA_DRAWENTIRE));
  EXPECT_EQ(PixelOf(*b.ChooseBitmap(0, ODA_DRAWENTIRE), 0, 0), RGB(1, 2, 3));
  // Loading over a bitmap already held replaces it, and the null paths are skipped, not counted as
  // failures.
  EXPECT_TRUE(b.LoadBitmaps(tmp.Wide("up.bmp"), nullptr, nullptr, nullptr));
}

}  // namespace
