// Power_test.cpp: the execution state is recorded and the previous one returned.
#include "platform/sys/Power.h"

#include <gtest/gtest.h>

namespace {

// Walks one sequence of calls in which each result shows what the call before it left in the
// process-wide record, so the order of the lines matters.
TEST(SetThreadExecutionState, ReturnsThePreviousState) {
  const EXECUTION_STATE first = SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED);
  EXPECT_NE(first & ES_CONTINUOUS, 0u);
  EXPECT_EQ(SetThreadExecutionState(ES_DISPLAY_REQUIRED), ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED);
  // Still the first state: the call above lacked ES_CONTINUOUS and so changed nothing.
  EXPECT_EQ(SetThreadExecutionState(ES_CONTINUOUS), ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED);
  EXPECT_EQ(SetThreadExecutionState(ES_CONTINUOUS), ES_CONTINUOUS);
  EXPECT_EQ(SetThreadExecutionState(ES_AWAYMODE_REQUIRED), 0u);
}

}  // namespace
