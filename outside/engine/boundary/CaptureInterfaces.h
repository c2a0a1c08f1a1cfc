// CaptureInterfaces.h: the engine's factory-made objects: device enumeration, the analog and
// digital capture graphs with their wide and wave-in forms, the file playback and DVD graphs.
// Five filters travel as an array of five IUnknown pointers; the capture block holds their
// 32-bit slots (PointerSlot.h).
#pragma once

#include "outside/engine/boundary/Guids.h"
#include "outside/engine/boundary/Records.h"
#include "outside/engine/boundary/XMacro.h"

using zoutside::engine::CaptureBlockBytes;
using zoutside::engine::NarrowRecordParamsBytes;
using zoutside::engine::RecordParamsBytes;
using zoutside::engine::TimeShiftBlockBytes;

// --- capture filters ---
// The engine's own filter objects (an entry has five); the device layer only passes them on.
#define ZE_IZANTICAPTUREFILTER(M, I) M(I, 3, GetEntryIndex, (LONG * entry, LONG* pin), (entry, pin))
// Declares the interfaces for finding capture devices and for running the capture, file playback
// and DVD graphs. Each is a list of numbered rows handed to ZE_INTERFACE; rows start at 3 because
// IUnknown's three methods take 0 to 2, and Reserved rows hold numbers so that later methods keep
// theirs. Filters fetched by device number go into the capture block, which BuildGraph takes
// before a preview, record or time-shift mode is built; DestroyMode and DestroyGraph are the
// separate teardown calls. Analog and digital forms differ in row numbers and argument order:
// BuildGraph is 13 against 4, and splitMb precedes params only in the analog forms.
ZE_INTERFACE(IZantiCaptureFilter, IUnknown, ZE_IZANTICAPTUREFILTER)

// --- enumeration ---
// Numbers count from 1. Names are 8-bit, cut to the buffer size with a terminator inside.
#define ZE_IVIDEODEVICEENUM(M, I)                                                                     \
  M(I, 3, GetVideoDeviceCount, (LONG * count), (count))                                               \
  M(I, 4, Reserved4, (), ())                                                                          \
  M(I, 5, GetVideoDeviceNameEx, (LONG number, char* nameA, LONG sizeA, char* nameB, LONG sizeB,       \
                                 char* nameC, LONG sizeC), (number, nameA, sizeA, nameB, sizeB, nameC, sizeC)) \
  M(I, 6, ProbeVideoDeviceFilters, (LONG number, IUnknown** filters, char* name, LONG size),         \
    (number, filters, name, size))                                                                    \
  M(I, 7, GetVideoDeviceFilters, (LONG number, IUnknown** filters, char* nameA, LONG sizeA,          \
                                  char* nameB, LONG sizeB, LONG reserved1, LONG reserved2),           \
    (number, filters, nameA, sizeA, nameB, sizeB, reserved1, reserved2))
ZE_INTERFACE(IVideoDeviceEnum, IUnknown, ZE_IVIDEODEVICEENUM)

// --- capture graphs ---
// Before a build over the capture block, every mode and lookup answers E_UNEXPECTED.
#define ZE_IANALOGGRAPH(M, I)                                                                          \
  M(I, 3, Reserved3, (), ()) M(I, 4, Reserved4, (), ())                                                \
  M(I, 5, DestroyGraph, (), ())                                                                        \
  M(I, 6, BuildPreview, (LONG sourceCode, LONG reserved, LONG lines525, LONG deviceAudio),            \
    (sourceCode, reserved, lines525, deviceAudio))                                                     \
  M(I, 7, BuildRecord, (LONG audioInput, LONG sourceCode, LONG lines525, LONG deviceAudio, LONG splitMb, \
                        NarrowRecordParamsBytes params, LONG reserved),                               \
    (audioInput, sourceCode, lines525, deviceAudio, splitMb, params, reserved))                        \
  M(I, 8, BuildTimeShift, (LONG audioInput, LONG sourceCode, LONG lines525, LONG deviceAudio,         \
                           NarrowRecordParamsBytes params, TimeShiftBlockBytes block),                 \
    (audioInput, sourceCode, lines525, deviceAudio, params, block))                                    \
  M(I, 9, DestroyMode, (), ())                                                                         \
  M(I, 10, GetGraphInterface, (REFIID iid, void** out), (iid, out))                                    \
  M(I, 11, Reserved11, (), ()) M(I, 12, Reserved12, (), ())                                            \
  M(I, 13, BuildGraph, (const CaptureBlockBytes* block), (block))
ZE_INTERFACE(IAnalogGraph, IUnknown, ZE_IANALOGGRAPH)

