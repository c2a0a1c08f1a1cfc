// Shell.h: opening files, folders, web addresses and programs.
// Stands in for ShellExecute of shell32. Backed by posix_spawn: programs are started
// directly, everything else through xdg-open; arguments travel as an argument vector and
// never through a shell.
// Differs from Windows: only the verbs "open" and "explore" (or none) are known, others give
// SE_ERR_NOASSOC; lpParameters is split into arguments by the Windows command-line rules
// (spaces separate, double quotes group, \" is a quote) and is passed only to programs;
// nShowCmd is ignored. Success is reported once the program or xdg-open has started.
#pragma once

#include "platform/base/WinTypes.h"

#ifndef SW_HIDE
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10
#endif

#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31

// A value above 32 on success, else one of the SE_ERR_ codes (as an HINSTANCE).
HINSTANCE ShellExecuteW(HWND hwnd, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters, LPCWSTR lpDirectory,
                        INT nShowCmd);

#define ShellExecute ShellExecuteW
