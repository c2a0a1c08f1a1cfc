// ChangeNotification.h: waitable notices of changes in a folder.
// Stands in for FindFirstChangeNotification ... FindCloseChangeNotification of kernel32.
// Backed by inotify; one thread of the process wakes the waiters when a notice arrives.
// Differs from Windows: with bWatchSubtree, folders created later are watched from the moment
// the notice of their creation is read; changes made through a different mount of the same
// files are not seen; a notice is delivered to waiters within a few milliseconds.
#pragma once

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"
#include "platform/sys/Sync.h"

#define FILE_NOTIFY_CHANGE_FILE_NAME 0x00000001u
#define FILE_NOTIFY_CHANGE_DIR_NAME 0x00000002u
#define FILE_NOTIFY_CHANGE_ATTRIBUTES 0x00000004u
#define FILE_NOTIFY_CHANGE_SIZE 0x00000008u
#define FILE_NOTIFY_CHANGE_LAST_WRITE 0x00000010u
#define FILE_NOTIFY_CHANGE_LAST_ACCESS 0x00000020u
#define FILE_NOTIFY_CHANGE_CREATION 0x00000040u
#define FILE_NOTIFY_CHANGE_SECURITY 0x00000100u

// A handle that becomes signalled at the first change of the kinds in dwNotifyFilter and
// stays signalled until FindNextChangeNotification. INVALID_HANDLE_VALUE on failure
// (ERROR_PATH_NOT_FOUND / ERROR_FILE_NOT_FOUND for a missing folder, ERROR_INVALID_PARAMETER
// for an empty filter).
HANDLE FindFirstChangeNotificationW(LPCWSTR lpPathName, BOOL bWatchSubtree, DWORD dwNotifyFilter);
// Clears the signal; changes made since the last signal was seen signal it again at once.
BOOL FindNextChangeNotification(HANDLE hChangeHandle);
BOOL FindCloseChangeNotification(HANDLE hChangeHandle);

#define FindFirstChangeNotification FindFirstChangeNotificationW
