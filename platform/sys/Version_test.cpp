// Version_test.cpp: GetVersionExW checks the record size and answers 10.0.
#include "platform/sys/Version.h"

#include <gtest/gtest.h>

namespace {

TEST(GetVersionExW, AnswersTenAndRefusesAWrongSize) {
  OSVERSIONINFOW vi{};
  vi.dwOSVersionInfoSize = sizeof vi;
  ASSERT_TRUE(GetVersionExW(&vi));
  EXPECT_EQ(vi.dwMajorVersion, 10u);
  EXPECT_FALSE(vi.dwMajorVersion < 6 || (vi.dwMajorVersion == 6 && vi.dwMinorVersion <= 1));  // newer than 6.1
  OSVERSIONINFOEXW ex{};
  ex.dwOSVersionInfoSize = sizeof ex;
  EXPECT_TRUE(GetVersionExW(reinterpret_cast<LPOSVERSIONINFOW>(&ex)));
  EXPECT_EQ(ex.wProductType, VER_NT_WORKSTATION);
  OSVERSIONINFOW bad{};
  // Smaller than either record; the major version must still be 0 after the refusal.
  bad.dwOSVersionInfoSize = 12;
  EXPECT_FALSE(GetVersionExW(&bad));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(bad.dwMajorVersion, 0u);
}

}  // namespace
