// RecordedRules.cpp: the recorded-programme pages' rules.
#include "ui/pages/record/RecordedRules.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <string>
#include <system_error>

#include "ui/pages/record/TimerRules.h"

namespace zanti::record {

namespace {

namespace fs = std::filesystem;

// Nothing checks the value: it must be the address of a living CRecProgInfo, as the sort
// predicates below assume.
const CRecProgInfo& Of(DWORD_PTR p) { return *reinterpret_cast<const CRecProgInfo*>(p); }

// weakly_canonical resolves links and dots in the part of the path that exists and accepts a
// missing rest, so a recording already gone can still be judged. An error gives an empty path,
// which Inside refuses.
fs::path Resolved(const CString& path) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::path(CStringA(path).GetString()), ec);
  return ec ? fs::path() : p;
}

// Compares whole path components, not characters: for the folder /r/rec, the file
// /r/recordings.mpg fails at "rec" against "recordings.mpg". An empty path on either side is
// refused, because an empty folder would otherwise match everything.
bool Inside(const fs::path& file, const fs::path& folder) {
  if (folder.empty() || file.empty()) return false;
  auto f = file.begin();
  for (auto d = folder.begin(); d != folder.end(); ++d, ++f) {
    if (d->empty()) continue;  // a trailing separator
    if (f == file.end() || *f != *d) return false;
  }
  // Something must remain after the folder's components, so the folder itself does not count as
  // inside.
  return f != file.end();
}

}  // namespace

CString RecordFileOf(const CString& userFolder, bool radio) {
  CString folder = userFolder;
  while (!folder.IsEmpty() && (folder[folder.GetLength() - 1] == L'/' || folder[folder.GetLength() - 1] == L'\\'))
    folder = folder.Left(folder.GetLength() - 1);
  return folder + (radio ? L"/RecAudio.dat" : L"/RecVideo.dat");
}

// Status 3 gives 287; 0, 9 and negative values give 284.
int StatusTextId(int status) { return status >= 1 && status <= 3 ? 284 + status : 284; }

// Equal start times give 0 in both directions, as a strict ordering needs.
int RecordStartLater(DWORD_PTR a, DWORD_PTR b) { return Of(a).m_tStart > Of(b).m_tStart ? 1 : 0; }
int RecordTitleLess(DWORD_PTR a, DWORD_PTR b) {
  return wcscmp(Of(a).m_strTitle.GetString(), Of(b).m_strTitle.GetString()) < 0 ? 1 : 0;
}
int RecordStatusLess(DWORD_PTR a, DWORD_PTR b) { return Of(a).m_nStatus < Of(b).m_nStatus ? 1 : 0; }

bool IsDeletableRecording(const CString& path, const std::vector<CString>& folders) {
  static const wchar_t* const kExtensions[] = {L".mpg", L".mpeg", L".mpa", L".ts", L".avi", L".wav",
                                               L".wmv", L".wma", L".mp4", L".m4a", L".vob"};
  std::wstring name(path.GetString());
  // Takes the last dot of the whole path. If that dot is in a folder name, the "extension"
  // contains a separator and matches no entry, so the file is refused.
  const size_t dot = name.find_last_of(L'.');
  if (dot == std::wstring::npos) return false;
  std::wstring extension = name.substr(dot);
  // The table is lower case, so "b.TS" has to become ".ts" before the comparison.
  std::transform(extension.begin(), extension.end(), extension.begin(), [](wchar_t c) { return std::towlower(c); });
  if (std::find_if(std::begin(kExtensions), std::end(kExtensions), [&](const wchar_t* e) { return extension == e; }) ==
      std::end(kExtensions))
    return false;
  // Resolved only after the extension has passed, since this step reads the file system.
  const fs::path file = Resolved(path);
  return std::any_of(folders.begin(), folders.end(), [&](const CString& folder) {
    return !folder.IsEmpty() && Inside(file, Resolved(folder));
  });
}

// The count covers the files the rule refuses. Each file is judged on its own, so one refused path
// does not stop the rest.
int DeleteRecordingFiles(const CRecProgInfo& record, const std::vector<CString>& folders) {
  int kept = 0;
  for (const CRecFileState& file : record.m_Files) {
    if (!IsDeletableRecording(file.m_strPath, folders)) {
      ++kept;
      continue;
    }
    std::error_code ec;
    fs::remove(fs::path(CStringA(file.m_strPath).GetString()), ec);  // a file already gone is no failure
  }
  return kept;
}

bool DeleteRecordAndFiles(const CString& recordFile, const CRecProgInfo& record, const std::vector<CString>& folders) {
  // The stored record is matched without its file list: the files are deleted here, under the rule.
  CRecProgInfo match(record);
  // Done on a copy, because the caller's record must keep its list for DeleteRecordingFiles below.
  match.m_Files.clear();
  const bool rewritten = ZANTITV::PROGRAM::DeleteRecord(recordFile, match);
  DeleteRecordingFiles(record, folders);
  return rewritten;
}

void DeleteAllRecordings(const CString& recordFile, const std::vector<CRecProgInfo>& records,
                         const std::vector<CString>& folders) {
  // The recordings go first, so an interruption partway leaves the record file that names them.
  for (const CRecProgInfo& record : records) DeleteRecordingFiles(record, folders);
  std::error_code ec;
  fs::remove(fs::path(CStringA(recordFile).GetString()), ec);
}

// The radio flag matters only for 8 and 10, and the source kind only for 9.
CString FormatNameOfCode(int code, int sourceKind, bool radio) {
  switch (code) {
    case 0: return L"MPEG1";
    case 1: return L"MPEG2";
    case 2: return L"VCD";
    case 3: return L"SVCD";
    case 4: return L"DVD";
    case 5: return L"AVI";
    case 6: return L"AUDIOONLY";
    case 7: return L"WAV";
    case 8:
    case 10: return radio ? L"WMA" : L"WMV";
    case 9: return H264NameOf(sourceKind);
    default: return L"DVD";
  }
}

}  // namespace zanti::record
