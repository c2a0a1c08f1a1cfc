// Environment.cpp: environment, names and debugger output.
#include "platform/sys/Environment.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <mutex>
#include <optional>
#include <string>

#include "platform/sys/CodePage_private.h"
#include "platform/sys/FileApi.h"
#include "platform/sys/Path_private.h"
#include "platform/sys/RuntimeFolder.h"
#include "platform/sys/ShellFolders.h"

using namespace zplatform::sys;
using namespace zplatform::sys::detail;

namespace {

// Never freed, so it can still be locked by code that runs while the program exits.
std::mutex& EnvMutex() {
  static auto* m = new std::mutex;  // setenv and getenv are not safe against each other
  return *m;
}

std::optional<std::wstring> Folder(int csidl) {
  WCHAR buf[MAX_PATH];
  if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, 0, buf))) return std::nullopt;
  return std::wstring(buf);
}

// The environment comes first, so a variable that is set wins even when it is empty; only then are
// a few known names worked out. Both GetEnvironmentVariableW and ExpandEnvironmentStringsW get
// their values here.
std::optional<std::wstring> Lookup(const std::wstring& name) {
  {
    std::lock_guard<std::mutex> lock(EnvMutex());
    // Converted to a string of its own while the lock is held, because a later setenv may
    // invalidate the pointer from getenv.
    if (const char* v = getenv(ToUtf8(name).c_str())) return FromUtf8(v);
  }
  if (name == L"USERPROFILE") return Folder(CSIDL_PROFILE);
  if (name == L"APPDATA") return Folder(CSIDL_APPDATA);
  if (name == L"LOCALAPPDATA") return Folder(CSIDL_LOCAL_APPDATA);
  if (name == L"ZANTI_RUNTIME_DIR") {
    // Only ever the private folder: a registry value naming it must not land anywhere shared.
    DWORD error = ERROR_SUCCESS;
    const std::string folder = RuntimeFolder(&error);
    if (folder.empty()) return std::nullopt;
    return FromUtf8(folder.c_str());
  }
  if (name == L"TEMP" || name == L"TMP") {
    WCHAR buf[MAX_PATH];
    const DWORD n = GetTempPathW(MAX_PATH, buf);
    // A result of MAX_PATH or more is the size needed, and buf then holds no path.
    if (n == 0 || n >= MAX_PATH) return std::nullopt;
    std::wstring t(buf, n);
    // Drops the final slash, "/tmp/" becoming "/tmp", but leaves a lone "/" as it is.
    if (t.size() > 1) t.pop_back();
    return t;
  }
  return std::nullopt;
}

bool DebugOutputOn() {
  const char* v = getenv("ZANTI_DEBUG_OUTPUT");
  return v && *v;
}

}  // namespace

DWORD GetEnvironmentVariableW(LPCWSTR lpName, LPWSTR lpBuffer, DWORD nSize) {
  if (!lpName || !*lpName) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  const auto value = Lookup(lpName);
  if (!value) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  return CopyOut(*value, lpBuffer, nSize);
}

BOOL SetEnvironmentVariableW(LPCWSTR lpName, LPCWSTR lpValue) {
  // An equals sign ends the name in an environment entry, so it can't be part of one.
  if (!lpName || !*lpName || wcschr(lpName, L'=')) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(EnvMutex());
  const std::string name = ToUtf8(lpName);
  // The 1 makes setenv replace a value that is already there.
  const int r = lpValue ? setenv(name.c_str(), ToUtf8(lpValue).c_str(), 1) : unsetenv(name.c_str());
  if (r != 0) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  return TRUE;
}

DWORD ExpandEnvironmentStringsW(LPCWSTR lpSrc, LPWSTR lpDst, DWORD nSize) {
  if (!lpSrc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::wstring out;
  // With A and b unset and TEMP as /tmp, "%A%b%TEMP%" goes like this: "%A" is copied, the second %
  // opens "%b", which is copied too, and the third opens "%TEMP%", giving "%A%b/tmp".
  for (const wchar_t* p = lpSrc; *p;) {
    const wchar_t* end = *p == L'%' ? wcschr(p + 1, L'%') : nullptr;
    // In "%%" there is no name between the signs, so no lookup is made.
    if (end && end > p + 1) {
      if (auto v = Lookup(std::wstring(p + 1, end))) {
        out += *v;
        p = end + 1;
        continue;
      }
    }
    if (end) {
      // Not a known variable: the text up to the second % stays, and that % may open the next.
      out.append(p, end);
      p = end;
      continue;
    }
    // An ordinary character, or a % with no partner after it.
    out += *p++;
  }
  const DWORD needed = static_cast<DWORD>(out.size() + 1);
  if (lpDst && nSize >= needed) wmemcpy(lpDst, out.c_str(), needed);
  return needed;
}

BOOL GetUserNameW(LPWSTR lpBuffer, LPDWORD pcbBuffer) {
  if (!pcbBuffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  struct passwd pw, *res = nullptr;
  char buf[4096];
  std::wstring name;
  // getpwuid_r also returns 0 when the user has no entry, leaving res null, so both are tested.
  // The name lies in buf and is converted while that is alive. USER is the fallback.
  if (getpwuid_r(geteuid(), &pw, buf, sizeof buf, &res) == 0 && res) name = FromUtf8(res->pw_name);
  else if (const char* u = getenv("USER")) name = FromUtf8(u);
  if (name.empty()) {
    SetLastError(ERROR_NOT_FOUND);
    return FALSE;
  }
  // Equal is too small as well, since the NUL needs a place: a name of 4 needs 5.
  if (!lpBuffer || *pcbBuffer <= name.size()) {
    *pcbBuffer = static_cast<DWORD>(name.size() + 1);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  wmemcpy(lpBuffer, name.c_str(), name.size() + 1);
  *pcbBuffer = static_cast<DWORD>(name.size() + 1);
  return TRUE;
}

BOOL GetComputerNameW(LPWSTR lpBuffer, LPDWORD nSize) {
  if (!nSize) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  char host[256] = {};
  // A cut-off name may come back without a NUL. The array is zeroed and its last byte held back,
  // so the text always ends.
  if (gethostname(host, sizeof host - 1) != 0) {
    SetLastError(ERROR_GEN_FAILURE);
    return FALSE;
  }
  const std::wstring name = FromUtf8(host);
  if (!lpBuffer || *nSize <= name.size()) {
    *nSize = static_cast<DWORD>(name.size() + 1);
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return FALSE;
  }
  wmemcpy(lpBuffer, name.c_str(), name.size() + 1);
  *nSize = static_cast<DWORD>(name.size());
  return TRUE;
}

void OutputDebugStringW(LPCWSTR lpOutputString) {
  if (!lpOutputString || !DebugOutputOn()) return;
  const std::string s = ToUtf8(lpOutputString);
  fwrite(s.data(), 1, s.size(), stderr);
  // Flushed at once, so the text is out even if the program crashes next and standard error is
  // buffered.
  fflush(stderr);
}

void OutputDebugStringA(LPCSTR lpOutputString) {
  if (!lpOutputString || !DebugOutputOn()) return;
  fputs(lpOutputString, stderr);
  fflush(stderr);
}
