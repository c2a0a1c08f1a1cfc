// FileReplace.cpp: the write-sync-rename-sync sequence behind every whole-file save.
#include "platform/sys/FileReplace.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/base/FdIo.h"
#include "platform/base/WinError.h"
#include "platform/sys/Path_private.h"

namespace zplatform::sys {
namespace {

mode_t CurrentUmask() {
  // umask can only be read by setting it; no other thread of ours creates files meanwhile in a
  // way that depends on it being exact for that instant.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

DWORD ErrorFor(int err, const std::string& path) {
  switch (err) {
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return ERROR_ACCESS_DENIED;
    default: return detail::PathError(err, path);
  }
}

BOOL ReplaceBy(const char* path, const std::function<bool(const ReplaceSink&)>& write) {
  if (!path || !*path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string target = path;
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  if (base.empty()) {
    SetLastError(ERROR_INVALID_NAME);
    return FALSE;
  }

  struct stat st {};
  mode_t mode = 0666 & ~CurrentUmask();
  if (::stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    mode = st.st_mode & 07777;
  }

  std::string temp = folder + "/." + base + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    SetLastError(ErrorFor(errno, target));
    return FALSE;
  }
  int err = 0;
  bool written = false;
  const ReplaceSink sink = [&](std::string_view piece) {
    if (err) return false;
    if (!base::WriteAll(fd, piece.data(), piece.size())) err = errno;
    return !err;
  };
  if (::fchmod(fd, mode) != 0) err = errno;
  else written = write(sink);
  if (!err && written && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && !err) err = errno;
  if (!err && written && ::rename(temp.c_str(), target.c_str()) != 0) err = errno;
  if (err || !written) {
    ::unlink(temp.c_str());
    SetLastError(err ? ErrorFor(err, target) : ERROR_WRITE_FAULT);
    return FALSE;
  }
  // The rename is durable only once the folder's entry is on disk.
  const int dirfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirfd >= 0) {
    ::fsync(dirfd);
    ::close(dirfd);
  }
  return TRUE;
}

}  // namespace

BOOL ReplaceFileContentsA(const char* path, std::string_view bytes) {
  return ReplaceBy(path, [bytes](const ReplaceSink& sink) { return sink(bytes); });
}

BOOL ReplaceFileContentsBy(LPCWSTR path, const std::function<bool(const ReplaceSink&)>& write) {
  if (!path || !write) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return ReplaceBy(detail::NativePath(path).c_str(), write);
}

BOOL ReplaceFileContents(LPCWSTR path, std::string_view bytes) {
  if (!path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return ReplaceFileContentsA(detail::NativePath(path).c_str(), bytes);
}

}  // namespace zplatform::sys
