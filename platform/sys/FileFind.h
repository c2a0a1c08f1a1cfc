// FileFind.h: the class library's folder search CFileFind.
// Stands in for the class library's CFileFind (afx.h). Backed by FindFirstFile and friends of
// FileApi.h, so the same wildcard rules and "." and ".." entries apply.
// Differs from the class library: GetFileURL is not offered; paths are joined with "/".
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Object.h"
#include "platform/sys/CTime.h"
#include "platform/sys/FileApi.h"

// CFileFind: one search at a time; the object owns its find handle (Close or the destructor
// ends it). Call FindNextFile before reading the first entry, as with the class library.
class CFileFind : public CObject {
  DECLARE_DYNAMIC(CFileFind)
 public:
  CFileFind();
  ~CFileFind() override;
  CFileFind(const CFileFind&) = delete;
  CFileFind& operator=(const CFileFind&) = delete;

  // pstrName null means "*.*" in the current folder. FALSE when nothing matches (GetLastError
  // tells why); a search already open is closed first.
  BOOL FindFile(LPCWSTR pstrName = nullptr, DWORD dwUnused = 0);
  // Moves to the next entry; FALSE when that entry is the last one (it is still readable).
  BOOL FindNextFile();
  void Close();

  CString GetFileName() const;
  CString GetFilePath() const;   // the folder of the search, "/", the name
  CString GetFileTitle() const;  // the name without its last extension
  CString GetRoot() const;       // the folder of the search, without a trailing "/"
  ULONGLONG GetLength() const;
  BOOL GetCreationTime(FILETIME* pTimeStamp) const;
  BOOL GetCreationTime(CTime& refTime) const;
  BOOL GetLastWriteTime(FILETIME* pTimeStamp) const;
  BOOL GetLastWriteTime(CTime& refTime) const;
  BOOL GetLastAccessTime(CTime& refTime) const;
  BOOL MatchesMask(DWORD dwMask) const;
  BOOL IsDots() const;
  BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
  BOOL IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
  BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
  BOOL IsArchived() const { return MatchesMask(FILE_ATTRIBUTE_ARCHIVE); }
  BOOL IsSystem() const { return MatchesMask(FILE_ATTRIBUTE_SYSTEM); }
  BOOL IsNormal() const { return MatchesMask(FILE_ATTRIBUTE_NORMAL); }

 private:
  HANDLE m_hContext = nullptr;
  bool m_bHaveFound = false;  // m_found holds an entry read by FindNextFile
  bool m_bHaveNext = false;   // m_next holds an entry not yet handed out
  WIN32_FIND_DATAW m_found{};
  WIN32_FIND_DATAW m_next{};
  CString m_strRoot;
};
