// GuideInterfaces.h: the guide as the digital graph answers it: DVB and ATSC events in each
// record form (GuideRecords.h), the multi-programme view's ratings and the rating-region
// tables. Event callbacks follow the registration rule: once a removal (enable 0) returns on
// another thread, no call of that registration runs or will run; from inside the callback a
// removal only marks it dead.
#pragma once

#include "outside/engine/boundary/GuideRecords.h"
#include "outside/engine/boundary/Guids.h"
#include "outside/engine/boundary/XMacro.h"

using zoutside::engine::AtscEventRecord2Bytes;
using zoutside::engine::AtscEventRecord3Bytes;
using zoutside::engine::AtscEventRecordBytes;
using zoutside::engine::DvbEventRecord2Bytes;
using zoutside::engine::DvbEventRecordBytes;
using zoutside::engine::ZonviewRatingRecordBytes;

// (code 1026, sub-code 1, value, the event, context); one type per record form.
typedef void (*DvbEpgProc)(LONG code, LONG subCode, LONG value, DvbEventRecordBytes event, void* context);
// The 9268-byte event is passed by value, so the callback works on its own copy, which ends with
// the call: copy out what is needed and keep no pointer into it. Up to offset 1068 the layout is
// that of the 2100-byte form; the rest is the longer extended text, (9268 - 1068) / 2 = 4100 units
// against 516. The record type is part of the function type, so a callback of one form does not
// convert to the other without a cast, and a cast would make caller and callee disagree about the
// size of the argument.
typedef void (*DvbEpgProc2)(LONG code, LONG subCode, LONG value, DvbEventRecord2Bytes event, void* context);
// There is no constant 2 in the ATSC registration, but the callback's parameters follow the same
// order as the DVB ones. This form's 1052 bytes end with the description (532 + 260 * 2 = 1052),
// so it has no room for ratings: AtscEvent::Read on it leaves both rating lists empty. A callback
// that needs ratings has to be registered through the second or third form.
typedef void (*AtscEpgProc)(LONG code, LONG subCode, LONG value, AtscEventRecordBytes event, void* context);
// The first 1052 bytes are laid out as in the first form; eight text-form rating slots of 440
// bytes and 8 zero bytes follow, 1052 + 3520 + 8 = 4580. AtscEvent::Read puts these slots in
// ratings and leaves ratings2 empty.
typedef void (*AtscEpgProc2)(LONG code, LONG subCode, LONG value, AtscEventRecord2Bytes event, void* context);
// Differs from the second form only in the rating slots: eight of 448 bytes, 1052 + 3584 + 8 =
// 4644, holding dimension pairs in place of text. The two sizes are just 64 bytes apart, but a
// record read as the other form goes wrong from the second slot on, as that starts at 1500 here
// and at 1492 there. AtscEvent::Read fills ratings2 for this type.
typedef void (*AtscEpgProc3)(LONG code, LONG subCode, LONG value, AtscEventRecord3Bytes event, void* context);

// Registration takes the enable flag (1 register, 0 remove) and, for DVB, the constant 2.
#define ZE_IDVBEPGSETTING(M, I)                                                                    \
  M(I, 3, Reserved3, (), ()) M(I, 4, Reserved4, (), ()) M(I, 5, Reserved5, (), ())                 \
  M(I, 6, Reserved6, (), ())                                                                       \
  M(I, 7, RegisterEventCallback, (DvbEpgProc proc, LONG enable, LONG two, LONG argument, void* context), \
    (proc, enable, two, argument, context))                                                        \
  M(I, 8, GetEventCount, (LONG * count), (count))                                                  \
  M(I, 9, GetEvent, (LONG index, DvbEventRecordBytes* event), (index, event))                      \
  M(I, 10, GetPresentFollowing, (DvbEventRecordBytes * present, DvbEventRecordBytes* following),   \
    (present, following))
// The rows count on from the three methods of IUnknown, which take positions 0 to 2. The Reserved
// rows hold places 3 to 6, so that registration stays at 7; dropping one would move each method
// after it for callers that hold the interface. IDvbEpgSetting2 continues at 11, so a new row here
// would collide with its first method: further methods belong in a further derived interface, as
// the ATSC forms do it.
ZE_INTERFACE(IDvbEpgSetting, IUnknown, ZE_IDVBEPGSETTING)

