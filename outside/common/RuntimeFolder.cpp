// RuntimeFolder.cpp: the platform's one per-user runtime folder, with the services' log line.
#include "outside/common/RuntimeFolder.h"

#include <cstdio>

#include "platform/sys/RuntimeFolder.h"

namespace zoutside::common {

std::string RuntimeFolder() {
  DWORD error = 0;
  std::string dir = zplatform::sys::RuntimeFolder(&error);
  if (dir.empty()) std::fprintf(stderr, "zanti: no private runtime folder (error %u); no service sockets\n", error);
  return dir;
}

}  // namespace zoutside::common
