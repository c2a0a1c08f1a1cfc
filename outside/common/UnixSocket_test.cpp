// UnixSocket_test.cpp: listening and connecting by path, and the paths no address holds.
#include "outside/common/UnixSocket.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "outside/testing/TempFolder.h"

using namespace zoutside::common;

// Runs a listener and its clients in one thread inside a temporary folder, then tries paths that
// are taken, missing, empty or too long.
TEST(UnixSocket, ListenConnectAndPathsThatDoNotFit) {
  zoutside::testing::TempFolder dir;
  const int server = ListenUnix(dir.File("s"), SOCK_SEQPACKET);
  ASSERT_GE(server, 0);
  // No accept is needed: the connection waits in the listener's backlog.
  const int client = ConnectUnix(dir.File("s"), SOCK_SEQPACKET);
  EXPECT_GE(client, 0);
  EXPECT_EQ(ListenUnix(dir.File("s"), SOCK_SEQPACKET), -1);  // taken
  EXPECT_EQ(errno, EADDRINUSE);
  EXPECT_EQ(ConnectUnix(dir.File("s"), SOCK_STREAM), -1);   // another type
  EXPECT_EQ(ConnectUnix(dir.File("missing"), SOCK_SEQPACKET), -1);
  // The slash makes this 108 characters, one more than fits beside the terminating NUL.
  const std::string tooLong = "/" + std::string(107, 'x');
  sockaddr_un addr;
  EXPECT_FALSE(UnixAddress(tooLong, &addr));
  EXPECT_FALSE(UnixAddress("", &addr));
  EXPECT_EQ(ListenUnix(tooLong, SOCK_STREAM), -1);
  EXPECT_EQ(ConnectUnix(tooLong, SOCK_STREAM), -1);
  ::close(client);
  ::close(server);
}
