// RuntimeFolder.cpp: find or make the folder, then check its owner, kind and mode.
#include "outside/common/RuntimeFolder.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace zoutside::common {

std::string RuntimeFolder() {
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  const std::string dir = xdg && *xdg ? std::string(xdg) + "/zanti" : "/tmp/zanti-" + std::to_string(::geteuid());
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return std::string();
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
    std::fprintf(stderr, "zanti: %s is not a private folder of this user; no service sockets\n", dir.c_str());
    return std::string();
  }
  return dir;
}

}  // namespace zoutside::common
