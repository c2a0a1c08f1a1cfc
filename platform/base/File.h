// File.h: the class library's binary file and its in-memory twin.
// Stands in for CFile and CMemFile. CFile is backed by a POSIX file descriptor; CMemFile by a
// byte vector.
// Differs from Windows: paths are UTF-8 on disk and used as given (join them with '/');
// the share flags are accepted and not enforced, since Linux has no share modes and no caller
// relies on a refusal; handles are never inherited by child processes; there is no m_hFile;
// CMemFile always owns its memory (Attach copies the caller's bytes in, Detach hands out a
// malloc'd copy that the caller frees with free()). ZANTI_BASE_TRACE=1 traces failed opens.
#pragma once

#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Exception.h"

// CFile: an unbuffered binary file. Failures throw CFileException* (with the Win32 error and
// the path), except Open with an exception record, which answers FALSE and fills the record.
// One thread at a time.
class CFile : public CObject {
  DECLARE_DYNAMIC(CFile)
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,       // create, or truncate an existing file unless modeNoTruncate
    modeNoTruncate = 0x2000,
    typeText = 0x4000,         // meaningless for CFile; accepted
    typeBinary = 0x8000,
    osNoBuffer = 0x10000,
    osWriteThrough = 0x20000,
    osRandomAccess = 0x40000,
    osSequentialScan = 0x80000,
  };
  enum SeekPosition : UINT { begin = 0x0, current = 0x1, end = 0x2 };

  CFile();
  // Opens or throws CFileException*.
  CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
  // Closes an open file; errors on that close are dropped.
  ~CFile() override;

  // FALSE on failure, with *pError filled (cause, Win32 error, path) when given; a directory
  // fails with accessDenied; a file already open here is an invalidFile failure.
  virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
  // Bytes read; fewer than nCount only at the end of the file.
  virtual UINT Read(void* lpBuf, UINT nCount);
  virtual void Write(const void* lpBuf, UINT nCount);
  // The new position. A position before the start fails with badSeek and keeps the old one.
  virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetPosition() const;
  virtual ULONGLONG GetLength() const;
  virtual void SetLength(ULONGLONG dwNewLen);
  // Writes the file's data through to the disk.
  virtual void Flush();
  virtual void Close();
  // Closes without throwing.
  virtual void Abort();

  virtual CString GetFilePath() const { return m_strFileName; }
  virtual CString GetFileName() const;
  virtual CString GetFileTitle() const;
  virtual void SetFilePath(LPCTSTR lpszNewName) { m_strFileName = lpszNewName; }

  // Throw CFileException* on failure.
  static void Remove(LPCTSTR lpszFileName);
  static void Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);

 protected:
  CString m_strFileName;

 private:
  [[noreturn]] void ThrowLastErrno() const;
  int RequireOpen() const;

  int m_fd = -1;
};

// CMemFile: a file held in memory, growing in steps of nGrowBytes; for archives kept in memory
// and for tests.
class CMemFile : public CFile {
  DECLARE_DYNAMIC(CMemFile)
 public:
  explicit CMemFile(UINT nGrowBytes = 1024);
  // Starts with a copy of nBufferSize bytes of lpBuffer, positioned at the start.
  CMemFile(const BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
  ~CMemFile() override;

  BOOL Open(LPCTSTR, UINT, CFileException* pError = nullptr) override;
  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  ULONGLONG GetPosition() const override;
  ULONGLONG GetLength() const override;
  void SetLength(ULONGLONG dwNewLen) override;
  void Flush() override;
  void Close() override;
  void Abort() override;

  // Replaces the contents with a copy of the caller's bytes.
  void Attach(const BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
  // The contents in a malloc'd block (free() it), leaving the file empty; null when empty.
  BYTE* Detach();

 private:
  std::vector<BYTE> m_data;
  size_t m_nPos = 0;
};
