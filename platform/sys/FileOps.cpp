// FileOps.cpp: calls on file and folder names, temp names, full paths, disks and volumes.
#include "platform/sys/FileApi.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <vector>

#include "platform/base/FdIo.h"
#include "platform/sys/CodePage_private.h"
#include "platform/sys/FileApi_private.h"
#include "platform/sys/Path_private.h"
#include "platform/sys/Trace_private.h"

using namespace zplatform::sys::detail;

namespace {

#ifndef ERROR_NOT_SAME_DEVICE
constexpr DWORD kErrorNotSameDevice = 17;
#else
constexpr DWORD kErrorNotSameDevice = ERROR_NOT_SAME_DEVICE;
#endif

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

std::string BaseName(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  const size_t slash = p.find_last_of('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

// Copies the file's bytes, mode and times; the target is created (O_EXCL when failIfExists).
BOOL CopyContents(const std::string& src, const std::string& dst, bool failIfExists) {
  const int in = open(src.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return Fail(PathError(errno, src));
  struct stat st, target;
  fstat(in, &st);
  if (S_ISDIR(st.st_mode)) {
    close(in);
    return Fail(ERROR_ACCESS_DENIED);
  }
  if (stat(dst.c_str(), &target) == 0) {
    // Copying a file onto itself would truncate the source.
    if (target.st_dev == st.st_dev && target.st_ino == st.st_ino) {
      close(in);
      return Fail(ERROR_SHARING_VIOLATION);
    }
    if (failIfExists) {
      close(in);
      return Fail(ERROR_FILE_EXISTS);
    }
  }
  const int out = open(dst.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : O_TRUNC), st.st_mode & 0777);
  if (out < 0) {
    const int err = errno;
    close(in);
    return Fail(err == EEXIST ? ERROR_FILE_EXISTS : PathError(err, dst));
  }
  std::vector<char> buf(1 << 16);
  bool ok = true;
  for (size_t got = buf.size(); ok && got == buf.size();)
    ok = zplatform::base::ReadAll(in, buf.data(), buf.size(), &got) && zplatform::base::WriteAll(out, buf.data(), got);
  const int err = errno;
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  futimens(out, times);
  fchmod(out, st.st_mode & 0777);
  close(in);
  if (close(out) != 0) ok = false;
  if (!ok) {
    unlink(dst.c_str());  // no half-copied file left behind
    return Fail(Win32ErrorFromErrno(err ? err : EIO));
  }
  return TRUE;
}

std::wstring Normalise(const std::string& path) {
  std::vector<std::string> parts;
  size_t i = 0;
  while (i <= path.size()) {
    const size_t j = path.find('/', i);
    const std::string part = path.substr(i, j == std::string::npos ? std::string::npos : j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    if (j == std::string::npos) break;
    i = j + 1;
  }
  std::string out;
  for (const auto& p : parts) {
    out += '/';
    out += p;
  }
  if (out.empty()) out.push_back('/');
  else if (path.size() > 1 && path.back() == '/') out.push_back('/');
  return WidePath(out);
}

const char* FileSystemName(const struct statfs& s) {
  switch (static_cast<unsigned long>(s.f_type)) {
    case 0x4d44: return "FAT32";
    case 0x5346544e: return "NTFS";
    case 0x2011BAB0: return "exFAT";
    case 0xEF53: return "ext4";
    case 0x01021994: return "tmpfs";
    case 0x9123683E: return "btrfs";
    case 0x58465342: return "xfs";
    case 0x794c7630: return "overlay";
    case 0x65735546: return "fuseblk";
    case 0x6969: return "nfs";
    case 0x9660: return "CDFS";
    case 0x15013346: return "UDF";
    default: return "unknown";
  }
}

}  // namespace

BOOL DeleteFileW(LPCWSTR lpFileName) {
  ZSYS_TRACE("DeleteFile(%ls)", lpFileName ? lpFileName : L"(null)");
  const std::string path = NativePath(lpFileName);
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return Fail(PathError(errno, path));
  if (S_ISDIR(st.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  // Windows refuses to delete a read-only file, or one open without delete sharing.
  if (S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0) return Fail(ERROR_ACCESS_DENIED);
  if (!AllOpenersShareDelete(st)) return Fail(ERROR_SHARING_VIOLATION);
  if (unlink(path.c_str()) != 0) return Fail(PathError(errno, path));
  return TRUE;
}

BOOL CopyFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, BOOL bFailIfExists) {
  ZSYS_TRACE("CopyFile(%ls, %ls, %d)", lpExistingFileName ? lpExistingFileName : L"(null)",
             lpNewFileName ? lpNewFileName : L"(null)", bFailIfExists);
  if (!lpExistingFileName || !lpNewFileName) return Fail(ERROR_INVALID_PARAMETER);
  return CopyContents(NativePath(lpExistingFileName), NativePath(lpNewFileName), bFailIfExists != FALSE);
}

BOOL MoveFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName) {
  return MoveFileExW(lpExistingFileName, lpNewFileName, MOVEFILE_COPY_ALLOWED);
}

BOOL MoveFileExW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, DWORD dwFlags) {
  ZSYS_TRACE("MoveFileEx(%ls, %ls, %#x)", lpExistingFileName ? lpExistingFileName : L"(null)",
             lpNewFileName ? lpNewFileName : L"(null)", dwFlags);
  if (!lpExistingFileName || !lpNewFileName) return Fail(ERROR_INVALID_PARAMETER);
  const std::string src = NativePath(lpExistingFileName), dst = NativePath(lpNewFileName);
  struct stat st, target;
  if (lstat(src.c_str(), &st) != 0) return Fail(PathError(errno, src));
  if (!AllOpenersShareDelete(st)) return Fail(ERROR_SHARING_VIOLATION);
  const bool targetExists = lstat(dst.c_str(), &target) == 0;
  if (targetExists && !(target.st_dev == st.st_dev && target.st_ino == st.st_ino)) {
    if (!(dwFlags & MOVEFILE_REPLACE_EXISTING) || S_ISDIR(target.st_mode)) return Fail(ERROR_ALREADY_EXISTS);
    if (!AllOpenersShareDelete(target)) return Fail(ERROR_SHARING_VIOLATION);
  }
  if (rename(src.c_str(), dst.c_str()) == 0) return TRUE;
  if (errno == EXDEV) {
    if (!(dwFlags & MOVEFILE_COPY_ALLOWED) || S_ISDIR(st.st_mode)) return Fail(kErrorNotSameDevice);
    if (!CopyContents(src, dst, false)) return FALSE;
    unlink(src.c_str());
    return TRUE;
  }
  return Fail(PathError(errno, errno == ENOENT ? dst : src));
}

BOOL CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES) {
  ZSYS_TRACE("CreateDirectory(%ls)", lpPathName ? lpPathName : L"(null)");
  const std::string path = NativePath(lpPathName);
  if (path.empty()) return Fail(ERROR_PATH_NOT_FOUND);
  if (mkdir(path.c_str(), 0777) != 0) {
    if (errno == EEXIST) return Fail(ERROR_ALREADY_EXISTS);
    return Fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : PathError(errno, path));
  }
  return TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR lpPathName) {
  const std::string path = NativePath(lpPathName);
  if (rmdir(path.c_str()) != 0) {
    if (errno == ENOTEMPTY || errno == EEXIST) return Fail(ERROR_DIR_NOT_EMPTY);
    if (errno == ENOTDIR) return Fail(ERROR_DIRECTORY);
    return Fail(PathError(errno, path));
  }
  return TRUE;
}

