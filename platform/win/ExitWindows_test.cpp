// ExitWindows_test.cpp: ExitWindowsEx: log off is the only action offered; the session
// manager's refusal fails the call with ERROR_ACCESS_DENIED.
#include "platform/win/ExitWindows.h"

#include <gtest/gtest.h>

namespace {

TEST(ExitWindowsEx, OnlyLogOffIsOfferedAndARefusalIsReported) {
  int calls = 0;
  bool allow = false;
  zplatform::win::SetSessionTerminatorForTesting([&] {
    ++calls;
    return allow;
  });
  SetLastError(0);
  EXPECT_FALSE(ExitWindowsEx(EWX_POWEROFF, SHTDN_REASON_MAJOR_APPLICATION));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(ExitWindowsEx(EWX_LOGOFF, SHTDN_REASON_MAJOR_APPLICATION));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  allow = true;
  EXPECT_TRUE(ExitWindowsEx(EWX_LOGOFF, SHTDN_REASON_MAJOR_APPLICATION));
  EXPECT_EQ(calls, 2);
  zplatform::win::SetSessionTerminatorForTesting(nullptr);
}

}  // namespace
