// CommonControl_test.cpp: the base pipeline: scaling, background cache, dimming, images, the
// family class and message redirection.
#include "ui/controls/CommonControl.h"

#include <gtest/gtest.h>

#include "platform/gdi/testing/GoldenImage.h"
#include "platform/win/testing/MessageJournal.h"
#include "ui/controls/testing/ControlHarness.h"

using namespace zanti::controls::testing;
using zplatform::win::testing::Expect;
using zplatform::win::testing::MatchesSequence;
using zplatform::win::testing::Pump;

namespace {

zanti::controls::ControlClass g_probeClass(L"ProbeEx", CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS);

// Draws a blue block and a red line in design units, and records what reaches it.
class Probe : public CCommonControl {
 public:
  explicit Probe(bool family = true) : CCommonControl(WM_CTLCOLORSTATIC) {
    if (family) SetFamilyClass(&g_probeClass);
  }
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, L"", style, rect, parent, id);
  }
  using CWnd::Create;  // the window form stays visible; it takes more arguments, so no call changes
  std::vector<CPoint> clicks;
  std::vector<CRect> areas;
  std::vector<UINT> keys;
  int fontChanges = 0, layouts = 0;
  std::vector<int> imageSets;
  COLORREF Key() const { return m_crColorKey; }

 protected:
  void DrawControl(CDC* dc, const RECT* area, CDC*) override {
    areas.emplace_back(area);
    dc->FillSolidRect(10, 5, 20, 10, RGB(0, 0, 255));
    dc->FillSolidRect(0, 19, 50, 1, RGB(255, 0, 0));
  }
  void OnFontChanged(CFont*) override { ++fontChanges; }
  void UpdateLayout() override { ++layouts; }
  void OnImageSet(int i, CBitmap*) override { imageSets.push_back(i); }
  void OnLButtonDown(UINT, CPoint pt) override { clicks.push_back(DesignPoint(MAKELPARAM(pt.x, pt.y))); }
  void OnKeyDown(UINT ch, UINT, UINT) override { keys.push_back(ch); }
  void OnChar(UINT ch, UINT, UINT) override { keys.push_back(ch); }
};

using CommonControl = zplatform::win::testing::WinTest;

TEST_F(CommonControl, TwiceTheDesignSizeDrawsEverythingDoubled) {
  TestParent parent;
  Probe c;
  c.SetControlSize(50, 20);
  ASSERT_TRUE(c.Create(WS_VISIBLE, {0, 0, 100, 40}, &parent, 10));
  EXPECT_FLOAT_EQ(c.GetScaleX(), 2.0f);
  EXPECT_FLOAT_EQ(c.GetScaleY(), 2.0f);
  HBITMAP bmp = PrintControl(&c);
  EXPECT_EQ(PixelOf(bmp, 20, 10), RGB(0, 0, 255));
  EXPECT_EQ(PixelOf(bmp, 59, 29), RGB(0, 0, 255));
  EXPECT_NE(PixelOf(bmp, 60, 30), RGB(0, 0, 255));
  EXPECT_EQ(PixelOf(bmp, 0, 38), RGB(255, 0, 0));
  EXPECT_EQ(PixelOf(bmp, 99, 39), RGB(255, 0, 0));
  ASSERT_FALSE(c.areas.empty());
  EXPECT_EQ(c.areas.back(), CRect(0, 0, 50, 20));  // a print draws the whole design area
  ::DeleteObject(bmp);
}

TEST_F(CommonControl, ClickAtWindowPointIsTestedAtDesignPoint) {
  TestParent parent;
  Probe c;
  c.SetControlSize(50, 20);
  ASSERT_TRUE(c.Create(WS_VISIBLE, {0, 0, 100, 40}, &parent, 10));
  c.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 40));
  c.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(33, 7));
  ASSERT_EQ(c.clicks.size(), 2u);
  EXPECT_EQ(c.clicks[0], CPoint(50, 20));
  EXPECT_EQ(c.clicks[1], CPoint(16, 3));  // truncated toward zero
}

