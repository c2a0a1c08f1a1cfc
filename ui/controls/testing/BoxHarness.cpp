// BoxHarness.cpp: the boxes' test skin and the frame that answers their results.
#include "ui/controls/testing/BoxHarness.h"

#include <cstdint>
#include <string>

#include "ui/controls/ControlMessages.h"

namespace zanti::controls::testing {
namespace {
// Builds a small skin on disk and runs a modal loop that cannot hang a test. BoxSkin writes one
// solid bitmap per table row, the same texts for four aspect ratios and the image index, then has
// a CResHolder load them. BoxFrame takes a box's result message, records it and ends the loop with
// its lParam. If no answer comes, repeated paints count how often the queue ran dry and end the
// loop with kGaveUp. ComboItems stands apart and reads a combo box's texts back.
struct Picture {
  int id;
  int width, height, bits;
  uint8_t b, g, r;
};
// Alpha pictures are 32-bit and opaque, so that they look the same drawn either way.
constexpr Picture kPictures[] = {
    {2253, 64, 64, 24, 90, 60, 30},     // box background
    {2254, 120, 40, 32, 200, 200, 200}, // button normal
    {2256, 120, 40, 24, 80, 80, 80},    // button pressed
    {2257, 120, 40, 32, 0, 160, 255},   // button focused
    {2255, 120, 40, 24, 120, 120, 120}, // button disabled
    {2221, 24, 24, 24, 0, 0, 220},      // check box checked: normal, disabled, pressed, focused
    {2222, 24, 24, 24, 0, 0, 120},
    {2223, 24, 24, 24, 0, 0, 160},
    {2224, 24, 24, 24, 0, 120, 255},
    {2225, 24, 24, 24, 220, 220, 220},  // unchecked
    {2226, 24, 24, 24, 120, 120, 120},
    {2227, 24, 24, 24, 160, 160, 160},
    {2228, 24, 24, 24, 255, 220, 160},
    {2112, 20, 20, 24, 0, 200, 0},      // arrows: up, down, up disabled, down disabled
    {2113, 20, 20, 24, 0, 150, 0},
    {2114, 20, 20, 24, 60, 60, 60},
    {2115, 20, 20, 24, 40, 40, 40},
    {2258, 48, 48, 32, 0, 220, 220},    // icons: exclamation/asterisk, hand, question
    {2259, 48, 48, 32, 0, 0, 255},
    {2260, 48, 48, 32, 255, 0, 0},
    {2474, 40, 40, 24, 0, 0, 200},      // CI box: close, scroll up, scroll down, back
    {2475, 40, 40, 24, 0, 0, 120},
    {2476, 40, 40, 24, 90, 90, 90},
    {2477, 40, 40, 24, 0, 120, 255},
    {2121, 40, 30, 24, 0, 180, 0},
    {2122, 40, 30, 24, 90, 90, 90},
    {2123, 40, 30, 24, 0, 100, 0},
    {2124, 40, 30, 24, 0, 255, 120},
    {2125, 40, 30, 24, 180, 0, 180},
    {2126, 40, 30, 24, 90, 90, 90},
    {2127, 40, 30, 24, 100, 0, 100},
    {2128, 40, 30, 24, 255, 120, 255},
    {2229, 24, 24, 24, 0, 0, 230},      // 3D box check boxes, checked: normal, disabled, pressed, focused
    {2230, 24, 24, 24, 0, 0, 110},
    {2231, 24, 24, 24, 0, 0, 170},
    {2232, 24, 24, 24, 0, 130, 255},
    {2520, 100, 60, 24, 0, 160, 160},   // 3D box pictures: output C, D, separator, input A, B
    {2521, 100, 60, 24, 160, 160, 0},
    {2522, 400, 4, 24, 200, 200, 200},
    {2523, 100, 60, 24, 160, 0, 160},
    {2524, 100, 60, 24, 0, 90, 160},
    {2365, 120, 40, 24, 210, 210, 210}, // 3D box combo face
    {2515, 40, 40, 24, 200, 200, 0},
    {2516, 40, 40, 24, 120, 120, 0},
    {2517, 40, 40, 24, 90, 90, 90},
    {2518, 40, 40, 24, 255, 255, 120},
};
// One string serves the four aspect files, so a test sees the same texts whichever of them is
// loaded. Texts 637 and 655 hold %s places for the code that shows them to fill.
constexpr const char* kTexts =
    "<text id=\"160\" cached=\"1\">Yes</text><text id=\"161\" cached=\"1\">No</text><text id=\"163\" cached=\"1\">Cancel</text>"
    "<text id=\"201\" cached=\"1\">Later</text><text id=\"253\" cached=\"1\">OK</text><text id=\"254\" cached=\"1\">Retry</text>"
    "<text id=\"255\" cached=\"1\">Continue</text><text id=\"256\" cached=\"1\">Abort</text><text id=\"257\" cached=\"1\">Ignore</text>"
    "<text id=\"258\" cached=\"1\">Try again</text><text id=\"531\" cached=\"1\">Watch</text><text id=\"532\" cached=\"1\">Record</text>"
    "<text id=\"1038\" cached=\"1\">Do not show again</text>"
    "<text id=\"178\" cached=\"1\">normal</text><text id=\"634\" cached=\"1\">3D</text>"
    "<text id=\"636\" cached=\"1\">Input format</text><text id=\"637\" cached=\"1\">Output format of %s</text>"
    "<text id=\"638\" cached=\"1\">Depth of field</text><text id=\"639\" cached=\"1\">Depth position</text>"
    "<text id=\"644\" cached=\"1\">Display mode</text><text id=\"645\" cached=\"1\">Side by side</text>"
    "<text id=\"646\" cached=\"1\">Top and bottom</text><text id=\"647\" cached=\"1\">Input</text>"
    "<text id=\"648\" cached=\"1\">Output</text><text id=\"652\" cached=\"1\">Shutter glasses</text>"
    "<text id=\"653\" cached=\"1\">Anaglyph</text><text id=\"654\" cached=\"1\">Polarised</text>"
    "<text id=\"655\" cached=\"1\">%s 3D %s</text><text id=\"656\" cached=\"1\">flat</text>"
    "<text id=\"657\" cached=\"1\">deep</text><text id=\"658\" cached=\"1\">back</text>"
    "<text id=\"659\" cached=\"1\">front</text>";
}  // namespace

// The files have to be on disk before Init, so the holder is made last. It is also declared after
// files_ and therefore destroyed before the fixture whose folder it was given.
BoxSkin::BoxSkin(std::set<int> leaveOut) {
  files_.WriteIndex();
  for (const char* aspect : {"5_4", "4_3", "16_9", "16_10"}) {
    files_.WriteStrings(std::string("strings_") + aspect + ".xml", kTexts);
    files_.WritePages(std::string("pages_") + aspect + ".xml", "");
  }
  std::string images = "<resource><images>";
  for (const Picture& p : kPictures) {
    // A left-out picture gets neither a bitmap file nor an index entry, so the skin does not know
    // its id at all.
    if (leaveOut.count(p.id)) continue;
    const uint8_t bgra[4] = {p.b, p.g, p.r, 255};
    std::string name = "img" + std::to_string(p.id) + ".bmp";
    files_.WriteBmp(name, p.width, p.height, p.bits, bgra);
    images += "<file id=\"" + std::to_string(p.id) + "\" cached=\"0\"><path>" + name + "</path></file>";
  }
  files_.Write("images.xml", images + "</images></resource>");
  holder_ = std::make_unique<CResHolder>(files_.Folder(), L"Res.xml", 1033, 2);
  holder_->Init();
}

namespace {
constexpr int kWatchdogRounds = 50;
// One pixel is enough: an invalid area of any size makes Windows produce a WM_PAINT.
const RECT kWatchdogSpot = {0, 0, 1, 1};
}  // namespace

// resultMessage is set before CreateEx because WindowProc compares against it for the messages
// that arrive during creation.
BoxFrame::BoxFrame(RECT rect) : resultMessage(WM_CONTROL_RESULT) {
  CreateEx(0, nullptr, L"Frame", WS_POPUP | WS_VISIBLE, rect, nullptr, 0);
}

BoxFrame::~BoxFrame() {
  // Destroying the window here, while the object is still a BoxFrame, lets its last messages reach
  // this class's WindowProc with the members alive.
  if (m_hWnd) DestroyWindow();
}

int BoxFrame::RunModalLoopBounded() {
  // Starting from zero gives every run its full count of rounds. The InvalidateRect below starts
  // the chain of paints; without it an idle queue would never reach the watchdog.
  watchdogRounds_ = 0;
  watching_ = true;
  InvalidateRect(&kWatchdogSpot, FALSE);
  int result = RunModalLoop();
  watching_ = false;
  return result;
}

LRESULT BoxFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Compared at run time because a test may change resultMessage, which is why this is not a
  // switch case.
  if (message == resultMessage) {
    answers.push_back({wParam, lParam});
    EndModalLoop(static_cast<int>(lParam));
    return 0;
  }
  if (message == WM_PAINT) {
    // A paint comes only when nothing is posted and no input waits: the queue has drained.
    CPaintDC dc(this);
    // Paints outside a bounded run, or after the loop was told to end, are not counted, so giving
    // up cannot replace an answer.
    if (!watching_ || !ContinueModal()) return 0;
    // Paints 1 to 49 ask for another one, and the 50th ends the loop with kGaveUp. Posted messages
    // and input go before paints, so a busy queue uses up no rounds.
    if (++watchdogRounds_ < kWatchdogRounds) InvalidateRect(&kWatchdogSpot, FALSE);
    else EndModalLoop(kGaveUp);
    return 0;
  }
  if (message == WM_CLOSE) {
    // Swallowed after counting: the default handling of WM_CLOSE would destroy the frame while the
    // test still needs it.
    ++closes;
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

std::vector<CString> ComboItems(const CBitmapComboBox& combo) {
  std::vector<CString> items;
  // An empty combo box gives an empty vector, and so would a negative error count.
  for (int i = 0; i < combo.GetCount(); ++i) {
    CString t;
    combo.GetLBText(i, t);
    items.push_back(t);
  }
  return items;
}

}  // namespace zanti::controls::testing
