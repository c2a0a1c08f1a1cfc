// ProcessLock.cpp: named-mutex files in the per-user runtime folder, locked with flock.
#include "platform/sys/ProcessLock_private.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/sys/CodePage_private.h"
#include "platform/sys/RuntimeFolder.h"
#include "platform/base/WinError.h"

namespace zplatform::sys::detail {
namespace {

// A file name that can't leave the folder: bytes other than [A-Za-z0-9._-] are %XX, a leading
// dot is escaped too, and long names keep a prefix and a hash of the whole.
std::string EscapeName(const std::wstring& name) {
  const std::string utf8 = ToUtf8(name);
  std::string out;
  for (unsigned char c : utf8) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                       c == '-' || (c == '.' && !out.empty());
    if (plain) {
      out += static_cast<char>(c);
    } else {
      static const char kHex[] = "0123456789ABCDEF";
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  if (out.size() > 180) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a: the same in every process
    for (unsigned char c : utf8) h = (h ^ c) * 1099511628211ull;
    char buf[20];
    snprintf(buf, sizeof buf, "#%016llx", static_cast<unsigned long long>(h));
    out = out.substr(0, 160) + buf;
  }
  return out;
}

int OpenFile(const std::string& path, DWORD* error) {
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) *error = Win32ErrorFromErrno(errno);
  return fd;
}

int FlockRetry(int fd, int op) {
  int r;
  do r = flock(fd, op);
  while (r != 0 && errno == EINTR);
  return r;
}

}  // namespace

std::unique_ptr<ProcessLock> ProcessLock::Open(const std::wstring& name, bool mustExist, bool* existed,
                                               DWORD* error) {
  *existed = false;
  const std::string folder = RuntimeFolder(error);
  if (folder.empty()) return nullptr;
  const std::string base = folder + "/" + EscapeName(name);
  int guard = OpenFile(folder + "/names.lock", error);
  if (guard < 0) return nullptr;
  FlockRetry(guard, LOCK_EX);
  int refFd = OpenFile(base + ".ref", error);
  int lockFd = refFd >= 0 ? OpenFile(base + ".mutex", error) : -1;
  std::unique_ptr<ProcessLock> result;
  if (refFd >= 0 && lockFd >= 0) {
    // Exclusive is free only when no other process holds the shared presence lock.
    *existed = FlockRetry(refFd, LOCK_EX | LOCK_NB) != 0;
    if (!*existed && mustExist) {
      *error = ERROR_FILE_NOT_FOUND;
    } else {
      FlockRetry(refFd, LOCK_SH);
      result.reset(new ProcessLock(lockFd, refFd, folder, base));
    }
  }
  if (!result) {
    if (refFd >= 0 && !*existed) {
      unlink((base + ".ref").c_str());  // made by the look-up alone
      unlink((base + ".mutex").c_str());
    }
    if (refFd >= 0) close(refFd);
    if (lockFd >= 0) close(lockFd);
  }
  close(guard);  // drops the guard lock
  return result;
}

ProcessLock::~ProcessLock() {
  // The last process to let go of a name removes its files, under the guard so that no other
  // process is opening them meanwhile.
  DWORD error = ERROR_SUCCESS;
  const int guard = OpenFile(folder_ + "/names.lock", &error);
  if (guard >= 0) {
    FlockRetry(guard, LOCK_EX);
    if (FlockRetry(refFd_, LOCK_EX | LOCK_NB) == 0) {
      unlink((base_ + ".ref").c_str());
      unlink((base_ + ".mutex").c_str());
    }
  }
  close(lockFd_);
  close(refFd_);
  if (guard >= 0) close(guard);
}

bool ProcessLock::TryLock() { return FlockRetry(lockFd_, LOCK_EX | LOCK_NB) == 0; }

void ProcessLock::Unlock() { FlockRetry(lockFd_, LOCK_UN); }

bool ProcessLock::TakeOwnership() {
  char marker = 0;
  const bool abandoned = pread(lockFd_, &marker, 1, 0) == 1 && marker == '1';
  const char owned = '1';
  (void)!pwrite(lockFd_, &owned, 1, 0);
  return abandoned;
}

void ProcessLock::ReleaseOwnership() {
  const char freed = '0';
  (void)!pwrite(lockFd_, &freed, 1, 0);
  Unlock();
}

}  // namespace zplatform::sys::detail
