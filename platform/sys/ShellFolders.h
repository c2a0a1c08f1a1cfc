// ShellFolders.h: the well-known folders of the user and of the system.
// Stands in for SHGetFolderPath and SHGetSpecialFolderPath of shell32, and
// GetWindowsDirectory/GetSystemDirectory of kernel32. Backed by the XDG base and user
// folders ($XDG_*_HOME, user-dirs.dirs).
// Differs from Windows:
// - Local application data is $XDG_DATA_HOME (~/.local/share), roaming application data
//   $XDG_CONFIG_HOME (~/.config); documents, music, pictures, videos and the desktop are the
//   XDG user folders (the XDG_*_DIR variables, else user-dirs.dirs, else ~/Documents ...).
// - There is no all-users data folder a user may write, so CSIDL_COMMON_APPDATA and
//   CSIDL_COMMON_DOCUMENTS are $ZANTI_COMMON_APPDATA when set, else the user's own.
// - The Windows and system folders are $ZANTI_WINDOWS_DIR when set, else the program's own
//   folder (where libraries named as system DLLs are looked for, see Module.h).
// - A folder that does not exist is still returned, with S_FALSE (CSIDL_FLAG_CREATE makes it,
//   parents included); hToken and dwFlags are ignored.
#pragma once

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

#define CSIDL_DESKTOP 0x0000
#define CSIDL_PERSONAL 0x0005
#define CSIDL_MYDOCUMENTS CSIDL_PERSONAL
#define CSIDL_MYMUSIC 0x000d
#define CSIDL_MYVIDEO 0x000e
#define CSIDL_DESKTOPDIRECTORY 0x0010
#define CSIDL_APPDATA 0x001a
#define CSIDL_LOCAL_APPDATA 0x001c
#define CSIDL_COMMON_APPDATA 0x0023
#define CSIDL_WINDOWS 0x0024
#define CSIDL_SYSTEM 0x0025
#define CSIDL_MYPICTURES 0x0027
#define CSIDL_PROFILE 0x0028
#define CSIDL_COMMON_DOCUMENTS 0x002e
#define CSIDL_FLAG_CREATE 0x8000
#define CSIDL_FLAG_DONT_VERIFY 0x4000
#define CSIDL_FLAG_MASK 0xFF00
#define SHGFP_TYPE_CURRENT 0
#define SHGFP_TYPE_DEFAULT 1

// pszPath: MAX_PATH characters, no trailing "/". S_OK, S_FALSE (folder missing), E_INVALIDARG
// for an unknown CSIDL, E_FAIL when it can't be made or doesn't fit (pszPath untouched).
HRESULT SHGetFolderPathW(HWND hwnd, int csidl, HANDLE hToken, DWORD dwFlags, LPWSTR pszPath);
// TRUE when the folder exists (or was made with fCreate).
BOOL SHGetSpecialFolderPathW(HWND hwndOwner, LPWSTR lpszPath, int csidl, BOOL fCreate);
// Length without the NUL, or the size needed with it when uSize is too small.
UINT GetWindowsDirectoryW(LPWSTR lpBuffer, UINT uSize);
UINT GetSystemDirectoryW(LPWSTR lpBuffer, UINT uSize);

#define SHGetFolderPath SHGetFolderPathW
#define SHGetSpecialFolderPath SHGetSpecialFolderPathW
#define GetWindowsDirectory GetWindowsDirectoryW
#define GetSystemDirectory GetSystemDirectoryW
