// MorlPopupMenu_test.cpp: measuring, drawing, item bitmaps and tracking of the owner-drawn
// context menu.
#include "ui/controls/MorlPopupMenu.h"

#include <gtest/gtest.h>

#include "platform/gdi/testing/GoldenImage.h"
#include "platform/sys/testing/TestClock.h"
#include "ui/controls/testing/ControlHarness.h"

using namespace zanti::controls::testing;
using zplatform::win::testing::Pump;

namespace {

using MorlPopupMenu = zplatform::win::testing::WinTest;

// A white bitmap in a memory DC with a fixed font. The tests use it both as the page DC for
// measuring text and as the DC that DrawItem paints on, so both work with the same font.
struct MenuDc {
  CDC dc;
  std::unique_ptr<CFont> font = MakeFont(16);
  CBitmap* sheet;
  CBitmap* old;
  explicit MenuDc(int w = 200, int h = 70) : sheet(SolidBitmap(w, h, RGB(255, 255, 255))) {
    dc.CreateCompatibleDC(nullptr);
    // A new memory DC holds only a 1x1 bitmap; drawing needs the sheet selected. The original is
    // kept so that it can be put back.
    old = dc.SelectObject(sheet);
    dc.SelectObject(font.get());
  }
  // Takes the picture out of the DC so that it can be read as a bitmap.
  HBITMAP Picture() {
    // After this, further drawing no longer reaches the sheet. The returned handle still belongs
    // to this object, so the caller must not delete it.
    dc.SelectObject(old);
    return static_cast<HBITMAP>(sheet->GetSafeHandle());
  }
  ~MenuDc() {
    // Repeats the step of Picture() for tests that did not call it; the sheet must be out of the
    // DC before it is deleted.
    dc.SelectObject(old);
    delete sheet;
  }
};

// Id 6003 has the longest text but no DC, so it does not count towards the width. Every case, the
// separator included, must report the width of the 6002 text plus 20.
TEST_F(MorlPopupMenu, ItemsAreTheWidestTextPlus20AndEverySeparatorIs10High) {
  MenuDc page;
  CMorlPopupMenu menu(nullptr);
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_OWNERDRAW, 6001, L"About", &page.dc);
  menu.AppendSeparator();
  menu.AppendMenu(MF_OWNERDRAW, 6002, L"A much longer entry", &page.dc);
  menu.AppendSeparator();
  menu.AppendMenu(MF_OWNERDRAW, 6003, L"Unmeasured without a DC, a very long text", nullptr);
  const int widest = page.dc.GetTextExtent(CString(L"A much longer entry")).cx;
  EXPECT_EQ(menu.GetMaxTextWidth(), widest);
  struct Case {
    UINT id;
    UINT height;
  } cases[] = {{6001, 20}, {CMorlPopupMenu::kSeparatorId, 10}, {6003, 20}};
  for (const Case& c : cases) {
    // Width and height start at 0, so the values checked below can only come from MeasureItem.
    MEASUREITEMSTRUCT mis{ODT_MENU, 0, c.id, 0, 0, 0};
    menu.MeasureItem(&mis);
    EXPECT_EQ(mis.itemWidth, static_cast<UINT>(widest + 20)) << c.id;
    EXPECT_EQ(mis.itemHeight, c.height) << c.id;
  }
  CString text;
  menu.GetItemText(text, 6002);
  EXPECT_EQ(text, CString(L"A much longer entry"));
  // The string still holds the text of 6002 here, so this also proves that an unknown id clears
  // it.
  menu.GetItemText(text, 7777);
  EXPECT_TRUE(text.IsEmpty());
}

