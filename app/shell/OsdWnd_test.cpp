// OsdWnd_test.cpp: the OSD window's forms on the headless screen (painted with its scale,
// layered with per-pixel alpha), input handed to the parent, the minimise button, the bitmap
// items, and the hand-over of items to the renderer's OSD on the simulated engine.
#include "ui/pages/framework/OsdWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/shell/testing/ViewHarness.h"
#include "outside/engine/boundary/Guids.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/OsdItems.h"
#include "ui/pages/framework/VideoWnd.h"

namespace {

using zanti::shell::testing::CaptureScreenRect;
using zanti::shell::testing::PixelOf;
using zanti::shell::testing::SolidBitmap;
using zplatform::win::testing::Pump;

// A 32-bit bitmap whose left half is one colour and right half another; the caller owns it.
HBITMAP HalvesBitmap(int width, int height, COLORREF left, COLORREF right) {
  HBITMAP bmp = SolidBitmap(width, height, left);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bmp);
  // Whole-number division places the seam: a width of 224 is split at x = 112, and column 112
  // already has the right colour.
  RECT half{width / 2, 0, width, height};
  HBRUSH brush = CreateSolidBrush(right);
  FillRect(dc, &half, brush);
  DeleteObject(brush);
  // A bitmap can be selected into only one device context at a time, so it is released here before
  // the caller draws with it.
  SelectObject(dc, old);
  DeleteDC(dc);
  return bmp;
}

// A window that keeps what was posted to it.
class Recorder : public CWnd {
 public:
  // Kept in order of arrival; a test that checks several messages clears it between them.
  std::vector<MSG> got;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Recording only keys, system commands and mouse messages keeps paint and activation traffic
    // out, so a test can demand an exact count.
    if (message == WM_KEYDOWN || message == WM_SYSCOMMAND || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST))
      got.push_back(MSG{m_hWnd, message, wParam, lParam, 0, {0, 0}});
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// A blue painted window at (0, 0)-(100, 100) for layered windows to be composed over.
struct Backdrop {
  // The window is given the address of a member, so the item lives exactly as long as the window
  // object that paints it.
  Backdrop() : item(nullptr, bitmap), wnd(0) {
    item.m_rcDesign = CRect(0, 0, 100, 100);
    wnd.SetOsdInfo(&item);
  }
  ~Backdrop() {
    // The window goes first because it paints from the bitmap that is deleted next.
    wnd.DestroyWindow();
    DeleteObject(bitmap);
  }
  // Creation is kept out of the constructor so that a test can assert on the result.
  bool Shown() {
    return wnd.CreateEx(0, nullptr, L"back", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0) != FALSE;
  }
  // Must stay declared before item: members are initialised in declaration order, and item's
  // initialiser reads this handle.
  HBITMAP bitmap = SolidBitmap(100, 100, RGB(0, 0, 255));
  CMarkOsd item;
  COsdWnd wnd;
};

class OsdWndTest : public zplatform::win::testing::WinTest {};

TEST_F(OsdWndTest, APaintedWindowScalesTheItemFromItsDesignSize) {
  // 224 x 205 design units in 168 x 154 pixels: factors 0.75 and about 0.751.
  HBITMAP picture = HalvesBitmap(224, 205, RGB(255, 0, 0), RGB(0, 255, 0));
  CMarkOsd mark(nullptr, picture);
  // Only the size of this rectangle, 224 by 205, matters for the scale; its offset of (1051, 55)
  // must not shift the picture inside the window.
  mark.m_rcDesign = CRect(1051, 55, 1275, 260);
  COsdWnd wnd(0);
  wnd.SetOsdInfo(&mark);
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"Zanti OSD", WS_POPUP | WS_VISIBLE, CRect(40, 40, 208, 194), nullptr, 0));
  Pump();
  HBITMAP shown = CaptureScreenRect(RECT{40, 40, 208, 194});
  // The samples at x = 80 and x = 88 lie four pixels either side of the seam at 84, which leaves
  // room for rounding in the stretch.
  EXPECT_EQ(PixelOf(shown, 80, 77), RGB(255, 0, 0));
  EXPECT_EQ(PixelOf(shown, 88, 77), RGB(0, 255, 0)) << "the halves meet at 112 * 0.75 = 84";
  // (167, 153) is the last pixel of a 168 by 154 window, so a picture that was cropped or drawn
  // too small would show here.
  EXPECT_EQ(PixelOf(shown, 167, 153), RGB(0, 255, 0)) << "the whole item fits the window";
  DeleteObject(shown);
  wnd.DestroyWindow();
  DeleteObject(picture);
}

