// RecProgInfo.cpp: record serialisation, sameness and the record-file operations.
#include "engine/program/RecProgInfo.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/program/UserFolders.h"

using ZANTITV::PROGRAM::ArchiveError;
using ZANTITV::PROGRAM::ProgramArchive;

// --- CRecFileState ---

void CRecFileState::Serialize(ProgramArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteString(m_strPath);
    ar.WriteInt32(m_bState ? 1 : 0);
  } else {
    m_strPath = ar.ReadString();
    m_bState = ar.ReadInt32() == 1;
  }
}

// --- CRecProgInfo ---

void CRecProgInfo::Serialize(ProgramArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteString(m_strTitle);
    ar.WriteString(m_strText2);
    ar.WriteString(m_strText3);
    ar.WriteTime(m_tStart);
    ar.WriteTime(m_tEnd);
    ar.WriteString(m_strText4);
    ar.WriteInt32(m_nFormat);
    ar.WriteInt32(m_nStatus);
    ar.WriteInt32(m_nKind);
    ar.WriteInt32(m_nSourceKind);
    ar.WriteInt32(m_nProgramValue);
    ar.WriteInt32(static_cast<int32_t>(m_Files.size()));
    for (auto& f : m_Files) f.Serialize(ar);
    return;
  }
  m_strTitle = ar.ReadString();
  m_strText2 = ar.ReadString();
  m_strText3 = ar.ReadString();
  m_tStart = ar.ReadTime();
  m_tEnd = ar.ReadTime();
  m_strText4 = ar.ReadString();
  m_nFormat = ar.ReadInt32();
  m_nStatus = ar.ReadInt32();
  m_nKind = ar.ReadInt32();
  m_nSourceKind = ar.ReadInt32();
  m_nProgramValue = ar.ReadInt32();
  uint32_t count = static_cast<uint32_t>(ar.ReadInt32());
  if (count > ar.Remaining() / 8) throw ArchiveError("file count beyond the archive");  // a file takes 8 bytes at least
  for (uint32_t i = 0; i < count; ++i) {
    CRecFileState f;
    f.Serialize(ar);
    m_Files.push_back(f);
  }
}

void CRecProgInfo::Copy(const CRecProgInfo& other) {
  int32_t spare = m_nSpare;
  *this = other;
  m_nSpare = spare;
}

bool CRecProgInfo::IsSame(const CRecProgInfo& o) const {
  if (m_tStart != o.m_tStart) return false;
  if (m_strText2 != o.m_strText2 || m_strTitle != o.m_strTitle || m_strText3 != o.m_strText3 || m_strText4 != o.m_strText4)
    return false;
  if (m_nFormat != o.m_nFormat || m_nStatus != o.m_nStatus || m_nKind != o.m_nKind || m_nSourceKind != o.m_nSourceKind ||
      m_nProgramValue != o.m_nProgramValue)
    return false;
  time_t a = static_cast<time_t>(m_tEnd), b = static_cast<time_t>(o.m_tEnd);
  struct tm ta {}, tb {};
  localtime_r(&a, &ta);
  localtime_r(&b, &tb);
  if (ta.tm_year != tb.tm_year || ta.tm_mon != tb.tm_mon || ta.tm_mday != tb.tm_mday || ta.tm_hour != tb.tm_hour ||
      ta.tm_min != tb.tm_min || std::abs(ta.tm_sec - tb.tm_sec) > 1)
    return false;
  size_t n = std::min(m_Files.size(), o.m_Files.size());
  for (size_t i = 0; i < n; ++i)
    if (m_Files[i].m_strPath.CompareNoCase(o.m_Files[i].m_strPath) != 0) return false;
  return true;
}

namespace ZANTITV::PROGRAM {
namespace {

std::unique_ptr<ArchiveObject> MakeRecord(const std::string& name, uint16_t schema) {
  if (name != "CRecProgInfo" || schema != 1) return nullptr;
  return std::make_unique<CRecProgInfo>();
}

}  // namespace

bool ReadRecordFile(const CString& path, std::vector<CRecProgInfo>* out) {
  out->clear();
  std::string data;
  if (!ReadWholeFile(path, &data)) {
    struct stat st {};
    return ::stat(CStringA(path).GetString(), &st) != 0;  // missing: empty and fine
  }
  ProgramArchive ar(data);
  try {
    while (!ar.AtEnd()) {
      auto object = ar.ReadObject(MakeRecord);
      out->push_back(static_cast<CRecProgInfo&>(*object));
    }
  } catch (const ArchiveError&) {
    return false;
  }
  return true;
}

std::string StoreRecords(const std::vector<CRecProgInfo>& records) {
  ProgramArchive ar;
  for (CRecProgInfo r : records) ar.WriteObject(r);
  return ar.Bytes();
}

bool AppendRecord(const CString& path, CRecProgInfo record, int64_t now) {
  if (now < record.m_tEnd) record.m_nStatus = 3;
  record.m_tEnd = now;
  ProgramArchive ar;
  ar.WriteObject(record);
  const std::string& bytes = ar.Bytes();
  FILE* f = std::fopen(CStringA(path).GetString(), "ab");
  if (!f) return false;
  long before = std::ftell(f);
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fflush(f) == 0 && ok;
  if (!ok && before >= 0) (void)::ftruncate(::fileno(f), before);  // leave the old records as they were
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

bool DeleteRecord(const CString& path, const CRecProgInfo& chosen) {
  std::vector<CRecProgInfo> records;
  if (!ReadRecordFile(path, &records)) return false;
  for (auto it = records.begin(); it != records.end(); ++it) {
    if (!it->IsSame(chosen)) continue;
    records.erase(it);
    break;
  }
  if (!ReplaceFileAtomically(path, StoreRecords(records))) return false;
  for (const auto& f : chosen.m_Files) DeleteFileIfPresent(f.m_strPath);
  return true;
}

void DeleteAllRecords(const CString& path, std::vector<CRecProgInfo>* records) {
  for (const auto& r : *records)
    for (const auto& f : r.m_Files) DeleteFileIfPresent(f.m_strPath);
  records->clear();
  DeleteFileIfPresent(path);
}

}  // namespace ZANTITV::PROGRAM
