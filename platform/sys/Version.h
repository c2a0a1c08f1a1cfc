// Version.h: the operating-system version the program sees.
// Stands in for GetVersionExW of kernel32. Backed by a fixed answer.
// Differs from Windows: always 10.0 build 19041 (platform 2, no service pack), the newest
// system whose behaviour the program knows; options offered only on older systems stay off.
#pragma once

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

#define VER_PLATFORM_WIN32_NT 2
#define VER_NT_WORKSTATION 1

struct OSVERSIONINFOW {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  WCHAR szCSDVersion[128];
};
typedef OSVERSIONINFOW* LPOSVERSIONINFOW;

struct OSVERSIONINFOEXW {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  WCHAR szCSDVersion[128];
  WORD wServicePackMajor;
  WORD wServicePackMinor;
  WORD wSuiteMask;
  BYTE wProductType;
  BYTE wReserved;
};

// dwOSVersionInfoSize must be the size of one of the two records (FALSE and
// ERROR_INSUFFICIENT_BUFFER otherwise, the record untouched).
BOOL GetVersionExW(LPOSVERSIONINFOW lpVersionInformation);

#define GetVersionEx GetVersionExW
