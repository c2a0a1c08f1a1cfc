// RuntimeFolder.cpp: the per-user runtime folder and its privacy check.
#include "platform/sys/RuntimeFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "platform/base/WinError.h"
#include "platform/sys/CodePage_private.h"

namespace zplatform::sys::detail {
namespace {

// Socket names go below the folder, and a socket's path holds at most 107 bytes.
constexpr size_t kMaxFolderLength = 80;

// A folder (not a link to one), owned by us, with none of the `others` mode bits.
bool IsOwnFolder(const std::string& path, mode_t others) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & others) == 0;
}

// Only this user may enter it.
bool IsPrivateFolder(const std::string& path) { return IsOwnFolder(path, 077); }

std::string Absolute(const char* name) {
  const char* v = std::getenv(name);
  return v && *v == '/' ? std::string(v) : std::string();
}

std::string Trimmed(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// $XDG_STATE_HOME, else ~/.local/state: under the user's home, where no one else makes folders.
std::string StateHome() {
  if (std::string state = Absolute("XDG_STATE_HOME"); !state.empty()) return Trimmed(state);
  std::string home = Absolute("HOME");
  if (home.empty()) {
    struct passwd pw {}, *res = nullptr;
    char buf[4096];
    if (getpwuid_r(geteuid(), &pw, buf, sizeof buf, &res) == 0 && res && res->pw_dir[0] == '/') home = res->pw_dir;
  }
  return home.empty() ? home : Trimmed(home) + "/.local/state";
}

// mkdir -p with mode 0700 for what is made; false with *error when a part cannot be made.
bool MakeFolders(const std::string& path, DWORD* error) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = slash == std::string::npos ? path : path.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      *error = Win32ErrorFromErrno(errno);
      return false;
    }
    if (slash == std::string::npos) return true;
  }
}

// Someone else's folder would let them see, hold or fake what we share.
std::string Checked(const std::string& path, DWORD* error) {
  if (IsPrivateFolder(path)) return path;
  *error = ERROR_ACCESS_DENIED;
  return {};
}

// A home too deep for socket paths: a folder made by mkdtemp in the temporary folder, its name
// recorded in the private state folder for every process of the user until it disappears.
std::string RecordedTempFolder(const std::string& state, DWORD* error) {
  const int lock = open((state + "/runtime.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock < 0) {
    *error = Win32ErrorFromErrno(errno);
    return {};
  }
  while (flock(lock, LOCK_EX) != 0 && errno == EINTR) {
  }
  const std::string record = state + "/runtime-folder";
  std::string path;
  std::getline(std::ifstream(record), path);
  if (path.empty() || path[0] != '/' || !IsPrivateFolder(path)) {
    std::string tmp = Absolute("TMPDIR");
    path = (tmp.empty() ? std::string("/tmp") : Trimmed(tmp)) + "/zanti-XXXXXX";
    if (!mkdtemp(path.data())) {
      *error = Win32ErrorFromErrno(errno);
      path.clear();
    } else {
      const std::string next = record + ".new";
      std::ofstream(next, std::ios::trunc) << path << "\n";
      if (rename(next.c_str(), record.c_str()) != 0) {
        *error = Win32ErrorFromErrno(errno);
        rmdir(path.c_str());
        path.clear();
      }
    }
  }
  close(lock);
  return path.empty() ? path : Checked(path, error);
}

}  // namespace

}  // namespace zplatform::sys::detail

namespace zplatform::sys {

using namespace detail;  // the file's own helpers

std::string RuntimeFolder(DWORD* error) {
  const std::string xdg = Absolute("XDG_RUNTIME_DIR");
  if (!xdg.empty() && IsPrivateFolder(xdg)) {
    const std::string path = Trimmed(xdg) + "/zanti";
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
      *error = Win32ErrorFromErrno(errno);
      return {};
    }
    return Checked(path, error);
  }
  const std::string stateHome = StateHome();
  if (stateHome.empty()) {
    *error = ERROR_PATH_NOT_FOUND;
    return {};
  }
  const std::string state = stateHome + "/zantiquorvane";
  if (!MakeFolders(state, error)) return {};
  // Only we may change what is in it (the record of a temporary folder lies there).
  if (!IsOwnFolder(state, 022)) {
    *error = ERROR_ACCESS_DENIED;
    return {};
  }
  const std::string path = state + "/run";
  if (path.size() > kMaxFolderLength) return RecordedTempFolder(state, error);
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    *error = Win32ErrorFromErrno(errno);
    return {};
  }
  return Checked(path, error);
}

}  // namespace zplatform::sys

