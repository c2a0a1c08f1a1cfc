// FindFile.cpp: FindFirstFile and friends, with Windows' wildcard rules.
#include "platform/sys/FileApi.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <vector>

#include "platform/sys/CodePage_private.h"
#include "platform/sys/KernelObject_private.h"
#include "platform/sys/Path_private.h"
#include "platform/sys/Trace_private.h"

using namespace zplatform::sys::detail;

namespace {

class FindObject : public KernelObject {
 public:
  std::string folder;
  std::vector<std::string> names;  // matching entries, in order
  size_t next = 0;
};

bool MatchFrom(const wchar_t* p, const wchar_t* s) {
  for (; *p; ++p, ++s) {
    if (*p == L'*') {
      while (p[1] == L'*') ++p;
      if (!p[1]) return true;
      for (; *s; ++s)
        if (MatchFrom(p + 1, s)) return true;
      return false;
    }
    if (!*s) return false;
    if (*p != L'?' && std::towupper(*p) != std::towupper(*s)) return false;
  }
  return !*s;
}

// "*.*" matches every name, "x.*" also "x", and a mask ending in "." names without a dot.
bool MatchMask(const std::wstring& mask, const std::wstring& name) {
  if (mask == L"*.*" || mask == L"*") return true;
  if (mask.size() >= 2 && mask.compare(mask.size() - 2, 2, L".*") == 0 &&
      MatchFrom(mask.substr(0, mask.size() - 2).c_str(), name.c_str()))
    return true;
  if (mask.back() == L'.' && mask.find_first_not_of(L'.') != std::wstring::npos) {
    if (name == L"." || name == L"..") return true;
    if (name.find(L'.') != std::wstring::npos) return false;
    return MatchFrom(mask.substr(0, mask.find_last_not_of(L'.') + 1).c_str(), name.c_str());
  }
  return MatchFrom(mask.c_str(), name.c_str());
}

// "." and ".." first, as a folder's first entries on Windows; then by name without case.
bool LessNoCase(const std::wstring& a, const std::wstring& b) {
  const int ra = a == L"." ? 0 : a == L".." ? 1 : 2, rb = b == L"." ? 0 : b == L".." ? 1 : 2;
  if (ra != rb) return ra < rb;
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](wchar_t x, wchar_t y) { return std::towupper(x) < std::towupper(y); });
}

// Fills data for the entry; false when it vanished meanwhile.
bool Fill(const FindObject& f, const std::string& name, LPWIN32_FIND_DATAW data) {
  const std::string path = f.folder + "/" + name;
  struct stat st;
  if (stat(path.c_str(), &st) != 0 && lstat(path.c_str(), &st) != 0) return false;
  WIN32_FIND_DATAW d{};
  d.dwFileAttributes = AttributesOf(st, name);
  d.ftCreationTime = CreationTimeOf(AT_FDCWD, path.c_str(), 0, st);
  d.ftLastAccessTime = FileTimeOf(st.st_atim);
  d.ftLastWriteTime = FileTimeOf(st.st_mtim);
  const uint64_t size = S_ISREG(st.st_mode) ? static_cast<uint64_t>(st.st_size) : 0;
  d.nFileSizeHigh = static_cast<DWORD>(size >> 32);
  d.nFileSizeLow = static_cast<DWORD>(size);
  const std::wstring wide = FromUtf8(name);
  wcsncpy(d.cFileName, wide.c_str(), MAX_PATH - 1);
  *data = d;
  return true;
}

BOOL NextInto(FindObject& f, LPWIN32_FIND_DATAW data) {
  while (f.next < f.names.size())
    if (Fill(f, f.names[f.next++], data)) return TRUE;
  SetLastError(ERROR_NO_MORE_FILES);
  return FALSE;
}

}  // namespace

HANDLE FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData) {
  ZSYS_TRACE("FindFirstFile(%ls)", lpFileName ? lpFileName : L"(null)");
  if (!lpFileName || !lpFindFileData) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const std::string path = NativePath(lpFileName);
  const size_t slash = path.find_last_of('/');
  auto find = std::make_shared<FindObject>();
  find->folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const std::wstring mask = FromUtf8(slash == std::string::npos ? path : path.substr(slash + 1));
  if (mask.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  DIR* dir = opendir(find->folder.c_str());
  if (!dir) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::vector<std::pair<std::wstring, std::string>> found;
  const bool root = find->folder == "/";
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (root && (name == "." || name == "..")) continue;
    std::wstring wide = FromUtf8(name);
    if (MatchMask(mask, wide)) found.emplace_back(std::move(wide), name);
  }
  closedir(dir);
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return LessNoCase(a.first, b.first); });
  for (auto& f : found) find->names.push_back(std::move(f.second));
  if (!NextInto(*find, lpFindFileData)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  HANDLE h = InsertHandle(find);
  return h ? h : INVALID_HANDLE_VALUE;
}

BOOL FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData) {
  auto find = LookupHandleAs<FindObject>(hFindFile);
  if (!find) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!lpFindFileData) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return NextInto(*find, lpFindFileData);
}

BOOL FindClose(HANDLE hFindFile) {
  if (!LookupHandleAs<FindObject>(hFindFile)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return CloseHandle(hFindFile);
}

DWORD SearchPathW(LPCWSTR lpPath, LPCWSTR lpFileName, LPCWSTR lpExtension, DWORD nBufferLength, LPWSTR lpBuffer,
                  LPWSTR* lpFilePart) {
  if (!lpFileName || !*lpFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::wstring name = lpFileName;
  const size_t lastSlash = name.find_last_of(L"/\\");
  const bool hasExtension = name.find(L'.', lastSlash == std::wstring::npos ? 0 : lastSlash) != std::wstring::npos;
  if (lpExtension && !hasExtension) name += lpExtension;
  std::vector<std::wstring> folders;
  if (lpPath) {
    folders.emplace_back(lpPath);
  } else {
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) {
      std::string e(exe, static_cast<size_t>(n));
      folders.push_back(FromUtf8(e.substr(0, e.find_last_of('/'))));
    }
    folders.emplace_back(L".");
  }
  for (const auto& folder : folders) {
    std::wstring candidate = (name[0] == L'/' || name[0] == L'\\') ? name : folder + L"/" + name;
    struct stat st;
    if (stat(NativePath(candidate.c_str()).c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
      wchar_t full[4096];
      const DWORD len = GetFullPathNameW(candidate.c_str(), 4096, full, nullptr);
      if (len == 0 || len >= 4096) continue;
      const std::wstring result(full, len);
      const DWORD n = CopyOut(result, lpBuffer, nBufferLength);
      if (lpFilePart && n == result.size()) *lpFilePart = lpBuffer + result.find_last_of(L'/') + 1;
      return n;
    }
  }
  SetLastError(ERROR_FILE_NOT_FOUND);
  return 0;
}
