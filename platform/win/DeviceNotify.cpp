// DeviceNotify.cpp: the registration table of device-interface notices and their delivery.
#include "platform/win/DeviceNotify.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "platform/sys/Module.h"
#include "platform/sys/Thread.h"
#include "platform/sys/ThreadSafety.h"
#include "platform/win/WinTrace_private.h"

namespace zplatform::win::detail {
namespace {

// classGuid is not looked at when allClasses is set.
struct Registration {
  HWND window;
  bool allClasses;
  GUID classGuid;
};

struct Table {
  zplatform::sys::Mutex mutex;
  std::map<uintptr_t, Registration> registrations GUARDED_BY(mutex);  // key = the handle
  // Starts at 1 so that no handle is null, and only counts up, so an unregistered handle does not
  // come to mean a later registration.
  uintptr_t next GUARDED_BY(mutex) = 1;
};

Table& Registrations() {
  static auto* t = new Table;  // outlives every static destructor that might unregister
  return *t;
}

bool IsWindowOfThisProcess(HWND hwnd) {
  // GetWindowThreadProcessId returns 0 when it fails, so pid is compared only once it has been
  // filled in.
  DWORD pid = 0;
  return hwnd && IsWindow(hwnd) && GetWindowThreadProcessId(hwnd, &pid) && pid == GetCurrentProcessId();
}

template <typename Fn>
FARPROC AsFarProc(Fn* fn) {
  return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(fn));  // void (*)() passes any type
}

// Programs bind both calls by name from "user32.dll".
[[maybe_unused]] const bool kOffered = [] {
  // The initializer runs for its side effect: it makes both functions findable by name. The
  // constant itself is not read.
  zplatform::sys::RegisterSystemProcAddress(L"user32.dll", "RegisterDeviceNotificationW",
                                            AsFarProc(&RegisterDeviceNotificationW));
  zplatform::sys::RegisterSystemProcAddress(L"user32.dll", "UnregisterDeviceNotification",
                                            AsFarProc(&UnregisterDeviceNotification));
  return true;
}();

}  // namespace
}  // namespace zplatform::win::detail

using namespace zplatform::win::detail;

HDEVNOTIFY RegisterDeviceNotificationW(HANDLE hRecipient, LPVOID notificationFilter, DWORD flags) {
  WIN_TRACE("RegisterDeviceNotification(%p, %p, %#x)", hRecipient, notificationFilter, flags);
  // Clears the one optional flag and requires the rest to be 0. Flags 4 leave 0 and pass, while 1
  // (a service handle) or 8 stay and are refused.
  if ((flags & ~static_cast<DWORD>(DEVICE_NOTIFY_ALL_INTERFACE_CLASSES)) != DEVICE_NOTIFY_WINDOW_HANDLE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HWND window = reinterpret_cast<HWND>(hRecipient);
  if (!IsWindowOfThisProcess(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  const auto* filter = static_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(notificationFilter);
  // The size is checked before the later fields are read, since a shorter record may not have
  // them.
  if (!filter || filter->dbcc_size < sizeof(DEV_BROADCAST_DEVICEINTERFACE_W) ||
      filter->dbcc_devicetype != DBT_DEVTYP_DEVICEINTERFACE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Table& t = Registrations();
  zplatform::sys::MutexLock lock(t.mutex);
  uintptr_t id = t.next++;
  // The class is copied, so the filter need not outlive the call. A window registered twice has
  // two entries and gets a matching notice twice.
  t.registrations[id] = {window, (flags & DEVICE_NOTIFY_ALL_INTERFACE_CLASSES) != 0, filter->dbcc_classguid};
  return reinterpret_cast<HDEVNOTIFY>(id);
}

BOOL UnregisterDeviceNotification(HDEVNOTIFY handle) {
  WIN_TRACE("UnregisterDeviceNotification(%p)", handle);
  Table& t = Registrations();
  zplatform::sys::MutexLock lock(t.mutex);
  // erase returns how many entries went, so an unknown, null or already used handle gives 0.
  if (!t.registrations.erase(reinterpret_cast<uintptr_t>(handle))) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

int AnnounceDeviceInterface(WPARAM event, REFGUID classGuid, LPCWSTR name) {
  if (!name) name = L"";
  const size_t length = std::wcslen(name);
  // The record with its name and terminator, in WCHAR-aligned storage.
  std::vector<WCHAR> storage((sizeof(DEV_BROADCAST_DEVICEINTERFACE_W) + length * sizeof(WCHAR)) / sizeof(WCHAR) + 1);
  auto* record = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_W*>(storage.data());
  // The size counts from the start of the name, not from sizeof, which already includes one
  // character. For "rx" it is 28 + 3 * 4 = 40 bytes; the storage is (32 + 8) / 4 + 1 = 11
  // characters, or 44 bytes.
  record->dbcc_size = static_cast<DWORD>(offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name) + (length + 1) * sizeof(WCHAR));
  record->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
  record->dbcc_reserved = 0;
  record->dbcc_classguid = classGuid;
  std::memcpy(record->dbcc_name, name, (length + 1) * sizeof(WCHAR));

  // Sent without the table's lock: a window may unregister from its handler.
  std::vector<HWND> recipients;
  {
    Table& t = Registrations();
    zplatform::sys::MutexLock lock(t.mutex);
    // The map is ordered by handle and handles count up, so windows are notified in the order they
    // registered.
    for (const auto& [id, r] : t.registrations)
      if (r.allClasses || IsEqualGUID(r.classGuid, classGuid)) recipients.push_back(r.window);
  }
  WIN_TRACE("device interface %s: %zu window(s)", event == DBT_DEVICEARRIVAL ? "arrival" : "change", recipients.size());
  int delivered = 0;
  for (HWND hwnd : recipients) {
    if (!IsWindow(hwnd)) continue;  // destroyed while registered: Windows drops the notice too
    SendMessageW(hwnd, WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(record));
    // Counts the windows sent to, whatever their handlers returned.
    ++delivered;
  }
  return delivered;
}
