// Cursor_test.cpp: system cursors, the display counter and the kept system settings.
#include <gtest/gtest.h>

#include "platform/win/WinUser.h"

namespace {

// A system cursor is asked for by number, without a module. The string name is refused because it
// is no integer resource, and 128 because it lies below the range that starts at 32512.
TEST(LoadCursorW, OnlySystemCursors) {
  EXPECT_NE(LoadCursorW(nullptr, IDC_ARROW), nullptr);
  EXPECT_NE(LoadCursorW(nullptr, IDC_ARROW), LoadCursorW(nullptr, IDC_HAND));
  SetLastError(0);
  EXPECT_EQ(LoadCursorW(nullptr, L"MyCursor"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(128)), nullptr);
  HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
  // The current cursor is shared by the process, so the old one is kept and put back.
  HCURSOR before = SetCursor(hand);
  EXPECT_EQ(GetCursor(), hand);
  EXPECT_EQ(SetCursor(before), hand);
}

TEST(ShowCursor, CountsDisplays) {
  // ShowCursor returns the new count, so taking 1 off gives the count before the test. From 0 the
  // calls return 1, 0, -1 and 0, which leaves it as found.
  const int start = ShowCursor(TRUE) - 1;
  EXPECT_EQ(ShowCursor(FALSE), start);
  EXPECT_EQ(ShowCursor(FALSE), start - 1);
  EXPECT_EQ(ShowCursor(TRUE), start);
}

TEST(SystemParametersInfoW, ScreenSaverAndForegroundLockRoundTrip) {
  BOOL active = FALSE;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETSCREENSAVEACTIVE, 0, &active, 0));
  EXPECT_TRUE(SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, SPIF_SENDCHANGE));
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETSCREENSAVEACTIVE, 0, &active, 0));
  EXPECT_FALSE(active);
  SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, TRUE, nullptr, SPIF_SENDCHANGE);
  DWORD lock = 1;
  // The new value travels in the pointer argument itself, not in memory it points to. Starting
  // lock at 1 shows that the read really wrote 0.
  SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<PVOID>(static_cast<uintptr_t>(0)), 0);
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &lock, 0));
  EXPECT_EQ(lock, 0u);
  EXPECT_FALSE(SystemParametersInfoW(SPI_GETSCREENSAVEACTIVE, 0, nullptr, 0));
  EXPECT_FALSE(SystemParametersInfoW(0x7777, 0, &lock, 0));
}

}  // namespace
