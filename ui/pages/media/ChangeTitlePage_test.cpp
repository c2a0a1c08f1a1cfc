// ChangeTitlePage_test.cpp: the text-entry page under the page harness: what OK, Cancel, Back
// and the back command hand to the caller, a binding that belongs to one caller, the keyboard's
// place by aspect and language, the focus keys and the screen.
#include "ui/pages/media/ChangeTitlePage.h"

#include <gtest/gtest.h>

#include "platform/gdi/testing/GoldenImage.h"
#include "platform/win/testing/ScreenCapture.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/controls/EditControl.h"
#include "ui/controls/KeyboardCtrl.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/testing/PageHarness.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"

namespace {

using zanti::pages::testing::PageHarness;

// Drives the real text-entry page on a harness linker whose other pages are journaling test pages.
// Most tests open a caller page, then the text-entry page above it, bind a local string and call
// the page's handlers directly. They then look at the string, the flag, the active page, the
// keyboard or the focus. The bound locals are borrowed by the page, so they stay in scope while it
// is used.
constexpr int kCaller = 21, kOther = 25;

class ChangeTitlePageTest : public zplatform::win::testing::WinTest {
 protected:
  ChangeTitlePageTest() { zanti::pages::testing::UseGoldenClock(); }
  static void UseTextEntry(PageHarness& harness) {
    // Passing true makes the test pages run the base activation as well, and their events go to
    // this harness's journal.
    PageMaker others = zanti::pages::testing::TestPageMaker(&harness.Journal(), true);
    CPageLinkerTestPeer::SetPageMaker(harness.Linker(), [others](const PageClassSpec& spec, CPageLinker* linker) {
      // The explicit unique_ptr<CMorlPage> gives both returns the same type, which the lambda's
      // return type deduction requires.
      if (spec.nPageId == CChangeTitlePage::kPageId)
        return std::unique_ptr<CMorlPage>(std::make_unique<CChangeTitlePage>(linker));
      return others(spec, linker);
    });
  }
  // The caller's order: open the page, take it, bind the string.
  static CChangeTitlePage& Open(PageHarness& harness, CString* text, int* accepted) {
    // EXPECT is used here because ASSERT returns without a value, which a function returning a
    // reference cannot do.
    EXPECT_TRUE(harness.Linker().ActivatePage(CChangeTitlePage::kPageId, 0));
    auto* page = dynamic_cast<CChangeTitlePage*>(harness.Linker().GetActivePage());
    EXPECT_NE(page, nullptr);
    // Binding comes after activation: the page is then the current entry, so the one below it is
    // the caller.
    page->SetEditText(text, accepted);
    return *page;
  }
  static CString Shown(CChangeTitlePage& page) {
    CString text;
    if (CWnd* edit = page.GetCtrl(CChangeTitlePage::kEditField)) edit->GetWindowText(text);
    return text;
  }
  // Sets the field's text directly, without key messages. A failed ASSERT leaves only this helper,
  // and the calling test goes on.
  static void Type(CChangeTitlePage& page, const CString& text) {
    auto* edit = dynamic_cast<CEditControl*>(page.GetCtrl(CChangeTitlePage::kEditField));
    ASSERT_NE(edit, nullptr);
    edit->SetText(text);
  }
};

TEST_F(ChangeTitlePageTest, EachWayOutHandsTheCallerWhatItPromises) {
  struct Case {
    const char* name;
    bool command;  // the back command instead of a button
    UINT id;
    bool withFlag;
    const wchar_t* text;  // typed
    const wchar_t* result;
    int flag;
  };
  // The flag starts at 1 in each case, so 1 after OK means the page left it alone, while 0 after
  // Cancel or Back was written by the page. Without a flag the local stays 1 even though the text
  // is cancelled. The empty text case shows that OK may clear the caller's title.
  const Case cases[] = {
      {"Ok", false, CChangeTitlePage::kOkButton, true, L"News at nine", L"News at nine", 1},
      {"OkEmptyText", false, CChangeTitlePage::kOkButton, true, L"", L"", 1},
      {"Cancel", false, CChangeTitlePage::kCancelButton, true, L"changed", L"Old title", 0},
      {"Back", false, 3006, true, L"changed", L"Old title", 0},
      {"BackCommand", true, 32800, true, L"changed", L"Old title", 0},
      {"CancelWithoutFlag", false, CChangeTitlePage::kCancelButton, false, L"changed", L"Old title", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new harness for each case keeps a binding or kept page of one case out of the next.
    PageHarness harness(2);
    UseTextEntry(harness);
    ASSERT_TRUE(harness.Linker().ActivatePage(kCaller, 0));
    CString text = L"Old title";
    int flag = 1;
    CChangeTitlePage& page = Open(harness, &text, c.withFlag ? &flag : nullptr);
    EXPECT_EQ(Shown(page), CString(L"Old title"));
    Type(page, c.text);
    if (c.command)
      EXPECT_TRUE(page.OnCommand(c.id));
    else
      EXPECT_TRUE(page.OnBtnClicked(c.id));
    // The caller is active again whichever way the page was left.
    EXPECT_EQ(harness.Linker().GetActivePageId(), kCaller);
    EXPECT_EQ(text, CString(c.result));
    EXPECT_EQ(flag, c.flag);
  }
}

TEST_F(ChangeTitlePageTest, ABindingHoldsForItsCallerOnly) {
  PageHarness harness(2);
  UseTextEntry(harness);
  ASSERT_TRUE(harness.Linker().ActivatePage(kCaller, 0));
  CString text = L"First";
  // The stack now has the caller 21 with the text-entry page above it, and the binding remembers
  // 21.
  CChangeTitlePage& page = Open(harness, &text, nullptr);
  // Back from a page above: the same caller, the same binding, its text shown again.
  ASSERT_TRUE(harness.Linker().ActivatePage(kOther, 0));
  ASSERT_TRUE(harness.Linker().ActivatePreviousPage());
  // The same object has to come back, as the binding is stored in the page itself.
  ASSERT_EQ(harness.Linker().GetActivePage(), &page);
  EXPECT_EQ(Shown(page), CString(L"First"));
  // The kept page opened by another caller that has not bound yet writes nothing of the first's.
  ASSERT_TRUE(harness.Linker().ActivatePage(kOther, 0));
  ASSERT_TRUE(harness.Linker().ActivatePage(CChangeTitlePage::kPageId, 0));
  // Again the kept object, so it still carries the first caller's pointers until activation
  // compares the page below, now 25, with the remembered 21.
  ASSERT_EQ(harness.Linker().GetActivePage(), &page);
  Type(page, L"typed for another");
  // OK still answers TRUE and leaves the page; with the binding dropped it has no string to write
  // to.
  EXPECT_TRUE(page.OnBtnClicked(CChangeTitlePage::kOkButton));
  EXPECT_EQ(text, CString(L"First"));
}

TEST_F(ChangeTitlePageTest, TheKeyboardSitsByAspectAndLanguage) {
  struct Case {
    int aspect;
    DWORD language;
    CRect rect;
    int fontSize;
  };
  // The last row differs from the third in language only: left and right change, while top, bottom
  // and font size stay.
  const Case cases[] = {
      {0, 1033, {412, 360, 1206, 970}, 400}, {1, 1033, {412, 341, 1206, 909}, 375},
      {2, 1033, {412, 271, 1206, 700}, 281}, {3, 1033, {412, 294, 1206, 771}, 312},
      {2, 1025, {54, 271, 848, 700}, 281},
  };
  for (const Case& c : cases) {
    // Puts both inputs in one number: aspect 2 with language 1025 is traced as 21025.
    SCOPED_TRACE(c.aspect * 10000 + static_cast<int>(c.language));
    PageHarness harness(c.aspect, c.language);
    UseTextEntry(harness);
    ASSERT_TRUE(harness.Linker().ActivatePage(kCaller, 0));
    CString text;
    CChangeTitlePage& page = Open(harness, &text, nullptr);
    EXPECT_EQ(page.GetKeyboardRect(), c.rect);
    EXPECT_EQ(page.GetKeyboardFontSize(), c.fontSize);
    // An ASSERT, because the lines below call through this pointer.
    ASSERT_NE(page.GetKeyboard(), nullptr);
    EXPECT_NE(page.GetKeyboard()->GetSafeHwnd(), nullptr);
    EXPECT_EQ(page.GetKeyboard()->GetDlgCtrlID(), static_cast<int>(CChangeTitlePage::kKeyboard));
  }
}

TEST_F(ChangeTitlePageTest, TheKeyboardLivesWhileThePageIsActive) {
  PageHarness harness(2);
  UseTextEntry(harness);
  ASSERT_TRUE(harness.Linker().ActivatePage(kCaller, 0));
  CString text;
  CChangeTitlePage& page = Open(harness, &text, nullptr);
  ASSERT_NE(page.GetKeyboard(), nullptr);
  ASSERT_TRUE(harness.Linker().ActivatePage(kOther, 0));
  // The page object is still on the stack, so it can be asked; deactivation has reset its
  // keyboard.
  EXPECT_EQ(page.GetKeyboard(), nullptr);
}

TEST_F(ChangeTitlePageTest, ArrowKeysWalkBetweenFieldKeyboardAndButtons) {
  PageHarness harness(2);
  UseTextEntry(harness);
  ASSERT_TRUE(harness.Linker().ActivatePage(kCaller, 0));
  CString text;
  CChangeTitlePage& page = Open(harness, &text, nullptr);
  CWnd* edit = page.GetCtrl(CChangeTitlePage::kEditField);
  CWnd* ok = page.GetCtrl(CChangeTitlePage::kOkButton);
  CWnd* cancel = page.GetCtrl(CChangeTitlePage::kCancelButton);
  // Valid only while the page stays active, so no step below may switch pages.
  CWnd* keyboard = page.GetKeyboard();
  // Without this check a missing control could match an empty focus and pass.
  ASSERT_TRUE(edit != nullptr && ok != nullptr && cancel != nullptr && keyboard != nullptr);
  struct Step {
    CWnd* from;
    UINT key;
    CWnd* to;
  };
  // No device view runs, so Up and Down swap the two buttons.
  const Step steps[] = {{edit, VK_RIGHT, ok}, {keyboard, VK_LEFT, ok}, {ok, VK_LEFT, edit},
                        {edit, VK_UP, keyboard}, {keyboard, VK_DOWN, edit}, {ok, VK_UP, cancel},
                        {cancel, VK_DOWN, ok}};
  // Each step sets its own starting focus, so the steps do not build on one another and can be
  // reordered or extended freely.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.key);
    s.from->SetFocus();
    EXPECT_TRUE(page.OnKeyDown(s.key, 1, 0));
    EXPECT_EQ(CWnd::GetFocus(), s.to);
  }
}

TEST_F(ChangeTitlePageTest, ShownPageMatchesTheGolden) {
  PageHarness harness(2);
  UseTextEntry(harness);
  ASSERT_TRUE(harness.Linker().ActivatePage(kCaller, 0));
  CString text = L"Evening news";
  CChangeTitlePage& page = Open(harness, &text, nullptr);
  // The harness's frame paints no page of its own: the page draws itself, then its controls.
  CRect client;
  // The client rectangle in the frame's own coordinates is what gets drawn; the window rectangle
  // in screen coordinates is what gets captured later.
  harness.Frame().GetClientRect(&client);
  CDC* dc = page.GetFrameDC();
  ASSERT_NE(dc, nullptr);
  // Drawing comes before the pump: Draw lets the keyboard copy the page behind it and invalidates
  // it, and the pump then gives the controls their turn to paint.
  page.DrawPage(dc, client);
  page.ReleaseFrameDC(dc);
  harness.Pump();
  CRect rect;
  harness.Frame().GetWindowRect(&rect);
  // This copies the screen itself, so the frame has to be visible and uncovered there.
  HBITMAP shot = zplatform::win::testing::CaptureScreenRect(rect);
  ASSERT_NE(shot, nullptr);
  // An EXPECT, so that the bitmap is still deleted after a mismatch.
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(shot, ZANTI_SOURCE_DIR "/ui/pages/media/testdata/text_entry_16x9.png", 2), "");
  ::DeleteObject(shot);
}

}  // namespace
