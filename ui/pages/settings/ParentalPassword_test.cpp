// ParentalPassword_test.cpp: the wait after wrong parental passwords.
#include "ui/pages/settings/ParentalPassword.h"

#include <gtest/gtest.h>

namespace {

using zanti::settings::PasswordRetryDelay;

TEST(PasswordRetryDelay, EachWrongEntryDoublesTheWaitUpToItsLongest) {
  PasswordRetryDelay delay;
  EXPECT_EQ(delay.Remaining(5000), 0u);
  // The seventh failure reaches the longest wait and the eighth stays there.
  const DWORD expected[] = {1000, 2000, 4000, 8000, 16000, 32000, 64000, 64000};
  DWORD now = 5000;
  for (DWORD wait : expected) {
    // Each failure comes exactly when the previous wait ends, so no time is left over from one
    // wait to the next.
    delay.Failed(now);
    EXPECT_EQ(delay.Remaining(now), wait);
    EXPECT_EQ(delay.Remaining(now + wait - 1), 1u);
    now += wait;
    EXPECT_EQ(delay.Remaining(now), 0u);
  }
  delay.Succeeded();
  delay.Failed(now);
  EXPECT_EQ(delay.Remaining(now), 1000u) << "a right entry starts afresh";
}

TEST(PasswordRetryDelay, TheTickCountWrapping) {
  PasswordRetryDelay delay;
  delay.Failed(0xFFFFFF00u);
  // The start is 256 ticks before the wrap, so 500 ticks later the count is 244; half of the first
  // 1000 ms is left.
  EXPECT_EQ(delay.Remaining(0xFFFFFF00u + 500u), 500u);
  EXPECT_EQ(delay.Remaining(0x00000300u), 0u);
}

}  // namespace
