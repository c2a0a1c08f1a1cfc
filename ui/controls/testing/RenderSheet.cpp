// RenderSheet.cpp: stacked renders and journal filtering for the entry controls' tests.
#include "ui/controls/testing/RenderSheet.h"

#include <algorithm>

#include "ui/controls/testing/ControlHarness.h"

namespace zanti::controls::testing {

// Puts several states of one control into a single picture and filters the message journal.
// RenderSheet calls prepare(i), prints the control and copies the result into the i-th strip,
// freeing the single print each time. StopJournalKeeping ends the journal, so entries it does not
// keep are gone.
HBITMAP RenderSheet(CWnd& control, int count, const std::function<void(int)>& prepare) {
  CRect client;
  control.GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  void* bits = nullptr;
  BITMAPINFO bi{};
  // The negative height makes the bitmap top-down: a 30-pixel control with count 3 gives -90, and
  // state 2 starts at y = 60.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h * count, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  HBITMAP sheet = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC sheetDc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(sheetDc, sheet);
  for (int i = 0; i < count; ++i) {
    prepare(i);
    HBITMAP one = PrintControl(&control);
    HDC oneDc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ o = ::SelectObject(oneDc, one);
    ::BitBlt(sheetDc, 0, h * i, w, h, oneDc, 0, 0, SRCCOPY);
    ::SelectObject(oneDc, o);
    ::DeleteDC(oneDc);
    ::DeleteObject(one);
  }
  ::SelectObject(sheetDc, old);
  ::DeleteDC(sheetDc);
  return sheet;
}

std::vector<MessageJournalEntry> StopJournalKeeping(std::initializer_list<UINT> messages) {
  std::vector<MessageJournalEntry> kept;
  // Calling this stops the recording, so one call has to name all the messages a test wants to
  // compare.
  for (const auto& e : StopMessageJournalForTesting())
    if (std::find(messages.begin(), messages.end(), e.message) != messages.end()) kept.push_back(e);
  return kept;
}

}  // namespace zanti::controls::testing
