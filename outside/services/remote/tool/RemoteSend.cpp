// RemoteSend.cpp: zanti-remote-send, which injects remote keys into the running service
// through its socket in the per-user runtime folder.
//   zanti-remote-send [--socket PATH] (down|up|press) CODE [(down|up|press) CODE ...]
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "outside/common/RuntimeFolder.h"
#include "outside/common/UnixSocket.h"
#include "outside/services/remote/RemoteInput.h"

int main(int argc, char** argv) {
  std::string path;
  int first = 1;
  if (argc > 2 && !std::strcmp(argv[1], "--socket")) {
    path = argv[2];
    first = 3;
  }
  if (argc - first < 2 || (argc - first) % 2 != 0) {
    std::fprintf(stderr, "usage: zanti-remote-send [--socket PATH] (down|up|press) CODE ...\n");
    return 2;
  }
  if (path.empty()) {
    const std::string folder = zoutside::common::RuntimeFolder();
    if (folder.empty()) return 1;
    path = folder + "/remote.sock";
  }
  const int fd = zoutside::common::ConnectUnix(path, SOCK_SEQPACKET);
  if (fd < 0) {
    std::fprintf(stderr, "zanti-remote-send: no remote-control service at %s\n", path.c_str());
    return 1;
  }
  int status = 0;
  for (int i = first; i + 1 < argc; i += 2) {
    const std::string request = std::string(argv[i]) + " " + argv[i + 1];
    std::vector<zoutside::remote::KeyEvent> check;
    if (!zoutside::remote::ParseInjectionRequest(request, &check)) {
      std::fprintf(stderr, "zanti-remote-send: \"%s\" is not down|up|press with a code 1-117\n", request.c_str());
      status = 2;
      break;
    }
    char reply[128] = {};
    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) < 0 || ::recv(fd, reply, sizeof reply - 1, 0) <= 0 ||
        std::strncmp(reply, "ok", 2) != 0) {
      std::fprintf(stderr, "zanti-remote-send: %s refused: %s", request.c_str(), reply[0] ? reply : "no reply\n");
      status = 1;
      break;
    }
  }
  ::close(fd);
  return status;
}
