// File.cpp: CFile over a POSIX descriptor and CMemFile over a byte vector.
#include "platform/base/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/base/BaseTrace_private.h"
#include "platform/base/FdIo.h"
#include "platform/base/WinError.h"

namespace {

// Implements one file interface twice: CFile passes its calls to a POSIX descriptor and reports
// failures as Win32 errors, while CMemFile keeps its bytes and position in memory. Opening turns
// the wide path into bytes and the mode into POSIX flags, and a failure is written into the
// caller's exception object rather than thrown. Later calls get the descriptor from RequireOpen,
// which throws when none is open, and hand a failed system call to ThrowLastErrno. Close and Abort
// give up the descriptor, after which Open may be used again.
std::string PathBytes(LPCTSTR path) { return std::string(static_cast<LPCSTR>(CW2A(path))); }

// Windows tells a missing folder (ERROR_PATH_NOT_FOUND) from a missing file in an existing one.
LONG OpenError(int err, const std::string& path) {
  if (err == ENOENT) {
    size_t slash = path.find_last_of('/');
    // The folder of name is ., that of /name is / and that of /a/b is /a.
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ERROR_PATH_NOT_FOUND;
  }
  return static_cast<LONG>(Win32ErrorFromErrno(err));
}

void FillError(CFileException* pError, LONG os, LPCTSTR path) {
  if (!pError) return;
  pError->m_lOsError = os;
  pError->m_cause = CFileException::OsErrorToException(os);
  pError->m_strFileName = path;
}

int OpenFlagsFor(UINT nOpenFlags) {
  int flags = O_CLOEXEC;
  // The low two bits choose the direction; anything but the two writing modes opens for reading.
  switch (nOpenFlags & 3) {
    case CFile::modeWrite: flags |= O_WRONLY; break;
    case CFile::modeReadWrite: flags |= O_RDWR; break;
    default: flags |= O_RDONLY; break;
  }
  if (nOpenFlags & CFile::modeCreate) {
    flags |= O_CREAT;
    if (!(nOpenFlags & CFile::modeNoTruncate)) flags |= O_TRUNC;
  }
  return flags;
}

}  // namespace

// --- CFile ---
IMPLEMENT_DYNAMIC(CFile, CObject)

CFile::CFile() = default;

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) {
  CFileException e;
  if (!Open(lpszFileName, nOpenFlags, &e)) {
    // The local exception dies with this constructor, so its contents move to a heap object that
    // the catcher can Delete.
    throw new CFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
  }
}

CFile::~CFile() {
  // Abort rather than Close, because Close can throw and a destructor must not.
  if (m_fd >= 0) Abort();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  // An object that already has a file open keeps it; the failed call changes only pError.
  if (m_fd >= 0 || !lpszFileName || !*lpszFileName) {
    if (pError) {
      pError->m_cause = m_fd >= 0 ? CFileException::invalidFile : CFileException::badPath;
      pError->m_lOsError = m_fd >= 0 ? ERROR_INVALID_HANDLE : ERROR_PATH_NOT_FOUND;
      pError->m_strFileName = lpszFileName;
    }
    return FALSE;
  }
  std::string path = PathBytes(lpszFileName);
  int fd = ::open(path.c_str(), OpenFlagsFor(nOpenFlags), 0666);
  if (fd < 0) {
    LONG os = OpenError(errno, path);
    BASE_TRACE("CFile::Open %s flags 0x%x -> error %d", path.c_str(), nOpenFlags, static_cast<int>(os));
    FillError(pError, os, lpszFileName);
    return FALSE;
  }
  struct stat st {};
  // POSIX lets a folder be opened for reading, so success alone does not prove that this is a
  // file.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    FillError(pError, ERROR_ACCESS_DENIED, lpszFileName);  // Windows refuses to open a folder as a file
    return FALSE;
  }
  m_fd = fd;
  m_strFileName = lpszFileName;
  return TRUE;
}

