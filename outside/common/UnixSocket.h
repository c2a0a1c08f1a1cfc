// UnixSocket.h: Unix-socket addresses, connections and listeners by path, for the outside
// services' sockets and their peers (lircd, the injection tool). Descriptors are close-on-exec;
// the caller closes them.
#pragma once

#include <sys/socket.h>
#include <sys/un.h>

#include <string>

namespace zoutside::common {

// False for an empty path or one longer than an address holds (107 bytes).
bool UnixAddress(const std::string& path, sockaddr_un* addr);
// A connected socket of the type (SOCK_STREAM, SOCK_SEQPACKET, | SOCK_NONBLOCK), or -1. With
// SOCK_NONBLOCK a connection still in progress counts as made.
int ConnectUnix(const std::string& path, int type);
// A socket bound to path and listening, or -1 (errno from the failing step).
int ListenUnix(const std::string& path, int type, int backlog = 4);

}  // namespace zoutside::common
