// MessageBox_test.cpp: the message box's wrapping, button sets, answers through its parent's
// modal loop, check result, scrolling and looks.
#include "ui/controls/MessageBox.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/SharedBitmap.h"
#include "platform/gdi/testing/GoldenImage.h"
#include "platform/win/testing/MessageJournal.h"
#include "ui/controls/testing/BoxHarness.h"
#include "ui/controls/testing/ControlHarness.h"

using namespace zanti::controls::testing;
using zplatform::win::testing::Click;
using zplatform::win::testing::Key;
using zplatform::win::testing::MatchesSequence;
using zplatform::win::testing::MouseButton;
using zplatform::win::testing::MouseMove;
using zplatform::win::testing::Pump;

namespace {

constexpr UINT kBoxId = 3024;
// The middle of a 1280 x 720 frame, at the design size: scale 1, so design units are pixels.
constexpr RECT kBoxRect = {320, 104, 960, 616};

// n words of nine letters; five make one line.
CString Words(int n, WCHAR letter = L'a') {
  CString s;
  for (int i = 0; i < n; ++i) {
    if (i) s += L" ";
    s += CString(letter, 9);
  }
  return s;
}

struct BoxTest : zplatform::win::testing::WinTest {
  BoxSkin skin;
  BoxFrame frame;
  std::unique_ptr<CFont> font = MakeFont(-20);