TEST_F(OsdWndTest, WithoutAnItemThePaintedWindowShowsItsBackground) {
  // The colour given to the constructor is the one expected to fill the window when there is no
  // item to paint.
  COsdWnd wnd(RGB(16, 0, 16));
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"Zanti OSD", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0));
  Pump();
  HBITMAP shown = CaptureScreenRect(RECT{0, 0, 50, 50});
  EXPECT_EQ(PixelOf(shown, 25, 25), RGB(16, 0, 16));
  DeleteObject(shown);
}

TEST_F(OsdWndTest, APopupIsMadeInItsOwnClassThoughItsCreatorPassesAControlId) {
  COsdWnd wnd(0);
  // For a popup, Windows takes this last argument as a menu handle. 40000 names no menu, so
  // creation would fail if the id were passed on.
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"Zanti OSD", WS_POPUP, CRect(0, 0, 20, 20), nullptr, 40000));
  wchar_t name[32] = {};
  GetClassNameW(wnd.m_hWnd, name, 32);
  EXPECT_STREQ(name, L"OSD Window");
  EXPECT_EQ(GetDlgCtrlID(wnd.m_hWnd), 0) << "the id is dropped";
}

TEST_F(OsdWndTest, KeysAndClicksReachTheParentInItsOwnCoordinates) {
  Recorder parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, CRect(100, 50, 600, 450), nullptr, 0));
  COsdWnd wnd(0);
  // The origins differ by (300 - 100, 200 - 50) = (200, 150). Neither popup has a border, so this
  // is also the offset between their client areas, and it is what the mouse rows expect to be
  // added.
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"Zanti OSD", WS_POPUP | WS_VISIBLE, CRect(300, 200, 400, 300), &parent, 0));
  const struct {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LPARAM want;
  } rows[] = {
      {WM_KEYDOWN, VK_LEFT, 0x10001, 0x10001},
      {WM_SYSCOMMAND, SC_RESTORE, 0, 0},
      // (10, 20) in the OSD window is (310, 220) on the screen, (210, 170) in the parent.
      {WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 20), MAKELPARAM(210, 170)},
      {WM_MOUSEMOVE, 0, MAKELPARAM(0, 0), MAKELPARAM(200, 150)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message);
    parent.got.clear();
    wnd.SendMessage(row.message, row.wParam, row.lParam);
    // The parent gets these messages through its queue, so they arrive only once the queue is
    // pumped.
    Pump();
    // Exactly one entry shows that the message was neither lost nor forwarded twice.
    ASSERT_EQ(parent.got.size(), 1u);
    EXPECT_EQ(parent.got[0].message, row.message);
    EXPECT_EQ(parent.got[0].wParam, row.wParam);
    EXPECT_EQ(parent.got[0].lParam, row.want);
  }
  parent.DestroyWindow();
  EXPECT_EQ(wnd.SendMessage(WM_KEYDOWN, VK_LEFT, 0), 0) << "without a parent the key is left to default handling";
}

