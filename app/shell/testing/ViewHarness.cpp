// ViewHarness.cpp: the device views' test frame and screen helpers.
#include "app/shell/testing/ViewHarness.h"
#include "engine/core/AppMessages.h"

#include <vector>


namespace zanti::shell::testing {

namespace {
using zplatform::win::testing::MakeTopDownDib;
}  // namespace

ViewFrame::ViewFrame() = default;

// The base destructor still runs after this one, so the linker pointer is nulled and the view
// vector emptied. DestroyWindow comes last, and messages it sends still reach this class's
// WindowProc.
ViewFrame::~ViewFrame() {
  delete m_pPageLinker;
  m_pPageLinker = nullptr;
  for (CVideoWnd* view : m_VideoWnds) delete view;
  m_VideoWnds.clear();
  if (m_hWnd) DestroyWindow();
}

CVideoWnd* ViewFrame::AddView(int device, int partner) {
  m_VideoWnds.push_back(new CVideoWnd(device, GetMorlControl(), GetPageHost(), partner));
  return m_VideoWnds.back();
}

LRESULT ViewFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Recorded before the base handles it, so a message sent from inside the handler is listed after
  // the one that caused it. Time and point stay zero.
  if (message >= WM_USER) received.push_back(MSG{m_hWnd, message, wParam, lParam, 0, {0, 0}});
  return CMainFrame::WindowProc(message, wParam, lParam);
}

bool ViewFrame::CreateWindowForTesting(const RECT& rect) {
  // The qualified call goes straight to CWnd, past any creation code of CMainFrame.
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
  ASSERT_EQ(control_->Init(frame_.m_hWnd, folder_.path().wstring().c_str(), zanti::msg::kVolume, L"ZantiQuorvane",
                           nullptr, L""),
            1);
}

// The shared pictures are static and would reach the next test. The frame's window still exists
// here, since members are destroyed after TearDown.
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
    // A line reads "object call = result": "graph Run() = 0" gives "Run()". The last " = " is
    // taken, so arguments may contain one; the filter above saw the whole line.
    const size_t call = t.find(' ') + 1;
    out.push_back(t.substr(call, t.rfind(" = ") - call));
  }
  return out;
}

HBITMAP CaptureWindow(HWND window) {
  RECT r{};
  ::GetWindowRect(window, &r);
  return CaptureScreenRect(r);
}

HBITMAP SolidBitmap(int width, int height, COLORREF colour) {
  void* bits = nullptr;
  HBITMAP bmp = MakeTopDownDib(width, height, &bits);
  // COLORREF keeps red lowest, the bitmap blue: RGB(255, 128, 0) becomes 0xFFFF8000, opaque.
  const uint32_t pixel = 0xFF000000u | (static_cast<uint32_t>(GetRValue(colour)) << 16) |
                         (static_cast<uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
  auto* p = static_cast<uint32_t*>(bits);
  for (int i = 0; i < width * height; ++i) p[i] = pixel;
  return bmp;
}

std::string Golden(const char* name) { return std::string(ZANTI_SOURCE_DIR) + "/app/shell/testdata/" + name; }

}  // namespace zanti::shell::testing
