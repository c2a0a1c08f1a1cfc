// DigitalInterfaces.h: the digital front ends as the digital graph answers them: DVB-T (and
// DMB-TH), DVB-C, ATSC and DVB-S tuning with their audio tracks and programme records in every
// form, the digital signal and modulation, and the stream mutes. Numbered forms continue the
// methods of their first form; the record of each form is in ProgramRecords.h. "Out" values are
// written only on success.
#pragma once

#include "outside/engine/boundary/Guids.h"
#include "outside/engine/boundary/ProgramRecords.h"
#include "outside/engine/boundary/XMacro.h"

using zoutside::engine::AtscProgramRecord2Bytes;
using zoutside::engine::AtscProgramRecord3Bytes;
using zoutside::engine::AtscProgramRecord4Bytes;
using zoutside::engine::AtscProgramRecordBytes;
using zoutside::engine::DvbcProgramRecordBytes;
using zoutside::engine::DvbsProgramRecord2Bytes;
using zoutside::engine::DvbsProgramRecordBytes;
using zoutside::engine::DvbtProgramRecord2Bytes;
using zoutside::engine::DvbtProgramRecord3Bytes;
using zoutside::engine::DvbtProgramRecordBytes;

// Rows 4-13 every tuning interface shares: parsing done (non-zero once the tuned multiplex's
// tables are parsed), signal present (present, second), quality (percent), country, and the
// audio tracks of the tuned service (the language is 8-bit, at most 3 characters and a
// terminator; next wraps; indexes count from 0).
#define ZE_DTV_TUNING_COMMON(M, I)                                                                 \
  M(I, 3, Reserved3, (), ())                                                                       \
  M(I, 4, IsParsingDone, (LONG * done), (done))                                                    \
  M(I, 5, GetSignalPresent, (LONG * present, LONG* second), (present, second))                     \
  M(I, 6, GetSignalQuality, (LONG * quality), (quality))                                           \
  M(I, 7, SetCountry, (LONG country), (country))                                                   \
  M(I, 8, SetAudioPid, (LONG pid), (pid))                                                          \
  M(I, 9, GetAudioTrack, (LONG index, LONG* pid, LONG* second, char* language),                    \
    (index, pid, second, language))                                                                \
  M(I, 10, GetCurrentAudioPid, (LONG * pid), (pid))                                                \
  M(I, 11, SetNextAudio, (), ())                                                                   \
  M(I, 12, GetCurrentAudioIndex, (LONG * index), (index))                                          \
  M(I, 13, GetAudioCount, (LONG * count), (count))

