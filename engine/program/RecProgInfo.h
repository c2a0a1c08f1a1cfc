// RecProgInfo.h: the recorded-programme records and their files "RecVideo.dat" and
// "RecAudio.dat" (a sequence of archived CRecProgInfo objects, appended one archive per
// recording).
// The main frame appends a record when a recording stops; the recorded-programme pages list,
// delete and clear. Used from one thread at a time. Every rewrite goes through a temporary
// file and a rename, so a read or write error never loses the stored history.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/Archive.h"
#include "platform/base/CString.h"
#include "platform/base/Object.h"

class CRecFileState : public CObject {
  DECLARE_SERIAL(CRecFileState)
 public:
  CRecFileState() = default;
  CRecFileState(const CString& path, BOOL state) : m_strPath(path), m_bState(state) {}
  CRecFileState(const CRecFileState& o) : CObject(), m_strPath(o.m_strPath), m_bState(o.m_bState) {}
  CRecFileState& operator=(const CRecFileState& o);
  void Serialize(CArchive& ar) override;

  CString m_strPath;
  BOOL m_bState = TRUE;  // FALSE: the file is faulty
};

class CRecProgInfo : public CObject {
  DECLARE_SERIAL(CRecProgInfo)
 public:
  CRecProgInfo() = default;
  // Every field, the spare value and the files included.
  CRecProgInfo(const CRecProgInfo& other);
  CRecProgInfo& operator=(const CRecProgInfo& other);

  // Loading appends the files read to the existing list; counts are checked against the data.
  void Serialize(CArchive& ar) override;
  // Everything but the spare value; the file list is replaced.
  void Copy(const CRecProgInfo& other);
  // Same start, texts, numbers, end to the minute with seconds at most 1 apart, and file
  // paths equal without case as far as the shorter list goes.
  bool IsSame(const CRecProgInfo& other) const;

  CString m_strTitle;
  CString m_strText2;
  CString m_strText3;
  int64_t m_tStart = 0;  // seconds since 1970 (UTC)
  int64_t m_tEnd = 0;
  CString m_strText4;
  int32_t m_nSourceKind = 0;
  int32_t m_nProgramValue = 0;
  int32_t m_nFormat = 0;
  int32_t m_nStatus = 0;  // 0 normal, 3 stopped before its planned end
  int32_t m_nKind = 0;
  std::vector<CRecFileState> m_Files;
  int32_t m_nSpare = 0;  // not stored
};

namespace ZANTITV::PROGRAM {

// Every record of a file in order; records after a damaged one are not read. Answers false
// (with the records before the damage in out) when the file is damaged or unreadable; a
// missing file is an empty list and true. Reading never changes the file.
bool ReadRecordFile(const CString& path, std::vector<CRecProgInfo>* out);
// The records as one archive, as a rewrite stores them.
std::string StoreRecords(const std::vector<CRecProgInfo>& records);
// Appends one record as a one-object archive; on a write error the file is cut back to its
// old length. Before writing, the end becomes now and the status 3 when now is before the
// planned end.
bool AppendRecord(const CString& path, CRecProgInfo record, int64_t now);
// Rewrites the file without the first record that IsSame as chosen, then deletes the chosen
// record's media files (failures ignored). False, and nothing changed, when the file cannot
// be read whole or rewritten.
bool DeleteRecord(const CString& path, const CRecProgInfo& chosen);
// Deletes every media file of every record, then the file itself.
void DeleteAllRecords(const CString& path, std::vector<CRecProgInfo>* records);

}  // namespace ZANTITV::PROGRAM