  // As the main frame builds its message box.
  std::unique_ptr<CMessageBox> Make(LPCWSTR text, UINT flags, int* check = nullptr, BOOL input = FALSE,
                                    LPCWSTR caption = L"Notice", bool rtl = false) {
    auto box = std::make_unique<CMessageBox>(skin.Holder());
    box->SetControlSize(640, 512);
    box->SetControlFont(font.get());
    box->m_rcCaption = CRect(40, 9, 630, 64);
    box->m_nButtonTop = 435;
    box->m_crCaption = box->m_crText = 0xFFFFFF;
    box->m_crChildPressed = 0x282828;
    box->m_crChildFocus = 0xF36200;
    box->m_crChildDisabled = 0x8A8A8A;
    box->m_bRightToLeft = rtl;
    EXPECT_TRUE(box->Create(text, caption, WS_POPUP | WS_VISIBLE, flags, kBoxRect, &frame, kBoxId, check, input));
    Pump();
    return box;
  }
  // The centre of a button in screen pixels.
  static POINT Centre(CWnd* w) {
    CRect r;
    w->GetWindowRect(&r);
    return POINT{r.CenterPoint().x, r.CenterPoint().y};
  }
};

TEST(MessageBoxWrap, CountsCharactersAndCapitalsCostMore) {
  struct Case {
    const char* what;
    CString text;
    std::vector<int> wordsPerLine;  // 0 stands for an empty line
  } cases[] = {
      {"twelve small words", Words(12), {5, 5, 2}},
      {"twelve capital words", Words(12, L'A'), {4, 4, 4}},
      {"a first word past the capacity", CString(L'x', 60) + L" end", {0, 1, 1}},
      {"one short word", L"Hello", {1}},
  };
  for (const Case& c : cases) {
    std::vector<CString> lines = zanti::controls::WrapBoxText(c.text);
    std::vector<int> counts;
    for (const CString& line : lines) {
      int words = 0;
      bool inWord = false;
      for (int i = 0; i < line.GetLength(); ++i) {
        bool letter = line[i] != L' ';
        if (letter && !inWord) ++words;
        inWord = letter;
      }
      counts.push_back(words);
    }
    EXPECT_EQ(counts, c.wordsPerLine) << c.what;
  }
}

using MessageBoxButtons = BoxTest;

TEST_F(MessageBoxButtons, TheTypeChoosesIdsAndCaptionsLeftToRight) {
  struct Case {
    UINT type;
    std::vector<UINT> ids;
    std::vector<CString> captions;
  } cases[] = {
      {MB_OK, {IDOK}, {L"OK"}},
      {MB_OKCANCEL, {IDOK, IDCANCEL}, {L"OK", L"Cancel"}},
      {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, {L"Abort", L"Retry", L"Ignore"}},
      {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, {L"Yes", L"No", L"Cancel"}},
      {MB_YESNO, {IDYES, IDNO}, {L"Yes", L"No"}},
      {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, {L"Retry", L"Cancel"}},
      {MB_CANCELTRYCONTINUE, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, {L"Cancel", L"Try again", L"Continue"}},
      {7, {12, 13}, {L"Watch", L"Record"}},
      {8, {12, 14}, {L"Watch", L"Later"}},
      {12, {IDOK}, {L"OK"}},
  };
  for (const Case& c : cases) {
    auto box = Make(L"Question", c.type);
    std::vector<UINT> ids;
    std::vector<CString> captions;
    int lastLeft = -1;
    for (int i = 0; i < 3; ++i) {
      CSlideButton* b = box->GetButton(i);
      if (!b) continue;
      ids.push_back(static_cast<UINT>(b->GetDlgCtrlID()));
      CString t;
      b->GetWindowText(t);
      captions.push_back(t);
      CRect r;
      b->GetWindowRect(&r);
      EXPECT_GT(r.left, lastLeft) << c.type;
      EXPECT_EQ(r.top, kBoxRect.top + 435) << c.type;
      lastLeft = r.left;
    }
    EXPECT_EQ(ids, c.ids) << c.type;
    EXPECT_EQ(captions, c.captions) << c.type;
  }
}

TEST_F(MessageBoxButtons, TheDefaultButtonFlagGivesTheFocus) {
  struct Case {
    UINT flags;
    int focused;
  } cases[] = {{MB_YESNO, 0}, {MB_YESNO | MB_DEFBUTTON2, 1}, {MB_YESNOCANCEL | MB_DEFBUTTON3, 2},
               {MB_OK | MB_DEFBUTTON2, 0}, {MB_YESNO | MB_DEFBUTTON3, 0}};
  for (const Case& c : cases) {
    auto box = Make(L"Question", c.flags);
    EXPECT_EQ(CWnd::GetFocus(), box->GetButton(c.focused)) << c.flags;
    EXPECT_EQ(box->GetCurButton(), c.focused) << c.flags;
  }
}

TEST_F(MessageBoxButtons, ArrowKeysMoveBetweenButtonsAndTheCheckBox) {
  int check = -1;
  auto box = Make(L"Question", MB_YESNOCANCEL, &check);
  struct Step {
    UINT vk;
    int current;
  } steps[] = {{VK_LEFT, 0}, {VK_RIGHT, 1}, {VK_RIGHT, 2}, {VK_RIGHT, 2}, {VK_UP, -1}, {VK_LEFT, -1}, {VK_DOWN, 0}};
  for (const Step& s : steps) {
    Key(s.vk, true);
    Key(s.vk, false);
    Pump();
    EXPECT_EQ(box->GetCurButton(), s.current) << s.vk;
    CWnd* want = s.current < 0 ? static_cast<CWnd*>(box->GetCheckBox()) : box->GetButton(s.current);
    EXPECT_EQ(CWnd::GetFocus(), want) << s.vk;
  }
}

using MessageBoxProtocol = BoxTest;

TEST_F(MessageBoxProtocol, AClickedButtonPostsItsIdToTheParentWhoseLoopEndsWithIt) {
  auto box = Make(L"Delete the recording?", MB_OKCANCEL | MB_ICONQUESTION);
  POINT cancel = Centre(box->GetButton(1));
  StartMessageJournalForTesting({frame.m_hWnd});
  Click(cancel.x, cancel.y);
  EXPECT_EQ(frame.RunModalLoopBounded(), IDCANCEL);
  std::vector<MessageJournalEntry> j;
  for (const auto& e : StopMessageJournalForTesting())
    if (e.message == WM_CONTROL_RESULT) j.push_back(e);
  EXPECT_TRUE(MatchesSequence(j, {{WM_CONTROL_RESULT, true, false, true, kBoxId}}));
  ASSERT_EQ(j.size(), 1u);
  EXPECT_EQ(j[0].lParam, IDCANCEL);
  EXPECT_TRUE(::IsWindow(box->m_hWnd)) << "the box never destroys itself";
}

TEST_F(MessageBoxProtocol, AltF4SendsNoOrCancelOrZeroAndThenClosesTheParent) {
  struct Case {
    UINT type;
    LPARAM answer;
  } cases[] = {{MB_YESNO, IDNO}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNOCANCEL, IDNO}, {MB_OK, 0}};
  for (const Case& c : cases) {
    frame.answers.clear();
    frame.closes = 0;
    auto box = Make(L"Question", c.type);
    StartMessageJournalForTesting({frame.m_hWnd});
    Key(VK_MENU, true);
    Key(VK_F4, true);
    Key(VK_F4, false);
    Key(VK_MENU, false);
    EXPECT_EQ(frame.RunModalLoopBounded(), c.answer) << c.type;
    Pump();
    std::vector<MessageJournalEntry> j;
    for (const auto& e : StopMessageJournalForTesting())
      if (e.message == WM_CONTROL_RESULT || e.message == WM_CLOSE) j.push_back(e);
    EXPECT_TRUE(MatchesSequence(j, {{WM_CONTROL_RESULT, false, false, true, kBoxId}, {WM_CLOSE, true}})) << c.type;
    EXPECT_EQ(frame.closes, 1) << c.type;
    EXPECT_TRUE(::IsWindow(box->m_hWnd)) << "the box is its creator's to destroy";
    EXPECT_TRUE(::IsWindow(box->GetButton(0)->m_hWnd)) << c.type;
  }
}