// The four programme rows of one record form: set (by value), current, count, by index.
#define ZE_DTV_PROGRAM_ROWS(M, I, first, suffix, Bytes)                                           \
  M(I, first, SetProgram##suffix, (Bytes record), (record))                                        \
  M(I, first + 1, GetCurrentProgram##suffix, (Bytes * record), (record))                           \
  M(I, first + 2, GetProgramCount##suffix, (LONG * count), (count))                                \
  M(I, first + 3, GetProgram##suffix, (LONG index, Bytes* record), (index, record))

// A service tunes by frequency within the front end's tolerance, then by service id.
#define ZE_IDVBTSETTING(M, I) \
  ZE_DTV_TUNING_COMMON(M, I) ZE_DTV_PROGRAM_ROWS(M, I, 14, , DvbtProgramRecordBytes)
ZE_INTERFACE(IDvbtSetting, IUnknown, ZE_IDVBTSETTING)

#define ZE_IDVBTSETTING2(M, I) ZE_DTV_PROGRAM_ROWS(M, I, 18, 2, DvbtProgramRecord2Bytes)
ZE_INTERFACE(IDvbtSetting2, IDvbtSetting, ZE_IDVBTSETTING2)

// The count of the third form (24) is never called; it answers as the others do.
#define ZE_IDVBTSETTING3(M, I) ZE_DTV_PROGRAM_ROWS(M, I, 22, 3, DvbtProgramRecord3Bytes)
ZE_INTERFACE(IDvbtSetting3, IDvbtSetting2, ZE_IDVBTSETTING3)

// Offered only while the entry's system is DVB-C; its programme rows are 18-21.
#define ZE_IDVBCSETTING(M, I)                                                                      \
  ZE_DTV_TUNING_COMMON(M, I)                                                                       \
  M(I, 14, Reserved14, (), ()) M(I, 15, Reserved15, (), ()) M(I, 16, Reserved16, (), ())           \
  M(I, 17, Reserved17, (), ())                                                                     \
  ZE_DTV_PROGRAM_ROWS(M, I, 18, , DvbcProgramRecordBytes)
ZE_INTERFACE(IDvbcSetting, IUnknown, ZE_IDVBCSETTING)

#define ZE_IATSCSETTING(M, I) \
  ZE_DTV_TUNING_COMMON(M, I) ZE_DTV_PROGRAM_ROWS(M, I, 14, , AtscProgramRecordBytes)
ZE_INTERFACE(IAtscSetting, IUnknown, ZE_IATSCSETTING)

#define ZE_IATSCSETTING2(M, I) ZE_DTV_PROGRAM_ROWS(M, I, 18, 2, AtscProgramRecord2Bytes)
ZE_INTERFACE(IAtscSetting2, IAtscSetting, ZE_IATSCSETTING2)

// The rating-region tables are written to the storage path ("RRT.dat"); the window then gets
// the message (1583 in practice) on each new table version. A null window ends the notices.
#define ZE_IATSCSETTING3(M, I)                                                                     \
  M(I, 22, SetRrtStoragePath, (const char16_t* path), (path))                                      \
  M(I, 23, SetRrtChangeNotify, (HWND wnd, LONG msg), (wnd, msg))                                   \
  ZE_DTV_PROGRAM_ROWS(M, I, 24, 3, AtscProgramRecord3Bytes)
ZE_INTERFACE(IAtscSetting3, IAtscSetting2, ZE_IATSCSETTING3)

#define ZE_IATSCSETTING4(M, I) ZE_DTV_PROGRAM_ROWS(M, I, 28, 4, AtscProgramRecord4Bytes)
ZE_INTERFACE(IAtscSetting4, IAtscSetting3, ZE_IATSCSETTING4)

#define ZE_IDVBSSETTING(M, I) \
  ZE_DTV_TUNING_COMMON(M, I) ZE_DTV_PROGRAM_ROWS(M, I, 14, , DvbsProgramRecordBytes)
ZE_INTERFACE(IDvbsSetting, IUnknown, ZE_IDVBSSETTING)

#define ZE_IDVBSSETTING2(M, I) ZE_DTV_PROGRAM_ROWS(M, I, 18, 2, DvbsProgramRecord2Bytes)
ZE_INTERFACE(IDvbsSetting2, IDvbsSetting, ZE_IDVBSSETTING2)

// Quality in percent.
#define ZE_IDTVSIGNALSETTING(M, I)                                                                 \
  M(I, 3, Reserved3, (), ()) M(I, 4, Reserved4, (), ()) M(I, 5, Reserved5, (), ())                 \
  M(I, 6, GetSignalQuality, (LONG * quality), (quality))
ZE_INTERFACE(IDtvSignalSetting, IUnknown, ZE_IDTVSIGNALSETTING)

// Stands alone (its 3 and 4 sit below the first form's 6): the ATSC modulation (8VSB or QAM).
#define ZE_IDTVSIGNALSETTING2(M, I)                                                                \
  M(I, 3, SetModulation, (LONG modulation), (modulation))                                          \
  M(I, 4, GetModulation, (LONG * modulation), (modulation))
ZE_INTERFACE(IDtvSignalSetting2, IUnknown, ZE_IDTVSIGNALSETTING2)

// The whole stream's sound, and one sub-stream's by index.
#define ZE_ISTREAMMUTESETTING(M, I)                                                                \
  M(I, 3, SetStreamMute, (LONG mute), (mute))                                                      \
  M(I, 4, GetStreamMute, (LONG * mute), (mute))                                                    \
  M(I, 5, SetSubStreamMute, (LONG index, LONG mute), (index, mute))                                \
  M(I, 6, GetSubStreamMute, (LONG index, LONG* mute), (index, mute))
ZE_INTERFACE(IStreamMuteSetting, IUnknown, ZE_ISTREAMMUTESETTING)
