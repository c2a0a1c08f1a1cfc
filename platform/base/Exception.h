// Exception.h: the class library's exceptions, thrown as pointers and ended with Delete().
// Stands in for CException, CSimpleException, CMemoryException, CInvalidArgException,
// CNotSupportedException, CFileException, CArchiveException and the AfxThrow... helpers.
// Backed by C++ exceptions: `throw new CFileException(...)`, caught as `CFileException* e`,
// finished with e->Delete(). CMemoryException is one shared object whose Delete does nothing.
// Differs from Windows: operator new throws std::bad_alloc, not CMemoryException*, so code
// that reports out-of-memory catches std::bad_alloc too; message texts are our own wording;
// ReportError shows its text through the handler the window layer installs with
// SetErrorReportHandlerForPlatform, and on standard error before that; help contexts are 0.
// ZANTI_BASE_TRACE=1 traces every file and archive exception thrown.
#pragma once

#include <functional>

#include "platform/base/CString.h"
#include "platform/base/Object.h"

// CException: base of every class-library exception.
class CException : public CObject {
  DECLARE_DYNAMIC(CException)
 public:
  explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}

  // Copies the message, cut to nMaxError - 1 characters, into lpszError. Default writes an
  // empty string and returns FALSE; each exception class overrides it with its own text.
  virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const;
  // Shows GetErrorMessage (or, when there is none, a generic text; nMessageID names a resource
  // text and is not looked up here) in the standard error box of type nType (0 = MB_OK); returns the box's
  // button id.
  virtual int ReportError(UINT nType = 0, UINT nMessageID = 0) const;
  // Frees a heap exception; the shared out-of-memory object stays.
  void Delete();

 protected:
  BOOL m_bAutoDelete;
};

// CSimpleException: an exception whose message is one fixed text.
class CSimpleException : public CException {
  DECLARE_DYNAMIC(CSimpleException)
 public:
  explicit CSimpleException(BOOL bAutoDelete = TRUE) : CException(bAutoDelete) {}
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

 protected:
  virtual LPCTSTR MessageText() const = 0;
};

class CMemoryException : public CSimpleException {
  DECLARE_DYNAMIC(CMemoryException)
 public:
  explicit CMemoryException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}
 protected:
  LPCTSTR MessageText() const override;
};

class CInvalidArgException : public CSimpleException {
  DECLARE_DYNAMIC(CInvalidArgException)
 public:
  explicit CInvalidArgException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}
 protected:
  LPCTSTR MessageText() const override;
};

class CNotSupportedException : public CSimpleException {
  DECLARE_DYNAMIC(CNotSupportedException)
 public:
  explicit CNotSupportedException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}
 protected:
  LPCTSTR MessageText() const override;
};

// CFileException: a failed file operation; m_cause says what, m_lOsError the Win32 error
// (-1 when none), m_strFileName which file.
class CFileException : public CException {
  DECLARE_DYNAMIC(CFileException)
 public:
  enum {
    none = 0,
    genericException = 1,
    fileNotFound = 2,
    badPath = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidFile = 6,
    removeCurrentDir = 7,
    directoryFull = 8,
    badSeek = 9,
    hardIO = 10,
    sharingViolation = 11,
    lockViolation = 12,
    diskFull = 13,
    endOfFile = 14,
  };

  explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszArchiveName = nullptr)
      : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName) {}

  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

  // The cause that best matches a Win32 error or a POSIX errno value.
  static int OsErrorToException(LONG lOsError);
  static int ErrnoToException(int nErrno);
  // Throw a new CFileException for that error (the Win32 error is kept in m_lOsError).
  [[noreturn]] static void ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = nullptr);
  [[noreturn]] static void ThrowErrno(int nErrno, LPCTSTR lpszFileName = nullptr);

  int m_cause;
  LONG m_lOsError;
  CString m_strFileName;
};

// CArchiveException: a damaged, cut-short or mismatched archive, or a wrong-direction call.
class CArchiveException : public CException {
  DECLARE_DYNAMIC(CArchiveException)
 public:
  enum {
    none = 0,
    genericException = 1,
    readOnly = 2,   // stored into a loading archive
    endOfFile = 3,  // the data ended inside an item
    writeOnly = 4,  // loaded from a storing archive
    badIndex = 5,   // a reference to no earlier class or object, or a count beyond the data
    badClass = 6,   // an unknown class, or one other than the reader asked for
    badSchema = 7,  // a class of another schema
    bufferFull = 8,
  };

  explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = nullptr)
      : m_cause(cause), m_strFileName(lpszArchiveName) {}

  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

  int m_cause;
  CString m_strFileName;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = nullptr);

// Installs the function that shows the standard error box (text, box type) and returns the
// button id; the window layer installs it at start-up. Null restores the standard-error
// fallback, which answers IDOK (1).
void SetErrorReportHandlerForPlatform(std::function<int(LPCTSTR text, UINT nType)> handler);