// Must run straight after the failed call, before anything else can change errno.
void CFile::ThrowLastErrno() const {
  // An open descriptor refused for the direction it was not opened for: access denied, as on Windows.
  if (errno == EBADF && m_fd >= 0) CFileException::ThrowOsError(ERROR_ACCESS_DENIED, m_strFileName);
  CFileException::ThrowErrno(errno, m_strFileName);
}

int CFile::RequireOpen() const {
  if (m_fd < 0) CFileException::ThrowOsError(ERROR_INVALID_HANDLE, m_strFileName);
  return m_fd;
}

// A result below nCount means the end of the file was reached. On an error the exception replaces
// the count, although bytes read before it have already moved the position.
UINT CFile::Read(void* lpBuf, UINT nCount) {
  size_t done = 0;
  if (!zplatform::base::ReadAll(RequireOpen(), lpBuf, nCount, &done)) ThrowLastErrno();
  return static_cast<UINT>(done);
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  if (!zplatform::base::WriteAll(RequireOpen(), lpBuf, nCount)) ThrowLastErrno();
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
  int fd = RequireOpen();
  int whence = nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : SEEK_SET;
  off_t at = ::lseek(fd, static_cast<off_t>(lOff), whence);
  if (at < 0) {
    // lseek gives EINVAL when the result would lie before the start. A target past the end is
    // accepted and does not change the length.
    if (errno == EINVAL) CFileException::ThrowOsError(ERROR_NEGATIVE_SEEK, m_strFileName);
    ThrowLastErrno();
  }
  return static_cast<ULONGLONG>(at);
}

ULONGLONG CFile::GetPosition() const {
  off_t at = ::lseek(RequireOpen(), 0, SEEK_CUR);
  if (at < 0) ThrowLastErrno();
  return static_cast<ULONGLONG>(at);
}

ULONGLONG CFile::GetLength() const {
  struct stat st {};
  if (::fstat(RequireOpen(), &st) != 0) ThrowLastErrno();
  return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen) {
  int fd = RequireOpen();
  // A larger value would not fit in off_t and could turn negative in the cast below.
  if (dwNewLen > static_cast<ULONGLONG>(std::numeric_limits<off_t>::max())) {
    CFileException::ThrowOsError(ERROR_INVALID_PARAMETER, m_strFileName);
  }
  while (::ftruncate(fd, static_cast<off_t>(dwNewLen)) != 0) {
    if (errno != EINTR) ThrowLastErrno();
  }
}

void CFile::Flush() {
  // EINVAL means that the descriptor, a pipe for instance, does not support syncing, so it is not
  // treated as a failure.
  if (::fsync(RequireOpen()) != 0 && errno != EINVAL) ThrowLastErrno();
}

void CFile::Close() {
  int fd = m_fd;
  // Cleared before the close, so that even if this throws, the destructor will not close the same
  // number again, which might by then belong to another file.
  m_fd = -1;
  if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) CFileException::ThrowErrno(errno, m_strFileName);
  m_strFileName.Empty();
}

void CFile::Abort() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  m_strFileName.Empty();
}

CString CFile::GetFileName() const {
  int slash = m_strFileName.ReverseFind(L'/');
  return slash < 0 ? m_strFileName : m_strFileName.Mid(slash + 1);
}

CString CFile::GetFileTitle() const {
  CString name = GetFileName();
  int dot = name.ReverseFind(L'.');
  // A leading dot is part of the name, so .profile stays whole, while a.tar.gz gives a.tar.
  return dot <= 0 ? name : name.Left(dot);
}

void CFile::Remove(LPCTSTR lpszFileName) {
  if (!lpszFileName || ::unlink(PathBytes(lpszFileName).c_str()) != 0) {
    CFileException::ThrowErrno(lpszFileName ? errno : ENOENT, lpszFileName);
  }
}

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName) {
  if (!lpszOldName || !lpszNewName) CFileException::ThrowOsError(ERROR_INVALID_PARAMETER, lpszOldName);
  std::string to = PathBytes(lpszNewName);
  // Windows refuses to rename onto an existing file.
  if (::access(to.c_str(), F_OK) == 0) CFileException::ThrowOsError(ERROR_ALREADY_EXISTS, lpszOldName);
  if (::rename(PathBytes(lpszOldName).c_str(), to.c_str()) != 0) CFileException::ThrowErrno(errno, lpszOldName);
}

