// USBDeviceChange.h: CUSBDeviceChange, the main window's registration for notices about
// capture devices and digital-TV receivers being plugged in or removed.
// Made by the main frame with its own window at start-up and deleted when it releases its
// modules; UI thread. While it lives, the window is sent WM_DEVICECHANGE (DBT_DEVICEARRIVAL,
// DBT_DEVICEREMOVECOMPLETE) with device-interface broadcasts of both classes and handles them
// itself. The system calls are bound by name from "user32.dll"; a missing call or a failed
// registration leaves that registration empty, is not retried and is not reported.
#pragma once

#include "platform/base/Guid.h"
#include "platform/base/WinTypes.h"

// Digital-TV receiver components and capture devices: the two classes the window hears of.
DEFINE_GUID(KSCATEGORY_BDA_RECEIVER_COMPONENT, 0xFD0A5AF4, 0xB41D, 0x11D2, 0x9C, 0x95, 0x00, 0xC0, 0x4F, 0x79, 0x71,
            0xE0);
DEFINE_GUID(KSCATEGORY_CAPTURE, 0x65E8773D, 0x8F56, 0x11D0, 0xA3, 0xB9, 0x00, 0xA0, 0xC9, 0x22, 0x31, 0x96);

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
