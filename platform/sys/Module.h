// Module.h: the program's module, dynamic libraries and their exported functions.
// Stands in for GetModuleFileName, GetModuleHandle(Ex), LoadLibrary, GetProcAddress and
// FreeLibrary of kernel32 (libloaderapi.h). Backed by dlopen, dlsym and dladdr.
// Differs from Windows:
// - A name ending in ".dll" (any case) is looked for as "lib<name>.so", "lib<lower-case
//   name>.so" and "<name>.so", first in the folder given with it, then beside the program,
//   then (for a bare name) on the loader's search path. Other names are opened as given.
// - "kernel32.dll", "user32.dll" and other system DLLs are pseudo modules: GetModuleHandle and
//   LoadLibrary find them, and GetProcAddress gives what this library registered for them with
//   zplatform::sys::RegisterSystemProcAddress (so a missing Windows call is simply absent).
// - Exports are found by name only; ordinals give ERROR_PROC_NOT_FOUND.
#pragma once

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

typedef LONG_PTR(WINAPI* FARPROC)();
typedef FARPROC PROC;

#define GET_MODULE_HANDLE_EX_FLAG_PIN 0x00000001u
#define GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT 0x00000002u
#define GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS 0x00000004u

// hModule null: the running program's file. Truncates to nSize - 1 characters (with NUL) and
// returns nSize with ERROR_INSUFFICIENT_BUFFER when it doesn't fit; 0 for an unknown module.
DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize);
// null: the program. Otherwise a module already loaded, by file name; nullptr with
// ERROR_MOD_NOT_FOUND else. Takes no reference.
HMODULE GetModuleHandleW(LPCWSTR lpModuleName);
// FROM_ADDRESS: the module holding the address lpModuleName (a code or data address).
BOOL GetModuleHandleExW(DWORD dwFlags, LPCWSTR lpModuleName, HMODULE* phModule);
// nullptr with ERROR_MOD_NOT_FOUND (no such library) or ERROR_BAD_EXE_FORMAT (not a library).
HMODULE LoadLibraryW(LPCWSTR lpLibFileName);
HMODULE LoadLibraryA(LPCSTR lpLibFileName);
BOOL FreeLibrary(HMODULE hLibModule);
// nullptr with ERROR_PROC_NOT_FOUND, or ERROR_INVALID_HANDLE for an unknown module.
FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);

#define GetModuleFileName GetModuleFileNameW
#define GetModuleHandle GetModuleHandleW
#define GetModuleHandleEx GetModuleHandleExW
#define LoadLibrary LoadLibraryW

namespace zplatform::sys {
// Offers proc as the export procName of the system DLL moduleName ("user32.dll"), for
// platform folders that implement Windows calls which programs bind by name at run time.
void RegisterSystemProcAddress(LPCWSTR moduleName, LPCSTR procName, FARPROC proc);
// A library file fit to load as a plug-in: a regular file (links followed) in a folder, both
// owned by root or by the program's own user and neither writable by group nor others, so
// nobody else can put code into the program.
BOOL IsTrustedModuleFile(LPCWSTR path);
}  // namespace zplatform::sys
