// LircdEmitter.cpp: one command, its reply block read line by line with a bound on size and time.
#include "outside/services/irblaster/LircdEmitter.h"

#include <errno.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>


#include "outside/common/UnixSocket.h"
#include "outside/services/irblaster/IrBlasterTrace_private.h"
#include "outside/services/irblaster/IrProfile.h"
#include "platform/sys/Clock.h"

namespace zoutside::irblaster {
namespace {

constexpr int kReplyMs = 1000;
constexpr size_t kMaxReply = 4096;

// lircd answers "BEGIN", the command, "SUCCESS" or "ERROR" (with DATA lines), "END".
bool ReplySaysSuccess(int fd, const std::string& command) {
  std::string reply;
  const uint64_t deadline = GetTickCount64() + kReplyMs;
  while (reply.size() < kMaxReply) {
    const uint64_t now = GetTickCount64();
    if (now >= deadline) return false;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(deadline - now)) <= 0) return false;
    char buf[512];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    reply.append(buf, static_cast<size_t>(n));
    const std::string want = "BEGIN\n" + command + "\n";
    // Broadcast event lines may come before the reply; find our block.
    const size_t begin = reply.find(want);
    if (begin == std::string::npos) continue;
    const size_t end = reply.find("\nEND\n", begin);
    if (end == std::string::npos) continue;
    const std::string block = reply.substr(begin + want.size(), end + 1 - begin - want.size());
    return block.rfind("SUCCESS\n", 0) == 0;
  }
  return false;
}

}  // namespace

bool CLircdEmitter::Emit(const IrKey& key) {
  // The names went through IsIrName; a check here keeps a line break out of the command anyway.
  if (!IsIrName(key.remote) || !IsIrName(key.button)) return false;
  const int fd = zoutside::common::ConnectUnix(socketPath_, SOCK_STREAM);
  if (fd < 0) {
    ZIRBLASTER_TRACE("lircd: no socket at %s", socketPath_.c_str());
    return false;
  }
  const std::string command = "SEND_ONCE " + key.remote + " " + key.button;
  const std::string line = command + "\n";
  bool ok = ::send(fd, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size()) &&
            ReplySaysSuccess(fd, command);
  ::close(fd);
  ZIRBLASTER_TRACE("lircd: %s -> %s", command.c_str(), ok ? "SUCCESS" : "failed");
  return ok;
}

}  // namespace zoutside::irblaster
