// USBDeviceChange.h: CUSBDeviceChange, the main window's registration for notices about
// capture devices and digital-TV receivers being plugged in or removed.
// Made by the main frame with its own window at start-up and deleted when it releases its
// modules; UI thread. While it lives, the window is sent WM_DEVICECHANGE (DBT_DEVICEARRIVAL,
// DBT_DEVICEREMOVECOMPLETE) with device-interface broadcasts of the classes
// KSCATEGORY_BDA_RECEIVER_COMPONENT and KSCATEGORY_CAPTURE, and handles them itself. The system
// calls are bound by name from "user32.dll"; a missing call or a failed registration leaves that
// registration empty, is not retried and is not reported.
#pragma once

#include "platform/base/WinTypes.h"

class CUSBDeviceChange {
 public:
  // A null window registers nothing.
  explicit CUSBDeviceChange(HWND window);
  // Unregisters each registration that exists.
  virtual ~CUSBDeviceChange();
  CUSBDeviceChange(const CUSBDeviceChange&) = delete;
  CUSBDeviceChange& operator=(const CUSBDeviceChange&) = delete;

 private:
  typedef HDEVNOTIFY (*RegisterFn)(HANDLE, LPVOID, DWORD);
  typedef BOOL (*UnregisterFn)(HDEVNOTIFY);

  HDEVNOTIFY m_hReceiverNotify = nullptr;  // KSCATEGORY_BDA_RECEIVER_COMPONENT
  HDEVNOTIFY m_hCaptureNotify = nullptr;   // KSCATEGORY_CAPTURE
  UnregisterFn m_pfnUnregister = nullptr;
  RegisterFn m_pfnRegister = nullptr;
  HWND m_hWnd = nullptr;
};
