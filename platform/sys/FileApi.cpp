// FileApi.cpp: open files as kernel objects, with share modes checked between our handles.
#include "platform/sys/FileApi.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <map>
#include <mutex>
#include <vector>

#include "platform/base/FdIo.h"
#include "platform/sys/FileApi_private.h"
#include "platform/sys/KernelObject_private.h"
#include "platform/sys/Path_private.h"
#include "platform/sys/Time_private.h"
#include "platform/sys/Trace_private.h"

namespace zplatform::sys::detail {
namespace {

// One open file's claim on a file. The owner is only compared, to find the entry again when its
// FileObject goes.
struct OpenEntry {
  const void* owner;
  DWORD access;  // kRead | kWrite | kDelete
  DWORD share;
};

constexpr DWORD kRead = 1, kWrite = 2, kDelete = 4;

// Keyed by device and inode, not by path, so a file opened through a link or another spelling
// meets the same entries. The mutex guards the whole map.
struct ShareTable {
  std::mutex mutex;
  std::map<std::pair<dev_t, ino_t>, std::vector<OpenEntry>> open;
};

// Never freed, so file objects destroyed during program exit still find it.
ShareTable& Shares() {
  static auto* t = new ShareTable;
  return *t;
}

// Reduces the Windows rights to the three that share modes speak of. Appending counts as writing.
// A request for attributes alone gives 0, which no share mode can refuse.
DWORD AccessBits(DWORD desired) {
  DWORD a = 0;
  if (desired & (GENERIC_READ | GENERIC_ALL | FILE_READ_DATA)) a |= kRead;
  if (desired & (GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA | FILE_APPEND_DATA)) a |= kWrite;
  if (desired & (DELETE | GENERIC_ALL)) a |= kDelete;
  return a;
}

// Both sides must agree: the earlier opener's share mode has to allow the new access, and the new
// share mode the access already held. If the first reads and shares only reading, a second opener
// that wants to write is refused, whatever it shares itself.
bool Compatible(DWORD access, DWORD share, const OpenEntry& e) {
  auto allows = [](DWORD sh, DWORD acc) {
    return !((acc & kRead) && !(sh & FILE_SHARE_READ)) && !((acc & kWrite) && !(sh & FILE_SHARE_WRITE)) &&
           !((acc & kDelete) && !(sh & FILE_SHARE_DELETE));
  };
  return allows(e.share, access) && allows(share, e.access);
}

}  // namespace

// The entry goes before the descriptor is closed. Once a deleted file is closed its inode number
// may be given to a new file, which would then meet a stale claim.
FileObject::~FileObject() {
  {
    ShareTable& t = Shares();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.open.find({dev_, ino_});
    if (it != t.open.end()) {
      // Matches by owner, so an object that Register refused removes nobody else's entry.
      std::erase_if(it->second, [this](const OpenEntry& e) { return e.owner == this; });
      if (it->second.empty()) t.open.erase(it);
    }
  }
  if (deleteOnClose_) unlink(path_.c_str());
  close(fd_);
}

// Records this object's claim, or returns false and adds nothing. The check and the insertion
// happen under one lock; otherwise two threads with conflicting modes could both pass.
bool FileObject::Register(DWORD desiredAccess, DWORD share) {
  struct stat st;
  if (fstat(fd_, &st) != 0) return false;
  dev_ = st.st_dev;
  ino_ = st.st_ino;
  const DWORD access = AccessBits(desiredAccess);
  ShareTable& t = Shares();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto& list = t.open[{dev_, ino_}];
  for (const OpenEntry& e : list)
    if (!Compatible(access, share, e)) return false;
  list.push_back(OpenEntry{this, access, share});
  return true;
}

bool AllOpenersShareDelete(const struct stat& st) {
  ShareTable& t = Shares();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.open.find({st.st_dev, st.st_ino});
  // No entry means that none of our handles has the file open, so nobody objects.
  if (it == t.open.end()) return true;
  for (const OpenEntry& e : it->second)
    if (!(e.share & FILE_SHARE_DELETE)) return false;
  return true;
}

}  // namespace zplatform::sys::detail

using namespace zplatform::sys::detail;

