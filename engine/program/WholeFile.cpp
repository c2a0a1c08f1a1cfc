// WholeFile.cpp: whole-file reads, atomic replacement and deletion over the file calls.
#include "engine/program/WholeFile.h"

#include "platform/sys/FileApi.h"
#include "platform/sys/KernelObject.h"

namespace ZANTITV::PROGRAM {
namespace {

bool WriteAll(HANDLE file, const std::string& bytes) {
  size_t off = 0;
  while (off < bytes.size()) {
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - off, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + off, chunk, &written, nullptr) || written == 0) return false;
    off += written;
  }
  return FlushFileBuffers(file) != FALSE;
}

}  // namespace

bool ReadWholeFile(const CString& path, std::string* bytes, size_t limit) {
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  bool ok = GetFileSizeEx(file, &size) && size.QuadPart >= 0 && static_cast<ULONGLONG>(size.QuadPart) <= limit;
  std::string data;
  if (ok) {
    data.resize(static_cast<size_t>(size.QuadPart));
    size_t off = 0;
    while (ok && off < data.size()) {
      DWORD got = 0;
      DWORD chunk = static_cast<DWORD>(std::min<size_t>(data.size() - off, 1u << 30));
      ok = ReadFile(file, data.data() + off, chunk, &got, nullptr) != FALSE;
      if (got == 0) break;
      off += got;
    }
    data.resize(off);
  }
  CloseHandle(file);
  if (ok) *bytes = std::move(data);
  return ok;
}

bool ReplaceFileAtomically(const CString& path, const std::string& bytes) {
  int slash = path.ReverseFind(L'/');
  CString folder = slash >= 0 ? path.Left(slash + 1) : CString(L"./");
  WCHAR temp[MAX_PATH] = {};
  if (!GetTempFileNameW(folder, L"zq", 0, temp)) return false;
  HANDLE file = CreateFileW(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  bool ok = file != INVALID_HANDLE_VALUE && WriteAll(file, bytes);
  if (file != INVALID_HANDLE_VALUE) ok = CloseHandle(file) && ok;
  if (ok && MoveFileExW(temp, path, MOVEFILE_REPLACE_EXISTING)) return true;
  DeleteFileW(temp);
  return false;
}

bool DeleteFileIfPresent(const CString& path) {
  if (DeleteFileW(path)) return true;
  DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace ZANTITV::PROGRAM
