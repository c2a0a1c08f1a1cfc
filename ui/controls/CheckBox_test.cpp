// CheckBox_test.cpp: check and radio behaviour, hit area and images of the skinned check box.
#include "ui/controls/CheckBox.h"

#include <gtest/gtest.h>

#include "platform/gdi/testing/GoldenImage.h"
#include "platform/sys/testing/TestClock.h"
#include "platform/win/testing/MessageJournal.h"
#include "ui/controls/testing/ControlHarness.h"

using namespace zanti::controls::testing;
using zplatform::win::testing::MatchesSequence;
using zplatform::win::testing::Pump;

namespace {

// Checked entries reddish, unchecked bluish; 20x20 boxes.
void GiveImages(CCheckBox& box) {
  // Entries 0-3 are left out because the control fills them itself from these eight.
  for (int i = 4; i < 12; ++i) {
    bool checked = (i % 2) == 0;
    // The shade grows by 20 per state, so each of the eight images has its own colour: entry 8,
    // checked with focus, is (200, 100, 100).
    int shade = 60 + 20 * ((i - 4) / 2);
    box.SetImage(i, SolidBitmap(20, 20, checked ? RGB(200, shade, shade) : RGB(shade, shade, 200)));
  }
}

// Each test creates its boxes on one recording parent. Make returns ownership, so a box's window
// lasts as long as the pointer in the test.
struct CheckFixture : zplatform::win::testing::WinTest {
  TestParent parent{{0, 0, 400, 300}};
  std::unique_ptr<CCheckBox> Make(bool radio, bool notify, int y, int id, DWORD extra = 0, bool rtl = false) {
    auto box = std::make_unique<CCheckBox>(radio, notify);
    // Direction and size come before the images, because OnImageSet uses both to place the
    // caption.
    box->m_bRightToLeft = rtl;
    box->SetControlSize(120, 20);
    // OnCreate copies the table into the current entries, so the images must already be there.
    GiveImages(*box);
    EXPECT_TRUE(box->Create(L"Option", WS_VISIBLE | WS_TABSTOP | extra, {10, y, 130, y + 20}, &parent,
                            static_cast<UINT>(id)));
    return box;
  }
};

using CheckBox = CheckFixture;

TEST_F(CheckBox, ClickOnTheBoxTogglesAndTheCaptionIsNotClickable) {
  auto box = Make(false, true, 10, 4170);
  Pump();
  EXPECT_EQ(box->GetCheck(), 0);
  // The box covers window x 10 to 30; 80 is inside the control but beyond the image, which is the
  // hit area.
  zplatform::win::testing::Click(80, 15);  // on the caption
  Pump();
  EXPECT_EQ(box->GetCheck(), 0);
  EXPECT_TRUE(parent.Of(WM_COMMAND).empty());
  AdvanceTestClockForTesting(1000);
  zplatform::win::testing::Click(15, 15);
  Pump();
  EXPECT_EQ(box->GetCheck(), 1);
  EXPECT_EQ(parent.Of(WM_COMMAND).size(), 1u);
  EXPECT_EQ(box->GetCurrentImage(), box->GetImage(8));  // checked focus
}

TEST_F(CheckBox, WithoutNotifyAClickSendsNoCommand) {
  auto box = Make(false, false, 10, 4170);
  box->SendMessage(WM_KEYDOWN, VK_SPACE, 1);
  // The flags are those of a real key release: repeat count 1 with the previous-state and
  // transition bits set.
  box->SendMessage(WM_KEYUP, VK_SPACE, 0xC0000001);
  EXPECT_EQ(box->GetCheck(), 1);
  EXPECT_TRUE(parent.Of(WM_COMMAND).empty());
}

TEST_F(CheckBox, SetCheckTakesZeroOrOneOnlyAndNotifiesNothing) {
  auto box = Make(false, true, 10, 4170);
  box->SetCheck(1);
  EXPECT_EQ(box->GetCheck(), 1);
  // Without the focus the control shows state 0. Entries 0-3 hold the same pointers as their
  // sources, so comparing with entry 4 works.
  EXPECT_EQ(box->GetCurrentImage(), box->GetImage(4));
  // A refused value still counts as handled and answers 0.
  EXPECT_EQ(box->SendMessage(BM_SETCHECK, 2), 0);
  EXPECT_EQ(box->GetCheck(), 1);
  box->SetCheck(0);
  EXPECT_EQ(box->GetCurrentImage(), box->GetImage(5));
  EXPECT_TRUE(parent.Of(WM_COMMAND).empty());
}

TEST_F(CheckBox, CheckingARadioUnchecksTheGroupsCheckedOneWithoutNotifyingIt) {
  // WS_GROUP here and on the fourth button bounds the dialog group to the first three.
  auto r1 = Make(true, true, 10, 101, WS_GROUP);
  auto r2 = Make(true, true, 40, 102);
  auto r3 = Make(true, true, 70, 103);
  auto outside = Make(true, true, 100, 104, WS_GROUP);  // next group
  outside->SetCheck(1);
  r1->SetCheck(1);
  Pump();
  // The journal starts after the setup, so the BM_SETCHECK messages sent above are not in it.
  StartMessageJournalForTesting({r1->m_hWnd, parent.m_hWnd, outside->m_hWnd});
  r3->SendMessage(WM_KEYDOWN, VK_SPACE, 1);
  r3->SendMessage(WM_KEYUP, VK_SPACE, 0xC0000001);
  std::vector<MessageJournalEntry> j;
  for (const auto& e : StopMessageJournalForTesting())
    if (e.message == BM_SETCHECK || e.message == WM_COMMAND) j.push_back(e);
  // The old choice is cleared by one sent BM_SETCHECK with 0, and the parent hears only of button
  // 103.
  EXPECT_TRUE(MatchesSequence(j, {{BM_SETCHECK, false, false, true, 0}}, r1->m_hWnd));
  EXPECT_TRUE(MatchesSequence(j, {{WM_COMMAND, false, false, true, MAKEWPARAM(103, BN_CLICKED)}}, parent.m_hWnd));
  EXPECT_TRUE(MatchesSequence(j, {}, outside->m_hWnd));
  EXPECT_EQ(r1->GetCheck(), 0);
  EXPECT_EQ(r2->GetCheck(), 0);
  EXPECT_EQ(r3->GetCheck(), 1);
  EXPECT_EQ(outside->GetCheck(), 1);
  // A click on the checked radio changes nothing but still notifies.
  r3->SendMessage(WM_KEYUP, VK_SPACE, 0xC0000001);
  EXPECT_EQ(r3->GetCheck(), 1);
  // One command came from choosing the third button and one from clicking it again; the SetCheck
  // calls and the unchecked button added none.
  EXPECT_EQ(parent.Of(WM_COMMAND).size(), 2u);
}

TEST_F(CheckBox, RightToLeftDrawsTheBoxAtTheRightAndTheCaptionUnmirrored) {
  parent.captionColor = RGB(255, 255, 0);
  auto ltr = Make(false, false, 10, 1);
  auto rtl = Make(false, false, 40, 2, 0, true);
  rtl->SetCheck(1);
  CaptureSolidBackground(*ltr, 120, 20, RGB(30, 30, 30));
  CaptureSolidBackground(*rtl, 120, 20, RGB(30, 30, 30));
  HBITMAP a = PrintControl(ltr.get());
  HBITMAP b = PrintControl(rtl.get());
  EXPECT_EQ(PixelOf(a, 5, 10), RGB(60, 60, 200));
  // The box now covers x 100 to 119, and 114 mirrors the 5 used above (119 - 5). The colours are
  // those of entry 5, unchecked, and entry 4, checked.
  EXPECT_EQ(PixelOf(b, 114, 10), RGB(200, 60, 60));
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(a, Golden("checkbox_ltr.png"), 0), "");
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(b, Golden("checkbox_rtl.png"), 0), "");
  ::DeleteObject(a);
  ::DeleteObject(b);
}

}  // namespace
