// Profile.h: reading values from initialisation (INI) files.
// Stands in for GetPrivateProfileString and GetPrivateProfileInt of kernel32. Backed by our
// own reader of the file on each call.
// Differs from Windows: the file is read as UTF-8, or UTF-16LE when it starts with that byte
// order mark; a relative file name is taken from the current folder (not the Windows folder);
// the section- and key-list forms (null section or key) are not offered: null gives the
// default. Writing is not offered.
#pragma once

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

// Section and key are matched without regard to case; the value loses surrounding blanks and
// one pair of enclosing quotes. A missing file, section or key gives lpDefault. Returns the
// characters written without the NUL; a value that doesn't fit is cut to nSize - 1 characters.
DWORD GetPrivateProfileStringW(LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpDefault, LPWSTR lpReturnedString, DWORD nSize,
                               LPCWSTR lpFileName);
// The value's leading decimal number (a sign allowed); nDefault when missing.
UINT GetPrivateProfileIntW(LPCWSTR lpAppName, LPCWSTR lpKeyName, INT nDefault, LPCWSTR lpFileName);

#define GetPrivateProfileString GetPrivateProfileStringW
#define GetPrivateProfileInt GetPrivateProfileIntW
