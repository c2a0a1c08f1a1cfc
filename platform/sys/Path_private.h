// Path_private.h: turning the Windows-shaped wide paths of the callers into native paths.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/base/WinTypes.h"

namespace zplatform::sys::detail {
// UTF-8 with every "\" turned into "/".
std::string NativePath(LPCWSTR path);
std::wstring WidePath(const std::string& native);
// The Win32 error for a failed call on path: ENOENT becomes ERROR_PATH_NOT_FOUND when the
// folder part is missing, else ERROR_FILE_NOT_FOUND.
DWORD PathError(int err, const std::string& path);
// Attributes and times as Windows reports them for the entry named name with status st.
DWORD AttributesOf(const struct stat& st, const std::string& name);
FILETIME FileTimeOf(const struct timespec& ts);
// Birth time where the file system keeps one, else the status-change time.
FILETIME CreationTimeOf(int dirfd, const char* path, int flags, const struct stat& st);
// Copies "s" into a caller's buffer of n characters the way the Win32 text getters do:
// the length without NUL, or the size needed with the NUL (buffer untouched) when short.
DWORD CopyOut(const std::wstring& s, LPWSTR buffer, DWORD n);
}  // namespace zplatform::sys::detail
