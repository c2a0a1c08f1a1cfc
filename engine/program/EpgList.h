// EpgList.h: the programme-guide model: the events of one service (CEpgList), one event
// (CEpgEntry) and one content-advisory entry of an event (CEpgAtscCAEntry), with their layout
// in the guide cache.
// The control layer's guide collection thread merges events into the lists while the
// user-interface thread reads them: every event operation of a list holds the list's mutex for
// its whole run, and reads hand out copies, so no caller keeps a pointer into a list that a
// merge may overwrite. Serialize takes no lock: the control layer stores and loads the lists
// while no collection runs.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/program/BaseProgramInfo.h"
#include "platform/base/Archive.h"
#include "platform/base/Object.h"
#include "platform/sys/ThreadSafety.h"

class CEpgList;

class CEpgAtscCAEntry : public CObject {
  DECLARE_SERIAL(CEpgAtscCAEntry)
 public:
  CEpgAtscCAEntry() = default;
  CEpgAtscCAEntry(const CEpgAtscCAEntry& other);
  CEpgAtscCAEntry& operator=(const CEpgAtscCAEntry& other);
  explicit CEpgAtscCAEntry(const ZANTITV::PROGRAM::ProgramRatingEntry& rating);
  explicit CEpgAtscCAEntry(const ZANTITV::PROGRAM::EngineRatingRecord& record);
  void Serialize(CArchive& ar) override;

  int m_nRegion = 0;
  CString m_strRegionName;
  CString m_strAbbrevRating;
  CString m_strRating;
  CString m_strRatingDesc;
  int m_nPairCount = 0;
  std::vector<std::pair<int, int>> m_Pairs;  // (dimension index, rating value)
};

class CEpgEntry : public CObject {
  DECLARE_SERIAL(CEpgEntry)
 public:
  CEpgEntry() = default;
  // Copies every member and each content-advisory entry; the owner stays unset.
  CEpgEntry(const CEpgEntry& other);
  // Every member but the owner.
  CEpgEntry& operator=(const CEpgEntry& other);
  void Assign(const CEpgEntry& other) { *this = other; }

  // Content-advisory entries are read as new objects of their own class only.
  void Serialize(CArchive& ar) override;

  // Each appends and answers 1.
  int AddCAEntry(const CEpgAtscCAEntry& entry);
  int AddCAFromRatingEntry(const ZANTITV::PROGRAM::ProgramRatingEntry& rating);
  int AddCAFromEngineRecord(const ZANTITV::PROGRAM::EngineRatingRecord& record);
  // The entry stays owned by the event.
  const CEpgAtscCAEntry* FindCAEntry(int region) const;
  const CEpgAtscCAEntry* GetFirstCAEntry() const;
  void DeleteAllCAEntries() { m_CAEntries.clear(); }
  int GetCACount() const { return static_cast<int>(m_CAEntries.size()); }
  // The programme the guide pages show the event for; not owned, not stored.
  void SetProgramInfo(const ZANTITV::PROGRAM::BaseProgramInfo* program) { m_pProgram = program; }
  const ZANTITV::PROGRAM::BaseProgramInfo* GetProgramInfo() const { return m_pProgram; }
  const CEpgList* GetOwner() const { return m_pOwner; }

  int m_nEventId = -1;
  int m_nValue = 0;
  CString m_strDescription;
  CString m_strTitle;
  int64_t m_tEnd = 0;    // seconds since 1970 (UTC)
  int64_t m_tStart = 0;
  int m_nRating = 0;

 private:
  friend class CEpgList;
  const CEpgList* m_pOwner = nullptr;
  std::vector<std::unique_ptr<CEpgAtscCAEntry>> m_CAEntries;
  const ZANTITV::PROGRAM::BaseProgramInfo* m_pProgram = nullptr;
};

class CEpgList : public CObject {
  DECLARE_SERIAL(CEpgList)
 public:
  CEpgList() = default;
  CEpgList(const CEpgList&) = delete;
  CEpgList& operator=(const CEpgList&) = delete;

  // Loading drops events that ended before the system time when loading begins (the test
  // clock's, under it). Events are read as new CEpgEntry objects only: another class, a null
  // object or a reference to an earlier object is damage (CArchiveException), and the events
  // read so far stay.
  void Serialize(CArchive& ar) override NO_THREAD_SAFETY_ANALYSIS;  // no lock: see above

  // Merges a copy: the first stored event it overlaps takes its values, else it goes in
  // before the first event that starts at or after its end, else at the end.
  void AddEntry(const CEpgEntry& entry);
  // A copy of the event at index, or null outside the list.
  std::unique_ptr<CEpgEntry> GetEntry(int index) const;
  int GetCount() const;
  // A new list (service id kept, frequency 0) of copies of the events whose local start
  // falls on month (1-12) and day.
  std::unique_ptr<CEpgList> CreateFilteredCopy(int month, int day) const;
  void DeleteAllEntries();

  int m_nFrequency = 0;  // frequency + offset of the service
  int m_nServiceId = 0;

 private:
  void MergeLocked(const CEpgEntry& entry) REQUIRES(m_Lock);
  bool IsOrderedLocked() const REQUIRES(m_Lock);

  std::vector<std::unique_ptr<CEpgEntry>> m_Entries GUARDED_BY(m_Lock);
  // Guarded by m_Lock: the events lie in time order, each a span of its own that ends before
  // the next starts, so a merge finds its place by halving. A merge that breaks this (an event
  // over two, one of no length, a loaded list out of order) keeps the list to the full walk.
  bool m_bOrdered = true;
  mutable zplatform::sys::Mutex m_Lock;
};

