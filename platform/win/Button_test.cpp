// Button_test.cpp: the "Button" class: clicks, check boxes, radio groups and owner drawing.
#include <gtest/gtest.h>

#include "platform/win/Button.h"
#include "platform/win/WinUser.h"
#include "platform/win/testing/WinFixture.h"

using namespace zplatform::win::testing;

namespace {

using ButtonClass = WinTest;

struct Parent {
  std::vector<int> clicks;
  std::vector<UINT> drawStates;
  HWND hwnd = nullptr;
  Parent() {
    hwnd = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 300, 200}, 0, 0,
                      [this](HWND, UINT m, WPARAM w, LPARAM l, LRESULT* r) {
                        if (m == WM_COMMAND && HIWORD(w) == BN_CLICKED) clicks.push_back(LOWORD(w));
                        else if (m == WM_DRAWITEM) {
                          auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(l);
                          EXPECT_EQ(d->CtlType, static_cast<UINT>(ODT_BUTTON));
                          EXPECT_TRUE(d->hDC);
                          drawStates.push_back(d->itemState);
                          *r = TRUE;
                          return true;
                        } else return false;
                        *r = 0;
                        return true;
                      });
  }
  HWND Button(DWORD style, int id, RECT r) {
    return CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, r.left, r.top,
                           r.right - r.left, r.bottom - r.top, hwnd, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)),
                           nullptr, nullptr);
  }
};

TEST_F(ButtonClass, OwnerDrawnButtonIsDrawnPressedAndClicks) {
  Parent p;
  HWND b = p.Button(BS_OWNERDRAW, 3005, {10, 10, 110, 40});
  ASSERT_TRUE(b);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(b, GWL_STYLE)), 0x5001000Bu);
  Pump();
  MouseButton(20, 20, true);
  Pump();
  ASSERT_FALSE(p.drawStates.empty());
  EXPECT_TRUE(p.drawStates.back() & ODS_SELECTED);
  EXPECT_TRUE(p.drawStates.back() & ODS_FOCUS);
  MouseButton(20, 20, false);
  Pump();
  EXPECT_FALSE(p.drawStates.back() & ODS_SELECTED);
  EXPECT_EQ(p.clicks, std::vector<int>{3005});
  MouseButton(20, 20, true);
  MouseButton(200, 150, false);  // released outside: no click
  Pump();
  EXPECT_EQ(p.clicks.size(), 1u);
  EXPECT_EQ(GetFocus(), b);
  Key(VK_SPACE, true);
  Key(VK_SPACE, false);
  Pump();
  EXPECT_EQ(p.clicks.size(), 2u);
}

TEST_F(ButtonClass, CheckBoxesAndRadioGroups) {
  Parent p;
  HWND check = p.Button(BS_AUTOCHECKBOX, 4170, {0, 0, 50, 20});
  HWND r1 = p.Button(BS_AUTORADIOBUTTON, 4171, {0, 30, 50, 50});
  HWND r2 = p.Button(BS_AUTORADIOBUTTON, 4172, {0, 60, 50, 80});
  EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  SendMessageW(check, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  SendMessageW(check, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  SendMessageW(r1, BM_CLICK, 0, 0);
  SendMessageW(r2, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageW(r1, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageW(r2, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(p.clicks, (std::vector<int>{4170, 4170, 4171, 4172}));
  SendMessageW(r1, BM_SETSTATE, TRUE, 0);
  EXPECT_TRUE(SendMessageW(r1, BM_GETSTATE, 0, 0) & BST_PUSHED);
}

TEST_F(ButtonClass, ClassStyleIsSharedByEveryButton) {
  Parent p;
  HWND a = p.Button(0, 1, {0, 0, 10, 10});
  HWND b = p.Button(0, 2, {0, 0, 10, 10});
  DWORD old = SetClassLongW(a, GCL_STYLE, GetClassLongW(a, GCL_STYLE) & ~CS_DBLCLKS);
  EXPECT_FALSE(GetClassLongW(b, GCL_STYLE) & CS_DBLCLKS);
  SetClassLongW(a, GCL_STYLE, static_cast<LONG>(old));
  EXPECT_TRUE(GetClassLongW(b, GCL_STYLE) & CS_DBLCLKS);
}

}  // namespace

namespace {

class SkinButton : public CButton {
 public:
  std::vector<UINT> states;
  void DrawItem(LPDRAWITEMSTRUCT dis) override { states.push_back(dis->itemState); }
};

class Page : public CWnd {
 public:
  int parentDraws = 0;
  std::vector<int> clicks;
  LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
    if (m == WM_DRAWITEM) ++parentDraws;
    return CWnd::WindowProc(m, w, l);
  }
  BOOL OnCommand(WPARAM w, LPARAM) override {
    if (HIWORD(w) == BN_CLICKED) clicks.push_back(LOWORD(w));
    return TRUE;
  }
};

TEST_F(ButtonClass, OwnerDrawnCButtonDrawsItselfThroughReflection) {
  Page page;
  ASSERT_TRUE(page.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  SkinButton b;
  ASSERT_TRUE(b.Create(L"OK", WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, RECT{10, 10, 110, 40}, &page, 3005));
  EXPECT_EQ(b.GetButtonStyle() & BS_TYPEMASK, static_cast<UINT>(BS_OWNERDRAW));
  Pump();
  ASSERT_FALSE(b.states.empty());
  Click(20, 20);
  Pump();
  EXPECT_EQ(page.clicks, std::vector<int>{3005});
  EXPECT_GE(b.states.size(), 2u);
  EXPECT_EQ(page.parentDraws, static_cast<int>(b.states.size()));  // the parent saw them, the button drew
  b.SetCheck(BST_CHECKED);
  EXPECT_EQ(b.GetCheck(), BST_CHECKED);
}

}  // namespace