DWORD GetFileAttributesW(LPCWSTR lpFileName) {
  const std::string path = NativePath(lpFileName);
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0) {
    SetLastError(path.empty() ? ERROR_FILE_NOT_FOUND : PathError(errno, path));
    return INVALID_FILE_ATTRIBUTES;
  }
  return AttributesOf(st, BaseName(path));
}

BOOL GetFileAttributesExW(LPCWSTR lpFileName, GET_FILEEX_INFO_LEVELS fInfoLevelId, LPVOID lpFileInformation) {
  if (fInfoLevelId != GetFileExInfoStandard || !lpFileInformation) return Fail(ERROR_INVALID_PARAMETER);
  const std::string path = NativePath(lpFileName);
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0) return Fail(path.empty() ? ERROR_FILE_NOT_FOUND : PathError(errno, path));
  auto* info = static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(lpFileInformation);
  info->dwFileAttributes = AttributesOf(st, BaseName(path));
  info->ftCreationTime = CreationTimeOf(AT_FDCWD, path.c_str(), 0, st);
  info->ftLastAccessTime = FileTimeOf(st.st_atim);
  info->ftLastWriteTime = FileTimeOf(st.st_mtim);
  const uint64_t size = S_ISREG(st.st_mode) ? static_cast<uint64_t>(st.st_size) : 0;
  info->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  info->nFileSizeLow = static_cast<DWORD>(size);
  return TRUE;
}

