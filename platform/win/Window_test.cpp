// Window_test.cpp: classes, creation and destruction, the tree, z-order, geometry and longs.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/sys/testing/TestClock.h"
#include "platform/win/testing/MessageJournal.h"
#include "platform/win/WinUser.h"
#include "platform/win/testing/WinFixture.h"

using namespace zplatform::win::testing;

namespace {

// Exercises classes, creation, destruction, tree order, geometry and show states through the
// public window calls. The suites share the fixture WinTest, whose MakeWindow creates windows of
// the class ZTestWnd; tests that need extra bytes or a procedure of their own register another
// class, some with the pass-through procedure here. Where message order matters, a test starts the
// journal, makes the call, stops the journal and matches what was recorded against an expected
// list. The thread tests keep a second thread alive with an atomic flag, then let it end and check
// what went with its windows.
LRESULT PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); }

using WindowClass = WinTest;
using CreateWindowExTest = WinTest;
using WindowTree = WinTest;
using WindowGeometry = WinTest;
using WindowLong = WinTest;
using DestroyWindowTest = WinTest;
using ShowWindowTest = WinTest;

TEST_F(WindowClass, DuplicateNameFailsWithoutRegardToCase) {
  WNDCLASSEXW wc{sizeof wc, CS_HREDRAW, PlainProc, 0, 8, nullptr, nullptr, nullptr, nullptr, nullptr, L"DupClass", nullptr};
  ATOM a = RegisterClassExW(&wc);
  ASSERT_NE(a, 0);
  // Only the case differs, so both spellings give the same upper-case key and the second
  // registration must fail.
  wc.lpszClassName = L"dupclass";
  SetLastError(0);
  EXPECT_EQ(RegisterClassExW(&wc), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
  WNDCLASSEXW got{};
  // The lookup uses a third spelling, and style and extra bytes show that the first registration
  // survived the refused one.
  ASSERT_TRUE(GetClassInfoExW(nullptr, L"DUPCLASS", &got));
  EXPECT_EQ(got.style, static_cast<UINT>(CS_HREDRAW));
  EXPECT_EQ(got.cbWndExtra, 8);
  // The atom goes in the place of the name, which checks the other way of finding a class.
  HWND h = CreateWindowExW(0, reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(a)), L"t", WS_POPUP, 0, 0, 10, 10,
                           nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(h);
  WCHAR name[32];
  // The count leaves out the terminator, and the name comes back as registered, not as the
  // upper-case key.
  EXPECT_EQ(GetClassNameW(h, name, 32), 8);
  EXPECT_STREQ(name, L"DupClass");
  // The window h still holds the class, so it cannot go; after DestroyWindow below the same call
  // succeeds.
  EXPECT_FALSE(UnregisterClassW(L"DupClass", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
  DestroyWindow(h);
  EXPECT_TRUE(UnregisterClassW(L"DupClass", nullptr));
  EXPECT_FALSE(GetClassInfoExW(nullptr, L"DupClass", &got));
}

TEST_F(WindowClass, ClassStyleChangeReachesEveryWindowOfTheClass) {
  HWND a = MakeWindow(WS_POPUP, nullptr, {0, 0, 10, 10});
  HWND b = MakeWindow(WS_POPUP, nullptr, {0, 0, 10, 10});
  // The change is made through a and read back through b, which works only if both windows share
  // one class record.
  DWORD old = SetClassLongW(a, GCL_STYLE, CS_DBLCLKS | CS_PARENTDC);
  EXPECT_EQ(old, static_cast<DWORD>(CS_DBLCLKS));
  EXPECT_EQ(GetClassLongW(b, GCL_STYLE), static_cast<DWORD>(CS_DBLCLKS | CS_PARENTDC));
  // The record is shared by name, so its first style is put back for windows made from the class
  // later.
  SetClassLongW(a, GCL_STYLE, CS_DBLCLKS);
}

TEST_F(CreateWindowExTest, RefusesWhatWindowsRefuses) {
  struct Case {
    LPCWSTR cls;
    DWORD style;
    HWND parent;
    DWORD error;
  } cases[] = {
      {L"NoSuchClass", WS_POPUP, nullptr, ERROR_CANNOT_FIND_WND_CLASS},
      {L"ZTestWnd", WS_CHILD, nullptr, ERROR_TLW_WITH_WSCHILD},
      {L"ZTestWnd", WS_CHILD, reinterpret_cast<HWND>(0x7ffffff0), ERROR_INVALID_WINDOW_HANDLE},
  };
  // Without the class in place, the two WS_CHILD rows could fail for a missing class instead of
  // for their parent.
  DestroyWindow(MakeWindow(WS_POPUP, nullptr, {0, 0, 1, 1}));  // registers the class
  for (auto& c : cases) {
    // Cleared for each row, so that an error left by the row before cannot pass for this one's.
    SetLastError(0);
    EXPECT_EQ(CreateWindowExW(0, c.cls, L"", c.style, 0, 0, 5, 5, c.parent, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
}

TEST_F(CreateWindowExTest, VisibleTopLevelGetsTheCreationSequence) {
  // Done before the journal starts, so the messages of this throwaway window are not recorded.
  DestroyWindow(MakeWindow(WS_POPUP, nullptr, {0, 0, 1, 1}));  // registers the class
  StartMessageJournalForTesting();
  HWND h = CreateWindowExW(0, L"ZTestWnd", L"Main", WS_POPUP | WS_VISIBLE, 10, 20, 300, 200, nullptr, nullptr,
                           nullptr, nullptr);
  auto got = StopMessageJournalForTesting();
  ASSERT_TRUE(h);
  // Creation messages come first, then the show, then activation and focus: SetWindowPos activates
  // only after it has sent WM_WINDOWPOSCHANGED.
  EXPECT_TRUE(MatchesSequence(got,
                              {{WM_NCCREATE}, {WM_CREATE}, {WM_SIZE}, {WM_MOVE}, {WM_SHOWWINDOW, false, false, true, TRUE},
                               {WM_WINDOWPOSCHANGING}, {WM_WINDOWPOSCHANGED},
                               {WM_ACTIVATEAPP, false, true},  // only for the process's first activation
                               {WM_ACTIVATE, false, false, true, WA_ACTIVE},
                               {WM_SETFOCUS}},
                              h));
  EXPECT_EQ(GetActiveWindow(), h);
  EXPECT_EQ(GetFocus(), h);
}

TEST_F(CreateWindowExTest, CreateReturningMinusOneDestroysTheWindow) {
  // Static, because a lambda that is to become a WNDPROC cannot capture a local. It is the only
  // way to learn the handle, as CreateWindowExW returns null.
  static HWND seen = nullptr;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpszClassName = L"RefuseCreate";
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_CREATE) {
      seen = h;
      return -1;
    }
    return DefWindowProcW(h, m, w, l);
  };
  RegisterClassExW(&wc);
  StartMessageJournalForTesting();
  EXPECT_EQ(CreateWindowExW(0, L"RefuseCreate", L"", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr), nullptr);
  auto got = StopMessageJournalForTesting();
  // A refused window is still torn down in full: it has seen WM_CREATE, so it gets both destroy
  // messages as well.
  EXPECT_TRUE(MatchesSequence(got, {{WM_NCCREATE}, {WM_CREATE}, {WM_DESTROY}, {WM_NCDESTROY}}, seen));
  EXPECT_FALSE(IsWindow(seen));
}

TEST_F(WindowTree, ChildrenKeepCreationOrderAndIds) {
  HWND p = MakeWindow(WS_POPUP, nullptr, {0, 0, 100, 100});
  HWND a = MakeWindow(WS_CHILD, p, {0, 0, 10, 10}, 3005);
  HWND b = MakeWindow(WS_CHILD, p, {0, 0, 10, 10}, 3006);
  HWND c = MakeWindow(WS_CHILD, p, {0, 0, 10, 10}, 3007);
  // New children go to the end of the list, so the first one made is on top and GW_CHILD finds a.
  EXPECT_EQ(GetWindow(p, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(c, GW_HWNDPREV), b);
  EXPECT_EQ(GetWindow(a, GW_HWNDLAST), c);
  EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), nullptr);
  EXPECT_EQ(GetDlgItem(p, 3006), b);
  EXPECT_EQ(GetDlgCtrlID(c), 3007);
  EXPECT_EQ(GetDlgItem(p, 1), nullptr);
  EXPECT_EQ(GetParent(b), p);
  EXPECT_TRUE(IsChild(p, b));
  // The order goes from a, b, c to c, a, b here, then to a, c, b once c is placed after a, and to
  // c, b, a once a goes to the bottom.
  ASSERT_TRUE(SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_EQ(GetWindow(p, GW_CHILD), c);
  ASSERT_TRUE(SetWindowPos(c, a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), c);
  ASSERT_TRUE(SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_EQ(GetWindow(p, GW_CHILD), c);
  EXPECT_EQ(GetWindow(c, GW_HWNDLAST), a);
}

TEST_F(WindowTree, TopmostWindowsStayAboveTheRest) {
  HWND t = MakeWindow(WS_POPUP, nullptr, {0, 0, 10, 10});
  ASSERT_TRUE(SetWindowPos(t, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  // Created after t, yet it must start below it, because a new plain window cannot enter the
  // topmost group.
  HWND n = MakeWindow(WS_POPUP, nullptr, {0, 0, 10, 10});
  EXPECT_EQ(GetTopWindow(nullptr), t);
  // This raises n to the top of the plain windows only, so t stays first.
  BringWindowToTop(n);
  EXPECT_EQ(GetTopWindow(nullptr), t);
  EXPECT_TRUE(GetWindowLongW(t, GWL_EXSTYLE) & WS_EX_TOPMOST);
  SetWindowPos(t, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_FALSE(GetWindowLongW(t, GWL_EXSTYLE) & WS_EX_TOPMOST);
  // With the topmost bit gone t is an ordinary window, and the same call now puts n above it.
  BringWindowToTop(n);
  EXPECT_EQ(GetTopWindow(nullptr), n);
}

TEST_F(WindowTree, SetParentMovesBetweenPopupAndChild) {
  HWND frame = MakeWindow(WS_POPUP, nullptr, {100, 100, 500, 400});
  HWND video = MakeWindow(WS_POPUP, nullptr, {10, 10, 50, 50});
  // The result is the previous parent, which is null for a popup, so null is the success value
  // here; the GA_PARENT check proves the move.
  EXPECT_EQ(SetParent(video, frame), nullptr);
  EXPECT_EQ(GetAncestor(video, GA_PARENT), frame);
  RECT r{};
  GetWindowRect(video, &r);
  // The numbers in the window's rect stay the same but now count from the frame: 100 + 10 = 110.
  EXPECT_EQ(r.left, 110);
  EXPECT_EQ(SetParent(video, nullptr), frame);
  EXPECT_EQ(GetAncestor(video, GA_PARENT), nullptr);
  EXPECT_EQ(SetParent(frame, video), nullptr);  // no cycles
  EXPECT_EQ(SetParent(video, video), nullptr);
}

TEST_F(WindowTree, FindWindowMatchesClassWithoutCaseAndTitleExactly) {
  HWND a = MakeWindow(WS_POPUP, nullptr, {0, 0, 10, 10});
  SetWindowTextW(a, L"Loading");
  // A null class or title matches anything. Class names ignore case, while the title "loading"
  // must not match "Loading".
  struct Case {
    LPCWSTR cls;
    LPCWSTR title;
    bool found;
  } cases[] = {{L"ZTestWnd", L"Loading", true}, {L"ztestwnd", nullptr, true}, {nullptr, L"Loading", true},
               {L"ZTestWnd", L"loading", false}, {L"NoSuch", nullptr, false}};
  // Each result is compared with a, so a row marked false only says that this window was not the
  // one returned.
  for (auto& c : cases) EXPECT_EQ(FindWindowW(c.cls, c.title) == a, c.found) << (c.title ? "title" : "class");
}

TEST_F(WindowTree, TabOrderSkipsHiddenDisabledAndNonTabStops) {
  HWND p = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100});
  // Only a and e qualify: item 2 has no WS_TABSTOP, item 3 is not visible and item 4 is disabled.
  HWND a = MakeWindow(WS_CHILD | WS_VISIBLE | WS_TABSTOP, p, {0, 0, 10, 10}, 1);
  MakeWindow(WS_CHILD | WS_VISIBLE, p, {0, 0, 10, 10}, 2);
  MakeWindow(WS_CHILD | WS_TABSTOP, p, {0, 0, 10, 10}, 3);
  MakeWindow(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_DISABLED, p, {0, 0, 10, 10}, 4);
  HWND e = MakeWindow(WS_CHILD | WS_VISIBLE | WS_TABSTOP, p, {0, 0, 10, 10}, 5);
  EXPECT_EQ(GetNextDlgTabItem(p, a, FALSE), e);
  // The search is a ring: forward from the last stop comes back to the first, and backward from
  // the first reaches the last.
  EXPECT_EQ(GetNextDlgTabItem(p, e, FALSE), a);
  EXPECT_EQ(GetNextDlgTabItem(p, a, TRUE), e);
  // With no starting control the search gives the first stop.
  EXPECT_EQ(GetNextDlgTabItem(p, nullptr, FALSE), a);
}

TEST_F(WindowTree, GroupItemsWrapInsideTheirWsGroupGroup) {
  HWND p = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100});
  // WS_GROUP opens a group that runs to the next child with the same style: items 1 to 4 are one
  // group, 5 and 6 the other.
  HWND a = MakeWindow(WS_CHILD | WS_VISIBLE | WS_GROUP, p, {0, 0, 10, 10}, 1);
  HWND b = MakeWindow(WS_CHILD | WS_VISIBLE, p, {0, 0, 10, 10}, 2);
  MakeWindow(WS_CHILD, p, {0, 0, 10, 10}, 3);  // hidden: skipped
  HWND d = MakeWindow(WS_CHILD | WS_VISIBLE, p, {0, 0, 10, 10}, 4);
  HWND e = MakeWindow(WS_CHILD | WS_VISIBLE | WS_GROUP, p, {0, 0, 10, 10}, 5);  // the next group
  HWND f = MakeWindow(WS_CHILD | WS_VISIBLE, p, {0, 0, 10, 10}, 6);
  EXPECT_EQ(GetNextDlgGroupItem(p, a, FALSE), b);
  EXPECT_EQ(GetNextDlgGroupItem(p, b, FALSE), d);
  EXPECT_EQ(GetNextDlgGroupItem(p, d, FALSE), a);  // wraps to the group's first, never into e
  // Going back from the first item wraps to the last visible one of the same group, past the
  // hidden item 3.
  EXPECT_EQ(GetNextDlgGroupItem(p, a, TRUE), d);
  EXPECT_EQ(GetNextDlgGroupItem(p, e, FALSE), f);
  // The last group has no WS_GROUP child after it, so the end of the child list closes it and f
  // wraps to e.
  EXPECT_EQ(GetNextDlgGroupItem(p, f, FALSE), e);
  EXPECT_EQ(GetNextDlgGroupItem(nullptr, a, FALSE), nullptr);
}

TEST_F(WindowGeometry, PointsMapThroughNestedChildren) {
  // The origins add up: mid is at 100+20, 50+30 = 120,80 and leaf at 120+5, 80+6 = 125,86. The
  // expected values below follow from these.
  HWND top = MakeWindow(WS_POPUP, nullptr, {100, 50, 600, 450});
  HWND mid = MakeWindow(WS_CHILD, top, {20, 30, 220, 230});
  HWND leaf = MakeWindow(WS_CHILD, mid, {5, 6, 55, 56});
  POINT p{1, 2};
  ASSERT_TRUE(ClientToScreen(leaf, &p));
  EXPECT_EQ(p.x, 126);
  EXPECT_EQ(p.y, 88);
  // p now holds the screen point 126,88, and taking off mid's origin 120,80 leaves 6,8.
  ASSERT_TRUE(ScreenToClient(mid, &p));
  EXPECT_EQ(p.x, 6);
  EXPECT_EQ(p.y, 8);
  POINT pts[2] = {{0, 0}, {10, 10}};
  // The offset from leaf to top is 25,36, so {0,0} gets x 25 and {10,10} gets y 46.
  MapWindowPoints(leaf, top, pts, 2);
  EXPECT_EQ(pts[0].x, 25);
  EXPECT_EQ(pts[1].y, 46);
  RECT r{};
  GetWindowRect(leaf, &r);
  EXPECT_EQ(r.left, 125);
  // The leaf is 50 high and starts at 86 on screen, so its bottom is 136.
  EXPECT_EQ(r.bottom, 136);
  GetClientRect(leaf, &r);
  EXPECT_EQ(r.right, 50);
  EXPECT_EQ(r.left, 0);
  POINT bad{0, 0};
  EXPECT_FALSE(ClientToScreen(reinterpret_cast<HWND>(0x7ffffff0), &bad));
  // A failed call must leave the caller's point as it was.
  EXPECT_EQ(bad.x, 0);
}

TEST_F(WindowGeometry, MoveSendsMoveAndSizeOnlyForWhatChanged) {
  HWND h = MakeWindow(WS_POPUP, nullptr, {0, 0, 100, 100});
  // The rows run in turn on one window, so each starts from the rectangle the row before left. The
  // third repeats the second and must give neither WM_MOVE nor WM_SIZE.
  struct Case {
    RECT to;
    std::vector<Expect> want;
  } cases[] = {
      {{10, 0, 110, 100}, {{WM_WINDOWPOSCHANGING}, {WM_WINDOWPOSCHANGED}, {WM_MOVE}}},
      {{10, 0, 210, 100}, {{WM_WINDOWPOSCHANGING}, {WM_WINDOWPOSCHANGED}, {WM_SIZE}}},
      {{10, 0, 210, 100}, {{WM_WINDOWPOSCHANGING}, {WM_WINDOWPOSCHANGED}}},
      {{0, 5, 50, 55}, {{WM_WINDOWPOSCHANGING}, {WM_WINDOWPOSCHANGED}, {WM_MOVE}, {WM_SIZE}}},
  };
  for (auto& c : cases) {
    StartMessageJournalForTesting({h});
    // Width and height come from the edges: the second row keeps left at 10 and widens from 100 to
    // 210 - 10 = 200.
    MoveWindow(h, c.to.left, c.to.top, c.to.right - c.to.left, c.to.bottom - c.to.top, TRUE);
    EXPECT_TRUE(MatchesSequence(StopMessageJournalForTesting(), c.want));
  }
}

TEST_F(WindowLong, UserDataStylesAndExtraBytes) {
  // Sixteen extra bytes hold two pointer-sized values, at offsets 0 and 8.
  WNDCLASSEXW wc{sizeof wc, 0, PlainProc, 0, 16, nullptr, nullptr, nullptr, nullptr, nullptr, L"ExtraBytes", nullptr};
  RegisterClassExW(&wc);
  HWND h = CreateWindowExW(WS_EX_LAYERED, L"ExtraBytes", L"", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 5, 5, nullptr, nullptr,
                           nullptr, nullptr);
  ASSERT_TRUE(h);
  EXPECT_EQ(SetWindowLongPtrW(h, GWLP_USERDATA, 0x1234), 0);
  EXPECT_EQ(GetWindowLongPtrW(h, GWLP_USERDATA), 0x1234);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)), static_cast<DWORD>(WS_POPUP | WS_CLIPCHILDREN));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(h, GWL_EXSTYLE)), static_cast<DWORD>(WS_EX_LAYERED));
  SetWindowLongPtrW(h, 8, 77);
  EXPECT_EQ(GetWindowLongPtrW(h, 8), 77);
  // Extra bytes start as zero, and the write at offset 8 did not spill into this slot.
  EXPECT_EQ(GetWindowLongPtrW(h, 0), 0);
  // Zero is also a valid stored value, so only the last error shows that offset 16, just past the
  // end, was refused.
  SetLastError(0);
  EXPECT_EQ(GetWindowLongPtrW(h, 16), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
  EXPECT_EQ(GetWindowLongPtrW(h, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&PlainProc));
  DestroyWindow(h);
  SetLastError(0);
  // The user data was 0x1234 before the window went, so a zero with this error shows that the
  // handle no longer reaches it.
  EXPECT_EQ(GetWindowLongPtrW(h, GWLP_USERDATA), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(WindowLong, TextRoundTripsThroughMessages) {
  HWND h = MakeWindow(WS_POPUP, nullptr, {0, 0, 5, 5});
  ASSERT_TRUE(SetWindowTextW(h, L"Title Bar"));
  // Filled with x, so the string comparison passes only if the call writes the terminator itself.
  WCHAR buf[6] = {L'x', L'x', L'x', L'x', L'x', L'x'};
  // Six places hold five characters and the terminator, so "Title Bar" is cut to "Title".
  EXPECT_EQ(GetWindowTextW(h, buf, 6), 5);
  EXPECT_STREQ(buf, L"Title");
  // The length is that of the whole stored text, whatever was cut to fit the buffer above.
  EXPECT_EQ(GetWindowTextLengthW(h), 9);
}

TEST_F(DestroyWindowTest, ParentFirstForDestroyChildrenFirstForNcDestroy) {
  HWND p = MakeWindow(WS_POPUP, nullptr, {0, 0, 100, 100});
  HWND c = MakeWindow(WS_CHILD, p, {0, 0, 10, 10});
  HWND g = MakeWindow(WS_CHILD, c, {0, 0, 5, 5});
  StartMessageJournalForTesting();
  ASSERT_TRUE(DestroyWindow(p));
  auto got = StopMessageJournalForTesting();
  std::vector<std::pair<HWND, UINT>> seq;
  // Other messages sent during the teardown are left out, so the comparison covers just the order
  // of these two.
  for (auto& e : got)
    if (e.message == WM_DESTROY || e.message == WM_NCDESTROY) seq.push_back({e.hwnd, e.message});
  // WM_DESTROY goes down from the parent and WM_NCDESTROY comes back up, so a parent still exists
  // when its children get their last message.
  std::vector<std::pair<HWND, UINT>> want = {{p, WM_DESTROY}, {c, WM_DESTROY}, {g, WM_DESTROY},
                                             {g, WM_NCDESTROY}, {c, WM_NCDESTROY}, {p, WM_NCDESTROY}};
  EXPECT_EQ(seq, want);
  for (HWND h : {p, c, g}) EXPECT_FALSE(IsWindow(h));
  HWND again = MakeWindow(WS_POPUP, nullptr, {0, 0, 1, 1});
  EXPECT_NE(again, p);  // handles are not reused
}

TEST_F(DestroyWindowTest, ChildMadeDuringParentsDestroyGoesWithIt) {
  HWND p = MakeWindow(WS_POPUP, nullptr, {0, 0, 100, 100});
  HWND late = nullptr;
  SetHandler(p, [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT*) {
    // The child is made when its parent has already begun to go, so a list of children taken
    // before WM_DESTROY would miss it.
    if (m == WM_DESTROY) late = MakeWindow(WS_CHILD, h, {0, 0, 10, 10});
    return false;
  });
  StartMessageJournalForTesting();
  ASSERT_TRUE(DestroyWindow(p));
  auto got = StopMessageJournalForTesting();
  ASSERT_TRUE(late);
  EXPECT_FALSE(IsWindow(late));
  int lateDestroys = 0;
  for (auto& e : got)
    if (e.hwnd == late && (e.message == WM_DESTROY || e.message == WM_NCDESTROY)) ++lateDestroys;
  // One WM_DESTROY and one WM_NCDESTROY: the late child is neither forgotten nor destroyed twice.
  EXPECT_EQ(lateDestroys, 2);
  // Nothing refers to the gone parent: another window of the thread still works.
  HWND other = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 10, 10});
  EXPECT_TRUE(DestroyWindow(other));
}

