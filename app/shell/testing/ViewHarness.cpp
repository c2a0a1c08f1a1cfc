// ViewHarness.cpp: the device views' test frame and screen helpers.
#include "app/shell/testing/ViewHarness.h"

#include <vector>

#include "platform/win/Screen.h"

namespace zanti::shell::testing {

namespace {
HBITMAP MakeDib(int w, int h, void** bits) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  return ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, bits, nullptr, 0);
}
}  // namespace

ViewFrame::ViewFrame() = default;

ViewFrame::~ViewFrame() {
  for (CVideoWnd* view : m_VideoWnds) delete view;
  m_VideoWnds.clear();
  if (m_hWnd) DestroyWindow();
}

CVideoWnd* ViewFrame::AddView(int device, int partner) {
  m_VideoWnds.push_back(new CVideoWnd(device, GetMorlControl(), this, partner));
  return m_VideoWnds.back();
}

LRESULT ViewFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= WM_USER) received.push_back(MSG{m_hWnd, message, wParam, lParam, 0, {0, 0}});
  return CMainFrame::WindowProc(message, wParam, lParam);
}

bool ViewFrame::CreateWindowForTesting(const RECT& rect) {
  return CWnd::CreateEx(0, nullptr, L"ZantiQuorvane", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, rect, nullptr, 0) !=
         FALSE;
}

std::string DigitalCardAir() {
  return R"({"cards": [{"id": "d", "boardtag": {"card_id": 7, "model": 3}, "entries": [)"
         R"({"names": ["DA A", "DA", "DA TV"], "caps": ["dvbt"]}]}]})";
}

void ViewTest::SetUp() {
  ASSERT_TRUE(frame_.CreateWindowForTesting(RECT{0, 0, 1280, 720}));
  control_ = frame_.GetMorlControl();
  ASSERT_EQ(control_->Init(frame_.m_hWnd, folder_.path().wstring().c_str(), 1572, L"ZantiQuorvane", nullptr, L""), 1);
}

void ViewTest::TearDown() {
  CVideoWnd::SetSharedPictures(nullptr);
  control_->Uninit();
  WinTest::TearDown();
}

std::vector<std::string> ViewTest::CallsSince(size_t from, const std::string& containing) const {
  const std::vector<std::string> texts = h_.Texts();
  std::vector<std::string> out;
  for (size_t i = from; i < texts.size(); ++i) {
    const std::string& t = texts[i];
    if (t.find(containing) == std::string::npos) continue;
    const size_t call = t.find(' ') + 1;
    out.push_back(t.substr(call, t.rfind(" = ") - call));
  }
  return out;
}

HBITMAP CaptureScreenRect(const RECT& rect) {
  std::vector<uint32_t> screen;
  const SIZE size = CaptureScreenForTesting(&screen);
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  void* bits = nullptr;
  HBITMAP bmp = MakeDib(w, h, &bits);
  auto* out = static_cast<uint32_t*>(bits);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int sx = rect.left + x, sy = rect.top + y;
      const bool inside = sx >= 0 && sy >= 0 && sx < size.cx && sy < size.cy;
      out[y * w + x] = inside ? (screen[static_cast<size_t>(sy * size.cx + sx)] | 0xFF000000u) : 0;
    }
  }
  return bmp;
}

HBITMAP CaptureWindow(HWND window) {
  RECT r{};
  ::GetWindowRect(window, &r);
  return CaptureScreenRect(r);
}

COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  const COLORREF c = ::GetPixel(dc, x, y);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  return c;
}

HBITMAP SolidBitmap(int width, int height, COLORREF colour) {
  void* bits = nullptr;
  HBITMAP bmp = MakeDib(width, height, &bits);
  const uint32_t pixel = 0xFF000000u | (static_cast<uint32_t>(GetRValue(colour)) << 16) |
                         (static_cast<uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
  auto* p = static_cast<uint32_t*>(bits);
  for (int i = 0; i < width * height; ++i) p[i] = pixel;
  return bmp;
}

std::string Golden(const char* name) { return std::string(ZANTI_SOURCE_DIR) + "/app/shell/testdata/" + name; }

}  // namespace zanti::shell::testing
