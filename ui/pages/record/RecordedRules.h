// RecordedRules.h: the rules of the recorded-programme pages that need no window: the record
// file of a family, row texts and sorts, which files a delete may remove, and the format a
// recording is scheduled again with.
#pragma once

#include <vector>

#include "engine/program/RecProgInfo.h"
#include "platform/base/CString.h"

namespace zanti::record {

// "<user folder>/RecVideo.dat" (TV) or "/RecAudio.dat" (radio).
CString RecordFileOf(const CString& userFolder, bool radio);

// Status texts: 1 recording, 2 recorded, 3 failed, anything else waiting.
int StatusTextId(int status);

// Sort predicates over CRecProgInfo pointers: newest first, titles by code unit, status up.
int RecordStartLater(DWORD_PTR a, DWORD_PTR b);
int RecordTitleLess(DWORD_PTR a, DWORD_PTR b);
int RecordStatusLess(DWORD_PTR a, DWORD_PTR b);

// A file a delete may remove: it lies inside one of the folders (after resolving "." and ".."
// and links) and has a recording's extension. The record file names its files itself, so a
// damaged or foreign record file must not reach anything else.
bool IsDeletableRecording(const CString& path, const std::vector<CString>& folders);
// Deletes the record's files that are deletable; the number left alone.
int DeleteRecordingFiles(const CRecProgInfo& record, const std::vector<CString>& folders);
// The record file without the first record like record (rewritten through a temporary file),
// then the record's deletable files. False, file untouched, when it cannot be rewritten.
bool DeleteRecordAndFiles(const CString& recordFile, const CRecProgInfo& record, const std::vector<CString>& folders);
// Every record's deletable files, then the record file.
void DeleteAllRecordings(const CString& recordFile, const std::vector<CRecProgInfo>& records,
                         const std::vector<CString>& folders);

// The format a recording of this format code is scheduled with again.
CString FormatNameOfCode(int formatCode, int sourceKind, bool radio);

}  // namespace zanti::record
