// WholeFile.cpp: whole-file reads, replacement and deletion over the file calls.
#include "engine/program/WholeFile.h"

#include <algorithm>

#include "platform/sys/FileApi.h"
#include "platform/sys/FileReplace.h"
#include "platform/sys/KernelObject.h"

namespace ZANTITV::PROGRAM {

// Reads, replaces and deletes whole files through the Windows-style file calls. A read checks the
// size against the limit before allocating, and moves the data to the caller once everything
// succeeded, so *bytes keeps its old content on failure.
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
      // ReadFile counts in a DWORD, so large files are read in pieces: 2.5 GiB takes requests of
      // 1, 1 and 0.5 GiB.
      DWORD chunk = static_cast<DWORD>(std::min<size_t>(data.size() - off, 1u << 30));
      ok = ReadFile(file, data.data() + off, chunk, &got, nullptr) != FALSE;
      // Nothing read means the file ended before its reported size, or the call failed; the resize
      // below cuts off the unread tail.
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
  return zplatform::sys::ReplaceFileContents(path, bytes) != FALSE;
}

bool DeleteFileIfPresent(const CString& path) {
  if (DeleteFileW(path)) return true;
  // A missing folder counts as a missing file, so both give true.
  DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace ZANTITV::PROGRAM