namespace {

// Sets the last error itself, so callers just return on null. The shared pointer keeps the object,
// and with it the descriptor, alive through the call even if another thread closes the handle.
std::shared_ptr<FileObject> FileOf(HANDLE h) {
  auto f = LookupHandleAs<FileObject>(h);
  if (!f) SetLastError(ERROR_INVALID_HANDLE);
  return f;
}

// The file of a synchronous transfer of count bytes through buffer; null, with the last error
// set, for a bad handle, an overlapped call or a missing buffer.
std::shared_ptr<FileObject> TransferFileOf(HANDLE h, const void* buffer, DWORD count, LPOVERLAPPED overlapped) {
  auto f = FileOf(h);
  if (!f) return nullptr;
  // A null buffer is accepted when there is nothing to transfer.
  if (overlapped || (!buffer && count)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return f;
}

// The last error of a failed call on a file's descriptor: one opened without the access the call
// needs fails with EBADF.
void SetLastErrorFromFd() { SetLastError(errno == EBADF ? ERROR_ACCESS_DENIED : Win32ErrorFromErrno(errno)); }

}  // namespace

// Works in a fixed order: check the arguments, look at what exists, open without truncating, claim
// the share mode, truncate, and only then make the handle. A refused open thus leaves an existing
// file's contents alone.
HANDLE CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode, LPSECURITY_ATTRIBUTES,
                   DWORD dwCreationDisposition, DWORD dwFlagsAndAttributes, HANDLE) {
  ZSYS_TRACE("CreateFile(%ls, access %#x, share %#x, disposition %u, flags %#x)", lpFileName ? lpFileName : L"(null)",
             dwDesiredAccess, dwShareMode, dwCreationDisposition, dwFlagsAndAttributes);
  if (!lpFileName || !*lpFileName || dwCreationDisposition < CREATE_NEW || dwCreationDisposition > TRUNCATE_EXISTING) {
    SetLastError(lpFileName && *lpFileName ? ERROR_INVALID_PARAMETER : ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  const std::string path = NativePath(lpFileName);
  const DWORD access = AccessBits(dwDesiredAccess);
  // Checked before the open, since emptying a file needs write access.
  if (dwCreationDisposition == TRUNCATE_EXISTING && !(access & kWrite)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  struct stat before;
  const bool existed = stat(path.c_str(), &before) == 0;
  if (existed && S_ISDIR(before.st_mode)) {
    // A folder opens only for queries and change watching.
    if (!(dwFlagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS) || dwCreationDisposition == CREATE_NEW ||
        dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == TRUNCATE_EXISTING) {
      SetLastError(dwCreationDisposition == CREATE_NEW ? ERROR_FILE_EXISTS : ERROR_ACCESS_DENIED);
      return INVALID_HANDLE_VALUE;
    }
  }
  // Keeps the descriptor from leaking into programs this process starts.
  int flags = O_CLOEXEC;
  // With no data access the file is opened with O_PATH, which needs no read permission on it and
  // still allows fstat. Reads and writes on such a descriptor fail with EBADF, reported as access
  // denied.
  if ((access & kRead) && (access & kWrite)) flags |= O_RDWR;
  else if (access & kWrite) flags |= O_WRONLY;
  else if (access & kRead) flags |= O_RDONLY;
  else flags |= O_PATH;
  // Replaces the flags built above whatever access was asked, since a folder can't be opened for
  // writing.
  if (existed && S_ISDIR(before.st_mode)) flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
  switch (dwCreationDisposition) {
    // O_EXCL makes the open fail if the file has appeared since the stat above.
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS:
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    default: break;
  }
  // O_PATH ignores O_CREAT, so creating a file without data access needs a plain read-only open.
  if ((flags & O_CREAT) && (flags & O_PATH)) flags = (flags & ~O_PATH) | O_RDONLY;
  // Used only when the file is created, and reduced by the umask. 0444 does not hinder writing
  // through this very descriptor, only later opens.
  const mode_t mode = (dwFlagsAndAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
  int fd;
  do fd = open(path.c_str(), flags, mode);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    SetLastError(errno == EEXIST ? ERROR_FILE_EXISTS : PathError(errno, path));
    return INVALID_HANDLE_VALUE;
  }
  // From here the object owns fd: each early return below closes it through the destructor.
  auto file = std::make_shared<FileObject>(fd, path, (dwFlagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE) != 0);
  if (!file->Register(dwDesiredAccess, dwShareMode)) {
    // Nothing was changed yet: truncation waits until the share check passed.
    if (!existed) file->SetDeleteOnClose();
    file.reset();
    SetLastError(ERROR_SHARING_VIOLATION);
    return INVALID_HANDLE_VALUE;
  }
  // OPEN_ALWAYS keeps the contents, and a file just created is empty already.
  const bool truncate = existed && (dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == TRUNCATE_EXISTING);
  if (truncate && ftruncate(fd, 0) != 0) {
    SetLastError(Win32ErrorFromErrno(errno));
    return INVALID_HANDLE_VALUE;
  }
  HANDLE h = InsertHandle(file);
  if (!h) return INVALID_HANDLE_VALUE;
  const bool reportsExisting = existed && (dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == OPEN_ALWAYS);
  // Set on success too: CREATE_ALWAYS and OPEN_ALWAYS report through it whether the file was there
  // before. The other dispositions give ERROR_SUCCESS.
  SetLastError(reportsExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return h;
}

BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
              LPOVERLAPPED lpOverlapped) {
  auto f = TransferFileOf(hFile, lpBuffer, nNumberOfBytesToRead, lpOverlapped);
  if (!f) return FALSE;
  // Zeroed first, so a failed read reports no bytes and not the caller's old value.
  if (lpNumberOfBytesRead) *lpNumberOfBytesRead = 0;
  size_t total = 0;
  if (!zplatform::base::ReadAll(f->fd(), lpBuffer, nNumberOfBytesToRead, &total)) {
    SetLastErrorFromFd();
    return FALSE;
  }
  if (lpNumberOfBytesRead) *lpNumberOfBytesRead = static_cast<DWORD>(total);
  return TRUE;
}

BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
               LPOVERLAPPED lpOverlapped) {
  auto f = TransferFileOf(hFile, lpBuffer, nNumberOfBytesToWrite, lpOverlapped);
  if (!f) return FALSE;
  size_t total = 0;
  const bool ok = zplatform::base::WriteAll(f->fd(), lpBuffer, nNumberOfBytesToWrite, &total);
  // Stored before the result is checked, so a failed write still tells how much was written.
  if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = static_cast<DWORD>(total);
  if (!ok) {
    SetLastErrorFromFd();
    return FALSE;
  }
  return TRUE;
}

// Turns each kind of move into an absolute offset, so that the range can be checked before
// anything moves.
BOOL SetFilePointerEx(HANDLE hFile, LARGE_INTEGER liDistanceToMove, PLARGE_INTEGER lpNewFilePointer, DWORD dwMoveMethod) {
  auto f = FileOf(hFile);
  if (!f) return FALSE;
  if (dwMoveMethod > FILE_END) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const int whence = dwMoveMethod == FILE_BEGIN ? SEEK_SET : dwMoveMethod == FILE_CURRENT ? SEEK_CUR : SEEK_END;
  const off_t current = lseek(f->fd(), 0, SEEK_CUR);
  // Finding the end moves the offset there, so the next line puts it back; a refused move then
  // leaves the position as it was. From base 100 a distance of -100 reaches 0 and -101 is refused.
  // The limits are compared with the distance alone, because adding first could overflow.
  const off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? current : lseek(f->fd(), 0, SEEK_END);
  lseek(f->fd(), current, SEEK_SET);
  // A seek before the start, or past the largest offset, moves nothing.
  if (base < 0 || liDistanceToMove.QuadPart < -base ||
      liDistanceToMove.QuadPart > std::numeric_limits<off_t>::max() - base) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const off_t pos = lseek(f->fd(), base + liDistanceToMove.QuadPart, SEEK_SET);
  if (pos < 0) {
    SetLastError(Win32ErrorFromErrno(errno));
    return FALSE;
  }
  if (lpNewFilePointer) lpNewFilePointer->QuadPart = pos;
  return TRUE;
}

// With a high part the two halves form one 64-bit distance. The low half is made unsigned first,
// or its sign would overwrite the high one: high 0 and low -16 mean 4294967280, high -1 and low
// -16 mean -16. Without a high part the low one keeps its own sign.
DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh, DWORD dwMoveMethod) {
  LARGE_INTEGER dist, pos;
  if (lpDistanceToMoveHigh)
    dist.QuadPart = static_cast<LONGLONG>((static_cast<uint64_t>(static_cast<uint32_t>(*lpDistanceToMoveHigh)) << 32) |
                                          static_cast<uint32_t>(lDistanceToMove));
  else
    dist.QuadPart = lDistanceToMove;
  if (!SetFilePointerEx(hFile, dist, &pos, dwMoveMethod)) return INVALID_SET_FILE_POINTER;
  if (lpDistanceToMoveHigh) *lpDistanceToMoveHigh = static_cast<LONG>(pos.QuadPart >> 32);
  SetLastError(NO_ERROR);  // a low part of 0xFFFFFFFF is then told apart from failure
  return static_cast<DWORD>(pos.QuadPart);
}

BOOL GetFileSizeEx(HANDLE hFile, PLARGE_INTEGER lpFileSize) {
  auto f = FileOf(hFile);
  if (!f) return FALSE;
  struct stat st;
  if (fstat(f->fd(), &st) != 0) {
    SetLastError(Win32ErrorFromErrno(errno));
    return FALSE;
  }
  // Only regular files have a meaningful st_size here; a folder or device reports 0.
  lpFileSize->QuadPart = S_ISREG(st.st_mode) ? st.st_size : 0;
  return TRUE;
}

// Splits the size in two: 5 GiB gives a high part of 1 and returns 0x40000000.
DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(hFile, &size)) return INVALID_FILE_SIZE;
  if (lpFileSizeHigh) *lpFileSizeHigh = static_cast<DWORD>(size.QuadPart >> 32);
  // A low half of 0xFFFFFFFF equals INVALID_FILE_SIZE; the cleared error marks it as a real size.
  SetLastError(NO_ERROR);
  return static_cast<DWORD>(size.QuadPart);
}

