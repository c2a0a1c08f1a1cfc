// USBDeviceChange.cpp: registering the main window for device-interface notices.
#include "engine/core/USBDeviceChange.h"

#include "platform/sys/Module.h"
#include "platform/win/DeviceNotify.h"

namespace {

template <typename Fn>
Fn Bound(HMODULE module, LPCSTR name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

HDEVNOTIFY RegisterClassNotices(HDEVNOTIFY (*registerFn)(HANDLE, LPVOID, DWORD), HWND window, REFGUID classGuid) {
  DEV_BROADCAST_DEVICEINTERFACE_W filter{};
  filter.dbcc_size = sizeof filter;
  filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
  filter.dbcc_classguid = classGuid;
  return registerFn(window, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
}

}  // namespace

CUSBDeviceChange::CUSBDeviceChange(HWND window) : m_hWnd(window) {
  if (!window) return;
  HMODULE user = GetModuleHandleW(L"user32.dll");
  if (!user) return;
  m_pfnUnregister = Bound<UnregisterFn>(user, "UnregisterDeviceNotification");
  m_pfnRegister = Bound<RegisterFn>(user, "RegisterDeviceNotificationW");
  if (!m_pfnRegister) return;
  m_hReceiverNotify = RegisterClassNotices(m_pfnRegister, window, KSCATEGORY_BDA_RECEIVER_COMPONENT);
  m_hCaptureNotify = RegisterClassNotices(m_pfnRegister, window, KSCATEGORY_CAPTURE);
}

CUSBDeviceChange::~CUSBDeviceChange() {
  if (!m_pfnUnregister) return;
  for (HDEVNOTIFY* h : {&m_hReceiverNotify, &m_hCaptureNotify}) {
    if (*h) m_pfnUnregister(*h);
    *h = nullptr;
  }
}
