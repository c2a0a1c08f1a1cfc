// DeviceNotify.h: device-interface notices to windows (RegisterDeviceNotification and the
// WM_DEVICECHANGE broadcast records).
// Stands in for the device-notification calls of winuser.h, the records of dbt.h and the two
// device-interface classes the program listens for. Backed by
// a process-wide table of registrations; notices come from whoever in this process announces
// device interfaces (the streaming engine's stand-in, tests) through
// AnnounceDeviceInterface. Both calls are also offered by name as exports of the
// pseudo module "user32.dll" (GetProcAddress), as programs bind them at run time.
// Differs from Windows:
// - only window recipients (DEVICE_NOTIFY_WINDOW_HANDLE) of this process; service handles fail
//   with ERROR_INVALID_PARAMETER;
// - only device-interface filters; other broadcast types fail with ERROR_INVALID_PARAMETER;
// - WCHAR is 32-bit, so dbcc_name holds 32-bit characters (the record is still 32 bytes).
#pragma once

#include <cstddef>

#include "platform/base/Guid.h"
#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"
#include "platform/win/WinUser.h"

// --- WM_DEVICECHANGE events (wParam) ---
#define DBT_DEVICEARRIVAL 0x8000
#define DBT_DEVICEREMOVECOMPLETE 0x8004

// --- broadcast records (lParam of WM_DEVICECHANGE, and registration filters) ---
#define DBT_DEVTYP_DEVICEINTERFACE 0x00000005

struct DEV_BROADCAST_HDR {
  DWORD dbch_size;
  DWORD dbch_devicetype;
  DWORD dbch_reserved;
};
typedef DEV_BROADCAST_HDR* PDEV_BROADCAST_HDR;

// dbcc_name runs past the record's end: dbcc_size counts the whole name and its terminator.
struct DEV_BROADCAST_DEVICEINTERFACE_W {
  DWORD dbcc_size;
  DWORD dbcc_devicetype;
  DWORD dbcc_reserved;
  GUID dbcc_classguid;
  WCHAR dbcc_name[1];
};
typedef DEV_BROADCAST_DEVICEINTERFACE_W* PDEV_BROADCAST_DEVICEINTERFACE_W;
typedef DEV_BROADCAST_DEVICEINTERFACE_W DEV_BROADCAST_DEVICEINTERFACE;
typedef PDEV_BROADCAST_DEVICEINTERFACE_W PDEV_BROADCAST_DEVICEINTERFACE;
static_assert(sizeof(DEV_BROADCAST_DEVICEINTERFACE_W) == 32);
static_assert(offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_classguid) == 12);
static_assert(offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name) == 28);

// --- device-interface classes (ks.h, bdamedia.h) ---
// Digital-TV receiver components and capture devices.
DEFINE_GUID(KSCATEGORY_BDA_RECEIVER_COMPONENT, 0xFD0A5AF4, 0xB41D, 0x11D2, 0x9C, 0x95, 0x00, 0xC0, 0x4F, 0x79, 0x71,
            0xE0);
DEFINE_GUID(KSCATEGORY_CAPTURE, 0x65E8773D, 0x8F56, 0x11D0, 0xA3, 0xB9, 0x00, 0xA0, 0xC9, 0x22, 0x31, 0x96);

// --- registration ---
#define DEVICE_NOTIFY_WINDOW_HANDLE 0x00000000
#define DEVICE_NOTIFY_SERVICE_HANDLE 0x00000001
#define DEVICE_NOTIFY_ALL_INTERFACE_CLASSES 0x00000004

// hRecipient: a window of this process. filter: a DEV_BROADCAST_DEVICEINTERFACE_W of at least
// 32 bytes whose class is matched (any class with DEVICE_NOTIFY_ALL_INTERFACE_CLASSES).
// Null with ERROR_INVALID_WINDOW_HANDLE for a window that is not one of this process, or
// ERROR_INVALID_PARAMETER for a missing or wrong filter or flags.
HDEVNOTIFY RegisterDeviceNotificationW(HANDLE hRecipient, LPVOID notificationFilter, DWORD flags);
// FALSE with ERROR_INVALID_HANDLE for a handle that is not (or no longer) registered.
BOOL UnregisterDeviceNotification(HDEVNOTIFY handle);
#define RegisterDeviceNotification RegisterDeviceNotificationW

// The function types programs bind by name.
typedef HDEVNOTIFY(WINAPI* RegisterDeviceNotificationWFn)(HANDLE, LPVOID, DWORD);
typedef BOOL(WINAPI* UnregisterDeviceNotificationFn)(HDEVNOTIFY);

// Announces that a device interface of classGuid named name arrived (DBT_DEVICEARRIVAL) or went
// (DBT_DEVICEREMOVECOMPLETE): sends WM_DEVICECHANGE with a DEV_BROADCAST_DEVICEINTERFACE_W,
// valid for the call, to every window registered for that class, one after the other. Sent,
// as Windows sends it, because lParam points at the record: a window of another thread handles
// it in its own loop while the caller waits. Returns how many windows took the notice.
// Windows that register or unregister while it runs may or may not get it.
int AnnounceDeviceInterface(WPARAM event, REFGUID classGuid, LPCWSTR name);
