// FileFind.cpp: CFileFind over FindFirstFile/FindNextFile.
#include "platform/sys/FileFind.h"

IMPLEMENT_DYNAMIC(CFileFind, CObject)

CFileFind::CFileFind() = default;

CFileFind::~CFileFind() { Close(); }

BOOL CFileFind::FindFile(LPCWSTR pstrName, DWORD) {
  Close();
  std::wstring pattern = pstrName && *pstrName ? pstrName : L"*.*";
  for (wchar_t& c : pattern)
    if (c == L'\\') c = L'/';
  HANDLE h = FindFirstFileW(pattern.c_str(), &m_next);
  if (h == INVALID_HANDLE_VALUE) return FALSE;
  m_hContext = h;
  m_bHaveNext = true;
  const size_t slash = pattern.find_last_of(L'/');
  if (slash == std::wstring::npos) {
    WCHAR cwd[4096];
    const DWORD n = GetCurrentDirectoryW(4096, cwd);
    m_strRoot = n > 0 && n < 4096 ? cwd : L".";
  } else {
    m_strRoot = pattern.substr(0, slash == 0 ? 1 : slash).c_str();
  }
  return TRUE;
}

BOOL CFileFind::FindNextFile() {
  if (!m_hContext || !m_bHaveNext) return FALSE;
  m_found = m_next;
  m_bHaveFound = true;
  m_bHaveNext = ::FindNextFileW(m_hContext, &m_next) != FALSE;
  return m_bHaveNext;
}

void CFileFind::Close() {
  if (m_hContext) FindClose(m_hContext);
  m_hContext = nullptr;
  m_bHaveFound = m_bHaveNext = false;
}

CString CFileFind::GetFileName() const { return m_bHaveFound ? CString(m_found.cFileName) : CString(); }

CString CFileFind::GetFilePath() const {
  if (!m_bHaveFound) return CString();
  CString path = m_strRoot;
  if (path.IsEmpty() || path[path.GetLength() - 1] != L'/') path += L'/';
  return path + m_found.cFileName;
}

CString CFileFind::GetFileTitle() const {
  CString name = GetFileName();
  const int dot = name.ReverseFind(L'.');
  return dot > 0 ? name.Left(dot) : name;
}

CString CFileFind::GetRoot() const { return m_bHaveFound ? m_strRoot : CString(); }

ULONGLONG CFileFind::GetLength() const {
  return m_bHaveFound ? (static_cast<ULONGLONG>(m_found.nFileSizeHigh) << 32) | m_found.nFileSizeLow : 0;
}

BOOL CFileFind::GetCreationTime(FILETIME* pTimeStamp) const {
  if (!m_bHaveFound || !pTimeStamp) return FALSE;
  *pTimeStamp = m_found.ftCreationTime;
  return TRUE;
}

BOOL CFileFind::GetCreationTime(CTime& refTime) const {
  if (!m_bHaveFound || !CTime::IsValidFILETIME(m_found.ftCreationTime)) return FALSE;
  refTime = CTime(m_found.ftCreationTime);
  return TRUE;
}

BOOL CFileFind::GetLastWriteTime(FILETIME* pTimeStamp) const {
  if (!m_bHaveFound || !pTimeStamp) return FALSE;
  *pTimeStamp = m_found.ftLastWriteTime;
  return TRUE;
}

BOOL CFileFind::GetLastWriteTime(CTime& refTime) const {
  if (!m_bHaveFound || !CTime::IsValidFILETIME(m_found.ftLastWriteTime)) return FALSE;
  refTime = CTime(m_found.ftLastWriteTime);
  return TRUE;
}

BOOL CFileFind::GetLastAccessTime(CTime& refTime) const {
  if (!m_bHaveFound || !CTime::IsValidFILETIME(m_found.ftLastAccessTime)) return FALSE;
  refTime = CTime(m_found.ftLastAccessTime);
  return TRUE;
}

BOOL CFileFind::MatchesMask(DWORD dwMask) const { return m_bHaveFound && (m_found.dwFileAttributes & dwMask) != 0; }

BOOL CFileFind::IsDots() const {
  if (!m_bHaveFound) return FALSE;
  const std::wstring n = m_found.cFileName;
  return n == L"." || n == L"..";
}
