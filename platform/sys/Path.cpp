// Path.cpp: native paths, errors and file attributes shared by the file calls.
#include "platform/sys/Path_private.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cwchar>

#include "platform/base/WinError.h"
#include "platform/sys/CodePage_private.h"
#include "platform/sys/FileApi.h"
#include "platform/sys/Time_private.h"

namespace zplatform::sys::detail {

// Translates between Windows conventions and POSIX: paths on the way in, then errno values, stat
// results and text on the way back. NativePath takes a null path as an empty one, and WidePath
// does not bring the backslashes back. CreationTimeOf falls back on FileTimeOf, and both scale to
// the same ticks.
std::string NativePath(LPCWSTR path) {
  std::string s = ToUtf8(path ? path : L"");
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

std::wstring WidePath(const std::string& native) { return FromUtf8(native); }

DWORD PathError(int err, const std::string& path) {
  if (err == ENOENT) {
    const size_t slash = path.find_last_of('/');
    // A bare name, or an entry right under the root such as "/x" (slash at 0), has no folder part
    // to probe, so it counts as a missing file.
    if (slash != std::string::npos && slash > 0) {
      struct stat st;
      const std::string dir = path.substr(0, slash);
      if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ERROR_PATH_NOT_FOUND;
    }
    return ERROR_FILE_NOT_FOUND;
  }
  if (err == ENOTDIR) return ERROR_PATH_NOT_FOUND;
  if (err == EISDIR) return ERROR_ACCESS_DENIED;
  return Win32ErrorFromErrno(err);
}

DWORD AttributesOf(const struct stat& st, const std::string& name) {
  DWORD a = 0;
  if (S_ISDIR(st.st_mode)) a |= FILE_ATTRIBUTE_DIRECTORY;
  else if (S_ISREG(st.st_mode)) a |= FILE_ATTRIBUTE_ARCHIVE;
  else a |= FILE_ATTRIBUTE_DEVICE;
  if ((st.st_mode & 0222) == 0) a |= FILE_ATTRIBUTE_READONLY;
  if (!name.empty() && name[0] == '.' && name != "." && name != "..") a |= FILE_ATTRIBUTE_HIDDEN;
  return a;
}

FILETIME FileTimeOf(const struct timespec& ts) {
  // FILETIME counts 100 ns ticks: 2 s and 500 ns give 20000000 + 5 before the epoch offset is
  // added.
  return MakeFileTime(static_cast<int64_t>(ts.tv_sec) * 10000000 + ts.tv_nsec / 100 + kFileTimeUnixEpoch);
}

FILETIME CreationTimeOf(int dirfd, const char* path, int flags, const struct stat& st) {
  struct statx sx;
  // statx can succeed without supplying a birth time, so the returned mask has to be checked as
  // well.
  if (statx(dirfd, path, flags, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME)) {
    return MakeFileTime(static_cast<int64_t>(sx.stx_btime.tv_sec) * 10000000 + sx.stx_btime.tv_nsec / 100 +
                        kFileTimeUnixEpoch);
  }
  return FileTimeOf(st.st_ctim);
}

DWORD CopyOut(const std::wstring& s, LPWSTR buffer, DWORD n) {
  // For "abc", n = 3 returns 4 and copies nothing, as the NUL has no room; n = 4 copies and
  // returns 3.
  if (!buffer || n <= s.size()) return static_cast<DWORD>(s.size() + 1);
  wmemcpy(buffer, s.c_str(), s.size() + 1);
  return static_cast<DWORD>(s.size());
}

}  // namespace zplatform::sys::detail
