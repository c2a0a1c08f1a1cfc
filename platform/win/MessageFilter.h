// MessageFilter.h: which messages a window takes when they are posted by another process.
// Stands in for ChangeWindowMessageFilterEx and CHANGEFILTERSTRUCT of winuser.h. Backed by a
// per-window allow list that the cross-process receive path consults before it queues a post.
// Differs from Windows:
// - every other process (of the same user; others never reach a window) counts as one of lower
//   integrity, but only for a window that has a list: once MSGFLT_ALLOW or MSGFLT_DISALLOW was
//   used on it, a window takes from other processes only the messages it allowed. A window
//   that never used them (or after MSGFLT_RESET) takes every message without a pointer;
// - there is no process-wide filter (ChangeWindowMessageFilter), so MSGFLTINFO_ALLOWED_HIGHER
//   is never reported.
#pragma once

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

#define MSGFLT_RESET 0u
#define MSGFLT_ALLOW 1u
#define MSGFLT_DISALLOW 2u

#define MSGFLTINFO_NONE 0u
#define MSGFLTINFO_ALREADYALLOWED_FORWND 1u
#define MSGFLTINFO_ALREADYDISALLOWED_FORWND 2u
#define MSGFLTINFO_ALLOWED_HIGHER 3u

struct CHANGEFILTERSTRUCT {
  DWORD cbSize;
  DWORD ExtStatus;
};
typedef CHANGEFILTERSTRUCT* PCHANGEFILTERSTRUCT;

// hwnd must be a window of this process: ERROR_INVALID_WINDOW_HANDLE for no window,
// ERROR_ACCESS_DENIED for another process's. ERROR_INVALID_PARAMETER for an unknown action or
// a structure whose cbSize is wrong (left untouched then). The structure may be null;
// otherwise ExtStatus tells whether the message already had the asked state.
BOOL ChangeWindowMessageFilterEx(HWND hwnd, UINT message, DWORD action, PCHANGEFILTERSTRUCT pChangeFilterStruct);