// --- CMemFile ---
IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT) {}

CMemFile::CMemFile(const BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) { Attach(lpBuffer, nBufferSize, nGrowBytes); }

CMemFile::~CMemFile() = default;

// Memory has no path to open, so this always fails and leaves the contents as they are.
BOOL CMemFile::Open(LPCTSTR, UINT, CFileException* pError) {
  if (pError) {
    pError->m_cause = CFileException::genericException;
    pError->m_lOsError = ERROR_NOT_SUPPORTED;
  }
  return FALSE;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
  // Seek may leave the position past the end; returning here also keeps the subtraction below from
  // wrapping. With 10 bytes and position 7, a request for 5 gives 3.
  if (m_nPos >= m_data.size()) return 0;
  size_t n = std::min<size_t>(nCount, m_data.size() - m_nPos);
  std::memcpy(lpBuf, m_data.data() + m_nPos, n);
  m_nPos += n;
  return static_cast<UINT>(n);
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
  // Leaves before the resize, so an empty write past the end does not grow the data.
  if (nCount == 0) return;
  if (m_nPos > m_data.max_size() - nCount) AfxThrowMemoryException();
  // Growing fills any gap with zeros: with 4 bytes and position 6, writing 2 gives 8 bytes, of
  // which 4 and 5 are zero.
  if (m_nPos + nCount > m_data.size()) m_data.resize(m_nPos + nCount);
  std::memcpy(m_data.data() + m_nPos, lpBuf, nCount);
  m_nPos += nCount;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
  LONGLONG base = nFrom == current ? static_cast<LONGLONG>(m_nPos)
                  : nFrom == end   ? static_cast<LONGLONG>(m_data.size())
                                   : 0;
  // Before the start, or past the largest position: a bad seek that moves nothing.
  if (lOff < -base || lOff > std::numeric_limits<LONGLONG>::max() - base) {
    CFileException::ThrowOsError(ERROR_NEGATIVE_SEEK, m_strFileName);
  }
  m_nPos = static_cast<size_t>(base + lOff);
  return m_nPos;
}

ULONGLONG CMemFile::GetPosition() const { return m_nPos; }
ULONGLONG CMemFile::GetLength() const { return m_data.size(); }

void CMemFile::SetLength(ULONGLONG dwNewLen) {
  if (dwNewLen > std::numeric_limits<UINT>::max()) AfxThrowMemoryException();
  m_data.resize(static_cast<size_t>(dwNewLen));
  // Shrinking pulls the position back to the new end, whereas CFile leaves its descriptor's
  // position alone.
  if (m_nPos > m_data.size()) m_nPos = m_data.size();
}

void CMemFile::Flush() {}

void CMemFile::Close() {
  m_data.clear();
  m_data.shrink_to_fit();
  m_nPos = 0;
}

void CMemFile::Abort() { Close(); }

void CMemFile::Attach(const BYTE* lpBuffer, UINT nBufferSize, UINT) {
  // The bytes are copied, so the caller keeps ownership of its buffer; a null pointer gives an
  // empty file whatever the size.
  m_data.assign(lpBuffer, lpBuffer + (lpBuffer ? nBufferSize : 0));
  m_nPos = 0;
}

// Hands the caller a malloc copy to release with free, or null when there are no bytes, and
// empties this object. The copy is made before Close, so a failed allocation loses nothing.
BYTE* CMemFile::Detach() {
  BYTE* out = nullptr;
  if (!m_data.empty()) {
    out = static_cast<BYTE*>(std::malloc(m_data.size()));
    if (!out) AfxThrowMemoryException();
    std::memcpy(out, m_data.data(), m_data.size());
  }
  Close();
  return out;
}
