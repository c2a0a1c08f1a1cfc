// Exception.cpp: exception messages, the error report and the AfxThrow... helpers.
#include "platform/base/Exception.h"

#include <cerrno>
#include <cstdio>
#include <mutex>

#include "platform/base/BaseTrace_private.h"
#include "platform/base/WinError.h"
#include "platform/sys/ThreadSafety.h"

namespace {

// Carries an error from its number to the text a user sees. The throwing helpers record a cause,
// and for file errors a Win32 code, in a heap object that the catcher must end with Delete; errno
// values are turned into Win32 codes first, so both kinds share one mapping. GetErrorMessage picks
// a text by cause, WithName fills in the file name and CopyMessage fits it to the caller's buffer.
// ReportError passes that text to the installed handler or to standard error. The handler, guarded
// by this mutex, and the single out-of-memory object are shared by all threads.
zplatform::sys::Mutex g_reportMutex;
// Empty until a handler is installed; ReportError tests for that and falls back to standard error.
std::function<int(LPCTSTR, UINT)> g_reportHandler GUARDED_BY(g_reportMutex);

constexpr int kIdOk = 1;

// Returns FALSE when there is no room even for the terminator, but the help context is cleared
// first in either case. Otherwise the result is always terminated, and a text that had to be cut
// still counts as success.
BOOL CopyMessage(const CString& text, LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) {
  if (pnHelpContext) *pnHelpContext = 0;
  if (!lpszError || nMaxError == 0) return FALSE;
  UINT n = static_cast<UINT>(text.GetLength());
  // nMaxError is at least 1 here, so the subtraction cannot wrap. With a buffer of 5, a text of 25
  // characters is cut to 4 and the NUL goes to index 4.
  if (n > nMaxError - 1) n = nMaxError - 1;
  wmemcpy(lpszError, text.GetString(), n);
  lpszError[n] = 0;
  return TRUE;
}

// "%1" in a message stands for the file's name, or for a generic word when there is none.
CString WithName(LPCTSTR pattern, const CString& name) {
  CString s(pattern);
  s.Replace(L"%1", name.IsEmpty() ? L"an unnamed file" : name.GetString());
  return s;
}

// Built with FALSE so that Delete leaves it alone, and static so that reporting exhausted memory
// does not need to allocate another exception object.
CMemoryException g_memoryException(FALSE);

}  // namespace

// --- CException ---
IMPLEMENT_DYNAMIC(CException, CObject)

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  if (lpszError && nMaxError > 0) lpszError[0] = 0;
  // FALSE is what makes ReportError choose its generic text for a class that has no message of its
  // own.
  return FALSE;
}

int CException::ReportError(UINT nType, UINT /*nMessageID*/) const {
  // Longer messages are cut to 511 characters plus the terminator.
  TCHAR text[512];
  if (!GetErrorMessage(text, _countof(text))) {
    CopyMessage(CString(L"An unexpected error occurred."), text, _countof(text), nullptr);
  }
  // The handler is copied under the lock and called after its release. A handler that waits for
  // the user then does not block other threads, it may itself install another handler, and the
  // copy stays alive if the shared one is replaced meanwhile.
  std::function<int(LPCTSTR, UINT)> handler;
  {
    zplatform::sys::MutexLock lock(g_reportMutex);
    handler = g_reportHandler;
  }
  if (handler) return handler(text, nType);
  std::fprintf(stderr, "%s\n", static_cast<LPCSTR>(CW2A(text)));
  return kIdOk;
}

// With the flag set the object must have come from new, and nothing may touch it afterwards. An
// exception built on the stack has the flag set by default, so it must not be given to Delete.
void CException::Delete() {
  if (m_bAutoDelete) delete this;
}

// --- CSimpleException and its family ---
IMPLEMENT_DYNAMIC(CSimpleException, CException)

BOOL CSimpleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  return CopyMessage(CString(MessageText()), lpszError, nMaxError, pnHelpContext);
}

IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
LPCTSTR CMemoryException::MessageText() const { return L"Out of memory."; }

IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
LPCTSTR CInvalidArgException::MessageText() const { return L"An invalid argument was given."; }

IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
LPCTSTR CNotSupportedException::MessageText() const { return L"The operation is not supported."; }

