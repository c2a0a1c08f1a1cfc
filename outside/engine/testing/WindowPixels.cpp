// WindowPixels.cpp: the centre pixel of a renderer window, waited for.
#include "outside/engine/testing/WindowPixels.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace zoutside::engine::testing {

// Samples the middle pixel of a window's client area until a colour test passes or 20 seconds are
// over. CentreBecomes and CentreShowsAPicture only supply that test; CentreFits does the pumping,
// reading and waiting. Near accepts a difference of up to 23 in each channel.
bool Near(COLORREF c, uint32_t rgb) {
  const int d[3] = {static_cast<int>(GetRValue(c)) - static_cast<int>(rgb >> 16 & 255),
                    static_cast<int>(GetGValue(c)) - static_cast<int>(rgb >> 8 & 255),
                    static_cast<int>(GetBValue(c)) - static_cast<int>(rgb & 255)};
  return std::abs(d[0]) < 24 && std::abs(d[1]) < 24 && std::abs(d[2]) < 24;
}

bool CentreFits(HWND wnd, const std::function<bool(COLORREF)>& fits, COLORREF* seen) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < giveUp) {
    // The queue is emptied before each sample, so pending paints reach the window first.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    RECT r;
    GetClientRect(wnd, &r);
    HDC dc = GetDC(wnd);
    *seen = GetPixel(dc, r.right / 2, r.bottom / 2);
    ReleaseDC(wnd, dc);
    if (fits(*seen)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

bool CentreBecomes(HWND wnd, uint32_t rgb, COLORREF* seen) {
  return CentreFits(wnd, [rgb](COLORREF c) { return Near(c, rgb); }, seen);
}

bool CentreShowsAPicture(HWND wnd, COLORREF* seen) {
  // One channel above 40 is enough: (0, 41, 0) passes, (40, 40, 40) does not.
  return CentreFits(
      wnd, [](COLORREF c) { return GetRValue(c) > 40 || GetGValue(c) > 40 || GetBValue(c) > 40; }, seen);
}

}  // namespace zoutside::engine::testing