TEST_F(OsdWndTest, ALayeredWindowDrawsTheMarkWithMagentaLeftOutAndTheRestTranslucent) {
  // Created before the layered window so that it lies beneath it and supplies a known blue to
  // blend with.
  Backdrop backdrop;
  ASSERT_TRUE(backdrop.Shown());
  HBITMAP picture = HalvesBitmap(100, 100, RGB(255, 0, 255), RGB(255, 0, 0));
  CMarkOsd mark(nullptr, picture);
  mark.m_rcDesign = CRect(10, 10, 110, 110);
  COsdWnd wnd(0);
  wnd.SetOsdInfo(&mark);
  ASSERT_TRUE(wnd.CreateEx(WS_EX_LAYERED | WS_EX_NOACTIVATE, nullptr, L"OSD MARK", WS_POPUP | WS_VISIBLE,
                           CRect(0, 0, 100, 100), nullptr, 0));
  // A layered window shows nothing until its content has been supplied, so this call has to come
  // before the capture.
  wnd.UpdateLayered();
  Pump();
  HBITMAP shown = CaptureScreenRect(RECT{0, 0, 100, 100});
  // x = 20 falls in the magenta left half; pure backdrop blue means that half contributed nothing.
  EXPECT_EQ(PixelOf(shown, 20, 50), RGB(0, 0, 255)) << "magenta is left out";
  const COLORREF red = PixelOf(shown, 80, 50);
  // 0.8 * 255 = 204 of the mark's red and 0.2 * 255 = 51 of the backdrop's blue; the tolerance of
  // 2 allows for rounding in the blend.
  EXPECT_NEAR(GetRValue(red), 204, 2) << "80 per cent of the mark";
  EXPECT_NEAR(GetBValue(red), 51, 2) << "20 per cent of what lies behind";
  DeleteObject(shown);
  wnd.DestroyWindow();
  DeleteObject(picture);
}

TEST_F(OsdWndTest, ALayeredTextItemIsBoxedInOpaqueBlackOrSeeThroughWithoutTheBox) {
  Backdrop backdrop;
  ASSERT_TRUE(backdrop.Shown());
  for (const bool box : {true, false}) {
    SCOPED_TRACE(box);
    CChOsd item(nullptr, L"8");
    item.m_Font.CreatePointFont(400, L"MS Shell Dlg");
    item.m_rcDesign = CRect(1051, 55, 1151, 155);
    item.m_bBox = box;
    COsdWnd wnd(0);
    wnd.SetOsdInfo(&item);
    ASSERT_TRUE(wnd.CreateEx(WS_EX_LAYERED, nullptr, L"Zanti OSD", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100),
                             nullptr, 0));
    wnd.UpdateLayered();
    Pump();
    HBITMAP shown = CaptureScreenRect(RECT{0, 0, 100, 100});
    // The corner pixel lies clear of the centred digit, so it shows the box alone, or the backdrop
    // when there is none.
    EXPECT_EQ(PixelOf(shown, 3, 3), box ? RGB(0, 0, 0) : RGB(0, 0, 255));
    bool white = false;
    // Where the strokes of the digit fall depends on the font, so the middle row is searched
    // instead of one fixed pixel. Only full white counts: text blended at 80 per cent over blue
    // would give (204, 204, 255) and fail.
    for (int x = 30; x < 70 && !white; ++x) white = PixelOf(shown, x, 50) == RGB(255, 255, 255);
    EXPECT_TRUE(white) << "the text is drawn whole";
    DeleteObject(shown);
    wnd.DestroyWindow();
  }
}

TEST_F(OsdWndTest, TheLayeredLogoLeavesOutEveryPixelOfNinetyOrLess) {
  // (90, 90, 90) sits on the limit and is left out, while (100, 80, 80) is drawn because a single
  // channel above 90 is enough.
  const struct {
    COLORREF pixel;
    bool drawn;
  } rows[] = {{RGB(80, 80, 80), false}, {RGB(90, 90, 90), false}, {RGB(100, 80, 80), true}, {RGB(0, 0, 0), false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << row.pixel);
    CLogoOsd logo(nullptr, SolidBitmap(40, 40, row.pixel), 2);
    logo.m_rcDesign = CRect(45, 0, 85, 40);
    COsdWnd wnd(0);
    wnd.SetOsdInfo(&logo);
    ASSERT_TRUE(wnd.CreateEx(WS_EX_LAYERED, nullptr, L"OSD LOGO", WS_POPUP | WS_VISIBLE, CRect(0, 0, 40, 40), nullptr,
                             0));
    wnd.UpdateLayered();
    Pump();
    HBITMAP shown = CaptureScreenRect(RECT{0, 0, 40, 40});
    const COLORREF behind = PixelOf(shown, 20, 20);
    wnd.DestroyWindow();
    // Lets the screen settle without the window, so the second capture holds what was behind it.
    Pump();
    HBITMAP bare = CaptureScreenRect(RECT{0, 0, 40, 40});
    // No backdrop is used here: the logo counts as drawn when the same pixel differs with and
    // without the window.
    EXPECT_EQ(behind != PixelOf(bare, 20, 20), row.drawn);
    DeleteObject(shown);
    DeleteObject(bare);
  }
}