BOOL SetFileAttributesW(LPCWSTR lpFileName, DWORD dwFileAttributes) {
  const std::string path = NativePath(lpFileName);
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0) return Fail(path.empty() ? ERROR_FILE_NOT_FOUND : PathError(errno, path));
  mode_t mode = st.st_mode & 07777;
  if (dwFileAttributes & FILE_ATTRIBUTE_READONLY) mode &= ~static_cast<mode_t>(0222);
  else if ((mode & 0222) == 0) mode |= S_IWUSR;
  if (mode != (st.st_mode & 07777) && chmod(path.c_str(), mode) != 0) return Fail(PathError(errno, path));
  return TRUE;
}

BOOL PathFileExistsW(LPCWSTR pszPath) {
  if (!pszPath) return FALSE;
  return GetFileAttributesW(pszPath) != INVALID_FILE_ATTRIBUTES;
}

DWORD GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer) {
  const char* env = getenv("TMPDIR");
  std::string dir = env && *env == '/' ? env : "/tmp";
  if (dir.back() != '/') dir += '/';
  return CopyOut(WidePath(dir), lpBuffer, nBufferLength);
}

UINT GetTempFileNameW(LPCWSTR lpPathName, LPCWSTR lpPrefixString, UINT uUnique, LPWSTR lpTempFileName) {
  if (!lpPathName || !lpTempFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::wstring dir = lpPathName;
  for (wchar_t& c : dir)
    if (c == L'\\') c = L'/';
  if (!dir.empty() && dir.back() != L'/') dir += L'/';
  const std::wstring prefix = std::wstring(lpPrefixString ? lpPrefixString : L"").substr(0, 3);
  auto nameFor = [&](UINT n) {
    wchar_t hex[8];
    swprintf(hex, 8, L"%X", n & 0xFFFF);
    return dir + prefix + hex + L".tmp";
  };
  if (uUnique != 0) {
    const std::wstring name = nameFor(uUnique);
    if (name.size() >= MAX_PATH) {
      SetLastError(ERROR_BUFFER_OVERFLOW);
      return 0;
    }
    wcscpy(lpTempFileName, name.c_str());
    return uUnique & 0xFFFF;
  }
  const UINT start = static_cast<UINT>(getpid() ^ static_cast<UINT>(time(nullptr))) & 0xFFFF;
  for (UINT i = 0; i < 0x10000; ++i) {
    const UINT n = ((start + i) & 0xFFFF) ? (start + i) & 0xFFFF : 1;
    const std::wstring name = nameFor(n);
    if (name.size() >= MAX_PATH) {
      SetLastError(ERROR_BUFFER_OVERFLOW);
      return 0;
    }
    const std::string native = NativePath(name.c_str());
    const int fd = open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      close(fd);
      wcscpy(lpTempFileName, name.c_str());
      return n;
    }
    if (errno != EEXIST) {
      SetLastError(PathError(errno, native));
      return 0;
    }
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}

DWORD GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR lpBuffer) {
  std::vector<char> buf(4096);
  if (!getcwd(buf.data(), buf.size())) {
    SetLastError(Win32ErrorFromErrno(errno));
    return 0;
  }
  return CopyOut(WidePath(buf.data()), lpBuffer, nBufferLength);
}

