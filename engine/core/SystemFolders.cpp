// SystemFolders.cpp: the folders of the user and the program.
#include "engine/core/SystemFolders.h"

#include "platform/sys/Environment.h"
#include "platform/sys/Module.h"
#include "platform/sys/ShellFolders.h"

namespace {

// The folder the shell reports, created or not; empty when it cannot tell.
CString ShellFolder(int csidl) {
  WCHAR path[MAX_PATH] = {};
  const HRESULT hr = SHGetFolderPathW(nullptr, csidl, nullptr, 0, path);
  return hr == S_OK || hr == S_FALSE ? CString(path) : CString();
}

}  // namespace

CString GetWindowsFolder() {
  WCHAR path[MAX_PATH] = {};
  const UINT length = GetWindowsDirectoryW(path, MAX_PATH);
  return length > 0 && length < MAX_PATH ? CString(path) : CString();
}

CString GetModuleFolder() {
  WCHAR path[MAX_PATH * 4] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, _countof(path));
  if (length == 0 || length >= _countof(path)) return CString(L"./");
  CString file(path, static_cast<int>(length));
  return file.Left(file.ReverseFind(L'/') + 1);
}

CString GetMyDocumentsFolder() { return ShellFolder(CSIDL_PERSONAL); }
CString GetCommonAppDataFolder() { return ShellFolder(CSIDL_COMMON_APPDATA); }
CString GetLocalAppDataFolder() { return ShellFolder(CSIDL_LOCAL_APPDATA); }

CString GetCurrentUserName() {
  WCHAR name[1025] = {};
  DWORD size = _countof(name);
  if (!GetUserNameW(name, &size) || name[0] == L'\0') return CString(L"default");
  return CString(name);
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
