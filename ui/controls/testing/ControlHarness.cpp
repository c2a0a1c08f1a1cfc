// ControlHarness.cpp: the toolkit's test parent and bitmap renders.
#include "ui/controls/testing/ControlHarness.h"

#include <algorithm>
#include <cwchar>

#include "platform/sys/Clock.h"

#include "platform/sys/testing/TestClock.h"
#include "platform/win/testing/DesktopHooks.h"
#include "ui/controls/ControlMessages.h"

namespace zanti::controls::testing {

// Gives control tests a parent window to talk to and ways to make and inspect pictures. TestParent
// answers colour queries, stores the notifications listed in Records and passes other messages to
// CWnd. The bitmap helpers share one pattern: select a bitmap into a memory DC, draw, put the old
// object back, and hand the bitmap on or free it. Tick moves the test clock, and the last
// functions write a plain BMP file and look for key-coloured pixels on the screen.
TestParent::TestParent(RECT rect) {
  CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, rect, nullptr, 0);
}

TestParent::~TestParent() {
  if (m_hWnd) DestroyWindow();
}

// A message listed here is also consumed: WindowProc stores it and returns 0, so CWnd never
// handles it. Adding one changes the parent's behaviour as well as its record.
bool TestParent::Records(UINT message) const {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_BUTTON_FOCUS:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_LBUTTONDOWN:
    case WM_CONTROL_RESULT:
    case WM_TREE_CHOICE:
    case WM_PANEL_CHANGED:
      return true;
    default:
      return false;
  }
}

std::vector<TestParent::Notice> TestParent::Of(UINT message) const {
  std::vector<Notice> out;
  std::copy_if(notices.begin(), notices.end(), std::back_inserter(out),
               [message](const Notice& n) { return n.message == message; });
  return out;
}

LRESULT TestParent::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The WM_CTLCOLOR messages have consecutive numbers, so one range test covers them. wParam
  // carries the control's DC; the text settings made on it stay, and returning 0 supplies no
  // brush.
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
    colorQueries.push_back(message);
    auto dc = reinterpret_cast<HDC>(wParam);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, captionColor);
    return 0;
  }
  if (Records(message)) {
    UINT code = 0;
    // The code is copied now because the sender's NMHDR need not outlive the message; the lParam
    // kept in the notice should not be followed later. A null lParam leaves the code at 0.
    if ((message == WM_NOTIFY || message == WM_BUTTON_FOCUS) && lParam)
      code = reinterpret_cast<NMHDR*>(lParam)->code;
    notices.push_back({message, wParam, lParam, code});
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

namespace {
using zplatform::win::testing::MakeTopDownDib;
}  // namespace

std::vector<UINT> TestParent::NotifyCodes() const {
  std::vector<UINT> codes;
  for (const Notice& n : Of(WM_NOTIFY)) codes.push_back(n.code);
  return codes;
}

std::unique_ptr<CFont> MakeFont(int height) {
  auto font = std::make_unique<CFont>();
  LOGFONTW lf{};
  // A negative height asks for the character height and a positive one for the cell height, so -16
  // and 20 are measured differently.
  lf.lfHeight = height;
  wcscpy(lf.lfFaceName, L"Arial");
  font->CreateFontIndirect(&lf);
  return font;
}

void Tick(int ms) {
  // The clock moves first, so that timers which become due are dispatched by the Pump of the same
  // call.
  AdvanceTestClockForTesting(static_cast<DWORD>(ms));
  zplatform::win::testing::Pump();
}

void CaptureSolidBackground(CCommonControl& control, int width, int height, COLORREF color) {
  std::unique_ptr<CBitmap> page(SolidBitmap(width, height, color));
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* old = dc.SelectObject(page.get());
  POINT at{0, 0};
  control.CaptureBackground(&dc, &at);
  // The page must leave the DC before its unique_ptr deletes it, since GDI does not delete a
  // bitmap that is still selected.
  dc.SelectObject(old);
}

HBITMAP PrintControl(CWnd* control) {
  CRect r;
  control->GetClientRect(&r);
  void* bits = nullptr;
  HBITMAP bmp = MakeTopDownDib(r.Width(), r.Height(), &bits);
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, bmp);
  control->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  // The caller owns the bitmap and frees it with DeleteObject. It has been taken out of the DC by
  // now, because a bitmap can be selected into one DC at a time and callers select it again.
  return bmp;
}

CBitmap* SolidBitmap(int width, int height, COLORREF color) {
  void* bits = nullptr;
  auto* b = new CBitmap;
  b->Attach(MakeTopDownDib(width, height, &bits));
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, *b);
  RECT r{0, 0, width, height};
  HBRUSH brush = ::CreateSolidBrush(color);
  ::FillRect(dc, &r, brush);
  ::DeleteObject(brush);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  return b;
}

std::string Golden(const char* name) { return std::string(ZANTI_SOURCE_DIR "/ui/controls/testdata/") + name; }

}  // namespace zanti::controls::testing

#include <cstdio>

namespace zanti::controls::testing {

void WriteSolidBmp(const std::string& path, int width, int height, COLORREF color) {
  // BMP rows are padded to a multiple of 4 bytes: width 5 needs 15, and (15 + 3) & ~3 gives 16.
  // The padding stays zero from the vector's fill.
  const int stride = (width * 3 + 3) & ~3;
  const uint32_t dataSize = static_cast<uint32_t>(stride * height);
  // 54 is the 14-byte file header plus the 40-byte info header, so pixel data starts there.
  std::vector<uint8_t> f(54 + dataSize, 0);
  auto put32 = [&f](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
  };
  f[0] = 'B';
  f[1] = 'M';
  put32(2, static_cast<uint32_t>(f.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(height));
  f[26] = 1;
  f[28] = 24;
  put32(34, dataSize);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      size_t at = 54 + static_cast<size_t>(y * stride + x * 3);
      f[at] = GetBValue(color);
      f[at + 1] = GetGValue(color);
      f[at + 2] = GetRValue(color);
    }
  if (FILE* out = std::fopen(path.c_str(), "wb")) {
    std::fwrite(f.data(), 1, f.size(), out);
    std::fclose(out);
  }
}

}  // namespace zanti::controls::testing

#include "platform/win/Screen.h"

namespace zanti::controls::testing {

int KeyPixelsOnScreen() {
  std::vector<uint32_t> pixels;
  CaptureScreenForTesting(&pixels);
  // The mask drops the top byte, so alpha does not matter. Magenta has equal red and blue, so it
  // reads the same in RGB and BGR order.
  return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [](uint32_t p) { return (p & 0xFFFFFF) == 0xFF00FF; }));
}

}  // namespace zanti::controls::testing
