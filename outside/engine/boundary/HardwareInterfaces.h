// HardwareInterfaces.h: the hardware-information object with its start and signal
// sub-interfaces and extended information, and the latency timer.
#pragma once

#include "outside/engine/boundary/Guids.h"
#include "outside/engine/boundary/Records.h"
#include "outside/engine/boundary/XMacro.h"

using zoutside::engine::HardwareRecordBytes;

// HWInitEx takes the names of the entry and its five filter slots as the capture block holds
// them. Information and start before a successful HWInitEx answer E_UNEXPECTED.
#define ZE_IZANTIAPI(M, I)                                                                             \
  M(I, 3, Reserved3, (), ())                                                                           \
  M(I, 4, HWInitEx, (const char* nameA, const char* nameB, const DWORD* filterSlots), (nameA, nameB, filterSlots)) \
  M(I, 5, Close, (), ())                                                                               \
  M(I, 6, GetHardwareInfo, (HardwareRecordBytes * record), (record))                                  \
  M(I, 7, GetSubInterface, (REFIID iid, void** out), (iid, out))
ZE_INTERFACE(IZantiApi, IUnknown, ZE_IZANTIAPI)

#define ZE_IZANTIAPISTART(M, I) M(I, 3, Start, (), ()) M(I, 4, Stop, (), ())
ZE_INTERFACE(IZantiApiStart, IUnknown, ZE_IZANTIAPISTART)

// Strength and quality are 0-100.
#define ZE_IZANTIAPISIGNAL(M, I)                                                                       \
  M(I, 3, GetStrength, (LONG * strength), (strength))                                                  \
  M(I, 4, GetQuality, (LONG * quality), (quality))                                                     \
  M(I, 5, Reserved5, (), ()) M(I, 6, Reserved6, (), ())                                                \
  M(I, 7, Refresh, (), ())                                                                             \
  M(I, 8, Reset, (), ())
ZE_INTERFACE(IZantiApiSignal, IUnknown, ZE_IZANTIAPISIGNAL)

#define ZE_IHARDWAREINFOEX(M, I)                                                                       \
  M(I, 3, Reserved3, (), ()) M(I, 4, Reserved4, (), ()) M(I, 5, Reserved5, (), ())                     \
  M(I, 6, Reserved6, (), ()) M(I, 7, Reserved7, (), ()) M(I, 8, Reserved8, (), ())                     \
  M(I, 9, GetHardwareInfoEx, (HardwareRecordBytes * record, DWORD* capabilityB, DWORD* capabilityC),  \
    (record, capabilityB, capabilityC))
ZE_INTERFACE(IHardwareInfoEx, IUnknown, ZE_IHARDWAREINFOEX)

// One query per open: open with the entry's display name, ask, close. A card without a latency
// timer answers the support query with E_FAIL; a query without an open gives E_UNEXPECTED.
#define ZE_ILATENCYTIMER(M, I)                                                                         \
  M(I, 3, Reserved3, (), ()) M(I, 4, Reserved4, (), ()) M(I, 5, Reserved5, (), ())                     \
  M(I, 6, Reserved6, (), ())                                                                           \
  M(I, 7, SetLatencyTimer, (LONG value), (value))                                                      \
  M(I, 8, IsSupportLatencyTimer, (), ())                                                               \
  M(I, 9, GetLatencyTimer, (LONG * value), (value))                                                    \
  M(I, 10, Open, (const char16_t* displayName), (displayName))                                         \
  M(I, 11, Close, (), ())
ZE_INTERFACE(ILatencyTimer, IUnknown, ZE_ILATENCYTIMER)
