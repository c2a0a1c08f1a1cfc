// Paint_test.cpp: invalidation, the update rectangle and the paint cycle.
#include <gtest/gtest.h>

#include "platform/win/testing/MessageJournal.h"
#include "platform/win/WinUser.h"
#include "platform/win/testing/WinFixture.h"

using namespace zplatform::win::testing;

namespace {

using PaintCycle = WinTest;

// Paints by the book and records what BeginPaint reported.
struct Painter {
  RECT last{};
  BOOL erase = FALSE;
  int paints = 0;
  // The lambda keeps this, so a Painter must stay in place for as long as its window can receive
  // messages.
  Handler handler() {
    return [this](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
      if (m != WM_PAINT) return false;
      PAINTSTRUCT ps;
      BeginPaint(h, &ps);
      last = ps.rcPaint;
      erase = ps.fErase;
      ++paints;
      EndPaint(h, &ps);
      *r = 0;
      return true;
    };
  }
};

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(PaintCycle, InvalidRectanglesUniteAndOnePaintValidates) {
  Painter p;
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 200, 100}, 0, 0, p.handler());
  Pump();
  // Forgets the paint caused by showing the window, which Pump has just delivered.
  p.paints = 0;
  RECT a{10, 10, 20, 20};
  RECT b{50, 5, 60, 15};
  InvalidateRect(h, &a, FALSE);
  // Only this second call asks for erasing; the request sticks to the united rectangle and brings
  // the WM_ERASEBKGND below.
  InvalidateRect(h, &b, TRUE);
  RECT u{};
  EXPECT_TRUE(GetUpdateRect(h, &u, FALSE));
  // Smallest left and top, largest right and bottom: min(10,50), min(10,5), max(20,60),
  // max(20,15).
  EXPECT_TRUE(Same(u, RECT{10, 5, 60, 20}));
  StartMessageJournalForTesting({h});
  Pump();
  EXPECT_TRUE(MatchesSequence(StopMessageJournalForTesting(), {{WM_PAINT, true}, {WM_ERASEBKGND}}));
  EXPECT_EQ(p.paints, 1);
  EXPECT_TRUE(Same(p.last, RECT{10, 5, 60, 20}));
  EXPECT_TRUE(p.erase);  // DefWindowProc did not erase
  EXPECT_FALSE(GetUpdateRect(h, &u, FALSE));
  RECT outside{300, 300, 400, 400};
  InvalidateRect(h, &outside, FALSE);  // clipped away
  EXPECT_FALSE(GetUpdateRect(h, &u, FALSE));
}

TEST_F(PaintCycle, HiddenWindowsAreNotPainted) {
  Painter p;
  HWND h = MakeWindow(WS_POPUP, nullptr, {0, 0, 20, 20}, 0, 0, p.handler());
  // Recorded although the window is hidden; the paint search skips windows without WS_VISIBLE
  // until ShowWindow below.
  InvalidateRect(h, nullptr, FALSE);
  Pump();
  EXPECT_EQ(p.paints, 0);
  ShowWindow(h, SW_SHOWNA);
  Pump();
  EXPECT_EQ(p.paints, 1);
}

TEST_F(PaintCycle, ParentInvalidationReachesChildrenUnlessItClipsThem) {
  struct Case {
    DWORD parentStyle;
    int childPaints;
  } cases[] = {{0, 1}, {WS_CLIPCHILDREN, 0}};
  for (auto& c : cases) {
    Painter pp;
    Painter cp;
    HWND parent = MakeWindow(WS_POPUP | WS_VISIBLE | c.parentStyle, nullptr, {0, 0, 100, 100}, 0, 0, pp.handler());
    MakeWindow(WS_CHILD | WS_VISIBLE, parent, {10, 10, 30, 30}, 1, 0, cp.handler());
    Pump();
    cp.paints = pp.paints = 0;
    RECT r{0, 0, 20, 20};
    InvalidateRect(parent, &r, FALSE);
    StartMessageJournalForTesting();
    Pump();
    auto got = StopMessageJournalForTesting();
    EXPECT_EQ(cp.paints, c.childPaints);
    if (c.childPaints) {
      EXPECT_TRUE(Same(cp.last, RECT{0, 0, 10, 10}));
      ASSERT_GE(got.size(), 2u);
      EXPECT_EQ(got[0].hwnd, parent);  // the parent paints first
    }
    // The handlers point to pp and cp, which end with this iteration, so the window has to go
    // first; the child goes with it.
    DestroyWindow(parent);
  }
}

TEST_F(PaintCycle, UpdateWindowPaintsAtOnceWithChildren) {
  Painter pp;
  Painter cp;
  HWND parent = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100}, 0, 0, pp.handler());
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, parent, {10, 10, 30, 30}, 1, 0, cp.handler());
  Pump();
  InvalidateRect(parent, nullptr, FALSE);
  StartMessageJournalForTesting({parent, child});
  UpdateWindow(parent);
  EXPECT_TRUE(MatchesSequence(StopMessageJournalForTesting(), {{WM_PAINT}, {WM_PAINT}}));
  MSG m;
  // Both windows were painted inside UpdateWindow with no pump running, and nothing is left to be
  // retrieved.
  EXPECT_FALSE(PeekMessageW(&m, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
}

TEST_F(PaintCycle, RedrawWindowFlags) {
  Painter p;
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100}, 0, 0, p.handler());
  Pump();
  p.paints = 0;
  RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE);
  // Validating before the pump runs withdraws the paint altogether, as WM_PAINT is generated from
  // the window's state on retrieval and is not queued.
  RedrawWindow(h, nullptr, nullptr, RDW_VALIDATE);
  Pump();
  EXPECT_EQ(p.paints, 0);
  RedrawWindow(h, nullptr, nullptr, RDW_INTERNALPAINT);
  Pump();
  EXPECT_EQ(p.paints, 1);
  // An internal paint calls the handler with no update region, so BeginPaint reports zeros.
  EXPECT_TRUE(Same(p.last, RECT{0, 0, 0, 0}));
  RECT r{0, 0, 100, 40};
  InvalidateRect(h, nullptr, FALSE);
  ValidateRect(h, &r);  // trims the top band away
  RECT u{};
  GetUpdateRect(h, &u, FALSE);
  EXPECT_TRUE(Same(u, RECT{0, 40, 100, 100}));
  // Paints from within the call, so the count goes from 1 to 2 without a Pump.
  RedrawWindow(h, nullptr, nullptr, RDW_UPDATENOW);
  EXPECT_EQ(p.paints, 2);
}

TEST_F(PaintCycle, MovingAChildRepaintsWhatItUncovered) {
  Painter pp;
  HWND parent = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100}, 0, 0, pp.handler());
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, parent, {10, 10, 30, 30}, 1);
  Pump();
  pp.paints = 0;
  MoveWindow(child, 50, 50, 20, 20, TRUE);
  Pump();
  EXPECT_EQ(pp.paints, 1);
  // The child moves from {10,10,30,30} to {50,50,70,70}. The parent has one update rectangle, so
  // old and new places unite into {10,10,70,70}, and one paint covers both.
  EXPECT_TRUE(Same(pp.last, RECT{10, 10, 70, 70}));
}

}  // namespace
