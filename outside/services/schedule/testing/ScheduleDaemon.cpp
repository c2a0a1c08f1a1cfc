// ScheduleDaemon.cpp: the daemon is found by the socket's peer credentials.
#include "outside/services/schedule/testing/ScheduleDaemon.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "outside/common/UnixSocket.h"
#include "outside/services/schedule/ScheduleServiceProxy.h"

namespace zoutside::schedule::testing {

ScopedScheduleDaemon::ScopedScheduleDaemon() {
  registered_ = zplatform::com::RegisterClassTable(&kScheduleServiceClass, 1, &cookie_);
}

ScopedScheduleDaemon::~ScopedScheduleDaemon() {
  if (SUCCEEDED(registered_)) zplatform::com::RevokeClassTable(&cookie_, 1);
  const int fd = zoutside::common::ConnectUnix(socket_, SOCK_SEQPACKET);
  if (fd < 0) return;
  ucred cred{};
  socklen_t len = sizeof cred;
  ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len);
  ::close(fd);
  if (cred.pid <= 0) return;
  ::kill(cred.pid, SIGTERM);
  for (int i = 0; i < 200 && ::waitpid(cred.pid, nullptr, WNOHANG) == 0; ++i) ::usleep(10000);
}

}  // namespace zoutside::schedule::testing