// --- CFileException ---
IMPLEMENT_DYNAMIC(CFileException, CException)

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  // Indexed by m_cause, so the order must follow the enum in CFileException: entry 2 is
  // fileNotFound and entry 14 is endOfFile. A new cause needs its text at the same position.
  static const LPCTSTR kTexts[] = {
      L"No error occurred.",
      L"An unknown error occurred while accessing %1.",
      L"%1 was not found.",
      L"%1 has an invalid path.",
      L"%1 could not be opened: too many files are open.",
      L"Access to %1 was denied.",
      L"An invalid file handle was used for %1.",
      L"%1 could not be removed: it is the current folder.",
      L"%1 could not be created: the folder is full.",
      L"Seeking failed on %1.",
      L"A hardware input/output error occurred while accessing %1.",
      L"A sharing violation occurred while accessing %1.",
      L"A locking violation occurred while accessing %1.",
      L"The disk is full while accessing %1.",
      L"An attempt was made to access %1 past its end.",
  };
  // m_cause is a public int and may hold anything; values outside 0 to 14, such as -1 or 15, get
  // the text of genericException instead of reading outside the table.
  int cause = m_cause >= 0 && m_cause < static_cast<int>(_countof(kTexts)) ? m_cause : genericException;
  return CopyMessage(WithName(kTexts[cause], m_strFileName), lpszError, nMaxError, pnHelpContext);
}

// Several errors share one cause, so the mapping cannot be reversed; code that needs the exact
// error reads m_lOsError. An existing file, for instance, has no cause of its own and is reported
// as accessDenied.
int CFileException::OsErrorToException(LONG lOsError) {
  switch (lOsError) {
    case ERROR_SUCCESS: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_DIR_NOT_EMPTY: return removeCurrentDir;
    case ERROR_NEGATIVE_SEEK:
    case ERROR_SEEK: return badSeek;
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_NOT_READY: return hardIO;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    default: return genericException;
  }
}

int CFileException::ErrnoToException(int nErrno) { return OsErrorToException(static_cast<LONG>(Win32ErrorFromErrno(nErrno))); }

void CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName) {
  // A null name is traced as an empty string, because %s must not be given a null pointer.
  BASE_TRACE("CFileException error %d on %s", static_cast<int>(lOsError), lpszFileName ? static_cast<LPCSTR>(CW2A(lpszFileName)) : "");
  throw new CFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void CFileException::ThrowErrno(int nErrno, LPCTSTR lpszFileName) {
  LONG os = static_cast<LONG>(Win32ErrorFromErrno(nErrno));
  BASE_TRACE("CFileException errno %d (error %d) on %s", nErrno, static_cast<int>(os),
             lpszFileName ? static_cast<LPCSTR>(CW2A(lpszFileName)) : "");
  throw new CFileException(OsErrorToException(os), os, lpszFileName);
}

// --- CArchiveException ---
IMPLEMENT_DYNAMIC(CArchiveException, CException)

BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  // Indexed by cause like the file texts, here with entries 0 to 8 in the order of the
  // CArchiveException enum.
  static const LPCTSTR kTexts[] = {
      L"No error occurred.",
      L"An unknown error occurred while accessing %1.",
      L"An attempt was made to write to %1 while reading it.",
      L"An attempt was made to access %1 past its end.",
      L"An attempt was made to read from %1 while writing it.",
      L"%1 has a bad format.",
      L"%1 holds an unexpected object.",
      L"%1 holds an object of a wrong version.",
      L"The buffer of %1 is full.",
  };
  int cause = m_cause >= 0 && m_cause < static_cast<int>(_countof(kTexts)) ? m_cause : genericException;
  return CopyMessage(WithName(kTexts[cause], m_strFileName), lpszError, nMaxError, pnHelpContext);
}

// --- throwing helpers ---
void AfxThrowMemoryException() { throw &g_memoryException; }
void AfxThrowInvalidArgException() { throw new CInvalidArgException; }
void AfxThrowNotSupportedException() { throw new CNotSupportedException; }

// The cause is stored as given and not derived from lOsError, so the caller must pass a matching
// pair; ThrowOsError derives it.
void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName) {
  BASE_TRACE("CFileException cause %d error %d", cause, static_cast<int>(lOsError));
  throw new CFileException(cause, lOsError, lpszFileName);
}

void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName) {
  BASE_TRACE("CArchiveException cause %d on %s", cause, lpszArchiveName ? static_cast<LPCSTR>(CW2A(lpszArchiveName)) : "");
  throw new CArchiveException(cause, lpszArchiveName);
}

// Replacing the handler does not wait for a ReportError call already running on its own copy, so
// whatever the old handler refers to must outlive such a call.
void SetErrorReportHandlerForPlatform(std::function<int(LPCTSTR, UINT)> handler) {
  zplatform::sys::MutexLock lock(g_reportMutex);
  g_reportHandler = std::move(handler);
}
