// WinFixture.h: a test fixture that runs the window layer on the tick count's test clock and
// leaves it as it found it: every window a test made is destroyed and the input state is
// released.
#pragma once

#include <gtest/gtest.h>

#include "platform/sys/testing/TestClock.h"
#include "platform/win/testing/WinHarness.h"

namespace zplatform::win::testing {

class WinTest : public ::testing::Test {
 protected:
  // Here rather than in SetUp: a derived fixture's members (controls that note the tick count
  // when made) are built before SetUp runs and must already see the test clock.
  WinTest() { UseTestClock(); }
  void TearDown() override {
    ReleaseCapture();
    for (UINT vk = VK_BACK; vk <= 0xFE; ++vk)  // every key a test left down
      if (GetAsyncKeyState(static_cast<int>(vk)) < 0) Key(vk, false);
    std::vector<HWND> all;
    EnumWindows([](HWND h, LPARAM lp) { reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h); return TRUE; },
                reinterpret_cast<LPARAM>(&all));
    for (HWND h : all) DestroyWindow(h);
    AdvanceTestClockForTesting(1000);  // no double click spans two tests
    Pump();
  }
};

}  // namespace zplatform::win::testing