DWORD GetFullPathNameW(LPCWSTR lpFileName, DWORD nBufferLength, LPWSTR lpBuffer, LPWSTR* lpFilePart) {
  if (!lpFileName || !*lpFileName) {
    SetLastError(ERROR_INVALID_NAME);
    return 0;
  }
  std::string path = NativePath(lpFileName);
  if (path[0] != '/') {
    std::vector<char> cwd(4096);
    if (!getcwd(cwd.data(), cwd.size())) {
      SetLastError(Win32ErrorFromErrno(errno));
      return 0;
    }
    std::string full = cwd.data();
    full += '/';
    full += path;
    path = std::move(full);
  }
  const std::wstring full = Normalise(path);
  const DWORD n = CopyOut(full, lpBuffer, nBufferLength);
  if (lpFilePart && n == full.size()) {
    const size_t slash = full.find_last_of(L'/');
    *lpFilePart = slash + 1 < full.size() ? lpBuffer + slash + 1 : nullptr;
  }
  return n;
}

BOOL GetDiskFreeSpaceExW(LPCWSTR lpDirectoryName, PULARGE_INTEGER lpFreeBytesAvailableToCaller,
                         PULARGE_INTEGER lpTotalNumberOfBytes, PULARGE_INTEGER lpTotalNumberOfFreeBytes) {
  const std::string path = lpDirectoryName && *lpDirectoryName ? NativePath(lpDirectoryName) : ".";
  struct statvfs s;
  if (statvfs(path.c_str(), &s) != 0) return Fail(PathError(errno, path));
  if (lpFreeBytesAvailableToCaller) lpFreeBytesAvailableToCaller->QuadPart = static_cast<ULONGLONG>(s.f_bavail) * s.f_frsize;
  if (lpTotalNumberOfBytes) lpTotalNumberOfBytes->QuadPart = static_cast<ULONGLONG>(s.f_blocks) * s.f_frsize;
  if (lpTotalNumberOfFreeBytes) lpTotalNumberOfFreeBytes->QuadPart = static_cast<ULONGLONG>(s.f_bfree) * s.f_frsize;
  return TRUE;
}

BOOL GetVolumeInformationW(LPCWSTR lpRootPathName, LPWSTR lpVolumeNameBuffer, DWORD nVolumeNameSize,
                           LPDWORD lpVolumeSerialNumber, LPDWORD lpMaximumComponentLength, LPDWORD lpFileSystemFlags,
                           LPWSTR lpFileSystemNameBuffer, DWORD nFileSystemNameSize) {
  const std::string path = lpRootPathName && *lpRootPathName ? NativePath(lpRootPathName) : ".";
  struct statfs s;
  if (statfs(path.c_str(), &s) != 0) return Fail(PathError(errno, path));
  const std::wstring fsName = FromUtf8(FileSystemName(s));
  if ((lpVolumeNameBuffer && nVolumeNameSize < 1) || (lpFileSystemNameBuffer && nFileSystemNameSize <= fsName.size()))
    return Fail(ERROR_BAD_LENGTH);
  if (lpVolumeNameBuffer) lpVolumeNameBuffer[0] = L'\0';
  if (lpVolumeSerialNumber) {
    int v[2];
    static_assert(sizeof v == sizeof s.f_fsid);
    memcpy(v, &s.f_fsid, sizeof v);
    *lpVolumeSerialNumber = static_cast<DWORD>(v[0] ^ v[1]);
  }
  if (lpMaximumComponentLength) *lpMaximumComponentLength = static_cast<DWORD>(s.f_namelen);
  if (lpFileSystemFlags) *lpFileSystemFlags = 0x1 | 0x2 | 0x4;  // case-sensitive, case-preserving, Unicode
  if (lpFileSystemNameBuffer) wcscpy(lpFileSystemNameBuffer, fsName.c_str());
  return TRUE;
}
