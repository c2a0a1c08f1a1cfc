// RecProgInfo.cpp: record serialisation, sameness and the record-file operations.
#include "engine/program/RecProgInfo.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "engine/program/ArchiveBytes.h"
#include "engine/program/WholeFile.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"

// Archives recorded-programme records and maintains the files that hold them. An append adds a
// separate archive to the end of the file, while a deletion reads the whole list, drops one record
// and replaces the file with a single archive. The reader therefore meets both repeated class
// headers and references to an earlier header. Both Serialize methods fix the stored field order,
// so their storing and loading halves must change together. Archive and file errors arrive as
// CException pointers, which the file operations delete and turn into a false answer.
IMPLEMENT_SERIAL(CRecFileState, CObject, 1)
IMPLEMENT_SERIAL(CRecProgInfo, CObject, 1)

// --- CRecFileState ---

CRecFileState& CRecFileState::operator=(const CRecFileState& o) {
  m_strPath = o.m_strPath;
  m_bState = o.m_bState;
  return *this;
}

void CRecFileState::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_strPath << static_cast<int>(m_bState ? 1 : 0);
  } else {
    int state = 0;
    ar >> m_strPath >> state;
    // Only a stored 1 reads as true; a value such as 2 gives false.
    m_bState = state == 1;
  }
}

// --- CRecProgInfo ---

CRecProgInfo::CRecProgInfo(const CRecProgInfo& o) : CObject() {
  // Copy leaves the spare value out, so this constructor and the assignment operator carry it over
  // themselves.
  Copy(o);
  m_nSpare = o.m_nSpare;
}

CRecProgInfo& CRecProgInfo::operator=(const CRecProgInfo& o) {
  Copy(o);
  m_nSpare = o.m_nSpare;
  return *this;
}

void CRecProgInfo::Copy(const CRecProgInfo& o) {
  if (this == &o) return;
  m_strTitle = o.m_strTitle;
  m_strText2 = o.m_strText2;
  m_strText3 = o.m_strText3;
  m_tStart = o.m_tStart;
  m_tEnd = o.m_tEnd;
  m_strText4 = o.m_strText4;
  m_nSourceKind = o.m_nSourceKind;
  m_nProgramValue = o.m_nProgramValue;
  m_nFormat = o.m_nFormat;
  m_nStatus = o.m_nStatus;
  m_nKind = o.m_nKind;
  m_Files = o.m_Files;
}

void CRecProgInfo::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_strTitle << m_strText2 << m_strText3;
    zplatform::base::StoreTime(ar, m_tStart);
    zplatform::base::StoreTime(ar, m_tEnd);
    ar << m_strText4;
    // The numbers are stored as format, status, kind, source kind and programme value, which is
    // not the order of their declaration. The loading half reads them in this same order.
    ar << static_cast<int>(m_nFormat) << static_cast<int>(m_nStatus) << static_cast<int>(m_nKind)
       << static_cast<int>(m_nSourceKind) << static_cast<int>(m_nProgramValue);
    ar << static_cast<int>(m_Files.size());
    for (auto& f : m_Files) f.Serialize(ar);
    return;
  }
  ar >> m_strTitle >> m_strText2 >> m_strText3;
  m_tStart = zplatform::base::LoadTime(ar);
  m_tEnd = zplatform::base::LoadTime(ar);
  ar >> m_strText4;
  int format = 0, status = 0, kind = 0, sourceKind = 0, value = 0;
  ar >> format >> status >> kind >> sourceKind >> value;
  m_nFormat = format;
  m_nStatus = status;
  m_nKind = kind;
  m_nSourceKind = sourceKind;
  m_nProgramValue = value;
  // The count is written as a signed int but read as unsigned, so a damaged negative value becomes
  // a huge one and fails the check below.
  DWORD count = 0;
  ar >> count;
  // A file takes 8 bytes at least: a damaged count never drives an allocation.
  if (count > ar.GetRemainingBytes() / 8) AfxThrowArchiveException(CArchiveException::badIndex);
  for (DWORD i = 0; i < count; ++i) {
    CRecFileState f;
    f.Serialize(ar);
    m_Files.push_back(f);
  }
}

