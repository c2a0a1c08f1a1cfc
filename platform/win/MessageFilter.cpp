// MessageFilter.cpp: the per-window allow lists for posts from other processes.
#include "platform/win/MessageFilter.h"

#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/sys/ThreadSafety.h"
#include "platform/win/MessageFilter_private.h"
#include "platform/win/WinTrace_private.h"
#include "platform/win/Window_private.h"

using namespace zplatform::win::detail;

namespace {

struct Filters {
  zplatform::sys::Mutex mu;                                                    // after S().mu when both are held
  std::unordered_map<DWORD, std::unordered_set<UINT>> allowed GUARDED_BY(mu);  // by handle value
};

Filters& F() {
  static auto* f = new Filters;  // posts may arrive while the process exits
  return *f;
}

// Lists of destroyed windows go; handles carry generation bits, so a stale list never applies
// to a later window anyway. Callers hold S().mu and F().mu.
void DropListsOfGoneWindowsLocked() REQUIRES(F().mu) {
  auto& lists = F().allowed;
  for (auto it = lists.begin(); it != lists.end();) {
    if (FindLocked(ToHwnd(it->first))) ++it;
    else it = lists.erase(it);
  }
}

}  // namespace

BOOL ChangeWindowMessageFilterEx(HWND hwnd, UINT message, DWORD action, PCHANGEFILTERSTRUCT pChangeFilterStruct) {
  WIN_TRACE("ChangeWindowMessageFilterEx(%p, %#x, %u)", static_cast<void*>(hwnd), message, action);
  if (action > MSGFLT_DISALLOW || (pChangeFilterStruct && pChangeFilterStruct->cbSize != sizeof(CHANGEFILTERSTRUCT))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard lk(S().mu);
  if (!FindLocked(hwnd)) {
    SetLastError(FindRemoteLocked(hwnd) ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  zplatform::sys::MutexLock flk(F().mu);
  DropListsOfGoneWindowsLocked();
  DWORD status = MSGFLTINFO_NONE;
  const DWORD key = FromHwnd(hwnd);
  if (action == MSGFLT_RESET) {
    F().allowed.erase(key);
  } else {
    auto& list = F().allowed[key];  // a window with a list, even an empty one, is filtered
    const bool was = list.count(message) != 0;
    if (action == MSGFLT_ALLOW) {
      if (was) status = MSGFLTINFO_ALREADYALLOWED_FORWND;
      list.insert(message);
    } else {
      if (!was) status = MSGFLTINFO_ALREADYDISALLOWED_FORWND;
      list.erase(message);
    }
  }
  if (pChangeFilterStruct) pChangeFilterStruct->ExtStatus = status;
  return TRUE;
}

namespace zplatform::win::detail {

bool AcceptsRemotePost(HWND hwnd, UINT msg) {
  zplatform::sys::MutexLock lk(F().mu);
  auto it = F().allowed.find(FromHwnd(hwnd));
  return it == F().allowed.end() || it->second.count(msg) != 0;
}

}  // namespace zplatform::win::detail
