// FileUtil.cpp: folders and files through the standard library's file system.
#include "engine/core/FileUtil.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
fs::path ToPath(const CString& path) { return fs::path(CStringA(path).GetString()); }
}  // namespace

bool CreateFolderPath(const CString& path) {
  int next = path.GetLength() > 0 && path[0] == L'/' ? 1 : 0;
  for (int slash = path.Find(L'/', next); slash >= 0; slash = path.Find(L'/', next)) {
    next = slash + 1;
    const fs::path folder = ToPath(path.Left(slash));
    std::error_code ec;
    if (fs::is_directory(folder, ec)) continue;
    if (!fs::create_directory(folder, ec) && !fs::is_directory(folder, ec)) return false;
  }
  return true;
}

bool CreateFileWithFolders(const CString& filePath) {
  const int slash = filePath.ReverseFind(L'/');
  if (slash >= 0 && !CreateFolderPath(filePath.Left(slash + 1))) return false;
  std::FILE* file = std::fopen(CStringA(filePath).GetString(), "wb");
  if (!file) return false;
  return std::fclose(file) == 0;
}

bool PathTest(const CString& path, DWORD flags) {
  CString trimmed(path);
  if (trimmed.GetLength() > 1 && trimmed[trimmed.GetLength() - 1] == L'/') trimmed.Truncate(trimmed.GetLength() - 1);
  std::error_code ec;
  const fs::path p = ToPath(trimmed);
  const fs::file_status status = fs::status(p, ec);
  if (ec || !fs::exists(status)) return false;
  const bool folder = fs::is_directory(status);
  if ((flags & IsFolder) && folder) return true;
  if (flags & Exists) return true;
  if (flags & NonEmptyFile) {
    if (folder) return false;
    const auto size = fs::file_size(p, ec);
    return !ec && size != 0;
  }
  return false;
}

bool GetFreeDiskSpace(const CString& folder, ULONGLONG& bytes) {
  std::error_code ec;
  const fs::space_info info = fs::space(ToPath(folder), ec);
  if (ec) return false;
  bytes = info.available;
  return true;
}

bool CopyFileContents(const CString& source, const CString& destination) {
  std::FILE* in = std::fopen(CStringA(source).GetString(), "rb");
  if (!in) return false;
  std::FILE* out = std::fopen(CStringA(destination).GetString(), "wb");
  if (!out) {
    std::fclose(in);
    return false;
  }
  char chunk[260];
  bool ok = true;
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;) {
    if (std::fwrite(chunk, 1, n, out) != n) {
      ok = false;
      break;
    }
  }
  ok = !std::ferror(in) && ok;
  std::fclose(in);
  return std::fclose(out) == 0 && ok;
}

bool ListFilesByExtension(const CString& folder, const CString& extension, std::vector<CString>* files) {
  CString base(folder);
  if (base.IsEmpty() || base[base.GetLength() - 1] != L'/') base += L'/';
  CString ext(extension);
  if (ext.IsEmpty() || ext[0] != L'.') ext = L"." + ext;

  std::vector<CString> names;
  std::error_code ec;
  for (fs::directory_iterator it(ToPath(base), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_directory(typeError)) continue;
    const CString name(it->path().filename().string().c_str());
    if (name.Find(ext) >= 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  if (files) {
    for (const CString& name : names) files->push_back(base + name);
  }
  return true;
}

CString GetFileNameOfPath(const CString& path) {
  const int slash = path.ReverseFind(L'/');
  return slash < 0 ? CString() : path.Mid(slash + 1);
}
