// Shell.h: opening files, folders, web addresses and programs.
// Stands in for ShellExecute and SHFileOperation of shell32. Backed by posix_spawn: programs are started
// directly, everything else through xdg-open; arguments travel as an argument vector and
// never through a shell.
// Differs from Windows: only the verbs "open" and "explore" (or none) are known, others give
// SE_ERR_NOASSOC; lpParameters is split into arguments by the Windows command-line rules
// (spaces separate, double quotes group, \" is a quote) and is passed only to programs;
// nShowCmd is ignored. Success is reported once the program or xdg-open has started.
#pragma once

#include "platform/base/WinTypes.h"

#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31

#define FO_MOVE 0x0001
#define FO_COPY 0x0002
#define FO_DELETE 0x0003
#define FO_RENAME 0x0004
#define FOF_MULTIDESTFILES 0x0001
#define FOF_SILENT 0x0004
#define FOF_RENAMEONCOLLISION 0x0008
#define FOF_NOCONFIRMATION 0x0010
#define FOF_ALLOWUNDO 0x0040
#define FOF_FILESONLY 0x0080
#define FOF_NOCONFIRMMKDIR 0x0200
#define FOF_NOERRORUI 0x0400
#define FOF_NOCOPYSECURITYATTRIBS 0x0800
#define FOF_NORECURSION 0x1000
typedef WORD FILEOP_FLAGS;

struct SHFILEOPSTRUCTW {
  HWND hwnd;
  UINT wFunc;
  LPCWSTR pFrom;  // paths, each NUL-terminated, the list ended by a second NUL
  LPCWSTR pTo;
  FILEOP_FLAGS fFlags;
  BOOL fAnyOperationsAborted;
  LPVOID hNameMappings;
  LPCWSTR lpszProgressTitle;
};
typedef SHFILEOPSTRUCTW* LPSHFILEOPSTRUCTW;

// A value above 32 on success, else one of the SE_ERR_ codes (as an HINSTANCE).
HINSTANCE ShellExecuteW(HWND hwnd, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters, LPCWSTR lpDirectory,
                        INT nShowCmd);

// Copies, moves, deletes or renames files and whole folders; a source's last part may hold
// wildcards. A folder copied onto an existing folder goes inside it, onto a missing name
// becomes that name. 0 on success, else the Win32 error of the first failure (the operation
// stops there). Never asks: every FOF_ flag about questions and progress is implied; there is
// no recycle bin, so FOF_ALLOWUNDO deletes for good; FOF_RENAMEONCOLLISION is refused with
// ERROR_NOT_SUPPORTED.
int SHFileOperationW(LPSHFILEOPSTRUCTW lpFileOp);

#define ShellExecute ShellExecuteW
#define SHFileOperation SHFileOperationW
