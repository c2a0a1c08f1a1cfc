// EditControl_test.cpp: typing, caret keys, notifications, password and hint drawing and the
// scrolling of long texts in the skinned text field.
#include "ui/controls/EditControl.h"

#include <gtest/gtest.h>

#include "platform/gdi/testing/GoldenImage.h"
#include "platform/win/testing/MessageJournal.h"
#include "ui/controls/testing/ControlHarness.h"
#include "ui/controls/testing/RenderSheet.h"

using namespace zanti::controls::testing;
using zplatform::win::testing::Expect;
using zplatform::win::testing::MatchesSequence;
using zplatform::win::testing::Pump;

namespace {

constexpr UINT kId = 4186;

struct EditFixture : zplatform::win::testing::WinTest {
  TestParent parent{{0, 0, 600, 200}};
  CEditControl edit;
  std::unique_ptr<CFont> font = MakeFont(20);
  void Make(DWORD style = 0, RECT r = {10, 10, 310, 50}) {
    edit.SetControlSize(300, 40);
    edit.SetControlFont(font.get());
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, r, &parent, kId));
    CaptureSolidBackground(edit, 300, 40, RGB(200, 200, 255));
    Pump();
  }
  void Type(const wchar_t* s) {
    for (; *s; ++s) edit.SendMessage(WM_CHAR, static_cast<WPARAM>(*s), 1);
  }
  CString Text() {
    CString t;
    edit.GetWindowText(t);
    return t;
  }
  std::vector<UINT> Codes() {
    std::vector<UINT> out;
    for (const auto& n : parent.Of(WM_COMMAND)) out.push_back(HIWORD(n.wParam));
    return out;
  }
};

using EditControl = EditFixture;

TEST_F(EditControl, TypingInsertsAtTheCaretAndSendsUpdatePerCharacter) {
  Make();
  edit.SetFocus();
  Pump();
  parent.notices.clear();
  Type(L"ac");
  edit.SendMessage(WM_KEYDOWN, VK_LEFT, 1);
  Type(L"b");
  EXPECT_EQ(Text(), CString(L"abc"));
  EXPECT_EQ(edit.GetCaretIndex(), 2);
  EXPECT_EQ(Codes(), (std::vector<UINT>{EN_UPDATE, EN_UPDATE, EN_UPDATE}));
  EXPECT_EQ(parent.Of(WM_COMMAND)[0].lParam, reinterpret_cast<LPARAM>(edit.m_hWnd));
  EXPECT_EQ(LOWORD(parent.Of(WM_COMMAND)[0].wParam), kId);
}

TEST_F(EditControl, ControlCharactersChangeNothingButStillSendUpdate) {
  Make();
  Type(L"xy");
  parent.notices.clear();
  for (WPARAM ch : {9, 10, 13, 27}) edit.SendMessage(WM_CHAR, ch, 1);
  EXPECT_EQ(Text(), CString(L"xy"));
  EXPECT_EQ(Codes().size(), 4u);
  edit.SendMessage(WM_CHAR, 8, 1);  // Backspace removes the character before the caret
  EXPECT_EQ(Text(), CString(L"x"));
  EXPECT_EQ(edit.GetCaretIndex(), 1);
}

TEST_F(EditControl, MaximumLengthStopsTypingWithoutNotice) {
  Make();
  edit.m_nMaxLength = 3;
  Type(L"abc");
  parent.notices.clear();
  Type(L"d");
  EXPECT_EQ(Text(), CString(L"abc"));
  EXPECT_TRUE(parent.notices.empty());
  EXPECT_EQ(edit.GetCaretIndex(), 3);
}

TEST_F(EditControl, InsertTogglesOverwriteWhichReplacesTheCharacterAtTheCaret) {
  Make();
  Type(L"abc");
  edit.SendMessage(WM_KEYDOWN, VK_HOME, 1);
  edit.SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
  edit.SendMessage(WM_KEYDOWN, VK_INSERT, 1);
  EXPECT_TRUE(edit.IsOverwrite());
  Type(L"X");
  EXPECT_EQ(Text(), CString(L"aXc"));
  edit.SendMessage(WM_KEYDOWN, VK_INSERT, 1);
  Type(L"Y");
  EXPECT_EQ(Text(), CString(L"aXYc"));
}