TEST_F(MessageBoxProtocol, EnterReleasedOnCancelWithAnInputFieldAnswersOkWithTheText) {
  auto box = Make(L"Enter the PIN", MB_OKCANCEL, nullptr, TRUE);
  CEditControl* input = box->GetInput();
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(CWnd::GetFocus(), input);
  for (WCHAR ch : std::wstring(L"4711")) input->SendMessage(WM_CHAR, ch, 1);
  box->GetButton(1)->SetFocus();
  Key(VK_RETURN, true);
  Key(VK_RETURN, false);
  EXPECT_EQ(frame.RunModalLoopBounded(), IDOK);
  EXPECT_EQ(box->GetInputText(), L"4711");
}

TEST_F(MessageBoxProtocol, ACheckedBoxLeavesZeroAndAnUncheckedOneOne) {
  for (int checked : {1, 0}) {
    int result = -5;
    auto box = Make(L"Recording starts soon", MB_OK, &result);
    if (checked) box->GetCheckBox()->SetCheck(1);
    EXPECT_EQ(result, -5) << "written only when the box goes";
    box->DestroyWindow();
    EXPECT_EQ(result, checked ? 0 : 1);
  }
}

TEST_F(MessageBoxProtocol, DestroyingTheParentEndsItsLoopAndTheBoxWithoutHanging) {
  int result = -5;
  auto box = Make(L"Waiting", MB_OK, &result);
  box->GetCheckBox()->SetCheck(1);
  struct Destroyer : CWnd {
    CWnd* target = nullptr;
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
      if (m == WM_USER) target->DestroyWindow();
      return CWnd::WindowProc(m, w, l);
    }
  } destroyer;
  destroyer.target = &frame;
  ASSERT_TRUE(destroyer.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  destroyer.PostMessage(WM_USER);
  EXPECT_EQ(frame.RunModalLoopBounded(), -1);
  EXPECT_EQ(box->m_hWnd, nullptr);
  EXPECT_EQ(result, 0);
}

using MessageBoxScroll = BoxTest;

TEST_F(MessageBoxScroll, ScrollsOnlyPastSixLinesWithAnIconOrTenWithout) {
  struct Case {
    UINT icon;
    int lines;
    bool scrolls;
  } cases[] = {{MB_ICONEXCLAMATION, 6, false}, {MB_ICONEXCLAMATION, 7, true}, {0, 10, false}, {0, 11, true}};
  for (const Case& c : cases) {
    auto box = Make(Words(5 * c.lines), MB_OK | c.icon);
    EXPECT_EQ(static_cast<int>(box->GetLines().size()), c.lines);
    EXPECT_EQ(box->HasScrollBand(), c.scrolls) << c.icon << " " << c.lines;
  }
}

