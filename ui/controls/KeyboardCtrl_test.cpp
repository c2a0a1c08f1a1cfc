// KeyboardCtrl_test.cpp: digit selection, pointer presses, the latched Shift, key navigation
// and drawing of the on-screen keyboard typing into an edit field.
#include "ui/controls/KeyboardCtrl.h"

#include <gtest/gtest.h>

#include "platform/gdi/testing/GoldenImage.h"
#include "platform/win/testing/MessageJournal.h"
#include "ui/controls/EditControl.h"
#include "ui/controls/testing/ControlHarness.h"
#include "ui/controls/testing/RenderSheet.h"

using namespace zanti::controls::testing;
using zplatform::win::testing::MatchesSequence;
using zplatform::win::testing::Pump;

namespace {

// A 650 x 400 keyboard at (10, 10): keys 50 x 40, column k from x = 60k, row r from y = 45r;
// the special keys of rows 7 and 8 are 80 wide.
struct KeyboardFixture : zplatform::win::testing::WinTest {
  TestParent parent{{0, 0, 1000, 600}};
  CEditControl edit;
  CKeyboardCtrl keyboard{&edit};
  std::unique_ptr<CFont> font = MakeFont(18);
  void Make() {
    edit.SetControlSize(300, 40);
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, {680, 10, 980, 50}, &parent, 4000));
    keyboard.SetControlSize(650, 400);
    for (int i = 0; i < 20; ++i) {
      const int w = i < 4 ? 50 : 80;
      const COLORREF c = RGB(40 + 10 * (i % 4), 90, 140 + 5 * (i / 4));
      keyboard.SetImage(i, SolidBitmap(w, 40, c));
    }
    keyboard.SetControlFont(font.get());
    keyboard.m_nTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    ASSERT_TRUE(keyboard.Create(L"Keyboard", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {10, 10, 660, 410}, &parent, 3426));
    keyboard.SetFocus();
    Tick(200);  // past the injection guard of the construction time
  }
  CString Typed() {
    CString t;
    edit.GetWindowText(t);
    return t;
  }
  void Digits(const char* digits) {
    for (; *digits; ++digits) keyboard.SendMessage(WM_CHAR, static_cast<WPARAM>(*digits), 1);
    Pump();
    Tick(200);
  }
  void ClickKey(UINT vk) {
    const CRect r = keyboard.GetKeyInfo(vk).rect;
    zplatform::win::testing::MouseMove(10 + r.CenterPoint().x, 10 + r.CenterPoint().y);
    Pump();
    zplatform::win::testing::Click(10 + r.CenterPoint().x, 10 + r.CenterPoint().y);
    Pump();
    Tick(200);
  }
};

using KeyboardCtrl = KeyboardFixture;

TEST_F(KeyboardCtrl, KeysFollowTheGridOfElevenColumnsAndNineRows) {
  Make();
  struct Case {
    UINT vk;
    CRect rect;
  } cases[] = {{'A', {60, 45, 110, 85}},    {'J', {600, 45, 650, 85}},     {'K', {60, 90, 110, 130}},
               {'Z', {360, 135, 410, 175}}, {'0', {600, 180, 650, 220}},   {VK_OEM_2, {60, 270, 110, 310}},
               {VK_BACK, {60, 315, 140, 355}}, {VK_RIGHT, {240, 315, 320, 355}}, {VK_RMENU, {240, 360, 320, 400}}};
  for (const Case& c : cases) EXPECT_EQ(keyboard.GetKeyInfo(c.vk).rect, c.rect) << c.vk;
  EXPECT_EQ(keyboard.GetKeyInfo('Q').caption, CString(L"q"));
  EXPECT_EQ(keyboard.GetKeyInfo(VK_OEM_COMMA).caption, CString(L","));
  EXPECT_EQ(keyboard.GetKeyInfo(VK_SHIFT).caption, CString(L"Shift"));
  EXPECT_TRUE(keyboard.GetKeyInfo(VK_BACK).caption.IsEmpty());
}

TEST_F(KeyboardCtrl, TwoDigitsPressTheKeyAtRowAndColumn) {
  Make();
  struct Case {
    const char* digits;
    const wchar_t* typed;
  } cases[] = {{"35", L"y"}, {"40", L"y0"}, {"11", L"y0a"}, {"912", L"y0ab"}, {"71", L"y0a"}, {"01", L"y0a"}};
  for (const Case& c : cases) {  // a row of 9 or 0 is ignored; 7-1 is Backspace
    Digits(c.digits);
    EXPECT_EQ(Typed(), CString(c.typed)) << c.digits;
  }
}

TEST_F(KeyboardCtrl, AFirstDigitLightsItsRowKeyByKey) {
  Make();
  keyboard.SendMessage(WM_CHAR, '2', 1);
  EXPECT_EQ(keyboard.GetKeyInfo('K').state, 2);
  EXPECT_EQ(keyboard.GetKeyInfo('K').alpha, 0);
  Tick(30);
  EXPECT_EQ(keyboard.GetKeyInfo('K').alpha, 25);
  EXPECT_EQ(keyboard.GetKeyInfo('L').alpha, 0);
  Tick(30);
  EXPECT_EQ(keyboard.GetKeyInfo('L').alpha, 25);
  for (int i = 0; i < 30; ++i) Tick(30);
  EXPECT_EQ(keyboard.GetKeyInfo('T').alpha, 255);
  EXPECT_EQ(keyboard.GetKeyInfo('A').state, 0);
}