TEST_F(DestroyWindowTest, OwnedPopupsGoWithTheirOwner) {
  HWND owner = MakeWindow(WS_POPUP, nullptr, {0, 0, 100, 100});
  // For a WS_POPUP window the parent argument names its owner, so popup is not a child of owner
  // but still goes with it.
  HWND popup = MakeWindow(WS_POPUP, owner, {0, 0, 10, 10});
  EXPECT_EQ(GetWindow(popup, GW_OWNER), owner);
  EXPECT_EQ(GetParent(popup), owner);
  DestroyWindow(owner);
  EXPECT_FALSE(IsWindow(popup));
}

TEST_F(DestroyWindowTest, AltF4InAChildClosesItsTopLevelWindowAndNotTheChild) {
  HWND owner = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100});
  HWND top = MakeWindow(WS_POPUP | WS_VISIBLE, owner, {0, 0, 50, 50});
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, top, {0, 0, 10, 10});
  StartMessageJournalForTesting({owner, top, child});
  DefWindowProcW(child, WM_SYSKEYDOWN, VK_F4, 1 << 29);  // Alt held
  // Runs the queue before the journal is read, so that posted messages and what they set off are
  // recorded too.
  Pump();
  std::vector<MessageJournalEntry> journal;
  for (const auto& e : StopMessageJournalForTesting())
    if (e.message == WM_SYSCOMMAND || e.message == WM_CLOSE) journal.push_back(e);
  EXPECT_TRUE(MatchesSequence(journal, {{WM_SYSCOMMAND, true, false, true, SC_CLOSE}, {WM_CLOSE}}, top));
  // The empty lists expect that neither the child nor the owner saw WM_SYSCOMMAND or WM_CLOSE, so
  // the close stops at the nearest top level.
  EXPECT_TRUE(MatchesSequence(journal, {}, child));
  EXPECT_TRUE(MatchesSequence(journal, {}, owner));
  EXPECT_FALSE(IsWindow(top));  // DefWindowProc destroys on WM_CLOSE, the child with it
  EXPECT_TRUE(IsWindow(owner));
}

