// FileUtil.cpp: folders and files through the platform's file calls.
#include "engine/core/FileUtil.h"

#include <cstdio>
#include <string_view>

#include "platform/sys/FileApi.h"
#include "platform/sys/FileReplace.h"

namespace {

bool IsFolderPath(const CString& path) {
  // INVALID_FILE_ATTRIBUTES has all its bits set, so the directory bit alone would make a missing
  // path look like a folder.
  const DWORD attributes = GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

bool CreateFolderPath(const CString& path) {
  int next = path.GetLength() > 0 && path[0] == L'/' ? 1 : 0;
  // For "a/b/c.txt" the slashes at 1 and 3 give "a", then "a/b". Parents must come first because
  // CreateDirectoryW makes only one level.
  for (int slash = path.Find(L'/', next); slash >= 0; slash = path.Find(L'/', next)) {
    next = slash + 1;
    const CString folder = path.Left(slash);
    if (folder.IsEmpty() || IsFolderPath(folder)) continue;
    // A file with the folder's name also gets here, since IsFolderPath is false for it, and the
    // creation then fails.
    if (!CreateDirectoryW(folder, nullptr)) return false;
  }
  return true;
}

bool CreateFileWithFolders(const CString& filePath) {
  const int slash = filePath.ReverseFind(L'/');
  // The slash is kept in the prefix; without it CreateFolderPath would take the last folder for a
  // file name.
  if (slash >= 0 && !CreateFolderPath(filePath.Left(slash + 1))) return false;
  HANDLE file = CreateFileW(filePath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

bool PathTest(const CString& path, DWORD flags) {
  CString trimmed(path);
  // The length test keeps the root "/" from becoming an empty path.
  if (trimmed.GetLength() > 1 && trimmed[trimmed.GetLength() - 1] == L'/') trimmed.Truncate(trimmed.GetLength() - 1);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(trimmed, GetFileExInfoStandard, &data)) return false;
  const bool folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if ((flags & IsFolder) && folder) return true;
  if (flags & Exists) return true;
  // The size comes in two 32-bit halves: a file of exactly 4 GiB has low half 0 and high half 1.
  if (flags & NonEmptyFile) return !folder && (data.nFileSizeHigh != 0 || data.nFileSizeLow != 0);
  return false;
}

bool GetFreeDiskSpace(const CString& folder, ULONGLONG& bytes) {
  ULARGE_INTEGER available{};
  if (!GetDiskFreeSpaceExW(folder, &available, nullptr, nullptr)) return false;
  bytes = available.QuadPart;
  return true;
}

bool CopyFileContents(const CString& source, const CString& destination) {
  std::FILE* in = std::fopen(CStringA(source).GetString(), "rb");
  if (!in) return false;
  auto write = [in](const zplatform::sys::ReplaceSink& sink) {
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;)
      if (!sink(std::string_view(chunk, n))) return false;
    // fread gives 0 both at the end and on a read error. Only ferror tells them apart, and false
    // here keeps a short copy from replacing the destination.
    return !std::ferror(in);
  };
  const bool copied = zplatform::sys::ReplaceFileContentsBy(destination, write) != FALSE;
  // fclose stands first so that the source is closed even when the copy failed.
  return std::fclose(in) == 0 && copied;
}

bool ListFilesByExtension(const CString& folder, const CString& extension, std::vector<CString>* files) {
  CString base(folder);
  if (base.IsEmpty() || base[base.GetLength() - 1] != L'/') base += L'/';
  CString ext(extension);
  if (ext.IsEmpty() || ext[0] != L'.') ext = L"." + ext;

  WIN32_FIND_DATAW entry{};
  HANDLE search = FindFirstFileW(base + L"*", &entry);
  if (search == INVALID_HANDLE_VALUE) return true;
  // FindFirstFileW has already delivered an entry, so the body runs before the next one is asked
  // for.
  do {
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const CString name(entry.cFileName);
    if (files && name.Find(ext) >= 0) files->push_back(base + name);
  } while (FindNextFileW(search, &entry));
  FindClose(search);
  return true;
}

CString GetFileNameOfPath(const CString& path) {
  const int slash = path.ReverseFind(L'/');
  return slash < 0 ? CString() : path.Mid(slash + 1);
}