TEST_F(KeyboardCtrl, ClickingShiftLatchesItForTheNextKeysUntilClickedAgain) {
  Make();
  ClickKey(VK_SHIFT);
  EXPECT_EQ(keyboard.GetLatchedKey(), static_cast<UINT>(VK_SHIFT));
  EXPECT_EQ(keyboard.GetKeyInfo('A').caption, CString(L"A"));
  EXPECT_EQ(keyboard.GetKeyInfo('1').caption, CString(L"!"));
  ClickKey('B');
  ClickKey('C');
  EXPECT_EQ(Typed(), CString(L"BC"));
  ClickKey(VK_SHIFT);
  EXPECT_EQ(keyboard.GetLatchedKey(), 0u);
  EXPECT_EQ(keyboard.GetKeyInfo('A').caption, CString(L"a"));
  ClickKey('D');
  EXPECT_EQ(Typed(), CString(L"BCd"));
}

TEST_F(KeyboardCtrl, APressWithinTheGuardTimeOfTheLastInjectionIsIgnored) {
  Make();
  keyboard.SendMessage(WM_CHAR, '1', 1);
  keyboard.SendMessage(WM_CHAR, '1', 1);  // a
  keyboard.SendMessage(WM_CHAR, '1', 1);
  keyboard.SendMessage(WM_CHAR, '2', 1);  // b, 0 ms later
  Pump();
  EXPECT_EQ(Typed(), CString(L"a"));
}

TEST_F(KeyboardCtrl, InputLanguageChangeReleasesTheLatch) {
  Make();
  ClickKey(VK_SHIFT);
  ASSERT_EQ(keyboard.GetLatchedKey(), static_cast<UINT>(VK_SHIFT));
  keyboard.SendMessage(WM_INPUTLANGCHANGE, 0, 0x0409);
  EXPECT_EQ(keyboard.GetLatchedKey(), 0u);
  EXPECT_EQ(keyboard.GetKeyInfo(VK_SHIFT).state, CKeyboardCtrl::kModBase);
  EXPECT_EQ(keyboard.GetKeyInfo('A').caption, CString(L"a"));
}

TEST_F(KeyboardCtrl, ArrowsWalkTheKeysAndLeaveAtTheEdgesToTheParent) {
  Make();
  ASSERT_EQ(keyboard.GetFocusKey(), static_cast<UINT>('A'));  // the focus gave it A
  keyboard.SendMessage(WM_KEYDOWN, VK_DOWN, 1);
  EXPECT_EQ(keyboard.GetFocusKey(), static_cast<UINT>('K'));
  keyboard.SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
  EXPECT_EQ(keyboard.GetFocusKey(), static_cast<UINT>('L'));
  EXPECT_EQ(keyboard.GetKeyInfo('L').state, 2);
  EXPECT_EQ(keyboard.GetKeyInfo('K').state, 0);
  keyboard.SendMessage(WM_KEYDOWN, VK_LEFT, 1);
  keyboard.SendMessage(WM_KEYDOWN, VK_UP, 1);
  StartMessageJournalForTesting({parent.m_hWnd});
  keyboard.SendMessage(WM_KEYDOWN, VK_LEFT, 0x77);  // A is the first of its row
  EXPECT_EQ(keyboard.GetFocusKey(), 0u);
  keyboard.SendMessage(WM_KEYDOWN, VK_RIGHT, 1);  // only brings A back
  EXPECT_EQ(keyboard.GetFocusKey(), static_cast<UINT>('A'));
  keyboard.SendMessage(WM_KEYDOWN, VK_UP, 0x78);
  Pump();
  const auto keys = StopJournalKeeping({WM_KEYDOWN});
  ASSERT_TRUE(MatchesSequence(keys, {{WM_KEYDOWN, true, false, true, VK_LEFT}, {WM_KEYDOWN, true, false, true, VK_UP}},
                              parent.m_hWnd));
  EXPECT_EQ(keys[0].lParam, 0x77);
}

TEST_F(KeyboardCtrl, EnterPressesTheFocusedKeyAndTheArrowKeysMoveTheTargetsCaret) {
  Make();
  keyboard.SendMessage(WM_KEYUP, VK_RETURN, 1);  // A
  Pump();
  Tick(200);
  Digits("73");  // Right
  Digits("72");  // Left
  EXPECT_EQ(Typed(), CString(L"a"));
  EXPECT_EQ(edit.GetCaretIndex(), 0);
}

TEST_F(KeyboardCtrl, DrawnKeyboardMatchesTheGolden) {
  Make();
  CaptureSolidBackground(keyboard, 650, 400, RGB(230, 230, 230));
  HBITMAP shot = PrintControl(&keyboard);
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(shot, Golden("keyboard.png"), 0), "");
  EXPECT_EQ(PixelOf(shot, 62, 135 + 2), RGB(40, 90, 140));  // U, a normal character key
  ::DeleteObject(shot);
}

}  // namespace
