// Menu_test.cpp: popup menus: items and states, owner drawing, and tracking by mouse and keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/win/Menu.h"
#include "platform/sys/testing/TestClock.h"
#include "platform/win/Screen.h"
#include "platform/win/WinUser.h"
#include "platform/win/testing/WinFixture.h"

using namespace zplatform::win::testing;

namespace {

using PopupMenu = WinTest;

// Sends the key down and then up, so no key is still held when the next one is pressed.
void Press(UINT vk) {
  Key(vk, true);
  Key(vk, false);
}

// Runs TrackPopupMenu with `play` posted to run inside its loop.
struct Owner {
  HWND hwnd;
  // Item ids in the order they were measured. A test compares the whole list, so an extra or
  // reordered WM_MEASUREITEM would fail it.
  std::vector<UINT> measured;
  // Each draw appends an entry, so one id can appear several times with different states. Tests
  // search this list instead of comparing it whole.
  std::vector<std::pair<UINT, UINT>> drawn;  // id, state
  std::vector<int> commands;
  std::function<void()> play;
  // Run by timer 1. It must be set before a `play` that starts that timer, since calling an empty
  // std::function throws. The same holds for `play`, while `initPopup` is checked first and may
  // stay empty.
  std::function<void()> later;
  std::function<void(HMENU)> initPopup;
  Owner() {
    // The handler captures `this`, so an Owner must stay at its address while its window gets
    // messages. A copy would share the window, but the records would still go to the first object.
    hwnd = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 600, 400}, 0, 0,
                      [this](HWND, UINT m, WPARAM w, LPARAM l, LRESULT* r) {
                        if (m == WM_MEASUREITEM && w == 0) {
                          auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
                          measured.push_back(mis->itemID);
                          mis->itemWidth = 120;
                          // Item 0x2000 is half as high as the others, like a separator drawn by
                          // the owner.
                          mis->itemHeight = mis->itemID == 0x2000 ? 10 : 20;
                        } else if (m == WM_DRAWITEM && w == 0) {
                          auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(l);
                          drawn.push_back({dis->itemID, dis->itemState});
                        } else if (m == WM_COMMAND) {
                          commands.push_back(LOWORD(w));
                        } else if (m == WM_INITMENUPOPUP && initPopup) {
                          initPopup(reinterpret_cast<HMENU>(w));
                        } else if (m == WM_USER + 5) {
                          play();
                        } else if (m == WM_TIMER && w == 1) {  // comes after input and paint
                          // A window timer repeats until it is killed. Stopping it first makes
                          // later() run once for each SetTimer.
                          KillTimer(hwnd, 1);
                          later();
                        } else {
                          return false;
                        }
                        *r = TRUE;
                        return true;
                      });
  }
  // The message is posted first because TrackPopupMenu does not return until the menu ends; its
  // own loop then dispatches the message and runs `p`. The menu opens at (100, 100), so a click at
  // (110, 110) lands 10 pixels inside its corner.
  BOOL Track(HMENU menu, UINT flags, std::function<void()> p) {
    play = std::move(p);
    PostMessageW(hwnd, WM_USER + 5, 0, 0);
    return TrackPopupMenu(menu, flags, 100, 100, 0, hwnd, nullptr);
  }
};

// Positions are 0 Record, 1 Stop (grayed), 2 the separator and 3 the Sleep submenu. The caller
// destroys only the returned menu, because the submenu belongs to it once appended.
HMENU Build() {
  HMENU sub = CreatePopupMenu();
  AppendMenuW(sub, MF_STRING, 6041, L"30 minutes");
  AppendMenuW(sub, MF_STRING, 6042, L"60 minutes");
  HMENU m = CreatePopupMenu();
  AppendMenuW(m, MF_STRING, 6000, L"Record");
  AppendMenuW(m, MF_STRING | MF_GRAYED, 6001, L"Stop");
  AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(m, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"Sleep");
  return m;
}

