// RuntimeFolder.cpp: the per-user runtime folder and its privacy check.
#include "platform/sys/RuntimeFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/base/WinError.h"
#include "platform/sys/CodePage_private.h"

namespace zplatform::sys::detail {
namespace {

// Only this user may enter it: a folder (not a link to one), owned by us, mode ...700.
bool IsPrivateFolder(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

std::string Absolute(const char* name) {
  const char* v = std::getenv(name);
  return v && *v == '/' ? std::string(v) : std::string();
}

}  // namespace

std::string RuntimeFolder(DWORD* error) {
  std::string path;
  const std::string xdg = Absolute("XDG_RUNTIME_DIR");
  if (!xdg.empty() && IsPrivateFolder(xdg)) {
    path = xdg + "/zanti";
  } else {
    std::string tmp = Absolute("TMPDIR");
    if (tmp.empty()) tmp = "/tmp";
    while (tmp.size() > 1 && tmp.back() == '/') tmp.pop_back();
    path = tmp + "/zanti-" + std::to_string(geteuid());
  }
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    *error = Win32ErrorFromErrno(errno);
    return {};
  }
  // Someone else's folder in a shared place would let them see, hold or fake what we share.
  if (!IsPrivateFolder(path)) {
    *error = ERROR_ACCESS_DENIED;
    return {};
  }
  return path;
}

}  // namespace zplatform::sys::detail