TEST_F(EditControl, EscapeAndDeleteRemoveTheCharacterAtTheCaretWithChange) {
  struct Case {
    UINT vk;
    int caret;  // from the start
    const wchar_t* after;
    bool change;
  } cases[] = {
      {VK_DELETE, 0, L"bc", true},
      {VK_ESCAPE, 1, L"ac", true},
      {VK_DELETE, 3, L"abc", false},  // at the end nothing goes
  };
  Make();
  for (const Case& c : cases) {
    edit.SetText(L"abc");
    edit.SendMessage(WM_KEYDOWN, VK_HOME, 1);
    for (int i = 0; i < c.caret; ++i) edit.SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
    parent.notices.clear();
    edit.SendMessage(WM_KEYDOWN, c.vk, 1);
    EXPECT_EQ(Text(), CString(c.after)) << c.vk << " at " << c.caret;
    EXPECT_EQ(Codes() == std::vector<UINT>{EN_CHANGE}, c.change) << c.vk << " at " << c.caret;
  }
}

TEST_F(EditControl, ArrowsAtTheEndsAndUpDownArePostedToTheParentUnchanged) {
  Make();
  Type(L"ab");  // caret at the end
  StartMessageJournalForTesting({parent.m_hWnd});
  edit.SendMessage(WM_KEYDOWN, VK_RIGHT, 0x11);
  edit.SendMessage(WM_KEYDOWN, VK_UP, 0x12);
  edit.SendMessage(WM_KEYDOWN, VK_LEFT, 1);  // moves the caret: kept
  edit.SendMessage(WM_KEYDOWN, VK_LEFT, 1);
  edit.SendMessage(WM_KEYDOWN, VK_LEFT, 0x13);  // at 0: leaves
  edit.SendMessage(WM_KEYUP, VK_DOWN, 0x14);
  Pump();
  const auto keys = StopJournalKeeping({WM_KEYDOWN, WM_KEYUP});
  ASSERT_TRUE(MatchesSequence(keys,
                              {{WM_KEYDOWN, true, false, true, VK_RIGHT},
                               {WM_KEYDOWN, true, false, true, VK_UP},
                               {WM_KEYDOWN, true, false, true, VK_LEFT},
                               {WM_KEYUP, true, false, true, VK_DOWN}},
                              parent.m_hWnd));
  EXPECT_EQ(keys[2].lParam, 0x13);
  EXPECT_EQ(edit.GetCaretIndex(), 0);
}

TEST_F(EditControl, FocusLossAndEnterReleasePostKillFocusAfterTheChange) {
  Make();
  CEditControl other;
  other.SetControlSize(300, 40);
  ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, {10, 60, 310, 100}, &parent, kId + 1));
  edit.SetFocus();
  Pump();
  StartMessageJournalForTesting({parent.m_hWnd});
  edit.SendMessage(WM_KEYUP, VK_RETURN, 0xC0000001);
  other.SetFocus();
  Pump();
  const auto cmds = StopJournalKeeping({WM_COMMAND});
  ASSERT_TRUE(MatchesSequence(cmds,
                              {{WM_COMMAND, true, false, true, MAKEWPARAM(kId, EN_KILLFOCUS)},
                               {WM_COMMAND, true, false, true, MAKEWPARAM(kId, EN_KILLFOCUS)}},
                              parent.m_hWnd));
}

TEST_F(EditControl, TextReplacedFromOutsidePutsTheCaretBackToItsEnd) {
  Make();
  Type(L"abcdef");
  parent.notices.clear();
  edit.SetWindowText(L"ab");
  EXPECT_EQ(edit.GetCaretIndex(), 2);
  EXPECT_EQ(Codes(), (std::vector<UINT>{EN_CHANGE}));
  Type(L"c");
  EXPECT_EQ(Text(), CString(L"abc"));
}