TEST_F(OsdWndTest, ALogoOutsideThePaintedPathDrawsNothingOnADc) {
  for (const int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    CLogoOsd logo(nullptr, SolidBitmap(10, 10, RGB(200, 0, 0)), mode);
    logo.m_rcDesign = CRect(0, 0, 10, 10);
    // The blue canvas differs from the logo's red, so a draw call that does nothing leaves blue
    // behind.
    HBITMAP canvas = SolidBitmap(10, 10, RGB(0, 0, 255));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ old = dc.SelectObject(canvas);
    // Only mode 0 may paint on the device context; modes 1 and 2 must leave the canvas alone.
    logo.Draw(&dc);
    dc.SelectObject(old);
    EXPECT_EQ(PixelOf(canvas, 5, 5), mode == 0 ? RGB(200, 0, 0) : RGB(0, 0, 255));
    DeleteObject(canvas);
  }
}

TEST(MarkOsd, SwappingThePictureReturnsThePreviousOneToItsOwner) {
  HBITMAP a = SolidBitmap(4, 4, 0), b = SolidBitmap(8, 8, 0);
  {
    // The inner scope ends the mark's life before the handles are tested, so a destructor that
    // deleted either bitmap would be noticed.
    CMarkOsd mark(nullptr, a);
    EXPECT_EQ(mark.SetBitmap(b), a);
    EXPECT_EQ(mark.GetBitmap(), b);
  }
  // The mark owns neither: both are still bitmaps.
  BITMAP bm{};
  // GetObjectW returns 0 for a handle that has been deleted, which makes it a test of whether the
  // bitmap still exists.
  EXPECT_NE(GetObjectW(a, sizeof bm, &bm), 0);
  EXPECT_NE(GetObjectW(b, sizeof bm, &bm), 0);
  DeleteObject(a);
  DeleteObject(b);
}

// --- the renderer's OSD ---

class RendererOsdTest : public zanti::shell::testing::ViewTest {
 protected:
  // The order matters: the view is added and made current first, then its window is created, then
  // the preview starts. A failed assertion in SetUp keeps the test body from running.
  void SetUp() override {
    ViewTest::SetUp();
    view_ = frame_.AddView(0);
    frame_.SetCurrentIndex(0);
    const RECT rect{0, 0, 640, 360};
    frame_.CreateVideoWindow(&rect);
    ASSERT_EQ(control_->StartPreview(0, &rect, TRUE), 1);
    frame_.SetAspectTypeForTesting(2);
  }
  // Each call builds a fresh item owned by the test, which can then destroy it at a chosen moment
  // and see what the destructor sends to the renderer.
  std::unique_ptr<CChOsd> Channel() {
    auto item = std::make_unique<CChOsd>(frame_.GetPageHost(), L"12");
    item->m_Font.CreatePointFont(800, L"MS Shell Dlg");
    item->m_rcDesign = CRect(1051, 55, 1275, 260);
    return item;
  }
  // The present length of the harness's call log. Taken before an action, it lets CallsSince
  // ignore what the set-up already caused.
  size_t Mark() const { return h_.Texts().size(); }
  CVideoWnd* view_ = nullptr;
};

