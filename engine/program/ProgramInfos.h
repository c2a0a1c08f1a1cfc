// ProgramInfos.h: the programme list of one source, bound to its enciphered list file.
// Owned by the programme collector (or by the scan that builds it until the collector takes
// it); used from one thread at a time. The list owns its records. Searches that find nothing
// throw std::invalid_argument with a fixed text, which callers catch. A list destroyed with
// changes pending saves itself first.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/core/Object.h"
#include "engine/program/BaseProgramInfo.h"
#include "platform/base/CString.h"

struct IXmlReader;

namespace ZANTITV::PROGRAM {

class ProgramInfos : public BASE::Object {
 public:
  // Bound to an existing file; empty until Load.
  explicit ProgramInfos(const CString& path);
  // A new, modified list at "<documents>/ZantiTV/PI_<local time>.xml" (made unique).
  ProgramInfos();
  virtual ~ProgramInfos();
  ProgramInfos(const ProgramInfos&) = delete;
  ProgramInfos& operator=(const ProgramInfos&) = delete;

  LPCWSTR GetClassName() const override { return L"ProgramInfos"; }

  // --- the file ---
  // 1 when the file was read, deciphered and parsed as a "programs" list; 0 otherwise (the
  // list is then empty, and the owner must not save it over the file). The file is deciphered
  // and read piece by piece: no copy of it, and no tree of its elements, is ever held whole.
  int Load();
  // Enciphers into a temporary file beside the list file and renames it into place; 1 when
  // written or when nothing was pending, 0 when writing failed (the old file stays).
  int Save();
  // The bytes Save would write, before enciphering (for tests and the benchmarks).
  bool BuildDocument(std::string* bytes);
  // Reads a deciphered document; 1 on success.
  int ReadDocument(const std::string& bytes);
  int IsModified() const;
  void ClearModified();
  void DeleteListFile();
  const CString& GetFilePath() const { return m_Path; }
  void SetFilePath(const CString& path) { m_Path = path; }

  // --- membership (each marks the list modified) ---
  void AddProgram(BaseProgramInfo* record);
  void InsertProgram(int index, BaseProgramInfo* record);
  void RemoveProgram(int index);
  void RemoveProgramPtr(BaseProgramInfo* record);
  void DeleteProgram(BaseProgramInfo* record) { RemoveProgramPtr(record); }
  void RemoveAll();
  void SortByUid();

  // --- access ---
  int GetCount() const { return static_cast<int>(m_Programs.size()); }
  // index must lie below GetCount().
  BaseProgramInfo* GetAt(int index) const { return m_Programs[static_cast<size_t>(index)].get(); }
  void SetUser(const CString& v) { user = v; m_bModified = 1; }
  void SetType(const CString& v) { type = v; m_bModified = 1; }
  void SetSubtype(const CString& v) { subtype = v; m_bModified = 1; }
  int GetCountryCode() const;

  // --- searches: the record stays owned by the list ---
  // kind 0 any, 1 television, 2 radio.
  BaseProgramInfo* Find(const CString& channel, int kind, int includeScrambled);
  BaseProgramInfo* Find(int uid, int includeScrambled);
  BaseProgramInfo* Find(int frequency, int serviceId, int includeScrambled);
  BaseProgramInfo* FindNext(int forward, int uid, int includeScrambled, int kind);

  // --- the list's attributes, read and written directly by the collector and the pages ---
  CString user;
  CString name, device, type, subtype, country, region, tvout, join;

 private:
  // The records and attributes of a list document from the reader; 1 on success.
  int ReadFrom(IXmlReader* reader);
  bool Eligible(const BaseProgramInfo& p, int includeScrambled, int kind) const;
  BaseProgramInfo* FirstEligible(int includeScrambled, int kind);

  LOG::Logger* m_pLogger;  // may be null: lines are then skipped
  CString m_Path;
  int m_bModified = 0;
  std::vector<std::unique_ptr<BaseProgramInfo>> m_Programs;
};

}  // namespace ZANTITV::PROGRAM