TEST_F(PopupMenu, ItemsAndStates) {
  HMENU m = Build();
  EXPECT_EQ(GetMenuItemCount(m), 4);
  EXPECT_EQ(GetMenuItemID(m, 0), 6000u);
  // Position 3 opens a submenu and so has no command id, which is reported as -1.
  EXPECT_EQ(GetMenuItemID(m, 3), static_cast<UINT>(-1));
  HMENU sub = GetSubMenu(m, 3);
  ASSERT_TRUE(sub);
  EXPECT_EQ(CheckMenuItem(m, 6042, MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));  // found in the submenu
  EXPECT_EQ(GetMenuState(sub, 6042, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
  EXPECT_EQ(CheckMenuItem(m, 9999, MF_CHECKED), static_cast<DWORD>(-1));
  // The return value is the state before the call: Build() grayed 6001.
  EXPECT_EQ(EnableMenuItem(m, 6001, MF_ENABLED), MF_GRAYED);
  WCHAR text[16];
  EXPECT_EQ(GetMenuStringW(m, 6000, text, 16, MF_BYCOMMAND), 6);
  EXPECT_STREQ(text, L"Record");
  EXPECT_TRUE(ModifyMenuW(m, 6000, MF_BYCOMMAND | MF_STRING, 6000, L"Record now"));
  EXPECT_EQ(GetMenuStringW(m, 6000, text, 16, MF_BYCOMMAND), 10);
  EXPECT_TRUE(DestroyMenu(m));
  EXPECT_FALSE(IsMenu(sub));  // submenus go with their menu
  EXPECT_FALSE(DestroyMenu(m));
}

TEST_F(PopupMenu, KeysAndMouseChooseAndGrayedItemsAreSkipped) {
  Owner o;
  HMENU m = Build();
  // In the second case the first Down selects 6000 and the next passes the grayed 6001 and the
  // separator to reach Sleep. Right opens the submenu with 6041 already selected, so one more Down
  // gives 6042.
  struct Case {
    std::function<void()> play;
    UINT flags;
    int want;
  } cases[] = {
      {[] { Press(VK_DOWN); Press(VK_RETURN); }, TPM_RETURNCMD, 6000},
      {[] { Press(VK_DOWN); Press(VK_DOWN); Press(VK_RIGHT); Press(VK_DOWN); Press(VK_RETURN); }, TPM_RETURNCMD, 6042},
      {[] { Press(VK_ESCAPE); }, TPM_RETURNCMD, 0},
      {[] { Click(110, 110); }, TPM_RETURNCMD, 6000},    // the first item, near the top left corner
      {[] { Click(110, 130); Click(500, 350); }, TPM_RETURNCMD, 0},  // grayed: nothing; outside: the end
  };
  // With TPM_RETURNCMD the BOOL result carries the chosen id, so it is compared with a number and
  // not with TRUE. All cases share one menu, so none of them may change it.
  for (auto& c : cases) EXPECT_EQ(o.Track(m, c.flags, c.play), c.want);
  // A submenu opened by keys, looked at (when ZANTI_SCREENSHOT_DIR is set) before choosing.
  o.later = [] {
    SaveScreenshotToDirW(L"popup-menu");
    Press(VK_RETURN);
  };
  EXPECT_EQ(o.Track(m, TPM_RETURNCMD, [&] {
    Press(VK_DOWN);
    Press(VK_DOWN);
    Press(VK_RIGHT);
    // Enter is left to the timer so that the submenu is painted before the screenshot. Moving the
    // test clock by the same 10 ms makes the timer due without a real wait.
    SetTimer(o.hwnd, 1, 10, nullptr);
    AdvanceTestClockForTesting(10);
  }), 6041);
  EXPECT_FALSE(IsWindow(FindWindowW(L"ZantiMenuPopup", nullptr)));
  DestroyMenu(m);
}

TEST_F(PopupMenu, ChangesMadeOnInitMenuPopupAreShown) {
  Owner o;
  HMENU m = Build();
  o.initPopup = [&](HMENU menu) {
    // Submenus announce themselves with the same message, so other handles are ignored.
    if (menu != m) return;
    EnableMenuItem(m, 6001, MF_BYCOMMAND | MF_ENABLED);
    // This runs each time the menu opens, so the second Track adds another 6100 at the end. Up
    // with nothing selected goes to the last item, which is 6100 either way.
    AppendMenuW(m, MF_STRING, 6100, L"Added late");
  };
  // The Escapes end a menu that showed the old items; otherwise they come after it and go.
  auto escapes = [] { Press(VK_ESCAPE); Press(VK_ESCAPE); };
  // The second Down stops at 6001 only if the menu shows it enabled; with the old state it would
  // skip on to Sleep.
  EXPECT_EQ(o.Track(m, TPM_RETURNCMD, [&] { Press(VK_DOWN); Press(VK_DOWN); Press(VK_RETURN); escapes(); }), 6001);
  // Takes the unused Escapes off the queue, or they would close the next menu before its keys are
  // played.
  Pump();
  EXPECT_EQ(o.Track(m, TPM_RETURNCMD, [&] { Press(VK_UP); Press(VK_RETURN); escapes(); }), 6100);
  Pump();
  DestroyMenu(m);
}

TEST_F(PopupMenu, OwnerDrawnItemsAreMeasuredAndDrawnByTheOwnerAndTheChoicePosted) {
  Owner o;
  HMENU m = CreatePopupMenu();
  // For an owner-drawn item this argument is plain data and not text, so nothing may read it as a
  // string.
  AppendMenuW(m, MF_OWNERDRAW, 6011, reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(0xABCD)));
  AppendMenuW(m, MF_OWNERDRAW, 0x2000, nullptr);
  AppendMenuW(m, MF_OWNERDRAW | MF_CHECKED, 6012, nullptr);
  o.later = [] { Press(VK_RETURN); };
  // Without TPM_RETURNCMD the result only reports success, and the id arrives as a posted
  // WM_COMMAND. That is why Pump() must run before `commands` is checked.
  BOOL r = o.Track(m, TPM_RIGHTBUTTON, [&] {
    Press(VK_DOWN);
    Press(VK_DOWN);  // the separator has id 0x2000 and is selectable as an owner-drawn item
    Press(VK_DOWN);
    SetTimer(o.hwnd, 1, 10, nullptr);
    AdvanceTestClockForTesting(10);
  });
  EXPECT_TRUE(r);
  EXPECT_EQ(o.measured, (std::vector<UINT>{6011, 0x2000, 6012}));
  auto drew = [&](UINT id, UINT state) {
    return std::find(o.drawn.begin(), o.drawn.end(), std::pair<UINT, UINT>{id, state}) != o.drawn.end();
  };
  EXPECT_TRUE(drew(6011, 0));
  EXPECT_TRUE(drew(0x2000, 0));
  // The third Down left 6012 selected, and its MF_CHECKED flag reaches the owner as ODS_CHECKED.
  EXPECT_TRUE(drew(6012, ODS_SELECTED | ODS_CHECKED));
  Pump();
  EXPECT_EQ(o.commands, std::vector<int>{6012});
  DestroyMenu(m);
}

}  // namespace
