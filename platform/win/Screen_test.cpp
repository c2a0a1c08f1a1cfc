// Screen_test.cpp: windows painted through their DCs and composed onto the one screen: z-order,
// clipping of children and siblings, colour keys, alpha, shapes, AnimateWindow, screenshots.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <fstream>

#include "platform/base/testing/TempDir.h"
#include "platform/win/testing/MessageJournal.h"
#include "platform/win/Screen.h"
#include "platform/win/WinUser.h"
#include "platform/win/testing/DesktopHooks.h"
#include "platform/win/testing/WinFixture.h"

using namespace zplatform::win::testing;

namespace {

using Screen = WinTest;

// Paints its whole client area in one colour.
Handler Solid(COLORREF c) {
  // The colour is captured by value, so the handler stays valid after Solid returns. It answers
  // only the two paint messages and returns false for the rest.
  return [c](HWND h, UINT m, WPARAM w, LPARAM, LRESULT* r) {
    if (m != WM_PAINT && m != WM_PRINTCLIENT) return false;
    PAINTSTRUCT ps{};
    // WM_PRINTCLIENT brings its DC in wParam, while WM_PAINT needs BeginPaint, which also
    // validates the update region; without that WM_PAINT would keep coming.
    HDC dc = m == WM_PAINT ? BeginPaint(h, &ps) : reinterpret_cast<HDC>(w);
    RECT rc{};
    GetClientRect(h, &rc);
    HBRUSH b = CreateSolidBrush(c);
    FillRect(dc, &rc, b);
    DeleteObject(b);
    if (m == WM_PAINT) EndPaint(h, &ps);
    *r = 0;
    return true;
  };
}

// Captures the whole screen anew on each call, so a check sees the state of that moment. x and y
// must lie on the screen, as the index is not checked.
COLORREF At(int x, int y) {
  std::vector<uint32_t> px;
  SIZE s = CaptureScreenForTesting(&px);
  uint32_t p = px[static_cast<size_t>(y) * static_cast<size_t>(s.cx) + static_cast<size_t>(x)];
  // The pixel holds red in its high colour byte and COLORREF holds it in the low one: blue is
  // 0x0000FF in the pixel and 0xFF0000 as a COLORREF.
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

TEST_F(Screen, TopLevelWindowsComposeInZOrder) {
  HWND a = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100}, 0, 0, Solid(kRed));
  HWND b = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {50, 50, 150, 150}, 0, 0, Solid(kBlue));
  Pump();
  // The windows overlap from 50 to 99 on both axes, where the later one, b, is on top. The last
  // point is outside both and shows the empty desktop.
  struct Case {
    POINT p;
    COLORREF want;
  } cases[] = {{{10, 10}, kRed}, {{75, 75}, kBlue}, {{140, 140}, kBlue}, {{300, 300}, RGB(0, 0, 0)}};
  for (auto& c : cases) EXPECT_EQ(At(c.p.x, c.p.y), c.want) << c.p.x;
  // No Pump runs from here on, so the new order and the hiding must show without the test
  // dispatching any posted paint.
  BringWindowToTop(a);
  EXPECT_EQ(At(75, 75), kRed);
  ShowWindow(a, SW_HIDE);
  EXPECT_EQ(At(75, 75), kBlue);
  (void)b;
}

TEST_F(Screen, ChildrenPaintOverTheParentAndClipChildrenKeepsThem) {
  struct Case {
    DWORD parentStyle;
    DWORD childStyle;
    COLORREF underChildAfterParentRepaint;
  } cases[] = {
      {WS_CLIPCHILDREN, 0, kGreen},
      {0, 0, kGreen},  // the parent paints over the child, then the child repaints
  };
  for (auto& c : cases) {
    HWND p = MakeWindow(WS_POPUP | WS_VISIBLE | c.parentStyle, nullptr, {0, 0, 200, 200}, 0, 0, Solid(kRed));
    MakeWindow(WS_CHILD | WS_VISIBLE | c.childStyle, p, {20, 20, 60, 60}, 1, 0, Solid(kGreen));
    Pump();
    EXPECT_EQ(At(30, 30), kGreen);
    EXPECT_EQ(At(10, 10), kRed);
    // Only the parent is invalidated. With WS_CLIPCHILDREN its fill leaves out the child's area;
    // without it the fill covers the child, which must then repaint in the same Pump.
    InvalidateRect(p, nullptr, TRUE);
    Pump();
    EXPECT_EQ(At(30, 30), c.underChildAfterParentRepaint);
    // The window would otherwise stay on the screen into the next case.
    DestroyWindow(p);
  }
}