TEST_F(EditControl, PasswordFieldDrawsStarsAndKeepsTheTypedText) {
  Make(ES_PASSWORD);
  CEditControl plain;
  plain.SetControlSize(300, 40);
  plain.SetControlFont(font.get());
  ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE, {10, 60, 310, 100}, &parent, kId + 1));
  CaptureSolidBackground(plain, 300, 40, RGB(200, 200, 255));
  Type(L"abc");
  plain.SetText(L"***");
  EXPECT_EQ(Text(), CString(L"abc"));
  HBITMAP a = PrintControl(&edit);
  HBITMAP b = PrintControl(&plain);
  for (int x = 0; x < 300; x += 3)
    for (int y = 0; y < 40; y += 3) ASSERT_EQ(PixelOf(a, x, y), PixelOf(b, x, y)) << x << "," << y;
  ::DeleteObject(a);
  ::DeleteObject(b);
}

// Counts pixels of one colour in a rendered field.
int CountColor(HBITMAP bmp, int w, int h, COLORREF c) {
  int n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) n += PixelOf(bmp, x, y) == c;
  return n;
}

TEST_F(EditControl, HintShowsInGreyOnlyWhileEmptyAndUnfocused) {
  Make();
  edit.m_bSolidFill = true;
  edit.m_crFill = RGB(255, 255, 255);
  edit.SetHintText(L"Profile name");
  HBITMAP hint = PrintControl(&edit);
  EXPECT_GT(CountColor(hint, 300, 40, 0x8A8A8A), 10);
  ::DeleteObject(hint);
  edit.SetFocus();
  Pump();
  HBITMAP focused = PrintControl(&edit);
  EXPECT_EQ(CountColor(focused, 300, 40, 0x8A8A8A), 0);
  ::DeleteObject(focused);
}

TEST_F(EditControl, TypingPastTheWidthScrollsSoTheShownPartEndsAtTheCaret) {
  Make(0, {10, 10, 110, 50});
  edit.SetControlSize(100, 40);  // a narrow field
  edit.SetFocus();
  Pump();
  Type(L"abcdefghijklmnopqrstuvwxyz");
  Pump();
  EXPECT_GT(edit.GetFirstVisible(), 0);
  EXPECT_GE(edit.GetLastVisible(), 25);
  edit.SendMessage(WM_KEYDOWN, VK_HOME, 1);
  EXPECT_EQ(edit.GetFirstVisible(), 0);
}

TEST_F(EditControl, MultiLineCaretStartsANewLineWhereTheTextWraps) {
  Make(ES_MULTILINE, {10, 10, 160, 110});
  edit.SetControlSize(150, 100);
  edit.SetFocus();
  Pump();
  Type(L"ab");
  const CPoint first = CWnd::GetCaretPos();
  Type(L"cdefghijklmnopqrstuvwxyz");
  Pump();
  const CPoint wrapped = CWnd::GetCaretPos();
  EXPECT_GT(wrapped.y, first.y);  // the caret went down a line
  EXPECT_LT(wrapped.x, 150);
}

TEST_F(EditControl, FrameHintFocusAndPasswordMatchTheGolden) {
  // Four fields of 300x40 stacked: unfocused text, hint, focused text, password.
  parent.captionColor = RGB(0, 0, 0);
  Make();
  HBITMAP sheet = RenderSheet(edit, 4, [&](int row) {
    switch (row) {
      case 0:
        edit.SetText(L"Recording 1");
        break;
      case 1:
        edit.SetText(L"");
        edit.SetHintText(L"Name");
        break;
      case 2:
        edit.SetFocus();
        Pump();
        edit.SetText(L"Recording 1");
        break;
      default:
        edit.m_chPassword = L'*';
        break;
    }
  });
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(sheet, Golden("edit_states.png"), 0), "");
  ::DeleteObject(sheet);
}

}  // namespace