TEST_F(MessageBoxScroll, HoldingTheDownArrowScrollsEveryTenthSecondUntilTheLastPage) {
  auto box = Make(Words(5 * 13), MB_OK);  // 13 lines, 10 a page
  ASSERT_TRUE(box->HasScrollBand());
  // The down arrow: (610, 410)-(630, 430) in design units.
  const int x = kBoxRect.left + 620, y = kBoxRect.top + 420;
  MouseMove(x, y);
  MouseButton(x, y, true);
  Pump();
  EXPECT_EQ(box->GetFirstLine(), 1);
  Tick(100);
  EXPECT_EQ(box->GetFirstLine(), 2);
  MouseMove(x - 200, y);  // off the arrow: the repeat pauses
  Tick(100);
  EXPECT_EQ(box->GetFirstLine(), 2);
  MouseMove(x, y);
  for (int i = 0; i < 5; ++i) Tick(100);
  EXPECT_EQ(box->GetFirstLine(), 3);
  EXPECT_FALSE(box->IsDownEnabled());
  EXPECT_TRUE(box->IsUpEnabled());
  MouseButton(x, y, false);
  Pump();
}

TEST_F(MessageBoxScroll, DraggingTheThumbPastAnArrowShowsThatEndsPage) {
  auto box = Make(Words(5 * 30), MB_OK);  // 30 lines; the thumb starts just below the up arrow
  const int x = kBoxRect.left + 620;
  MouseMove(x, kBoxRect.top + 90);
  MouseButton(x, kBoxRect.top + 90, true);
  Pump();
  MouseMove(x, kBoxRect.top + 440);  // below the down arrow
  Pump();
  EXPECT_EQ(box->GetFirstLine(), 20);
  EXPECT_TRUE(box->IsUpEnabled());
  EXPECT_FALSE(box->IsDownEnabled());
  MouseMove(x, kBoxRect.top + 50);  // above the up arrow
  Pump();
  EXPECT_EQ(box->GetFirstLine(), 0);
  EXPECT_TRUE(box->IsDownEnabled());
  EXPECT_FALSE(box->IsUpEnabled());
  MouseButton(x, kBoxRect.top + 50, false);
  Pump();
}

using MessageBoxLook = BoxTest;

TEST_F(MessageBoxLook, MainStatesMatchTheirPictures) {
  struct Case {
    const char* golden;
    CString text;
    UINT flags;
    bool check, input, rtl;
  } cases[] = {
      {"message_box_question.png", L"Do you want to stop the recording of the film now?", MB_YESNO | MB_ICONQUESTION,
       false, false, false},
      {"message_box_scrolling.png", Words(5 * 14), MB_OKCANCEL, true, false, false},
      {"message_box_input.png", L"Enter the PIN of the card", MB_OKCANCEL | MB_DEFBUTTON2, false, true, false},
  };
  for (const Case& c : cases) {
    int check = 0;
    auto box = Make(c.text, c.flags, c.check ? &check : nullptr, c.input, L"Notice", c.rtl);
    Pump();
    HBITMAP shot = CaptureScreenRect(kBoxRect);
    EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(shot, Golden(c.golden), 2), "") << c.golden;
    ::DeleteObject(shot);
  }
}

using MessageBoxPictures = BoxTest;

// Every box shows the skin's one decoding of its pictures, the large background among them: a
// box after the first decodes and copies none.
TEST_F(MessageBoxPictures, LaterBoxesDecodeAndCopyNothing) {
  auto show = [&] {
    int check = 0;
    auto box = Make(Words(5 * 14), MB_YESNO | MB_ICONQUESTION, &check);
    box->Invalidate();
    box->UpdateWindow();
    Pump();
  };
  show();
  const int decodes = skin.Holder()->GetDecodeCount();
  const BitmapCopyCount copies = GetBitmapCopyCount();
  show();
  show();
  EXPECT_EQ(skin.Holder()->GetDecodeCount(), decodes);
  EXPECT_EQ(GetBitmapCopyCount().copies, copies.copies);
}

}  // namespace
