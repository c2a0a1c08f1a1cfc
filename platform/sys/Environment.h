// Environment.h: environment variables, the user's and the machine's names, debugger output.
// Stands in for GetEnvironmentVariable, SetEnvironmentVariable, ExpandEnvironmentStrings,
// GetUserName, GetComputerName and OutputDebugString. Backed by the process environment,
// getpwuid_r, gethostname and standard error.
// Differs from Windows:
// - When the environment lacks them, USERPROFILE (HOME), TEMP and TMP (GetTempPath without
//   the final "/"), APPDATA ($XDG_CONFIG_HOME) and LOCALAPPDATA ($XDG_DATA_HOME) are
//   answered as Windows would; names are case-sensitive.
// - ZANTI_RUNTIME_DIR, when the environment lacks it, is the per-user runtime folder (mode
//   0700, made when missing; see Sync.h); it stays unexpanded when that folder is not private.
// - OutputDebugString writes to standard error only when ZANTI_DEBUG_OUTPUT is set and not
//   empty; nothing is added to the text.
#pragma once

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

// Length without the NUL; the size needed with it when nSize is too small (buffer untouched);
// 0 and ERROR_ENVVAR_NOT_FOUND when the variable is not set.
DWORD GetEnvironmentVariableW(LPCWSTR lpName, LPWSTR lpBuffer, DWORD nSize);
// lpValue null removes the variable.
BOOL SetEnvironmentVariableW(LPCWSTR lpName, LPCWSTR lpValue);
// Replaces each %NAME% that is set; others stay as written. Returns the size with the NUL,
// also when nSize is too small (then nothing is written).
DWORD ExpandEnvironmentStringsW(LPCWSTR lpSrc, LPWSTR lpDst, DWORD nSize);
// *pcbBuffer: in, the buffer's size; out, the length with the NUL. A short buffer gives
// FALSE with ERROR_INSUFFICIENT_BUFFER and the size needed.
BOOL GetUserNameW(LPWSTR lpBuffer, LPDWORD pcbBuffer);
// *nSize: in, the buffer's size; out, the length without the NUL, or the size needed with it
// and ERROR_BUFFER_OVERFLOW when short.
BOOL GetComputerNameW(LPWSTR lpBuffer, LPDWORD nSize);
void OutputDebugStringW(LPCWSTR lpOutputString);
void OutputDebugStringA(LPCSTR lpOutputString);

#define GetEnvironmentVariable GetEnvironmentVariableW
#define SetEnvironmentVariable SetEnvironmentVariableW
#define ExpandEnvironmentStrings ExpandEnvironmentStringsW
#define GetUserName GetUserNameW
#define GetComputerName GetComputerNameW
#define OutputDebugString OutputDebugStringW