TEST_F(DestroyWindowTest, AnotherThreadCannotDestroy) {
  HWND h = MakeWindow(WS_POPUP, nullptr, {0, 0, 1, 1});
  // Starts as TRUE, so the check below passes only if the call on the other thread returned FALSE.
  BOOL r = TRUE;
  DWORD err = 0;
  std::thread([&] {
    r = DestroyWindow(h);
    // The last error belongs to the thread, so it has to be read here, before the thread ends.
    err = GetLastError();
  }).join();
  EXPECT_FALSE(r);
  EXPECT_EQ(err, static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(IsWindow(h));
}

// Every call through a destroyed window's handle fails with ERROR_INVALID_WINDOW_HANDLE and the
// window made after it keeps its text, data, place and queue.
TEST_F(DestroyWindowTest, StaleHandleNeverReachesTheWindowMadeAfterIt) {
  HWND stale = MakeWindow(WS_POPUP, nullptr, {0, 0, 10, 10});
  ASSERT_TRUE(DestroyWindow(stale));
  HWND later = MakeWindow(WS_POPUP, nullptr, {5, 5, 25, 25});
  ASSERT_TRUE(SetWindowTextW(later, L"kept"));
  SetWindowLongPtrW(later, GWLP_USERDATA, 7);
  struct Row {
    const char* call;
    long long got;
    DWORD error;
  };
  // The call under test runs while the argument got is evaluated, before this body, so
  // GetLastError reads its error. The reset then keeps one row's error out of the next.
  const auto row = [](const char* call, long long got) {
    const Row r{call, got, GetLastError()};
    SetLastError(0);
    return r;
  };
  SetLastError(0);
  // Elements of a braced list are evaluated in order, so the calls run from top to bottom, with
  // DestroyWindow last.
  const Row rows[] = {
      row("SetWindowTextW", SetWindowTextW(stale, L"lost")),
      row("SetWindowLongPtrW", SetWindowLongPtrW(stale, GWLP_USERDATA, 9)),
      row("SetWindowPos", SetWindowPos(stale, nullptr, 50, 50, 5, 5, SWP_NOZORDER)),
      row("PostMessageW", PostMessageW(stale, WM_USER + 5, 1, 2)),
      row("SendMessageW", SendMessageW(stale, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"lost"))),
      row("GetUpdateRect", GetUpdateRect(stale, nullptr, FALSE)),
      row("DestroyWindow", DestroyWindow(stale)),
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.got, 0) << r.call;
    EXPECT_EQ(r.error, static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE)) << r.call;
  }
  EXPECT_FALSE(IsWindow(stale));
  // A pointer-sized value is not cut down to 32 bits into the later window's handle.
  const auto wide = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x100000000ull) | reinterpret_cast<uintptr_t>(later));
  // The low 32 bits equal the later window's handle, so a lookup that cut the value to a DWORD
  // would find that window.
  EXPECT_FALSE(IsWindow(wide));
  EXPECT_FALSE(SetWindowTextW(wide, L"lost"));
  WCHAR text[16] = {};
  // Neither "lost" text arrived: the four characters of "kept" are still there.
  EXPECT_EQ(GetWindowTextW(later, text, 16), 4);
  EXPECT_STREQ(text, L"kept");
  EXPECT_EQ(GetWindowLongPtrW(later, GWLP_USERDATA), 7);
  RECT rc{};
  GetWindowRect(later, &rc);
  EXPECT_EQ(rc.left, 5);
  EXPECT_EQ(rc.right, 25);
  MSG msg;
  // The range holds just the message posted to the stale handle, so finding one would mean it had
  // landed on the later window.
  EXPECT_FALSE(PeekMessageW(&msg, later, WM_USER + 5, WM_USER + 5, PM_REMOVE));
}

