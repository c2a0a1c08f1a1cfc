// CaInterfaces.h: conditional access as the digital graph answers it: the polled module
// (status, MMI-control and display blocks of Records.h), the callback module per slot, and the
// two-slot CAM standards. Only an exact S_OK lookup counts.
// Callbacks follow the registration rule: once a null registration or a close returns on
// another thread, no call of that registration runs or will run; from inside the callback it
// only marks the registration dead. No engine lock is held while a callback runs.
#pragma once

#include "outside/engine/boundary/Guids.h"
#include "outside/engine/boundary/Records.h"
#include "outside/engine/boundary/XMacro.h"

// (the engine's data, valid during the call only; the user pointer given at registration).
// Status data are a CaStatusData record, MMI data a CaMmiData record (Records.h).
typedef void (*CaDataProc)(const BYTE* data, void* user);

// The answer a module asked for, usually a PIN: `length` narrow bytes, not necessarily
// terminated. A type of its own, so that nothing that prints call arguments can show it.
struct CaAnswerChar {
  char value;
};
static_assert(sizeof(CaAnswerChar) == 1);

using CaStatusBlockBytes = zoutside::engine::RecordBytes<zoutside::engine::CaStatusBlock::kSize>;
using CaMmiControlBlockBytes = zoutside::engine::RecordBytes<zoutside::engine::CaMmiControlBlock::kSize>;
using CaDisplayBlockBytes = zoutside::engine::RecordBytes<zoutside::engine::CaDisplayBlock::kSize>;

#define ZE_IPAVOCASETTING(M, I)                                                                    \
  M(I, 3, Init, (), ())                                                                            \
  M(I, 4, Close, (), ())                                                                           \
  M(I, 5, IoControl, (CaStatusBlockBytes * status), (status))                                      \
  M(I, 6, MmiControl, (CaMmiControlBlockBytes * control), (control))                               \
  M(I, 7, SetSystemId, (LONG id), (id))                                                            \
  M(I, 8, CloseMmi, (), ())                                                                        \
  M(I, 9, GetDisplay, (CaDisplayBlockBytes * display), (display))                                  \
  M(I, 10, EnterMenu, (), ())                                                                      \
  M(I, 11, SendAnswerText, (const CaAnswerChar* text, BYTE length), (text, length))                \
  M(I, 12, SetDisplayAck, (), ())                                                                  \
  M(I, 13, GetDisplayAck, (), ())                                                                  \
  M(I, 14, SendSelectedChoice, (BYTE choice), (choice))                                            \
  M(I, 15, SendMisc, (LONG value1, LONG value2), (value1, value2))
ZE_INTERFACE(IPavoCaSetting, IUnknown, ZE_IPAVOCASETTING)

// Status data: a status byte (0 no module, 1 initialising, 2 name at 2, at most 50 bytes, 3
// ready); MMI data: a 32,776-byte block. A null function removes the registration.
#define ZE_IZANTICASETTING(M, I)                                                                   \
  M(I, 3, Init, (), ())                                                                            \
  M(I, 4, Close, (), ())                                                                           \
  M(I, 5, SetStatusCallback, (CaDataProc proc, void* user), (proc, user))                          \
  M(I, 6, EnterMenu, (BYTE slot), (slot))                                                          \
  M(I, 7, CloseMenu, (BYTE slot), (slot))                                                          \
  M(I, 8, SendAnswerText, (BYTE slot, const CaAnswerChar* text, BYTE length), (slot, text, length)) \
  M(I, 9, SendSelectedChoice, (BYTE slot, BYTE choice), (slot, choice))                            \
  M(I, 10, SetMmiCallback, (CaDataProc proc, void* user), (proc, user))
ZE_INTERFACE(IZantiCaSetting, IUnknown, ZE_IZANTICASETTING)

#define ZE_IDUALCAMSETTING(M, I)                                                                   \
  M(I, 3, SetCamStandard, (LONG slot1, LONG slot2, LONG current, LONG zero), (slot1, slot2, current, zero)) \
  M(I, 4, GetSlotExistence, (LONG * slot1, LONG* slot2), (slot1, slot2))
ZE_INTERFACE(IDualCamSetting, IUnknown, ZE_IDUALCAMSETTING)
