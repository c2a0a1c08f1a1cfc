// GraphInterfaces.h: what a built graph answers by IID: graph control with its event queue and
// renderer window, the record file, the time-shift seek, AC-3 and device power.
#pragma once

#include "outside/engine/boundary/Guids.h"
#include "outside/engine/boundary/XMacro.h"

// Volume is -10000..0 and balance -10000..10000 (hundredths of a dB), clamped. Duration and
// position are seconds; in record mode the position is the seconds recorded. GetEvent on an
// empty queue writes code 0 and answers E_ABORT.
#define ZE_IGRAPHCONTROL(M, I)                                                                         \
  M(I, 3, Run, (), ()) M(I, 4, Pause, (), ()) M(I, 5, Stop, (), ())                                    \
  M(I, 6, SetNotifyWindow, (HWND wnd, LONG msg), (wnd, msg))                                           \
  M(I, 7, GetEvent, (LONG * code, LONG* param1, LONG* param2), (code, param1, param2))                 \
  M(I, 8, SetOwner, (HWND owner, LONG visible, LONG style), (owner, visible, style))                   \
  M(I, 9, GetChildWindow, (HWND * wnd), (wnd))                                                         \
  M(I, 10, SetWindowRect, (LONG left, LONG top, LONG right, LONG bottom), (left, top, right, bottom))  \
  M(I, 11, GetWindowRect, (RECT * rect), (rect))                                                       \
  M(I, 12, GetVolume, (LONG * volume), (volume))                                                       \
  M(I, 13, SetVolume, (LONG volume), (volume))                                                         \
  M(I, 14, GetBalance, (LONG * balance), (balance))                                                    \
  M(I, 15, SetBalance, (LONG balance), (balance))                                                      \
  M(I, 16, GetDuration, (double* seconds), (seconds))                                                  \
  M(I, 17, GetPosition, (double* seconds), (seconds))                                                  \
  M(I, 18, SetPosition, (double seconds), (seconds))                                                   \
  M(I, 19, SetRate, (double rate), (rate))                                                             \
  M(I, 20, SetValue, (LONG value), (value))
ZE_INTERFACE(IGraphControl, IUnknown, ZE_IGRAPHCONTROL)

// Offered in record and time-shift modes. Status 1 = a pause is possible now. The size is the
// current file's bytes; the free count is what the file system holding it has left.
#define ZE_IRECORDFILE(M, I)                                                                           \
  M(I, 3, GetStatus, (LONG * status), (status))                                                        \
  M(I, 4, Pause, (), ())                                                                               \
  M(I, 5, Resume, (), ())                                                                              \
  M(I, 6, GetFileName, (char* name, LONG size), (name, size))                                          \
  M(I, 7, GetFileSize, (LONGLONG * bytes), (bytes))                                                    \
  M(I, 8, GetFreeBytes, (LONGLONG * bytes), (bytes))                                                   \
  M(I, 9, SetChangeNotify, (HWND wnd, LONG msg), (wnd, msg))
ZE_INTERFACE(IRecordFile, IUnknown, ZE_IRECORDFILE)

#define ZE_IRECORDFILEW(M, I) M(I, 10, GetFileNameW, (char16_t * name, LONG size), (name, size))
ZE_INTERFACE(IRecordFileW, IRecordFile, ZE_IRECORDFILEW)

// Offered in time-shift mode only; whole seconds from the start of the buffer.
#define ZE_ITIMESHIFTSEEK(M, I)                                                                        \
  M(I, 3, GetDuration, (DWORD * seconds), (seconds))                                                   \
  M(I, 4, Reserved4, (), ()) M(I, 5, Reserved5, (), ()) M(I, 6, Reserved6, (), ())                     \
  M(I, 7, Reserved7, (), ()) M(I, 8, Reserved8, (), ()) M(I, 9, Reserved9, (), ())                     \
  M(I, 10, GetPosition, (DWORD * seconds), (seconds))                                                  \
  M(I, 11, Reserved11, (), ())                                                                         \
  M(I, 12, SetPosition, (DWORD seconds), (seconds))                                                    \
  M(I, 13, Pause, (), ())                                                                              \
  M(I, 14, Resume, (), ())
ZE_INTERFACE(ITimeShiftSeek, IUnknown, ZE_ITIMESHIFTSEEK)

#define ZE_IAC3SETTING(M, I) \
  M(I, 3, SetAc3Support, (LONG support), (support))
ZE_INTERFACE(IAc3Setting, IUnknown, ZE_IAC3SETTING)

// Only an exact S_OK lookup counts.
#define ZE_IDEVICEPOWERSETTING(M, I) \
  M(I, 3, Resume, (), ()) \
  M(I, 4, Suspend, (), ())
ZE_INTERFACE(IDevicePowerSetting, IUnknown, ZE_IDEVICEPOWERSETTING)