TEST_F(DestroyWindowTest, DestroyedHandleIsNotHandedOutAgainForLong) {
  HWND stale = MakeWindow(WS_POPUP, nullptr, {0, 0, 1, 1});
  ASSERT_TRUE(DestroyWindow(stale));
  // Each round frees its handle again, so a table that hands out freed values quickly would return
  // the stale one within these rounds.
  for (int i = 0; i < 3000; ++i) {
    HWND h = MakeWindow(WS_POPUP, nullptr, {0, 0, 1, 1});
    ASSERT_NE(h, stale) << "handed out again after " << i << " others";
    DestroyWindow(h);
  }
}

TEST_F(ShowWindowTest, VisibilityFollowsTheParentAndReportsThePrevious) {
  HWND p = MakeWindow(WS_POPUP, nullptr, {0, 0, 100, 100});
  HWND c = MakeWindow(WS_CHILD | WS_VISIBLE, p, {0, 0, 10, 10});
  // The child has WS_VISIBLE itself, but a hidden ancestor makes it not visible.
  EXPECT_FALSE(IsWindowVisible(c));
  // ShowWindow returns the earlier state: FALSE for the first show, then TRUE for the calls on
  // windows that already had the bit.
  EXPECT_FALSE(ShowWindow(p, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(c));
  EXPECT_TRUE(ShowWindow(p, SW_SHOWNA));
  EXPECT_TRUE(ShowWindow(c, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(c));
}

TEST_F(ShowWindowTest, MaximizeFillsTheScreenAndRestoreComesBack) {
  HWND h = MakeWindow(WS_POPUP, nullptr, {10, 10, 110, 60});
  StartMessageJournalForTesting({h});
  ShowWindow(h, SW_SHOWMAXIMIZED);
  auto got = StopMessageJournalForTesting();
  bool maximized = false;
  for (auto& e : got)
    if (e.message == WM_SIZE && e.wParam == SIZE_MAXIMIZED && LOWORD(e.lParam) == GetSystemMetrics(SM_CXSCREEN)) maximized = true;
  EXPECT_TRUE(maximized);
  EXPECT_TRUE(IsZoomed(h));
  WINDOWPLACEMENT wp{};
  ASSERT_TRUE(GetWindowPlacement(h, &wp));
  EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
  // The normal rectangle is the one saved before the maximize, not the screen-sized one the window
  // has now.
  EXPECT_EQ(wp.rcNormalPosition.right, 110);
  ShowWindow(h, SW_RESTORE);
  RECT r{};
  GetWindowRect(h, &r);
  // The restore takes the saved rectangle, so right is 110 again.
  EXPECT_EQ(r.right, 110);
  EXPECT_FALSE(IsZoomed(h));
}

}  // namespace

namespace {

using ThreadEnd = WinTest;

TEST_F(ThreadEnd, WindowsOfAnEndedThreadGoWithWhatIsInsideThem) {
  HWND frame = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 200, 200});
  // Written by one thread and read by the other while both run, so the handle and the flag are
  // atomic.
  std::atomic<HWND> child{nullptr};
  std::atomic<bool> go{false};
  std::thread t([&] {
    child = MakeWindow(WS_CHILD | WS_VISIBLE, frame, {10, 10, 100, 100}, 3030);
    while (!go) std::this_thread::yield();
  });
  while (!child) std::this_thread::yield();
  // The inner window belongs to this thread but sits inside the other thread's child, so it has to
  // go when that child does.
  HWND inner = MakeWindow(WS_CHILD | WS_VISIBLE, child, {0, 0, 10, 10}, 1);  // this thread's, inside
  ASSERT_TRUE(inner);
  go = true;
  // After the join the other thread has ended, so the cleanup of its windows can be checked
  // without a race.
  t.join();
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsWindow(inner));
  EXPECT_TRUE(IsWindow(frame));
  // The frame's child list must be empty too; a leftover handle there would name a window that no
  // longer exists.
  EXPECT_EQ(GetWindow(frame, GW_CHILD), nullptr);
  // Painting the frame afterwards checks that it still works without its former child.
  InvalidateRect(frame, nullptr, TRUE);
  Pump();
}

TEST_F(ThreadEnd, MessagesAndTimersOfWindowsThatWentWithItAreDropped) {
  std::atomic<HWND> host{nullptr};
  std::atomic<bool> go{false};
  std::thread t([&] {
    host = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100});
    while (!go) std::this_thread::yield();
  });
  while (!host) std::this_thread::yield();
  HWND inner = MakeWindow(WS_CHILD | WS_VISIBLE, host, {0, 0, 10, 10}, 1);  // this thread's, inside
  ASSERT_TRUE(inner);
  // The timer and the posted message below belong to this thread, which lives on, though their
  // window dies with the other one.
  ASSERT_TRUE(SetTimer(inner, 7, USER_TIMER_MINIMUM, nullptr));
  ASSERT_TRUE(PostMessageW(inner, WM_USER + 3, 0, 0));
  go = true;
  t.join();
  ASSERT_FALSE(IsWindow(inner));
  // Moves the clock well past the timer's period, so a timer that had survived would be due now.
  AdvanceTestClockForTesting(100);
  MSG m{};
  int left = 0;
  // A null window takes any message of this thread, so a leftover for inner would turn up and be
  // counted.
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
    if (m.hwnd == inner) ++left;
  EXPECT_EQ(left, 0);
}

}  // namespace