TEST_F(Screen, ClipSiblingsKeepsTheSiblingAbove) {
  HWND p = MakeWindow(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, nullptr, {0, 0, 200, 200}, 0, 0, Solid(kRed));
  HWND above = MakeWindow(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, p, {0, 0, 100, 100}, 1, 0, Solid(kGreen));
  HWND below = MakeWindow(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, p, {50, 50, 150, 150}, 2, 0, Solid(kBlue));
  Pump();
  // Among children the one created first is on top, the reverse of the top-level windows above.
  EXPECT_EQ(GetWindow(p, GW_CHILD), above);
  InvalidateRect(below, nullptr, FALSE);
  // UpdateWindow paints this one window at once. Its blue fill covers 50 to 149, but the overlap
  // up to 99 must stay green.
  UpdateWindow(below);
  EXPECT_EQ(At(75, 75), kGreen);
  EXPECT_EQ(At(125, 125), kBlue);
}

TEST_F(Screen, LayeredWindowsKeyAndBlend) {
  MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100}, 0, 0, Solid(kBlue));
  HWND osd = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100}, 0, WS_EX_LAYERED, Solid(kMagenta));
  Pump();
  EXPECT_EQ(At(10, 10), kMagenta);
  ASSERT_TRUE(SetLayeredWindowAttributes(osd, kMagenta, 255, LWA_COLORKEY));
  EXPECT_EQ(At(10, 10), kBlue);
  // The flags replace the earlier ones, so the colour key no longer applies. Magenta at 128 over
  // blue gives red 255 * 128 / 255 = 128, and blue 128 + 127 = 255.
  ASSERT_TRUE(SetLayeredWindowAttributes(osd, 0, 128, LWA_ALPHA));
  COLORREF c = At(10, 10);
  EXPECT_NEAR(GetRValue(c), 128, 2);
  EXPECT_NEAR(GetBValue(c), 255, 2);
  COLORREF key = 1;
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(osd, &key, &alpha, &flags));
  EXPECT_EQ(alpha, 128);
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
}

TEST_F(Screen, UpdateLayeredWindowTakesPremultipliedPixels) {
  MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100}, 0, 0, Solid(kBlue));
  HWND osd = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100}, 0, WS_EX_LAYERED);
  Pump();
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = 40;
  // A negative height makes the bitmap top-down, so the first pixels in memory are the top row.
  bi.bmiHeader.biHeight = -40;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_TRUE(bmp);
  auto* px = static_cast<uint32_t*>(bits);
  // Red is already multiplied by alpha: full red at 128 is stored as 0x80. Rows 0 to 19 are red
  // and land on screen rows 20 to 39.
  for (int i = 0; i < 40 * 40; ++i) px[i] = i < 40 * 20 ? 0x80800000u : 0x00000000u;  // half red at alpha 128, then clear
  HGDIOBJ old = SelectObject(mem, bmp);
  POINT dst{20, 20};
  SIZE size{40, 40};
  POINT src{0, 0};
  BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ASSERT_TRUE(UpdateLayeredWindow(osd, screen, &dst, &size, mem, &src, 0, &bf, ULW_ALPHA));
  COLORREF top = At(30, 25);
  EXPECT_NEAR(GetRValue(top), 128, 2);
  // The blue below keeps 255 - 128 = 127 parts of 255.
  EXPECT_NEAR(GetBValue(top), 127, 2);
  EXPECT_EQ(At(30, 50), kBlue);  // fully transparent: the window below shows
  // Clear pixels let the mouse through as well: the hit is the same window as at (5, 5), which the
  // moved and resized layered window no longer covers.
  EXPECT_EQ(WindowFromPoint(POINT{30, 50}), WindowFromPoint(POINT{5, 5}));
  // A bitmap must be out of the DC before it can be deleted.
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
}

