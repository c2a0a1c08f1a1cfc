// Label_test.cpp: the label, the self-scrolling file-list label and the sliding month label.
#include "ui/controls/Label.h"

#include <gtest/gtest.h>

#include "platform/gdi/testing/GoldenImage.h"
#include "platform/sys/Clock.h"
#include "ui/controls/FileListLabel.h"
#include "ui/controls/MonthLabel.h"
#include "ui/controls/testing/ControlHarness.h"

using namespace zanti::controls::testing;
using zplatform::win::testing::Pump;

namespace {

using Label = zplatform::win::testing::WinTest;

TEST_F(Label, DisabledLabelDrawsGreyAndParentColourIsNotUsed) {
  TestParent parent;
  parent.captionColor = RGB(255, 0, 0);
  CLabel l;
  l.SetControlSize(80, 20);
  ASSERT_TRUE(l.Create(L"\x2588\x2588\x2588", WS_VISIBLE, {0, 0, 80, 20}, &parent, 1));
  HBITMAP on = PrintControl(&l);
  l.EnableWindow(FALSE);
  HBITMAP off = PrintControl(&l);
  bool white = false, grey = false, red = false;
  for (int x = 0; x < 80; ++x) {
    COLORREF a = PixelOf(on, x, 10), b = PixelOf(off, x, 10);
    white |= a == RGB(255, 255, 255);
    grey |= b == RGB(0x8A, 0x8A, 0x8A);
    red |= a == RGB(255, 0, 0) || b == RGB(255, 0, 0);
  }
  EXPECT_TRUE(white);
  EXPECT_TRUE(grey);
  EXPECT_FALSE(red);
  ::DeleteObject(on);
  ::DeleteObject(off);
}

TEST_F(Label, OnAParentThatSetsNoBackgroundModeTheCaptionStillLiesOverTheBackdrop) {
  // A plain window (a mocked host, a frame without a page) leaves the memory DC as it is.
  CWnd plain;
  ASSERT_TRUE(plain.CreateEx(0, nullptr, L"plain", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
  CLabel l;
  l.SetControlSize(80, 40);
  ASSERT_TRUE(l.Create(L".", WS_VISIBLE, {0, 0, 80, 40}, &plain, 1));
  CaptureSolidBackground(l, 80, 40, RGB(0, 0, 128));
  HBITMAP shown = PrintControl(&l);
  // Only the full stop itself is ink: no opaque text box round it.
  int ink = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 80; ++x) ink += PixelOf(shown, x, y) != RGB(0, 0, 128);
  EXPECT_GT(ink, 0);
  EXPECT_LT(ink, 16);
  ::DeleteObject(shown);
  plain.DestroyWindow();
}

TEST_F(Label, KeysArePostedToTheParentAndRightToLeftIsNeverMirrored) {
  TestParent parent;
  CLabel l;
  l.m_bRightToLeft = TRUE;
  l.SetControlSize(80, 20);
  ASSERT_TRUE(l.Create(L"x", WS_VISIBLE, {0, 0, 80, 20}, &parent, 1));
  EXPECT_FALSE(l.GetExStyle() & WS_EX_LAYOUTRTL);
  l.SendMessage(WM_KEYDOWN, VK_UP, 3);
  l.SendMessage(WM_CHAR, 'x', 3);
  Pump();
  EXPECT_EQ(parent.Of(WM_KEYDOWN).size(), 1u);
}

TEST_F(Label, FileListThatFitsNeverScrolls) {
  TestParent parent;
  CFileListLabel l;
  l.SetListStyle(CFileListLabel::kLines | CFileListLabel::kScroll);
  l.SetControlSize(200, 100);
  l.AddItem(L"a.ts", nullptr);
  l.AddItem(L"b.ts", nullptr);
  ASSERT_TRUE(l.Create(L"", WS_VISIBLE, {0, 0, 200, 100}, &parent, 1));
  Pump();
  EXPECT_FALSE(l.IsScrolling());
  ASSERT_EQ(l.GetItems().size(), 2u);
  EXPECT_EQ(l.GetItems()[1].rect.top, l.GetItems()[0].rect.bottom);
}

TEST_F(Label, MarkedLineIsShownWithAnExclamationInRed) {
  TestParent parent;
  CFileListLabel l;
  l.SetControlSize(200, 40);
  int marker = 0;
  l.AddItem(L"\x2588\x2588\x2588\x2588", &marker);
  ASSERT_TRUE(l.Create(L"", WS_VISIBLE, {0, 0, 200, 40}, &parent, 1));
  EXPECT_EQ(l.GetItems()[0].text, CString(L"! \x2588\x2588\x2588\x2588"));
  // The first line's top is 0: drawn cut at the top (bottom-aligned in its rectangle).
  HBITMAP bmp = PrintControl(&l);
  bool red = false;
  for (int x = 0; x < 200; ++x)
    for (int y = 0; y < 40; ++y) red |= PixelOf(bmp, x, y) == RGB(255, 0, 0);
  EXPECT_TRUE(red);
  ::DeleteObject(bmp);
}

TEST_F(Label, WrappedTextTallerThanTheLabelMovesUpRestsAndMovesBack) {
  TestParent parent;
  CFileListLabel l;
  l.SetListStyle(CFileListLabel::kWrapped | CFileListLabel::kScroll);
  l.SetControlSize(60, 20);
  l.AddItem(L"one two three four five six seven eight nine ten", nullptr);
  ASSERT_TRUE(l.Create(L"", WS_VISIBLE, {0, 0, 60, 20}, &parent, 1));
  Pump();
  ASSERT_TRUE(l.IsScrolling());
  Tick(30);
  EXPECT_EQ(l.GetScrollOffset(), -1);
  Tick(30);
  EXPECT_EQ(l.GetScrollOffset(), -2);
  int last = 0;
  for (int i = 0; i < 400 && l.GetScrollOffset() != last; ++i) {
    last = l.GetScrollOffset();
    Tick(30);
  }
  int bottom = l.GetScrollOffset();
  EXPECT_LT(bottom, -2);
  for (int i = 0; i < 15; ++i) Tick(30);  // 30 + 450 ms of rest
  EXPECT_EQ(l.GetScrollOffset(), bottom);
  Tick(30);
  EXPECT_EQ(l.GetScrollOffset(), bottom + 1);
}

TEST_F(Label, RemoveAllItemsStopsScrollingAndLaysOutAgain) {
  TestParent parent;
  CFileListLabel l;
  l.SetListStyle(CFileListLabel::kLines | CFileListLabel::kScroll);
  l.SetControlSize(100, 20);
  for (int i = 0; i < 5; ++i) l.AddItem(L"line", nullptr);
  ASSERT_TRUE(l.Create(L"", WS_VISIBLE, {0, 0, 100, 20}, &parent, 1));
  Pump();
  EXPECT_TRUE(l.IsScrolling());
  Tick(30);
  EXPECT_EQ(l.GetItems()[0].rect.top, -2);
  l.RemoveAllItems();
  EXPECT_FALSE(l.IsScrolling());
  l.AddItem(L"only", nullptr);
  l.Invalidate(FALSE);
  Pump();
  EXPECT_EQ(l.GetItems()[0].rect.top, 0);
  EXPECT_FALSE(l.IsScrolling());
}

TEST_F(Label, MonthStepsForwardFromDecemberIntoTheNextYearAndFinishesARunningSlide) {
  TestParent parent;
  CMonthLabel m;
  m.m_tmMonth = CTime(2026, 12, 1, 0, 0, 0);
  m.m_nTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  m.SetControlSize(80, 30);
  ASSERT_TRUE(m.Create(L"", WS_VISIBLE, {0, 0, 80, 30}, &parent, 3430));
  m.StepMonth(1);
  EXPECT_TRUE(m.IsSliding());
  EXPECT_EQ(m.GetTarget().GetYear(), 2027);
  EXPECT_EQ(m.GetTarget().GetMonth(), 1);
  EXPECT_EQ(m.GetSlideOffset(), -10);
  Tick(30);
  EXPECT_EQ(m.GetSlideOffset(), -12);
  m.StepMonth(1);  // the running slide ends at once
  EXPECT_EQ(m.GetMonth().GetMonth(), 1);
  EXPECT_EQ(m.GetTarget().GetMonth(), 2);
  for (int i = 0; i < 20; ++i) Tick(30);
  EXPECT_FALSE(m.IsSliding());
  EXPECT_EQ(m.GetMonth().GetMonth(), 2);
  EXPECT_EQ(m.GetMonth().GetYear(), 2027);
  m.StepMonth(-1);
  EXPECT_EQ(m.GetSlideOffset(), 10);
  EXPECT_EQ(m.GetTarget().GetMonth(), 1);
  m.StepMonth(13);  // refused
  EXPECT_EQ(m.GetTarget().GetMonth(), 1);
}

}  // namespace
