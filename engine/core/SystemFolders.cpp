// SystemFolders.cpp: the folders of the user and the program.
#include "engine/core/SystemFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// Stand-ins until the platform's shell-folder, module-path and user-name calls land.
CString Env(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? CString(value) : CString();
}

CString HomeFolder() {
  CString home = Env("HOME");
  if (!home.IsEmpty()) return home;
  if (const passwd* pw = getpwuid(getuid())) return CString(pw->pw_dir);
  return CString(L"/tmp");
}

}  // namespace

CString GetModuleFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return CString(L"./");
  return CString(exe.parent_path().string().c_str()) + L"/";
}

CString GetMyDocumentsFolder() {
  CString docs = Env("XDG_DOCUMENTS_DIR");
  return docs.IsEmpty() ? HomeFolder() + L"/Documents" : docs;
}

CString GetCommonAppDataFolder() {
  CString dirs = Env("XDG_DATA_DIRS");
  const int colon = dirs.Find(L':');
  if (colon >= 0) dirs = dirs.Left(colon);
  return dirs.IsEmpty() ? CString(L"/usr/local/share") : dirs;
}

CString GetLocalAppDataFolder() {
  CString data = Env("XDG_DATA_HOME");
  return data.IsEmpty() ? HomeFolder() + L"/.local/share" : data;
}

CString GetCurrentUserName() {
  if (const passwd* pw = getpwuid(getuid())) {
    if (pw->pw_name && *pw->pw_name) return CString(pw->pw_name);
  }
  CString user = Env("USER");
  return user.IsEmpty() ? CString(L"default") : user;
}

CString MapWindowsDefaultPath(const CString& windowsPath) {
  CString trimmed(windowsPath);
  trimmed.TrimRight(L"\\/");
  int cut = -1;
  for (int i = 0; i < trimmed.GetLength(); ++i) {
    if (trimmed[i] == L'\\' || trimmed[i] == L'/' || trimmed[i] == L':') cut = i;
  }
  return GetLocalAppDataFolder() + L"/zantiquorvane/" + trimmed.Mid(cut + 1);
}