TEST_F(Screen, WindowRegionShapesWhatShowsAndWhatTakesTheMouse) {
  MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100}, 0, 0, Solid(kBlue));
  HWND shaped = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100}, 0, 0, Solid(kRed));
  Pump();
  // On success the window owns the region, so the test must not delete it. The right edge is
  // exclusive: columns 0 to 49 remain.
  ASSERT_TRUE(SetWindowRgn(shaped, CreateRectRgn(0, 0, 50, 100), TRUE));
  EXPECT_EQ(At(25, 50), kRed);
  EXPECT_EQ(At(75, 50), kBlue);
  EXPECT_EQ(WindowFromPoint(POINT{25, 50}), shaped);
  EXPECT_NE(WindowFromPoint(POINT{75, 50}), shaped);
  // GetWindowRgn fills a region that already exists; this copy belongs to the test.
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_NE(GetWindowRgn(shaped, copy), ERROR);
  RECT box{};
  GetRgnBox(copy, &box);
  EXPECT_EQ(box.right, 50);
  DeleteObject(copy);
  SetWindowRgn(shaped, nullptr, TRUE);
  EXPECT_EQ(At(75, 50), kRed);
}

TEST_F(Screen, AnimateWindowPrintsTheClientFirstAndEndsShown) {
  HWND h = MakeWindow(WS_POPUP, nullptr, {0, 0, 80, 80}, 0, 0, Solid(kGreen));
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, h, {10, 10, 20, 20}, 1);
  StartMessageJournalForTesting({h, child});
  ASSERT_TRUE(AnimateWindow(h, 200, AW_ACTIVATE | AW_BLEND));
  auto got = StopMessageJournalForTesting();
  std::vector<std::pair<HWND, UINT>> printing;
  for (auto& e : got)
    if (e.message == WM_PRINT || e.message == WM_PRINTCLIENT || e.message == WM_ERASEBKGND) printing.push_back({e.hwnd, e.message});
  // The parent finishes printing before the child starts, and in each window the erase comes
  // between WM_PRINT and WM_PRINTCLIENT.
  std::vector<std::pair<HWND, UINT>> want = {{h, WM_PRINT},     {h, WM_ERASEBKGND},     {h, WM_PRINTCLIENT},
                                             {child, WM_PRINT}, {child, WM_ERASEBKGND}, {child, WM_PRINTCLIENT}};
  EXPECT_EQ(printing, want);
  EXPECT_TRUE(IsWindowVisible(h));
  EXPECT_EQ(At(40, 40), kGreen);
  EXPECT_FALSE(AnimateWindow(h, 200, AW_ACTIVATE | AW_BLEND));  // already shown
  // The window is visible, so hiding is possible here; the mix of AW_BLEND and AW_CENTER is what
  // fails, as the next call without AW_BLEND succeeds.
  EXPECT_FALSE(AnimateWindow(h, 100, AW_BLEND | AW_CENTER | AW_HIDE));
  ASSERT_TRUE(AnimateWindow(h, 100, AW_CENTER | AW_HIDE));
  EXPECT_FALSE(IsWindowVisible(h));
  EXPECT_EQ(At(40, 40), RGB(0, 0, 0));
}

TEST_F(Screen, CaretIsDrawnInvertedWhileShown) {
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100}, 0, 0, Solid(kRed));
  Pump();
  ASSERT_TRUE(CreateCaret(h, nullptr, 2, 20));
  SetCaretPos(10, 10);
  EXPECT_EQ(At(10, 15), kRed);
  ShowCaret(h);
  // The caret covers columns 10 and 11 and rows 10 to 29. Inverting red (255, 0, 0) gives (0, 255,
  // 255), and hiding it must bring the red back.
  EXPECT_EQ(At(10, 15), RGB(0, 255, 255));
  HideCaret(h);
  EXPECT_EQ(At(10, 15), kRed);
  DestroyCaret();
  EXPECT_FALSE(ShowCaret(h));
}