#define ZE_IDVBEPGSETTING2(M, I)                                                                   \
  M(I, 11, RegisterEventCallback2, (DvbEpgProc2 proc, LONG enable, LONG two, LONG argument, void* context), \
    (proc, enable, two, argument, context))                                                        \
  M(I, 12, GetEventCount2, (LONG * count), (count))                                                \
  M(I, 13, GetEvent2, (LONG index, DvbEventRecord2Bytes* event), (index, event))                   \
  M(I, 14, GetPresentFollowing2, (DvbEventRecord2Bytes * present, DvbEventRecord2Bytes* following), \
    (present, following))
ZE_INTERFACE(IDvbEpgSetting2, IDvbEpgSetting, ZE_IDVBEPGSETTING2)

#define ZE_IATSCEPGSETTING(M, I)                                                                   \
  M(I, 3, Reserved3, (), ()) M(I, 4, Reserved4, (), ()) M(I, 5, Reserved5, (), ())                 \
  M(I, 6, Reserved6, (), ())                                                                       \
  M(I, 7, RegisterEventCallback, (AtscEpgProc proc, LONG enable, LONG argument, void* context),    \
    (proc, enable, argument, context))                                                             \
  M(I, 8, GetEventCount, (LONG * count), (count))                                                  \
  M(I, 9, GetEvent, (LONG index, AtscEventRecordBytes* event), (index, event))                     \
  M(I, 10, Reserved10, (), ())
ZE_INTERFACE(IAtscEpgSetting, IUnknown, ZE_IATSCEPGSETTING)

#define ZE_IATSCEPGSETTING2(M, I)                                                                  \
  M(I, 11, RegisterEventCallback2, (AtscEpgProc2 proc, LONG enable, LONG argument, void* context), \
    (proc, enable, argument, context))                                                             \
  M(I, 12, GetEventCount2, (LONG * count), (count))                                                \
  M(I, 13, GetEvent2, (LONG index, AtscEventRecord2Bytes* event), (index, event))                  \
  M(I, 14, GetCurrentNext2, (AtscEventRecord2Bytes * current, AtscEventRecord2Bytes* next), (current, next))
ZE_INTERFACE(IAtscEpgSetting2, IAtscEpgSetting, ZE_IATSCEPGSETTING2)

#define ZE_IATSCEPGSETTING3(M, I)                                                                  \
  M(I, 15, RegisterEventCallback3, (AtscEpgProc3 proc, LONG enable, LONG argument, void* context), \
    (proc, enable, argument, context))                                                             \
  M(I, 16, GetEventCount3, (LONG * count), (count))                                                \
  M(I, 17, GetEvent3, (LONG index, AtscEventRecord3Bytes* event), (index, event))                  \
  M(I, 18, GetCurrentNext3, (AtscEventRecord3Bytes * current, AtscEventRecord3Bytes* next), (current, next))
ZE_INTERFACE(IAtscEpgSetting3, IAtscEpgSetting2, ZE_IATSCEPGSETTING3)

// The events of one view window (index from 0) of the multi-programme view.
#define ZE_IZONVIEWRATINGSETTING(M, I)                                                             \
  M(I, 3, GetDvbRating, (LONG index, ZonviewRatingRecordBytes* present, ZonviewRatingRecordBytes* following), \
    (index, present, following))                                                                   \
  M(I, 4, GetAtscEvents, (LONG index, AtscEventRecord2Bytes* current, AtscEventRecord2Bytes* next), \
    (index, current, next))
ZE_INTERFACE(IZonviewRatingSetting, IUnknown, ZE_IZONVIEWRATINGSETTING)

#define ZE_IZONVIEWRATINGSETTING2(M, I)                                                            \
  M(I, 5, GetAtscEvents3, (LONG index, AtscEventRecord3Bytes* current, AtscEventRecord3Bytes* next), \
    (index, current, next))
ZE_INTERFACE(IZonviewRatingSetting2, IZonviewRatingSetting, ZE_IZONVIEWRATINGSETTING2)

// A table goes into the caller's buffer of RrtRecord::kSize (103,432) bytes.
#define ZE_IRRTSETTING(M, I)                                                                       \
  M(I, 3, GetRrtCount, (LONG * count), (count))                                                    \
  M(I, 4, GetRrt, (LONG index, BYTE* table), (index, table))
ZE_INTERFACE(IRrtSetting, IUnknown, ZE_IRRTSETTING)
