// UnixSocket.cpp: address filling, connect and bind-listen over AF_UNIX.
#include "outside/common/UnixSocket.h"

#include <errno.h>
#include <unistd.h>

#include <cstring>

namespace zoutside::common {

// Turns a path into a zeroed AF_UNIX address, which both ConnectUnix and ListenUnix need before
// they open a socket. Each of them closes its descriptor again when a later step fails.
bool UnixAddress(const std::string& path, sockaddr_un* addr) {
  std::memset(addr, 0, sizeof *addr);
  addr->sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof addr->sun_path) return false;
  // The extra byte is the terminating NUL, which the size check above left room for.
  std::memcpy(addr->sun_path, path.c_str(), path.size() + 1);
  return true;
}

int ConnectUnix(const std::string& path, int type) {
  sockaddr_un addr;
  if (!UnixAddress(path, &addr)) return -1;
  const int fd = ::socket(AF_UNIX, type | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 ||
      ((type & SOCK_NONBLOCK) && errno == EINPROGRESS)) {
    return fd;
  }
  ::close(fd);
  return -1;
}

int ListenUnix(const std::string& path, int type, int backlog) {
  sockaddr_un addr;
  if (!UnixAddress(path, &addr)) {
    // UnixAddress makes no system call that would set errno; an empty path gets this value too.
    errno = ENAMETOOLONG;
    return -1;
  }
  const int fd = ::socket(AF_UNIX, type | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(fd, backlog) == 0) return fd;
  // close may change errno, so the cause is kept across it.
  const int err = errno;
  ::close(fd);
  errno = err;
  return -1;
}

}  // namespace zoutside::common