TEST_F(CommonControl, PaintDrawsAreaRoundedUpFromUpdateRectangle) {
  TestParent parent;
  Probe c;
  c.SetControlSize(30, 30);
  ASSERT_TRUE(c.Create(WS_VISIBLE, {0, 0, 90, 60}, &parent, 10));
  Pump();
  c.areas.clear();
  CRect r(10, 10, 31, 31);
  c.InvalidateRect(&r, FALSE);
  c.UpdateWindow();
  ASSERT_EQ(c.areas.size(), 1u);
  // 10/3 = 3.33 -> 4, 10/2 = 5 -> 5 (5.999), 31/3 = 10.33 -> 11, 31/2 = 15.5 -> 16.
  EXPECT_EQ(c.areas[0], CRect(4, 5, 11, 16));
  EXPECT_FALSE(parent.colorQueries.empty());
  EXPECT_EQ(parent.colorQueries.back(), static_cast<UINT>(WM_CTLCOLORSTATIC));
}

TEST_F(CommonControl, CapturedBackgroundShowsBehindAndSizingOrMovingDropsIt) {
  TestParent parent;
  Probe c;
  c.SetControlSize(50, 20);
  ASSERT_TRUE(c.Create(WS_VISIBLE, {0, 0, 100, 40}, &parent, 10));
  // The parent's design-unit background: green, at (5, 5) of a 200x100 surface.
  CBitmap* page = SolidBitmap(200, 100, RGB(0, 128, 0));
  CDC pageDc;
  pageDc.CreateCompatibleDC(nullptr);
  CBitmap* old = pageDc.SelectObject(page);
  POINT at{5, 5};
  c.CaptureBackground(&pageDc, &at);
  pageDc.SelectObject(old);
  delete page;
  EXPECT_TRUE(c.HasBackground());
  HBITMAP bmp = PrintControl(&c);
  EXPECT_EQ(PixelOf(bmp, 2, 2), RGB(0, 128, 0));
  EXPECT_EQ(PixelOf(bmp, 25, 15), RGB(0, 0, 255));
  ::DeleteObject(bmp);
  c.MoveWindow(10, 0, 100, 40);
  EXPECT_FALSE(c.HasBackground());
  pageDc.SelectObject(old);
}

TEST_F(CommonControl, SizeDropsBackgroundCacheToo) {
  TestParent parent;
  Probe c;
  c.SetControlSize(50, 20);
  ASSERT_TRUE(c.Create(WS_VISIBLE, {0, 0, 100, 40}, &parent, 10));
  CaptureSolidBackground(c, 100, 100, RGB(1, 2, 3));
  EXPECT_TRUE(c.HasBackground());
  c.SetWindowPos(nullptr, 0, 0, 50, 20, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_FALSE(c.HasBackground());
  EXPECT_FLOAT_EQ(c.GetScaleX(), 1.0f);
}

// A parent that renders its control from inside its own modal loop.
class ModalParent : public TestParent {
 public:
  Probe* control = nullptr;
  HBITMAP shot = nullptr;
  COLORREF keyDuring = 0;
  LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
    if (m == WM_APP + 1) {
      shot = PrintControl(control);
      keyDuring = control->Key();
      EndModalLoop(1);
      return 0;
    }
    return TestParent::WindowProc(m, w, l);
  }
};

TEST_F(CommonControl, ParentInModalLoopDimsTheControlAndItsKey) {
  ModalParent parent;
  Probe c;
  c.SetControlSize(50, 20);
  ASSERT_TRUE(c.Create(WS_VISIBLE, {0, 0, 50, 20}, &parent, 10));
  parent.control = &c;
  parent.PostMessage(WM_APP + 1);
  EXPECT_EQ(parent.RunModalLoop(), 1);
  ASSERT_TRUE(parent.shot);
  // Black at alpha 100 over blue 255: 255 x 155 / 255 = 155 (within one for the blend's rounding).
  COLORREF dimmed = PixelOf(parent.shot, 15, 10);
  EXPECT_NEAR(GetBValue(dimmed), 155, 1);
  EXPECT_EQ(GetRValue(dimmed), 0);
  EXPECT_EQ(parent.keyDuring, RGB(155, 0, 155));
  ::DeleteObject(parent.shot);
  HBITMAP after = PrintControl(&c);
  EXPECT_EQ(PixelOf(after, 15, 10), RGB(0, 0, 255));
  EXPECT_EQ(c.Key(), RGB(255, 0, 255));
  ::DeleteObject(after);
}