// The menu is held by a unique_ptr so that its destruction happens at a chosen point inside the
// test.
TEST_F(MorlPopupMenu, BitmapsOfARepeatedIdAreKeptOnceAndFreedOnce) {
  auto menu = std::make_unique<CMorlPopupMenu>(SolidBitmap(20, 20, RGB(0, 0, 0)));
  ASSERT_TRUE(menu->CreatePopupMenu());
  menu->AppendMenu(MF_OWNERDRAW, 6010, L"One", nullptr);
  menu->AppendMenu(MF_OWNERDRAW, 6010, L"Same command again", nullptr);
  CBitmap* unchecked = SolidBitmap(8, 8, RGB(1, 1, 1));
  CBitmap* checked = SolidBitmap(8, 8, RGB(2, 2, 2));
  EXPECT_TRUE(menu->SetItemBitmaps(6010, 0, unchecked, checked));
  EXPECT_EQ(menu->GetItemBitmap(6010, FALSE), unchecked);
  EXPECT_EQ(menu->GetItemBitmap(6010, TRUE), checked);
  EXPECT_EQ(menu->GetItemBitmap(6011, TRUE), nullptr);
  // The old unchecked bitmap is freed here, so the variable unchecked must not be used any more.
  // The checked one is passed again and has to survive, as the next line reads it.
  menu->SetItemBitmaps(6010, 0, SolidBitmap(8, 8, RGB(3, 3, 3)), checked);  // replaces one, keeps one
  EXPECT_EQ(menu->GetItemBitmap(6010, TRUE), checked);
  menu.reset();  // a second delete of the same bitmap would abort under the sanitizers
}

TEST_F(MorlPopupMenu, DrawnStatesMatchTheGolden) {
  // Normal, under the pointer, checked and disabled (with "&" shown as typed), separator.
  MenuDc sheet(200, 70);
  // White is the colour DrawItem leaves out, so this first bitmap would be invisible. The green
  // one that replaces it can be seen on the column.
  CMorlPopupMenu menu(SolidBitmap(20, 20, RGB(255, 255, 255)));
  ASSERT_TRUE(menu.CreatePopupMenu());
  delete menu.SetCheckBitmap(SolidBitmap(20, 20, RGB(0, 128, 0)));  // the replaced one is ours again
  menu.AppendMenu(MF_OWNERDRAW, 6001, L"Channels", &sheet.dc);
  menu.AppendMenu(MF_OWNERDRAW, 6002, L"Record", &sheet.dc);
  menu.AppendMenu(MF_OWNERDRAW, 6003, L"Sound & picture", &sheet.dc);
  menu.AppendSeparator();
  struct Row {
    UINT id;
    UINT state;
    RECT rc;
  } rows[] = {{6001, 0, {0, 0, 200, 20}},
              {6002, ODS_SELECTED, {0, 20, 200, 40}},
              {6003, ODS_CHECKED | ODS_GRAYED | ODS_SELECTED, {0, 40, 200, 60}},
              {CMorlPopupMenu::kSeparatorId, 0, {0, 60, 200, 70}}};
  for (const Row& r : rows) {
    // For a menu item the hwndItem field carries the menu handle, hence the cast.
    DRAWITEMSTRUCT dis{ODT_MENU, 0, r.id, ODA_DRAWENTIRE, r.state, reinterpret_cast<HWND>(menu.GetSafeHmenu()),
                       sheet.dc.GetSafeHdc(), r.rc, reinterpret_cast<ULONG_PTR>(&menu)};
    menu.DrawItem(&dis);
  }
  // Taken out of the DC first, because a bitmap can be selected into only one DC at a time and
  // reading its pixels may need another.
  HBITMAP bmp = sheet.Picture();
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(bmp, Golden("popup_menu.png"), 0), "");
  EXPECT_EQ(PixelOf(bmp, 190, 22), 0xA2A2A2u);         // the item under the pointer
  EXPECT_NE(PixelOf(bmp, 190, 42), 0xA2A2A2u);         // a disabled one is never active
  // This row is checked, disabled and selected at once. Being disabled it is not darkened, so the
  // green arrives unchanged.
  EXPECT_EQ(PixelOf(bmp, 5, 45), RGB(0, 128, 0));      // the check bitmap on the column
  // The line lies at (60 + 70) / 2 = 65.
  EXPECT_EQ(PixelOf(bmp, 100, 65), 0x646464u);         // the separator line
}