BOOL FlushFileBuffers(HANDLE hFile) {
  auto f = FileOf(hFile);
  if (!f) return FALSE;
  // EINVAL means that this kind of file can't be synchronised, so there is nothing to flush and
  // the call succeeds.
  if (fsync(f->fd()) != 0 && errno != EINVAL) {
    SetLastErrorFromFd();
    return FALSE;
  }
  return TRUE;
}

BOOL SetEndOfFile(HANDLE hFile) {
  auto f = FileOf(hFile);
  if (!f) return FALSE;
  const off_t pos = lseek(f->fd(), 0, SEEK_CUR);
  // Cuts the file at the current position, or extends it with zero bytes when the position lies
  // past the end.
  if (pos < 0 || ftruncate(f->fd(), pos) != 0) {
    // ftruncate may report a descriptor not open for writing as either EBADF or EINVAL, so both
    // become access denied.
    SetLastError(errno == EBADF || errno == EINVAL ? ERROR_ACCESS_DENIED : Win32ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

BOOL GetFileTime(HANDLE hFile, LPFILETIME lpCreationTime, LPFILETIME lpLastAccessTime, LPFILETIME lpLastWriteTime) {
  auto f = FileOf(hFile);
  if (!f) return FALSE;
  struct stat st;
  if (fstat(f->fd(), &st) != 0) {
    SetLastError(Win32ErrorFromErrno(errno));
    return FALSE;
  }
  // The empty path with AT_EMPTY_PATH refers to the descriptor itself, so it doesn't matter if the
  // file has been renamed since.
  if (lpCreationTime) *lpCreationTime = CreationTimeOf(f->fd(), "", AT_EMPTY_PATH, st);
  if (lpLastAccessTime) *lpLastAccessTime = FileTimeOf(st.st_atim);
  if (lpLastWriteTime) *lpLastWriteTime = FileTimeOf(st.st_mtim);
  return TRUE;
}

// The creation time is accepted and ignored; futimens takes only the other two.
BOOL SetFileTime(HANDLE hFile, const FILETIME*, const FILETIME* lpLastAccessTime, const FILETIME* lpLastWriteTime) {
  auto f = FileOf(hFile);
  if (!f) return FALSE;
  auto spec = [](const FILETIME* ft) {
    struct timespec ts;
    if (!ft) {
      ts.tv_sec = 0;
      // A null time leaves the file's own value unchanged.
      ts.tv_nsec = UTIME_OMIT;
      return ts;
    }
    // File times count units of 100 ns; subtracting the Unix epoch makes times before 1970
    // negative.
    const int64_t v = FileTimeValue(*ft) - kFileTimeUnixEpoch;
    ts.tv_sec = static_cast<time_t>(v / 10000000);
    ts.tv_nsec = static_cast<long>(v % 10000000) * 100;
    // Division rounds toward zero, so such times leave a negative remainder, which futimens
    // rejects. For v = -1 the seconds are 0 and the nanoseconds -100; borrowing one second gives
    // -1 and 999999900.
    if (ts.tv_nsec < 0) {
      ts.tv_nsec += 1000000000;
      --ts.tv_sec;
    }
    return ts;
  };
  // futimens expects the access time first and the modification time second.
  const struct timespec times[2] = {spec(lpLastAccessTime), spec(lpLastWriteTime)};
  if (futimens(f->fd(), times) != 0) {
    SetLastErrorFromFd();
    return FALSE;
  }
  return TRUE;
}
