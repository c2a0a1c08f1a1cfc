// ExitWindows_test.cpp: ExitWindowsEx: log off goes to the session manager, whose refusal fails
// the call with ERROR_ACCESS_DENIED; a form neither log off nor power off is refused.
#include "platform/win/ExitWindows.h"

#include <gtest/gtest.h>

namespace {

TEST(ExitWindowsEx, LogOffAsksTheSessionManagerAndARefusalIsReported) {
  int calls = 0;
  bool allow = false;
  zplatform::win::SetSessionTerminator([&] {
    ++calls;
    return allow;
  });
  SetLastError(0);
  EXPECT_FALSE(ExitWindowsEx(EWX_REBOOT, SHTDN_REASON_MAJOR_APPLICATION));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(ExitWindowsEx(EWX_LOGOFF, SHTDN_REASON_MAJOR_APPLICATION));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  allow = true;
  EXPECT_TRUE(ExitWindowsEx(EWX_LOGOFF, SHTDN_REASON_MAJOR_APPLICATION));
  EXPECT_EQ(calls, 2);
  zplatform::win::SetSessionTerminator(nullptr);
}

}  // namespace
