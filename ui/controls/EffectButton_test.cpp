// EffectButton_test.cpp: the skinned push button's images, clicks, keys and focus notices.
#include "ui/controls/EffectButton.h"

#include <gtest/gtest.h>

#include "platform/gdi/testing/GoldenImage.h"
#include "platform/win/testing/MessageJournal.h"
#include "ui/controls/ControlMessages.h"
#include "ui/controls/testing/ControlHarness.h"

using namespace zanti::controls::testing;
using zplatform::win::testing::Expect;
using zplatform::win::testing::MatchesSequence;
using zplatform::win::testing::Pump;

namespace {

// The index is the state number, so a pixel of a drawn button tells which state image was used.
constexpr COLORREF kStateColors[4] = {RGB(40, 40, 160), RGB(160, 40, 40), RGB(40, 160, 40), RGB(90, 90, 90)};

// The parent is declared before the button, so it is destroyed after it and outlives the child
// window.
struct ButtonFixture : zplatform::win::testing::WinTest {
  TestParent parent{{0, 0, 400, 200}};
  CEffectButton button;
  // Size and images are set before Create, so the window starts with its skin complete. The
  // default rectangle is 100 by 40, the same as the design size, so nothing is stretched. The pump
  // lets the first paint finish before a test starts to look.
  void Make(RECT r = {10, 10, 110, 50}, int id = 3005) {
    button.SetControlSize(100, 40);
    for (int i = 0; i < 4; ++i) button.SetImage(i, SolidBitmap(100, 40, kStateColors[i]));
    // A failed ASSERT leaves just the function it stands in, which must return void; the calling
    // test goes on after Make.
    ASSERT_TRUE(button.Create(L"OK", WS_VISIBLE | WS_TABSTOP, r, &parent, static_cast<UINT>(id)));
    Pump();
  }
  // The journal's entries of the toolkit's notices and passed-on input only.
  std::vector<MessageJournalEntry> Journal() {
    std::vector<MessageJournalEntry> kept;
    // Reading the journal also stops it, so a test pumps first and calls this once at its end. The
    // filter drops window traffic that the parent does not record, which would otherwise upset the
    // comparison with a short expected sequence.
    for (const auto& e : StopMessageJournalForTesting())
      if (parent.Records(e.message)) kept.push_back(e);
    return kept;
  }
};

using EffectButton = ButtonFixture;

TEST_F(EffectButton, ClickInsideSendsPressFocusAndClicked) {
  Make();
  EXPECT_EQ(button.GetCurrentImageIndex(), 0);
  // Started after Make, so nothing from the creation of the button gets into the sequence.
  StartMessageJournalForTesting({parent.m_hWnd});
  zplatform::win::testing::MouseButton(30, 20, true);
  Pump();
  EXPECT_EQ(button.GetCurrentImageIndex(), 1);
  zplatform::win::testing::MouseButton(30, 20, false);
  Pump();
  // The image after the release is 2 and not 0, because the press has also given the button the
  // focus.
  EXPECT_EQ(button.GetCurrentImageIndex(), 2);
  auto j = Journal();
  // The WM_BUTTON_FOCUS of the focus change comes before the press is passed on.
  EXPECT_TRUE(MatchesSequence(j,
                              {{WM_BUTTON_FOCUS, false, false, true, 3005},
                               {WM_LBUTTONDOWN},
                               {WM_COMMAND, false, false, true, MAKEWPARAM(3005, BN_CLICKED)}},
                              parent.m_hWnd));
  // One notice for the whole click: the focus arrives with the press, and the release reports no
  // second change.
  ASSERT_EQ(parent.Of(WM_BUTTON_FOCUS).size(), 1u);
  EXPECT_EQ(parent.Of(WM_BUTTON_FOCUS)[0].code, static_cast<UINT>(NM_SETFOCUS));
  // BN_CLICKED is 0, so the wParam expected above equals the plain id 3005; the window handle
  // travels in lParam.
  EXPECT_EQ(parent.Of(WM_COMMAND)[0].lParam, reinterpret_cast<LPARAM>(button.m_hWnd));
}

TEST_F(EffectButton, ReleaseOutsideGivesNoCommandAndShowsFocusImage) {
  Make();
  zplatform::win::testing::MouseButton(30, 20, true);
  Pump();
  // The point lies outside the button (10..110 by 10..50) while the mouse button is still held, so
  // the move reaches the control through mouse capture.
  zplatform::win::testing::MouseMove(300, 150);
  Pump();
  EXPECT_EQ(button.GetCurrentImageIndex(), 2);  // dragged out
  zplatform::win::testing::MouseMove(40, 30);
  Pump();
  EXPECT_EQ(button.GetCurrentImageIndex(), 1);  // back in
  zplatform::win::testing::MouseButton(300, 150, false);
  Pump();
  EXPECT_TRUE(parent.Of(WM_COMMAND).empty());
  EXPECT_EQ(button.GetCurrentImageIndex(), 2);
}

TEST_F(EffectButton, EnterHeldDownShowsPressedAndClicksOncePerRelease) {
  Make();
  button.SetFocus();
  // Bit 30 of lParam says that the key was already down: clear on the first message, set on the
  // two repeats, as when a key is held.
  for (int i = 0; i < 3; ++i) button.SendMessage(WM_KEYDOWN, VK_RETURN, 1 | (i ? 0x40000000 : 0));
  EXPECT_EQ(button.GetCurrentImageIndex(), 1);
  EXPECT_TRUE(parent.Of(WM_COMMAND).empty());
  // Bits 30 and 31 are set as in a real key release. Three key-downs and this one key-up must add
  // up to a single command.
  button.SendMessage(WM_KEYUP, VK_RETURN, 0xC0000001);
  EXPECT_EQ(parent.Of(WM_COMMAND).size(), 1u);
  EXPECT_EQ(button.GetCurrentImageIndex(), 2);
  button.SendMessage(WM_KEYDOWN, VK_SPACE, 1);
  button.SendMessage(WM_KEYUP, VK_SPACE, 0xC0000001);
  EXPECT_EQ(parent.Of(WM_COMMAND).size(), 2u);
}

TEST_F(EffectButton, OtherKeysArePostedToTheParentUnchanged) {
  Make();
  StartMessageJournalForTesting({parent.m_hWnd});
  // The two lParam values are mere markers, chosen to differ, so that a lost or rebuilt lParam
  // shows up below.
  button.SendMessage(WM_KEYDOWN, VK_DOWN, 0x1234);
  button.SendMessage(WM_KEYUP, VK_DOWN, 0x4321);
  Pump();
  auto j = Journal();
  // The first flag is true here and false for the sent notices of the click test: these messages
  // are posted, hence the pump before the journal is read.
  ASSERT_TRUE(MatchesSequence(j, {{WM_KEYDOWN, true, false, true, VK_DOWN}, {WM_KEYUP, true, false, true, VK_DOWN}},
                              parent.m_hWnd));
  EXPECT_EQ(j[0].lParam, 0x1234);
  EXPECT_EQ(button.GetCurrentImageIndex(), 0);
}

TEST_F(EffectButton, KeepPressedButtonStaysPressedWhenFocusMoves) {
  Make();
  CEffectButton other;
  other.SetControlSize(100, 40);
  ASSERT_TRUE(other.Create(L"", WS_VISIBLE, {10, 60, 110, 100}, &parent, 3006));
  button.SetKeepPressed(true);
  button.SetFocus();
  button.SetState(1);
  other.SetFocus();
  EXPECT_EQ(button.GetCurrentImageIndex(), 1);
  auto focus = parent.Of(WM_BUTTON_FOCUS);
  // Asserted first because the next line indexes size() - 2. The last two notices must be the loss
  // by this button and then the gain by the other one.
  ASSERT_GE(focus.size(), 2u);
  EXPECT_EQ(focus[focus.size() - 2].code, static_cast<UINT>(NM_KILLFOCUS));
  EXPECT_EQ(focus.back().code, static_cast<UINT>(NM_SETFOCUS));
}

TEST_F(EffectButton, HighlightedButtonShowsFocusImageAfterLosingFocus) {
  Make();
  CEffectButton other;
  other.SetControlSize(100, 40);
  ASSERT_TRUE(other.Create(L"", WS_VISIBLE, {10, 60, 110, 100}, &parent, 3006));
  // Without SetKeepPressed the pressed image does not survive the change of focus, but the
  // highlight does: image 2 remains. SetState(0) further down removes the highlight, and the same
  // focus moves then end at image 0.
  button.SetState(1);
  button.SetFocus();
  other.SetFocus();
  EXPECT_EQ(button.GetCurrentImageIndex(), 2);
  button.SetState(0);
  button.SetFocus();
  other.SetFocus();
  EXPECT_EQ(button.GetCurrentImageIndex(), 0);
}

TEST_F(EffectButton, DisabledShowsImageThreeAndEnabledImageZero) {
  Make();
  // EnableWindow delivers WM_ENABLE before it returns, so the image can be checked without a pump.
  button.EnableWindow(FALSE);
  EXPECT_EQ(button.GetCurrentImageIndex(), 3);
  button.EnableWindow(TRUE);
  EXPECT_EQ(button.GetCurrentImageIndex(), 0);
}

TEST_F(EffectButton, SecondClickOfADoubleClickNeitherPressesNorClicks) {
  Make();
  zplatform::win::testing::Click(30, 20);
  Pump();
  ASSERT_EQ(parent.Of(WM_COMMAND).size(), 1u);
  zplatform::win::testing::MouseButton(30, 20, true);  // within the double-click time: WM_LBUTTONDBLCLK
  Pump();
  // Image 2 is left from the first click; a 1 here would mean that the double-click message had
  // been taken for a press. The release that follows then has no press to complete, and the count
  // stays at 1.
  EXPECT_EQ(button.GetCurrentImageIndex(), 2);
  zplatform::win::testing::MouseButton(30, 20, false);
  Pump();
  EXPECT_EQ(parent.Of(WM_COMMAND).size(), 1u);
}

TEST_F(EffectButton, NullImageStillDrawsCaptionAndNoParentSendsNothing) {
  CEffectButton lone;
  lone.SetControlSize(100, 40);
  ASSERT_TRUE(lone.CreateEx(0, nullptr, L"x", WS_POPUP | WS_VISIBLE, {0, 0, 100, 40}, nullptr, 0));
  // Sent straight to the window in client coordinates. The button has neither images nor a parent,
  // so the state index must still move from press to release while the bitmap stays null.
  lone.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(lone.GetCurrentImageIndex(), 1);
  EXPECT_EQ(lone.GetCurrentImage(), nullptr);
  lone.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(lone.GetCurrentImageIndex(), 2);
}

TEST_F(EffectButton, ANewCaptionRepaintsTheButton) {
  Make();
  RECT pending{};
  // GetUpdateRect returns zero when nothing waits to be painted. This must hold first, or the
  // check after SetWindowText would prove nothing.
  ASSERT_FALSE(::GetUpdateRect(button.GetSafeHwnd(), &pending, FALSE)) << "painted after the pump";
  button.SetWindowText(L"Stop");
  // No pump may come between the new caption and this check, since painting would empty the update
  // region again.
  EXPECT_TRUE(::GetUpdateRect(button.GetSafeHwnd(), &pending, FALSE)) << "the old caption would stay on the screen";
}

TEST_F(EffectButton, FourStatesAtTwiceTheDesignSizeMatchTheGolden) {
  // Each state drawn at 200x80 for a 100x40 design, stacked into one 200x320 picture.
  Make({0, 0, 200, 80});
  button.SetWindowText(L"Play");
  parent.captionColor = RGB(255, 255, 255);
  void* bits = nullptr;
  BITMAPINFO bi{};
  // The negative height makes the bitmap top-down, so state i occupies the rows from 80 * i
  // downwards.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 200, -320, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  HBITMAP sheet = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC sheetDc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(sheetDc, sheet);
  const int states[4] = {0, 1, 2, 3};
  for (int i = 0; i < 4; ++i) {
    button.SetState(states[i]);
    // The test owns the returned bitmap and deletes it in each pass, after putting the old object
    // back into the DC; GDI does not delete a bitmap that is still selected.
    HBITMAP one = PrintControl(&button);
    HDC oneDc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ o = ::SelectObject(oneDc, one);
    ::BitBlt(sheetDc, 0, 80 * i, 200, 80, oneDc, 0, 0, SRCCOPY);
    ::SelectObject(oneDc, o);
    ::DeleteDC(oneDc);
    ::DeleteObject(one);
  }
  ::SelectObject(sheetDc, old);
  ::DeleteDC(sheetDc);
  // The sheet has been taken out of its DC by now, so the comparison gets a bitmap that no DC
  // holds.
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(sheet, Golden("button_states.png"), 0), "");
  EXPECT_EQ(PixelOf(sheet, 2, 2), kStateColors[0]);
  // Row 82 is 80 + 2, the same near-corner spot in the second band, away from the caption.
  EXPECT_EQ(PixelOf(sheet, 2, 82), kStateColors[1]);
  ::DeleteObject(sheet);
}

}  // namespace
