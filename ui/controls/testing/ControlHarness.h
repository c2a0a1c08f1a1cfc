// ControlHarness.h: helpers for the toolkit's tests: a parent window that answers the colour
// query and records what its controls tell it, and renders of a control into a bitmap.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/win/Wnd.h"
#include "ui/controls/CommonControl.h"
#include "platform/win/testing/ScreenCapture.h"
#include "platform/win/testing/WinFixture.h"

namespace zanti::controls::testing {

// A top-level popup standing in for a page: sets its caption colour on every control's memory
// DC (as pages do through WM_CTLCOLOR*) and records the notifications its children send.
class TestParent : public CWnd {
 public:
  explicit TestParent(RECT rect = {0, 0, 640, 360});
  ~TestParent() override;
  struct Notice {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT code;  // NMHDR code for WM_NOTIFY and WM_BUTTON_FOCUS, else 0
  };
  std::vector<Notice> notices;
  std::vector<UINT> colorQueries;
  COLORREF captionColor = RGB(255, 255, 255);
  // Messages whose arrival is recorded (the notifications of the toolkit and the posted keys).
  bool Records(UINT message) const;
  std::vector<Notice> Of(UINT message) const;
  // The NMHDR codes of the WM_NOTIFY notices, in order.
  std::vector<UINT> NotifyCodes() const;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// A 32-bit bitmap of the control's whole window rendered through WM_PRINTCLIENT.
HBITMAP PrintControl(CWnd* control);
// The composed screen's rectangle (paint through the real cycle), and a bitmap's pixel.
using zplatform::win::testing::CaptureScreenRect;
using zplatform::win::testing::PixelOf;
// A solid bitmap of one colour (owned by the caller), for image tables.
CBitmap* SolidBitmap(int width, int height, COLORREF color);
// An Arial font of the given LOGFONT height.
std::unique_ptr<CFont> MakeFont(int height);
// Moves the test clock on and dispatches what became due (timers, paints).
void Tick(int ms);
// Captures a solid page of one colour behind the control (as a parent does after its paint).
void CaptureSolidBackground(CCommonControl& control, int width, int height, COLORREF color);
// A golden file of ui/controls/testdata.
std::string Golden(const char* name);

}  // namespace zanti::controls::testing

namespace zanti::controls::testing {
// A 24-bit BMP file of one colour at `path`.
void WriteSolidBmp(const std::string& path, int width, int height, COLORREF color);
}  // namespace zanti::controls::testing

namespace zanti::controls::testing {
// Pixels of the composed screen in the skin's key colour (magenta), which no blit may leave.
int KeyPixelsOnScreen();
}  // namespace zanti::controls::testing
