// WinFixture_test.cpp: the window fixture's test clock as its derived fixtures see it.
#include "platform/sys/testing/TestClock.h"
#include "platform/win/testing/WinFixture.h"

namespace {

LONGLONG Counter() {
  LARGE_INTEGER c{};
  QueryPerformanceCounter(&c);
  return c.QuadPart;
}

// A member reads the clock when the fixture is made, before SetUp, as a control noting the
// tick count in its constructor does.
struct ClockedFixture : zplatform::win::testing::WinTest {
  const LONGLONG madeAt = Counter();
  const DWORD madeAtTick = GetTickCount();
};

TEST_F(ClockedFixture, MembersAreMadeOnTheTestClockAndSeeOnlyItsSteps) {
  // Read on the real clock, the first fixture of a process would be ahead of virtual time.
  EXPECT_EQ(Counter(), madeAt);
  AdvanceTestClockForTesting(150);
  EXPECT_EQ(GetTickCount() - madeAtTick, 150u);
}

}  // namespace