TEST_F(CommonControl, OptedOutControlIsNotDimmed) {
  ModalParent parent;
  Probe c;
  c.m_bDimWhenModal = false;
  c.SetControlSize(50, 20);
  ASSERT_TRUE(c.Create(WS_VISIBLE, {0, 0, 50, 20}, &parent, 10));
  parent.control = &c;
  parent.PostMessage(WM_APP + 1);
  parent.RunModalLoop();
  EXPECT_EQ(PixelOf(parent.shot, 15, 10), RGB(0, 0, 255));
  ::DeleteObject(parent.shot);
}

TEST_F(CommonControl, SetImageGrowsTheTableOrHandsBackTheReplacedBitmap) {
  Probe c;
  CBitmap* a = SolidBitmap(4, 4, 0);
  CBitmap* b = SolidBitmap(4, 4, 0);
  EXPECT_EQ(c.SetImage(3, a), nullptr);
  EXPECT_EQ(c.GetImageCount(), 4);
  EXPECT_EQ(c.GetImage(0), nullptr);
  EXPECT_EQ(c.SetImage(3, b), a);  // a is the caller's again
  EXPECT_EQ(c.imageSets, (std::vector<int>{3, 3}));
  delete a;
}

TEST_F(CommonControl, LoadImageFileRejectsMissingFilesAndIndexesOutsideTheTable) {
  Probe c;
  c.SetImage(1, nullptr);
  EXPECT_EQ(c.LoadImageFile(0, L"/nonexistent/x.bmp"), E_INVALIDARG);
  EXPECT_EQ(c.GetImage(0), nullptr);
  EXPECT_EQ(c.LoadImageFile(5, L"/nonexistent/x.bmp"), E_INVALIDARG);
  EXPECT_EQ(c.GetImageCount(), 2);
  EXPECT_TRUE(c.imageSets.size() == 1);
}

TEST_F(CommonControl, SetControlSizeAndFontCallTheirHooks) {
  Probe c;
  EXPECT_EQ(c.SetControlSize(10, 20), CSize(0, 0));
  EXPECT_EQ(c.SetControlSize(CSize(30, 40)), CSize(10, 20));
  EXPECT_EQ(c.layouts, 2);
  CFont f;
  f.CreatePointFont(120, L"Arial");
  EXPECT_EQ(c.SetControlFont(&f), nullptr);
  EXPECT_EQ(c.SetControlFont(nullptr), &f);
  EXPECT_EQ(c.fontChanges, 1);
}

TEST_F(CommonControl, FamilyClassIsRegisteredOnFirstUseAndUnregisteredAfterTheLast) {
  TestParent parent;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  {
    Probe a, b;
    a.SetControlSize(10, 10);
    b.SetControlSize(10, 10);
    ASSERT_TRUE(a.Create(WS_VISIBLE, {0, 0, 10, 10}, &parent, 1));
    ASSERT_TRUE(b.Create(WS_VISIBLE, {0, 0, 10, 10}, &parent, 2));
    EXPECT_EQ(g_probeClass.WindowCount(), 2);
    WCHAR name[32] = {};
    ::GetClassNameW(a.m_hWnd, name, 32);
    EXPECT_STREQ(name, L"ProbeEx");
    EXPECT_TRUE(::GetClassInfoExW(nullptr, L"ProbeEx", &wc));
  }
  EXPECT_EQ(g_probeClass.WindowCount(), 0);
  EXPECT_FALSE(::GetClassInfoExW(nullptr, L"ProbeEx", &wc));
}

TEST_F(CommonControl, ControlWithoutFamilyUsesTheDefaultClass) {
  TestParent parent;
  Probe c(false);
  c.SetControlSize(10, 10);
  ASSERT_TRUE(c.Create(WS_VISIBLE, {0, 0, 10, 10}, &parent, 1));
  WCHAR name[64] = {};
  ::GetClassNameW(c.m_hWnd, name, 64);
  EXPECT_EQ(std::wstring(name).rfind(L"Afx:", 0), 0u);
}