TEST_F(Screen, ScreenshotsArePngFiles) {
  MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100}, 0, 0, Solid(kRed));
  Pump();
  const zplatform::base::testing::TempDir tmp("shot");
  const char* dir = tmp.path().c_str();
  std::wstring path = std::wstring(dir, dir + std::strlen(dir)) + L"/shot.png";
  ASSERT_TRUE(SaveScreenshotW(path.c_str()));
  std::ifstream f(std::string(dir) + "/shot.png", std::ios::binary);
  char sig[8] = {};
  f.read(sig, 8);
  // The PNG signature has one non-text byte before its letters, so the comparison starts at index
  // 1.
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
  setenv("ZANTI_SCREENSHOT_DIR", dir, 1);
  EXPECT_TRUE(SaveScreenshotToDirW(L"named"));
  // A name that would lead out of the directory is refused.
  EXPECT_FALSE(SaveScreenshotToDirW(L"../escape"));
  // The variable belongs to the whole process; once it is gone, even a good name fails.
  unsetenv("ZANTI_SCREENSHOT_DIR");
  EXPECT_FALSE(SaveScreenshotToDirW(L"named"));
}

}  // namespace

namespace {

TEST_F(Screen, ChildOfAnotherThreadPaintsWhileTheFrameThreadIsBusy) {
  HWND frame = MakeWindow(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, nullptr, {0, 0, 400, 300}, 0, 0, Solid(kBlue));
  Pump();
  std::atomic<HWND> loading{nullptr};
  std::atomic<bool> stop{false};
  std::thread ui([&] {
    // A window belongs to the thread that creates it, so this thread must also pump and destroy
    // it. Creation has to finish while the frame's thread only spins.
    HWND h = MakeWindow(WS_CHILD | WS_VISIBLE, frame, {100, 100, 200, 200}, 3030, 0, Solid(kGreen));
    loading = h;
    while (!stop) {
      Pump();
      std::this_thread::yield();
    }
    DestroyWindow(h);
  });
  while (!loading) std::this_thread::yield();
  // This thread pumps nothing now; the loading window's own thread paints it.
  InvalidateRect(loading, nullptr, TRUE);
  bool green = false;
  // The paint happens on the other thread at an unknown time, so the screen is polled, with up to
  // 2000 waits of 1 ms.
  for (int i = 0; i < 2000 && !green; ++i) {
    green = At(150, 150) == kGreen;
    if (!green) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(green);
  EXPECT_EQ(At(50, 50), kBlue);
  DWORD pid = 0;
  EXPECT_NE(GetWindowThreadProcessId(loading, &pid), GetWindowThreadProcessId(frame, &pid));
  // The loop in the other thread ends only on this flag, so it must be set before join.
  stop = true;
  ui.join();
  EXPECT_FALSE(IsWindow(loading));
}

}  // namespace

namespace {

TEST_F(Screen, MirroredWindowsDrawMirrored) {
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 50}, 0, WS_EX_LAYOUTRTL,
                      [](HWND w, UINT m, WPARAM, LPARAM, LRESULT* r) {
                        if (m != WM_PAINT) return false;
                        PAINTSTRUCT ps;
                        HDC dc = BeginPaint(w, &ps);
                        RECT left{0, 0, 10, 50};  // logical left: the right edge when mirrored
                        HBRUSH b = CreateSolidBrush(kRed);
                        FillRect(dc, &left, b);
                        DeleteObject(b);
                        EndPaint(w, &ps);
                        *r = 0;
                        return true;
                      });
  Pump();
  // In a window 100 wide, logical columns 0 to 9 land on 90 to 99. Column 5 stays black because
  // the handler fills nothing else.
  EXPECT_EQ(At(95, 20), kRed);
  EXPECT_EQ(At(5, 20), RGB(0, 0, 0));
  (void)h;
}

}  // namespace