TEST_F(RendererOsdTest, AnItemIsHandedOverOnceScaledToTheRenderersDesignSpace) {
  auto item = Channel();
  const size_t from = Mark();
  item->UpdateInRenderer();
  // The pattern is the shared ending of the append, update and clear names, so one check covers
  // all three.
  EXPECT_TRUE(CallsSince(from, "OsdItem(").empty()) << "no refresh before the hand-over";
  item->AppendToRenderer(1);
  const int id = item->GetRendererId();
  // Ids count from 0, since -1 stands for an item that was not handed over.
  EXPECT_GE(id, 0);
  item->AppendToRenderer(1);
  EXPECT_EQ(item->GetRendererId(), id);
  // The expected rectangle is scaled in height only: 55 * 1024 / 720 = 78.2 gives 78 and 260 *
  // 1024 / 720 = 369.8 gives 369, both cut to whole numbers. The horizontal edges 1051 and 1275
  // stay as they are.
  const std::vector<std::string> appended = CallsSince(from, "AppendOsdItem(");
  ASSERT_EQ(appended.size(), 1u) << "the second hand-over does nothing";
  // 16:9 screen (design height 720) into 1280 x 1024.
  // Bitmap, then the rectangle (1051, 78, 1275, 369), key 0x101010, 1, 0 and the show value 1.
  EXPECT_NE(appended[0].find("1b0400004e000000fb0400007101000010101000010000000000000001000000"), std::string::npos)
      << appended[0];
  item->m_strText = L"13";
  // Refreshing after the text change must go out as an update under the existing id, not as a
  // second append.
  item->UpdateInRenderer();
  EXPECT_EQ(CallsSince(from, "UpdateOsdItem(").size(), 1u);
  // Destroying the item is what triggers the clear call, so the log is read only afterwards.
  item.reset();
  EXPECT_EQ(CallsSince(from, "ClearOsdItem(").size(), 1u) << "the renderer's copy goes with the item";
}

TEST_F(RendererOsdTest, AFailedHandOverLeavesTheItemUnknownToTheRenderer) {
  auto item = Channel();
  // Makes one engine call fail, once, and is set up before the hand-over that is meant to meet it.
  h_.Script(zoutside::engine::testing::AnyObject(), IID_IOsdSetting, 6).Fail(E_FAIL).Once();
  const size_t from = Mark();
  item->AppendToRenderer(1);
  // The id staying at -1 is what the next steps depend on: neither a refresh nor the destructor
  // may then address the renderer.
  EXPECT_EQ(item->GetRendererId(), -1);
  item->UpdateInRenderer();
  item.reset();
  EXPECT_TRUE(CallsSince(from, "UpdateOsdItem(").empty());
  EXPECT_TRUE(CallsSince(from, "ClearOsdItem(").empty());
}

TEST_F(RendererOsdTest, TheLogoIsHandedOverOnceAndTheMarkNever) {
  CLogoOsd logo(frame_.GetPageHost(), SolidBitmap(40, 20, RGB(200, 200, 200)), 1);
  logo.m_rcDesign = CRect(45, 0, 85, 20);
  CMarkOsd mark(frame_.GetPageHost(), nullptr);
  mark.m_rcDesign = CRect(10, 10, 50, 30);
  const size_t from = Mark();
  logo.AppendToRenderer(1);
  logo.AppendToRenderer(1);
  logo.UpdateInRenderer();
  mark.AppendToRenderer(1);
  // Two hand-overs of the logo and one of the mark leave a single append in total, so this one
  // count covers both the repeat and the mark.
  EXPECT_EQ(CallsSince(from, "AppendOsdItem(").size(), 1u);
  EXPECT_TRUE(CallsSince(from, "UpdateOsdItem(").empty()) << "a logo is not refreshed in the renderer";
  EXPECT_EQ(mark.GetRendererId(), -1);
}

TEST_F(RendererOsdTest, TheMinimiseButtonMakesItsViewCurrentMinimisedAndHidesBoth) {
  // Passing the view selects the constructor for the minimise button; the windows in the other
  // tests have no owner view.
  COsdWnd button(view_, 0);
  ASSERT_TRUE(button.CreateEx(WS_EX_NOACTIVATE, nullptr, L"OSD MINBTN", WS_POPUP | WS_VISIBLE, CRect(600, 0, 640, 40),
                              nullptr, 40000));
  // SendMessage returns only after the click handler has run, so the view's state can be checked
  // straight away; the pump clears whatever hiding the windows left in the queue.
  button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  Pump();
  EXPECT_EQ(view_->m_bMinimized, 1);
  EXPECT_FALSE(view_->IsWindowVisible());
  EXPECT_FALSE(button.IsWindowVisible());
  EXPECT_EQ(frame_.GetCurrentIndex(), 0);
}

}  // namespace
