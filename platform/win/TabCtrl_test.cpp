// TabCtrl_test.cpp: the "SysTabControl32" class: items, fixed sizes, hit tests, selection by
// click with its notifications, notices passed to the parent, and the up-down child.
#include <gtest/gtest.h>

#include "platform/win/TabCtrl.h"
#include "platform/win/WinUser.h"
#include "platform/win/testing/WinFixture.h"

using namespace zplatform::win::testing;

namespace {

using TabControl = WinTest;

struct Parent {
  std::vector<UINT> codes;
  bool refuseChange = false;
  HWND hwnd = nullptr;
  Parent() {
    hwnd = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 600, 200}, 0, 0,
                      [this](HWND, UINT m, WPARAM, LPARAM l, LRESULT* r) {
                        if (m != WM_NOTIFY) return false;
                        const UINT code = reinterpret_cast<NMHDR*>(l)->code;
                        codes.push_back(code);
                        *r = code == TCN_SELCHANGING && refuseChange;
                        return true;
                      });
  }
  HWND Tabs(DWORD style, RECT r = {0, 0, 400, 40}) {
    return CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, hwnd, reinterpret_cast<HMENU>(static_cast<uintptr_t>(10000)), nullptr,
                           nullptr);
  }
};

LRESULT Insert(HWND tabs, int at, const wchar_t* text) {
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<LPWSTR>(text);
  return SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item));
}

TEST_F(TabControl, ItemsKeepTheirTextAndAShortBufferGetsAPrefix) {
  Parent p;
  HWND tabs = p.Tabs(TCS_FIXEDWIDTH);
  EXPECT_EQ(Insert(tabs, 0, L"General"), 0);
  EXPECT_EQ(Insert(tabs, 5, L"Video"), 1);  // past the end appends
  EXPECT_EQ(Insert(tabs, 0, L"Audio"), 0);
  EXPECT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 1);  // the first tab made stays selected
  WCHAR text[4] = {L'x', L'x', L'x', L'x'};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = 4;
  EXPECT_TRUE(SendMessageW(tabs, TCM_GETITEMW, 1, reinterpret_cast<LPARAM>(&item)));
  EXPECT_STREQ(text, L"Gen");
  text[0] = L'q';
  EXPECT_FALSE(SendMessageW(tabs, TCM_GETITEMW, 7, reinterpret_cast<LPARAM>(&item)));
  EXPECT_EQ(text[0], L'q');  // untouched on failure
}

TEST_F(TabControl, FixedWidthTabsAreHitTestedByTheirItemRectangles) {
  Parent p;
  HWND tabs = p.Tabs(TCS_FIXEDWIDTH);
  for (const wchar_t* t : {L"A", L"B", L"C"}) Insert(tabs, 9, t);
  SendMessageW(tabs, TCM_SETITEMSIZE, 0, MAKELPARAM(100, 30));
  RECT r{};
  EXPECT_TRUE(SendMessageW(tabs, TCM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r)));
  EXPECT_EQ(r.left, 200);
  EXPECT_EQ(r.right, 300);
  EXPECT_EQ(r.bottom, 30);
  struct Case {
    POINT pt;
    int item;
    UINT flags;
  } cases[] = {{{5, 5}, 0, TCHT_ONITEM}, {{250, 29}, 2, TCHT_ONITEM}, {{350, 10}, -1, TCHT_NOWHERE}, {{50, 35}, -1, TCHT_NOWHERE}};
  for (const Case& c : cases) {
    TCHITTESTINFO info{c.pt, 0};
    EXPECT_EQ(SendMessageW(tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)), c.item) << c.pt.x;
    EXPECT_EQ(info.flags, c.flags) << c.pt.x;
  }
}

TEST_F(TabControl, AClickSelectsWithChangingAndChangeUnlessTheParentRefuses) {
  Parent p;
  HWND tabs = p.Tabs(TCS_FIXEDWIDTH);
  for (const wchar_t* t : {L"A", L"B", L"C"}) Insert(tabs, 9, t);
  SendMessageW(tabs, TCM_SETITEMSIZE, 0, MAKELPARAM(100, 30));
  SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 10));
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(p.codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
  p.codes.clear();
  p.refuseChange = true;
  SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(250, 10));
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(p.codes, (std::vector<UINT>{TCN_SELCHANGING}));
  EXPECT_EQ(SendMessageW(tabs, TCM_SETCURSEL, 2, 0), 1);  // no notice
  EXPECT_EQ(SendMessageW(tabs, TCM_SETCURSEL, 3, 0), -1);
  EXPECT_EQ(p.codes.size(), 1u);
}

TEST_F(TabControl, NoticesSentToTheControlReachItsParent) {
  Parent p;
  HWND tabs = p.Tabs(0);
  NMHDR hdr{tabs, 10000, TCN_SELCHANGE};
  SendMessageW(tabs, WM_NOTIFY, 10000, reinterpret_cast<LPARAM>(&hdr));
  EXPECT_EQ(p.codes, std::vector<UINT>{TCN_SELCHANGE});
}

TEST_F(TabControl, TabsThatDoNotFitGetAnUpDownChildThatScrollsThem) {
  Parent p;
  HWND tabs = p.Tabs(TCS_FIXEDWIDTH);
  SendMessageW(tabs, TCM_SETITEMSIZE, 0, MAKELPARAM(150, 30));
  for (const wchar_t* t : {L"A", L"B"}) Insert(tabs, 9, t);
  EXPECT_EQ(GetWindow(tabs, GW_CHILD), nullptr);
  Insert(tabs, 9, L"C");
  HWND upDown = GetWindow(tabs, GW_CHILD);
  ASSERT_NE(upDown, nullptr);
  WCHAR cls[32] = {};
  GetClassNameW(upDown, cls, 32);
  EXPECT_STREQ(cls, UPDOWN_CLASSW);
  EXPECT_TRUE(IsWindowVisible(upDown));
  RECT ud{};
  GetClientRect(upDown, &ud);
  SendMessageW(upDown, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ud.right - 2, 5));
  RECT r{};
  SendMessageW(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.left, 0);  // one tab scrolled out
  SendMessageW(upDown, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 5));
  SendMessageW(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.left, 150);
}

}  // namespace