bool CRecProgInfo::IsSame(const CRecProgInfo& o) const {
  if (m_tStart != o.m_tStart) return false;
  if (m_strText2 != o.m_strText2 || m_strTitle != o.m_strTitle || m_strText3 != o.m_strText3 || m_strText4 != o.m_strText4)
    return false;
  if (m_nFormat != o.m_nFormat || m_nStatus != o.m_nStatus || m_nKind != o.m_nKind || m_nSourceKind != o.m_nSourceKind ||
      m_nProgramValue != o.m_nProgramValue)
    return false;
  // The ends are compared as local calendar fields, and only the seconds have a tolerance.
  // 12:00:10 and 12:00:11 match, but 12:00:59 and 12:01:00 do not, because the minute differs.
  time_t a = static_cast<time_t>(m_tEnd), b = static_cast<time_t>(o.m_tEnd);
  struct tm ta {}, tb {};
  localtime_r(&a, &ta);
  localtime_r(&b, &tb);
  if (ta.tm_year != tb.tm_year || ta.tm_mon != tb.tm_mon || ta.tm_mday != tb.tm_mday || ta.tm_hour != tb.tm_hour ||
      ta.tm_min != tb.tm_min || std::abs(ta.tm_sec - tb.tm_sec) > 1)
    return false;
  // Files beyond the shorter list are not compared, so a record without files matches on its other
  // fields alone.
  size_t n = std::min(m_Files.size(), o.m_Files.size());
  for (size_t i = 0; i < n; ++i)
    if (m_Files[i].m_strPath.CompareNoCase(o.m_Files[i].m_strPath) != 0) return false;
  return true;
}

namespace ZANTITV::PROGRAM {

bool ReadRecordFile(const CString& path, std::vector<CRecProgInfo>* out) {
  out->clear();
  CFile file;
  CFileException error;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error))
    return error.m_cause == CFileException::fileNotFound;  // missing: empty and fine
  bool ok = true;
  // Objects read stay alive until the archive is done: a reference to an earlier object
  // (never written here) answers the same pointer again, which counts as damage.
  std::vector<std::unique_ptr<CRecProgInfo>> read;
  try {
    CArchive ar(&file, CArchive::load);
    // The file stores no record count; reading goes on until no bytes remain. Leftover bytes that
    // form no object therefore count as damage.
    while (ar.GetRemainingBytes() > 0) {
      CRecProgInfo* record = nullptr;
      ar >> record;  // the class header may repeat: every append brings its own
      if (!record) AfxThrowArchiveException(CArchiveException::badClass);
      // This check has to come before the pointer is stored: two owners of one object would delete
      // it twice.
      for (const auto& r : read)
        if (r.get() == record) AfxThrowArchiveException(CArchiveException::badIndex);
      read.emplace_back(record);
      // The caller gets a copy, which outlives the objects held here and stays in the list when a
      // later record turns out damaged.
      out->push_back(*record);
    }
  } catch (CException* e) {
    e->Delete();
    ok = false;
  }
  return ok;
}

std::string StoreRecords(const std::vector<CRecProgInfo>& records) {
  // With one archive for the whole list the class header is written once, and later records only
  // refer to it.
  return StoreToBytes([&records](CArchive& ar) {
    for (const auto& r : records) ar << static_cast<const CObject*>(&r);
  });
}

bool AppendRecord(const CString& path, CRecProgInfo record, int64_t now) {
  // The planned end must be compared before the next line overwrites it. With a planned end of
  // 6600 and now 5000, the record gets status 3 and end 5000.
  if (now < record.m_tEnd) record.m_nStatus = 3;
  record.m_tEnd = now;
  std::string bytes;
  // The bytes are built in memory before the file is opened, so a failure here leaves the file
  // untouched.
  try {
    bytes = StoreToBytes([&record](CArchive& ar) { ar << static_cast<const CObject*>(&record); });
  } catch (CException* e) {
    e->Delete();
    return false;
  }
  CFile file;
  // modeNoTruncate keeps the existing records; modeCreate alone would empty the file.
  if (!file.Open(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite)) return false;
  ULONGLONG before = 0;
  try {
    before = file.SeekToEnd();
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.Flush();
    file.Close();
  } catch (CException* e) {
    e->Delete();
    try {
      file.SetLength(before);  // leave the old records as they were
    } catch (CException* again) {
      again->Delete();
    }
    return false;
  }
  return true;
}

bool DeleteRecord(const CString& path, const CRecProgInfo& chosen) {
  std::vector<CRecProgInfo> records;
  // A damaged file is refused, because a rewrite from the partial list would drop the records
  // after the damage.
  if (!ReadRecordFile(path, &records)) return false;
  for (auto it = records.begin(); it != records.end(); ++it) {
    if (!it->IsSame(chosen)) continue;
    records.erase(it);
    // The erase makes the iterator invalid, so the loop has to end here; this also limits the
    // removal to one record.
    break;
  }
  std::string bytes;
  try {
    bytes = StoreRecords(records);
  } catch (CException* e) {
    e->Delete();
    return false;
  }
  // The rewrite comes before the media files are deleted, so a failed rewrite leaves the record
  // and its recordings together.
  if (!ReplaceFileAtomically(path, bytes)) return false;
  for (const auto& f : chosen.m_Files) DeleteFileIfPresent(f.m_strPath);
  return true;
}

void DeleteAllRecords(const CString& path, std::vector<CRecProgInfo>* records) {
  // The paths come from the caller's list, not from the record file, so they must be used before
  // the list is cleared.
  for (const auto& r : *records)
    for (const auto& f : r.m_Files) DeleteFileIfPresent(f.m_strPath);
  records->clear();
  DeleteFileIfPresent(path);
}

}  // namespace ZANTITV::PROGRAM
