// FdIo_test.cpp: whole reads gather short pieces up to the end, and errors keep errno.
#include "platform/base/FdIo.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace {

// Runs the loops against a real pipe and an invalid descriptor. The pipe shows that piece
// boundaries do not reach the caller.
TEST(FdIo, AReadGathersPiecesUntilTheCountOrTheEnd) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::thread writer([w = fds[1]] {
    EXPECT_TRUE(zplatform::base::WriteAll(w, "abc", 3));
    EXPECT_TRUE(zplatform::base::WriteAll(w, "defg", 4));
    ::close(w);
  });
  char buf[16] = {};
  size_t got = 0;
  // Five bytes need all of abc and the start of defg, leaving fg for the next read.
  ASSERT_TRUE(zplatform::base::ReadAll(fds[0], buf, 5, &got));
  EXPECT_EQ(std::string(buf, got), "abcde");
  // Ends only because the writer closes its side.
  ASSERT_TRUE(zplatform::base::ReadAll(fds[0], buf, sizeof buf, &got));  // the end comes first
  EXPECT_EQ(std::string(buf, got), "fg");
  writer.join();
  ::close(fds[0]);
}

TEST(FdIo, ABadDescriptorFailsWithItsErrno) {
  char byte = 0;
  // Starts at 7 to show that a failure still stores 0.
  size_t count = 7;
  errno = 0;
  EXPECT_FALSE(zplatform::base::ReadAll(-1, &byte, 1, &count));
  EXPECT_EQ(errno, EBADF);
  EXPECT_EQ(count, 0u);
  errno = 0;
  EXPECT_FALSE(zplatform::base::WriteAll(-1, &byte, 1, &count));
  EXPECT_EQ(errno, EBADF);
  EXPECT_EQ(count, 0u);
}

}  // namespace