#define ZE_IDIGITALGRAPH(M, I)                                                                         \
  M(I, 3, Reserved3, (), ())                                                                           \
  M(I, 4, BuildGraph, (const CaptureBlockBytes* block), (block))                                       \
  M(I, 5, DestroyGraph, (), ())                                                                        \
  M(I, 6, BuildPreview, (), ())                                                                        \
  M(I, 7, BuildRecord, (NarrowRecordParamsBytes params, LONG splitMb, LONG reserved), (params, splitMb, reserved)) \
  M(I, 8, BuildTimeShift, (TimeShiftBlockBytes block, const char* fileName), (block, fileName))       \
  M(I, 9, DestroyMode, (), ())                                                                         \
  M(I, 10, GetGraphInterface, (REFIID iid, void** out), (iid, out))
ZE_INTERFACE(IDigitalGraph, IUnknown, ZE_IDIGITALGRAPH)

#define ZE_IWIDECAPTUREANALOG(M, I)                                                                    \
  ZE_RESERVED_3_TO_10(M, I)                                                                            \
  M(I, 11, BuildRecordW, (LONG audioInput, LONG sourceCode, LONG lines525, LONG deviceAudio, LONG splitMb, \
                          RecordParamsBytes params, LONG reserved),                                   \
    (audioInput, sourceCode, lines525, deviceAudio, splitMb, params, reserved))                        \
  M(I, 12, BuildTimeShiftW, (LONG audioInput, LONG sourceCode, LONG lines525, LONG deviceAudio,       \
                             RecordParamsBytes params, TimeShiftBlockBytes block),                     \
    (audioInput, sourceCode, lines525, deviceAudio, params, block))
ZE_INTERFACE(IWideCaptureAnalog, IUnknown, ZE_IWIDECAPTUREANALOG)

#define ZE_IWIDECAPTUREDIGITAL(M, I)                                                                   \
  ZE_RESERVED_3_TO_10(M, I)                                                                            \
  M(I, 11, BuildRecordW, (RecordParamsBytes params, LONG splitMb, LONG reserved), (params, splitMb, reserved)) \
  M(I, 12, BuildTimeShiftW, (TimeShiftBlockBytes block, const char16_t* fileName), (block, fileName))
ZE_INTERFACE(IWideCaptureDigital, IUnknown, ZE_IWIDECAPTUREDIGITAL)

#define ZE_IWAVEINPREVIEW(M, I)                                                                        \
  ZE_RESERVED_3_TO_10(M, I)                                                                            \
  M(I, 11, Reserved11, (), ()) M(I, 12, Reserved12, (), ()) M(I, 13, Reserved13, (), ())               \
  M(I, 14, Reserved14, (), ()) M(I, 15, Reserved15, (), ())                                            \
  M(I, 16, BuildPreviewWaveIn, (LONG audioInput, LONG sourceCode, LONG reserved, LONG lines525, LONG deviceAudio), \
    (audioInput, sourceCode, reserved, lines525, deviceAudio))
ZE_INTERFACE(IWaveInPreview, IUnknown, ZE_IWAVEINPREVIEW)

// --- playback graphs ---
#define ZE_IPLAYBACKGRAPH(M, I)                                                                        \
  M(I, 3, Reserved3, (), ())                                                                           \
  M(I, 4, OpenFile, (IUnknown** filters, const char* path), (filters, path))                          \
  M(I, 5, CloseFile, (), ())                                                                           \
  M(I, 6, GetGraphInterface, (REFIID iid, void** out), (iid, out))
ZE_INTERFACE(IPlaybackGraph, IUnknown, ZE_IPLAYBACKGRAPH)

#define ZE_IWIDEPLAYBACK(M, I)                                                                         \
  M(I, 3, Reserved3, (), ()) M(I, 4, Reserved4, (), ()) M(I, 5, Reserved5, (), ())                     \
  M(I, 6, Reserved6, (), ())                                                                           \
  M(I, 7, OpenFileW, (IUnknown** filters, const char16_t* path), (filters, path))                     \
  M(I, 8, Reserved8, (), ())                                                                           \
  M(I, 9, OpenFileW3d, (IUnknown** filters, const char16_t* path, LONG mode, LONG value),             \
    (filters, path, mode, value))
ZE_INTERFACE(IWidePlayback, IUnknown, ZE_IWIDEPLAYBACK)

// Only an exact 0 counts as success for the DVD graph's methods.
#define ZE_IDVDGRAPH(M, I)                                                                             \
  M(I, 3, Initialize, (), ())                                                                          \
  M(I, 4, Close, (), ())                                                                               \
  M(I, 5, Start, (), ())                                                                               \
  M(I, 6, BeforeClose, (), ())                                                                         \
  M(I, 7, GetGraphInterface, (REFIID iid, void** out), (iid, out))
ZE_INTERFACE(IDvdGraph, IUnknown, ZE_IDVDGRAPH)
