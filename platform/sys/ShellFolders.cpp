// ShellFolders.cpp: CSIDL values mapped onto the XDG folders.
#include "platform/sys/ShellFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <fstream>
#include <string>

#include "platform/sys/CodePage_private.h"
#include "platform/sys/Module_private.h"
#include "platform/sys/Path_private.h"
#include "platform/sys/Trace_private.h"

using namespace zplatform::sys::detail;

namespace {

// Answers Windows requests for well-known folders with XDG and environment paths. SHGetFolderPathW
// strips the flag bits, has FolderFor pick a path through UserDir, EnvDir, Home or WindowsDir, and
// then checks or creates the folder before filling the caller's buffer. The environment and
// user-dirs.dirs are read anew on each call, so a changed variable takes effect at once.
std::string Home() {
  const char* h = getenv("HOME");
  // A relative HOME is passed over, as its meaning would shift with the current folder.
  if (h && *h == '/') return h;
  struct passwd pw, *res = nullptr;
  char buf[4096];
  // The call can return 0 and still find no entry, which leaves res null. pw_dir points into buf
  // and is copied into the returned string before buf goes away.
  if (getpwuid_r(geteuid(), &pw, buf, sizeof buf, &res) == 0 && res) return res->pw_dir;
  return "/tmp";
}

// An unset, empty or relative variable gives the fallback under the home folder.
std::string EnvDir(const char* name, const char* fallbackUnderHome) {
  const char* v = getenv(name);
  if (v && *v == '/') return v;
  return Home() + "/" + fallbackUnderHome;
}

// XDG_<key>_DIR from the environment, else user-dirs.dirs, else ~/<fallback>.
std::string UserDir(const std::string& key, const char* fallback) {
  const std::string var = "XDG_" + key + "_DIR";
  if (const char* v = getenv(var.c_str()); v && *v == '/') return v;
  std::ifstream in(EnvDir("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    // The name must open the line and be followed by "=", so comment lines and longer names don't
    // match.
    if (line.rfind(var + "=", 0) != 0) continue;
    std::string value = line.substr(var.size() + 1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // The line XDG_VIDEOS_DIR="$HOME/Filme" has lost its quotes by now; dropping the 5 characters
    // of "$HOME" leaves "/Filme" to append to the home folder.
    if (value.rfind("$HOME", 0) == 0) value = Home() + value.substr(5);
    // A value that is still not absolute is skipped, and the search goes on with later lines.
    if (!value.empty() && value[0] == '/') {
      while (value.size() > 1 && value.back() == '/') value.pop_back();
      return value;
    }
  }
  return Home() + "/" + fallback;
}

std::string WindowsDir() {
  if (const char* v = getenv("ZANTI_WINDOWS_DIR"); v && *v == '/') return v;
  return ProgramFolder();
}

// Returns false for an unknown folder number and leaves *out alone.
bool FolderFor(int csidl, std::string* out) {
  switch (csidl) {
    case CSIDL_PERSONAL: *out = UserDir("DOCUMENTS", "Documents"); return true;
    case CSIDL_MYMUSIC: *out = UserDir("MUSIC", "Music"); return true;
    case CSIDL_MYVIDEO: *out = UserDir("VIDEOS", "Videos"); return true;
    case CSIDL_MYPICTURES: *out = UserDir("PICTURES", "Pictures"); return true;
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY: *out = UserDir("DESKTOP", "Desktop"); return true;
    case CSIDL_LOCAL_APPDATA: *out = EnvDir("XDG_DATA_HOME", ".local/share"); return true;
    case CSIDL_APPDATA: *out = EnvDir("XDG_CONFIG_HOME", ".config"); return true;
    case CSIDL_COMMON_APPDATA:
    case CSIDL_COMMON_DOCUMENTS: {
      const char* v = getenv("ZANTI_COMMON_APPDATA");
      *out = v && *v == '/' ? v : EnvDir("XDG_DATA_HOME", ".local/share");
      return true;
    }
    case CSIDL_PROFILE: *out = Home(); return true;
    case CSIDL_WINDOWS:
    case CSIDL_SYSTEM: *out = WindowsDir(); return true;
    default: return false;
  }
}

bool IsDir(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeDirs(const std::string& p) {
  // Makes each prefix in turn: "/a/b" gives "/a" at i = 2 and "/a/b" at i = 4. Starting at 1 steps
  // over the leading "/".
  for (size_t i = 1; i <= p.size(); ++i) {
    if (i != p.size() && p[i] != '/') continue;
    const std::string part = p.substr(0, i);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  // mkdir reports EEXIST for a plain file as well, so the final path is checked to be a folder.
  return IsDir(p);
}

}  // namespace

HRESULT SHGetFolderPathW(HWND, int csidl, HANDLE, DWORD, LPWSTR pszPath) {
  ZSYS_TRACE("SHGetFolderPath(%#x)", static_cast<unsigned>(csidl));
  if (!pszPath) return E_INVALIDARG;
  std::string folder;
  // The flags sit in the mask's high byte: 0x800e, videos with the create flag, becomes 0x000e.
  if (!FolderFor(csidl & ~CSIDL_FLAG_MASK, &folder)) return E_INVALIDARG;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const std::wstring wide = WidePath(folder);
  // A length of MAX_PATH leaves no room for the NUL. Testing before MakeDirs means a path that
  // doesn't fit creates nothing.
  if (wide.size() >= MAX_PATH) return E_FAIL;
  bool exists = IsDir(folder);
  if (!exists && (csidl & CSIDL_FLAG_CREATE)) {
    if (!MakeDirs(folder)) return E_FAIL;
    exists = true;
  }
  wcscpy(pszPath, wide.c_str());
  return exists ? S_OK : S_FALSE;
}

BOOL SHGetSpecialFolderPathW(HWND hwndOwner, LPWSTR lpszPath, int csidl, BOOL fCreate) {
  // S_FALSE counts as FALSE here, although lpszPath has then been filled in.
  return SHGetFolderPathW(hwndOwner, csidl | (fCreate ? CSIDL_FLAG_CREATE : 0), nullptr, SHGFP_TYPE_CURRENT, lpszPath) ==
         S_OK;
}

UINT GetWindowsDirectoryW(LPWSTR lpBuffer, UINT uSize) { return CopyOut(WidePath(WindowsDir()), lpBuffer, uSize); }

UINT GetSystemDirectoryW(LPWSTR lpBuffer, UINT uSize) { return GetWindowsDirectoryW(lpBuffer, uSize); }
