// ShellFileOperation.cpp: SHFileOperation over the file calls of FileApi.h.
#include "platform/sys/Shell.h"

#include <string>
#include <vector>

#include "platform/base/WinError.h"
#include "platform/sys/FileApi.h"
#include "platform/sys/Trace_private.h"

namespace {

// Carries out copy, move, rename and delete requests on lists of files and folder trees.
// SHFileOperationW splits the lists with PathList, turns each source into entries with Expand, and
// gives each entry to CopyTree, DeleteTree or MoveFileExW. Errors travel up as Win32 codes, with 0
// for success, and the first one ends the whole operation; entries already handled stay as they
// are.
std::vector<std::wstring> PathList(LPCWSTR list) {
  std::vector<std::wstring> out;
  // Steps over each string and its NUL until an empty string: "a\0b\0\0" gives "a" and "b". A null
  // list gives no paths.
  for (const wchar_t* p = list; p && *p; p += wcslen(p) + 1) {
    std::wstring s = p;
    // NameOf and Expand look for "/" alone, so backslashes are turned first; a trailing "/" goes
    // too, since NameOf("/a/b/") would be empty.
    for (wchar_t& c : s)
      if (c == L'\\') c = L'/';
    while (s.size() > 1 && s.back() == L'/') s.pop_back();
    out.push_back(s);
  }
  return out;
}

bool IsDir(const std::wstring& p) {
  const DWORD a = GetFileAttributesW(p.c_str());
  // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit included, so a missing path must
  // be ruled out first.
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// Without a "/" the search gives npos, and npos + 1 wraps to 0, so the whole string is the name.
std::wstring NameOf(const std::wstring& p) { return p.substr(p.find_last_of(L'/') + 1); }

// The entries a source names: itself, or every match of its wildcard part.
std::vector<std::wstring> Expand(const std::wstring& src) {
  std::vector<std::wstring> out;
  // A plain name is returned without a look at the disk; SHFileOperationW checks that it exists.
  if (src.find_first_of(L"*?") == std::wstring::npos) {
    out.push_back(src);
    return out;
  }
  const std::wstring dir = src.substr(0, src.find_last_of(L'/'));
  WIN32_FIND_DATAW d;
  HANDLE h = FindFirstFileW(src.c_str(), &d);
  if (h == INVALID_HANDLE_VALUE) return out;
  do {
    const std::wstring name = d.cFileName;
    // Following "." or ".." would make the tree walks recurse without end or climb out of the
    // folder.
    if (name != L"." && name != L"..") out.push_back(dir + L"/" + name);
  } while (FindNextFileW(h, &d));
  FindClose(h);
  return out;
}

DWORD CopyTree(const std::wstring& from, const std::wstring& to, bool recurse) {
  if (!IsDir(from)) return CopyFileW(from.c_str(), to.c_str(), FALSE) ? ERROR_SUCCESS : GetLastError();
  // An existing target folder is accepted, so the copy merges into it and overwrites files of the
  // same name.
  if (!CreateDirectoryW(to.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return GetLastError();
  for (const std::wstring& child : Expand(from + L"/*")) {
    // Without recursion the folder itself and its direct files are still copied.
    if (!recurse && IsDir(child)) continue;
    if (const DWORD e = CopyTree(child, to + L"/" + NameOf(child), recurse)) return e;
  }
  return ERROR_SUCCESS;
}

DWORD DeleteTree(const std::wstring& path) {
  if (!IsDir(path)) {
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);  // the shell deletes read-only files too
    return DeleteFileW(path.c_str()) ? ERROR_SUCCESS : GetLastError();
  }
  // RemoveDirectoryW takes only an empty folder, so the children go first.
  for (const std::wstring& child : Expand(path + L"/*"))
    if (const DWORD e = DeleteTree(child)) return e;
  return RemoveDirectoryW(path.c_str()) ? ERROR_SUCCESS : GetLastError();
}

}  // namespace

int SHFileOperationW(LPSHFILEOPSTRUCTW lpFileOp) {
  if (!lpFileOp || !lpFileOp->pFrom || lpFileOp->wFunc < FO_MOVE || lpFileOp->wFunc > FO_RENAME) return ERROR_INVALID_PARAMETER;
  ZSYS_TRACE("SHFileOperation(%u, %ls, %ls)", lpFileOp->wFunc, lpFileOp->pFrom,
             lpFileOp->pTo ? lpFileOp->pTo : L"(null)");
  lpFileOp->fAnyOperationsAborted = FALSE;
  if (lpFileOp->fFlags & FOF_RENAMEONCOLLISION) return ERROR_NOT_SUPPORTED;
  const std::vector<std::wstring> from = PathList(lpFileOp->pFrom);
  if (from.empty()) return ERROR_INVALID_PARAMETER;
  const bool recurse = !(lpFileOp->fFlags & FOF_NORECURSION);
  if (lpFileOp->wFunc == FO_DELETE) {
    for (const auto& src : from) {
      const auto entries = Expand(src);
      if (entries.empty() || GetFileAttributesW(entries[0].c_str()) == INVALID_FILE_ATTRIBUTES) return ERROR_FILE_NOT_FOUND;
      for (const auto& e : entries)
        if (const DWORD err = DeleteTree(e)) return static_cast<int>(err);
    }
    return 0;
  }
  const std::vector<std::wstring> to = PathList(lpFileOp->pTo);
  if (to.empty()) return ERROR_INVALID_PARAMETER;
  // When the counts differ, all sources go to the first destination.
  const bool multi = (lpFileOp->fFlags & FOF_MULTIDESTFILES) && to.size() == from.size();
  for (size_t i = 0; i < from.size(); ++i) {
    const std::wstring& dest = multi ? to[i] : to[0];
    const auto entries = Expand(from[i]);
    if (entries.empty() || GetFileAttributesW(entries[0].c_str()) == INVALID_FILE_ATTRIBUTES) return ERROR_FILE_NOT_FOUND;
    for (const auto& e : entries) {
      // Onto an existing folder: inside it; onto a new name (one source only): as that name.
      const bool into = IsDir(dest) && lpFileOp->wFunc != FO_RENAME;
      // Copying "/n/Satellite" onto the existing folder "/User" gives "/User/Satellite"; a rename
      // takes dest as the full new name.
      const std::wstring target = into ? dest + L"/" + NameOf(e) : dest;
      DWORD err = ERROR_SUCCESS;
      if (lpFileOp->wFunc == FO_COPY) {
        err = CopyTree(e, target, recurse);
      } else if (!MoveFileExW(e.c_str(), target.c_str(), MOVEFILE_COPY_ALLOWED | MOVEFILE_REPLACE_EXISTING)) {
        err = GetLastError();
        // Across file systems a folder moves as a copy followed by a delete.
        if (IsDir(e) && lpFileOp->wFunc == FO_MOVE) {
          // Recursion is forced here whatever the flags say: the delete that follows removes the
          // whole source, so subfolders left out of the copy would be lost.
          err = CopyTree(e, target, true);
          if (!err) err = DeleteTree(e);
        }
      }
      if (err) return static_cast<int>(err);
    }
  }
  return 0;
}