TEST_F(CommonControl, KeysGoToALiveMessageTargetAndCharNever) {
  TestParent parent;
  TestParent target({300, 0, 400, 100});
  Probe c;
  c.SetControlSize(10, 10);
  ASSERT_TRUE(c.Create(WS_VISIBLE, {0, 0, 10, 10}, &parent, 1));
  c.SetMessageTarget(&target);
  Pump();
  StartMessageJournalForTesting({c.m_hWnd, target.m_hWnd, parent.m_hWnd});
  c.SendMessage(WM_KEYDOWN, VK_LEFT, 0);
  c.SendMessage(WM_CHAR, 'a', 0);
  c.SendMessage(WM_SYSKEYDOWN, VK_F4, 0);
  Pump();
  auto journal = StopMessageJournalForTesting();
  EXPECT_TRUE(MatchesSequence(journal,
                              {{WM_KEYDOWN}, {WM_CHAR}, {WM_SYSKEYDOWN}, {WM_KEYDOWN, true, false, true, VK_LEFT},
                               {WM_SYSKEYDOWN, true, false, true, VK_F4}},
                              nullptr));
  EXPECT_EQ(c.keys, std::vector<UINT>{'a'});
  EXPECT_EQ(target.Of(WM_KEYDOWN).size(), 1u);
}

TEST_F(CommonControl, DestroyedMessageTargetIsIgnoredAndSystemKeysAlsoReachTheParent) {
  TestParent parent;
  auto target = std::make_unique<TestParent>(RECT{300, 0, 400, 100});
  Probe c;
  c.SetControlSize(10, 10);
  ASSERT_TRUE(c.Create(WS_VISIBLE, {0, 0, 10, 10}, &parent, 1));
  c.SetMessageTarget(target.get());
  target->DestroyWindow();
  c.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
  c.SendMessage(WM_SYSKEYDOWN, VK_F4, 0);
  Pump();
  EXPECT_EQ(c.keys, std::vector<UINT>{VK_RIGHT});
  StartMessageJournalForTesting({parent.m_hWnd});
  c.SendMessage(WM_SYSKEYUP, VK_F4, 0);
  Pump();
  EXPECT_TRUE(MatchesSequence(StopMessageJournalForTesting(), {{WM_SYSKEYUP, true, false, true, VK_F4}},
                              parent.m_hWnd));
}

TEST_F(CommonControl, MouseMoveIsPostedToTheParentInItsCoordinates) {
  TestParent parent({100, 100, 400, 300});
  Probe c;
  c.SetControlSize(10, 10);
  ASSERT_TRUE(c.Create(WS_VISIBLE, {20, 30, 120, 130}, &parent, 1));
  Pump();
  StartMessageJournalForTesting({parent.m_hWnd});
  c.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 6));
  Pump();
  auto j = StopMessageJournalForTesting();
  ASSERT_TRUE(MatchesSequence(j, {{WM_MOUSEMOVE, true}}, parent.m_hWnd));
  EXPECT_EQ(j[0].lParam, MAKELPARAM(25, 36));
}

TEST_F(CommonControl, ExcludedRectangleKeepsTheScreenUnderIt) {
  TestParent parent({0, 0, 200, 100});
  Probe c;
  c.SetControlSize(50, 20);
  RECT ex{10, 5, 20, 10};  // design units, inside the blue block
  c.AddExcludeRect(&ex);
  ASSERT_TRUE(c.Create(WS_VISIBLE, {0, 0, 100, 40}, &parent, 1));
  Pump();
  HBITMAP shot = CaptureScreenRect({0, 0, 100, 40});
  EXPECT_EQ(PixelOf(shot, 45, 25), RGB(0, 0, 255));
  EXPECT_NE(PixelOf(shot, 25, 15), RGB(0, 0, 255));  // left to whatever was there
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(shot, Golden("common_excluded.png"), 0), "");
  ::DeleteObject(shot);
}

}  // namespace