// Plays the owner window's part. TrackPopupMenu runs its own message loop until the menu closes,
// so the key strokes that end it are started from a message posted beforehand and handled inside
// that loop.
TEST_F(MorlPopupMenu, OwnerForwardingMeasuresDrawsAndReceivesTheChoice) {
  std::vector<UINT> commands;
  CMorlPopupMenu* tracked = nullptr;
  int drawn = 0;
  // Defined before the window is made because the handler captures it by reference and needs the
  // handle later, for its timer.
  HWND owner = nullptr;
  owner = zplatform::win::testing::MakeWindow(
      WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 600, 400}, 0, 0, [&](HWND, UINT m, WPARAM w, LPARAM l, LRESULT* r) {
        if (m == WM_MEASUREITEM && w == 0) {
          auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
          // MEASUREITEMSTRUCT has no menu handle, so the menu is reached through the item data
          // that AppendMenu stored.
          reinterpret_cast<CMorlPopupMenu*>(mis->itemData)->MeasureItem(mis);
        } else if (m == WM_DRAWITEM && w == 0) {
          auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(l);
          // A draw request does carry the menu handle, so the registry lookup is used, and a
          // handle it does not know is skipped.
          if (CMorlPopupMenu* menu = CMorlPopupMenu::FromMenuHandle(reinterpret_cast<HMENU>(dis->hwndItem))) {
            menu->DrawItem(dis);
            ++drawn;
          }
        } else if (m == WM_COMMAND) {
          commands.push_back(LOWORD(w));
        } else if (m == WM_USER + 5) {
          ::SetTimer(owner, 1, 10, nullptr);  // its tick comes after the menu's paint
          // Moves the test clock on by the timer's 10 ms, so that the tick falls due without real
          // waiting.
          AdvanceTestClockForTesting(10);
        } else if (m == WM_TIMER && w == 1) {
          ::KillTimer(owner, 1);
          // The first Down highlights 6001 and the second 6002, which Enter then chooses.
          zplatform::win::testing::Key(VK_DOWN, true);
          zplatform::win::testing::Key(VK_DOWN, false);
          zplatform::win::testing::Key(VK_DOWN, true);
          zplatform::win::testing::Key(VK_DOWN, false);
          zplatform::win::testing::Key(VK_RETURN, true);
          zplatform::win::testing::Key(VK_RETURN, false);
        } else {
          return false;
        }
        *r = 0;
        return true;
      });
  {
    CMorlPopupMenu menu(nullptr);
    tracked = &menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    CClientDC dc(CWnd::FromHandle(owner));
    menu.AppendMenu(MF_OWNERDRAW, 6001, L"Always on top", &dc);
    menu.AppendMenu(MF_OWNERDRAW, 6002, L"About", &dc);
    auto sub = std::make_unique<CMorlPopupMenu>(nullptr);
    ASSERT_TRUE(sub->CreatePopupMenu());
    sub->AppendMenu(MF_OWNERDRAW, 6050, L"Inner", &dc);
    // The submenu needs its handle by now, or AppendPopup would refuse it. After the move sub is
    // null and the outer menu owns the object.
    menu.AppendPopup(MF_OWNERDRAW, std::move(sub), L"More", &dc);
    EXPECT_EQ(CMorlPopupMenu::FromMenuHandle(menu.GetSafeHmenu()), tracked);
    ::PostMessageW(owner, WM_USER + 5, 0, 0);
    EXPECT_TRUE(menu.TrackPopupMenu(TPM_LEFTALIGN, 100, 100, CWnd::FromHandle(owner)));
    // The choice is posted to the owner as WM_COMMAND, so it has to be pumped before commands is
    // checked.
    Pump();
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(commands, std::vector<UINT>{6002});
    tracked = nullptr;
  }
  // Holds whatever menus exist, since Register turns away a null handle.
  EXPECT_EQ(CMorlPopupMenu::FromMenuHandle(nullptr), nullptr);
  ::DestroyWindow(owner);
}

}  // namespace
