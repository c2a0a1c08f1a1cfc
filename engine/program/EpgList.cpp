// EpgList.cpp: merging, filtering and the cache layout of the guide model.
#include "engine/program/EpgList.h"

#include <ctime>

using ZANTITV::PROGRAM::ArchiveError;
using ZANTITV::PROGRAM::ArchiveObject;
using ZANTITV::PROGRAM::EngineRatingRecord;
using ZANTITV::PROGRAM::ProgramArchive;
using ZANTITV::PROGRAM::ProgramRatingEntry;

// --- CEpgAtscCAEntry ---

CEpgAtscCAEntry::CEpgAtscCAEntry(const ProgramRatingEntry& r)
    : m_nRegion(r.region),
      m_strRegionName(ProgramRatingEntry::GetText(r.RegionName, 35)),
      m_strAbbrevRating(ProgramRatingEntry::GetText(r.AbbrevRating, 11)),
      m_strRating(ProgramRatingEntry::GetText(r.Rating, 153)),
      m_strRatingDesc(ProgramRatingEntry::GetText(r.RatingDesc, 19)) {}

CEpgAtscCAEntry::CEpgAtscCAEntry(const EngineRatingRecord& r) : m_nRegion(r.region) {
  int count = std::max(0, std::min(r.pairCount, 50));
  m_nPairCount = count;
  for (int i = 0; i < count; ++i) m_Pairs.emplace_back(r.pairs[i][0], r.pairs[i][1]);
  m_strRatingDesc = ProgramRatingEntry::GetText(r.description, 20);
}

void CEpgAtscCAEntry::Serialize(ProgramArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteInt32(m_nRegion);
    ar.WriteString(m_strRegionName);
    ar.WriteString(m_strAbbrevRating);
    ar.WriteString(m_strRating);
    ar.WriteString(m_strRatingDesc);
    ar.WriteInt32(m_nPairCount);
    for (const auto& [dim, value] : m_Pairs) {
      ar.WriteInt32(dim);
      ar.WriteInt32(value);
    }
    return;
  }
  m_nRegion = ar.ReadInt32();
  m_strRegionName = ar.ReadString();
  m_strAbbrevRating = ar.ReadString();
  m_strRating = ar.ReadString();
  m_strRatingDesc = ar.ReadString();
  m_nPairCount = ar.ReadInt32();
  if (m_nPairCount < 0 || static_cast<uint64_t>(m_nPairCount) > ar.Remaining() / 8)
    throw ArchiveError("pair count beyond the archive");
  for (int i = 0; i < m_nPairCount; ++i) {
    int dim = ar.ReadInt32();
    m_Pairs.emplace_back(dim, ar.ReadInt32());
  }
}

// --- CEpgEntry ---

CEpgEntry::CEpgEntry(const CEpgEntry& o)
    : ArchiveObject(),
      m_nEventId(o.m_nEventId),
      m_nValue(o.m_nValue),
      m_strDescription(o.m_strDescription),
      m_strTitle(o.m_strTitle),
      m_tEnd(o.m_tEnd),
      m_tStart(o.m_tStart),
      m_nRating(o.m_nRating),
      m_pProgram(o.m_pProgram) {
  for (const auto& e : o.m_CAEntries) m_CAEntries.push_back(std::make_unique<CEpgAtscCAEntry>(*e));
}

CEpgEntry& CEpgEntry::operator=(const CEpgEntry& o) {
  if (this == &o) return *this;
  m_nEventId = o.m_nEventId;
  m_nValue = o.m_nValue;
  m_strDescription = o.m_strDescription;
  m_strTitle = o.m_strTitle;
  m_tEnd = o.m_tEnd;
  m_tStart = o.m_tStart;
  m_nRating = o.m_nRating;
  m_pProgram = o.m_pProgram;
  m_CAEntries.clear();
  for (const auto& e : o.m_CAEntries) m_CAEntries.push_back(std::make_unique<CEpgAtscCAEntry>(*e));
  return *this;
}

int CEpgEntry::AddCAEntry(const CEpgAtscCAEntry& entry) {
  m_CAEntries.push_back(std::make_unique<CEpgAtscCAEntry>(entry));
  return 1;
}
int CEpgEntry::AddCAFromRatingEntry(const ProgramRatingEntry& r) { return AddCAEntry(CEpgAtscCAEntry(r)); }
int CEpgEntry::AddCAFromEngineRecord(const EngineRatingRecord& r) { return AddCAEntry(CEpgAtscCAEntry(r)); }

const CEpgAtscCAEntry* CEpgEntry::FindCAEntry(int region) const {
  for (const auto& e : m_CAEntries)
    if (e->m_nRegion == region) return e.get();
  return nullptr;
}

const CEpgAtscCAEntry* CEpgEntry::GetFirstCAEntry() const { return m_CAEntries.empty() ? nullptr : m_CAEntries[0].get(); }

void CEpgEntry::Serialize(ProgramArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<uint32_t>(m_CAEntries.size()));
    for (auto& e : m_CAEntries) ar.WriteObject(*e);
    ar.WriteString(m_strTitle);
    ar.WriteString(m_strDescription);
    ar.WriteTime(m_tStart);
    ar.WriteTime(m_tEnd);
    ar.WriteInt32(m_nValue);
    ar.WriteInt32(m_nRating);
    return;
  }
  uint32_t count = ar.ReadCount();
  if (count > ar.Remaining() / 2) throw ArchiveError("entry count beyond the archive");
  for (uint32_t i = 0; i < count; ++i) {
    auto object = ar.ReadObject(ZANTITV::PROGRAM::MakeEpgObject);
    if (auto* ca = dynamic_cast<CEpgAtscCAEntry*>(object.get())) {
      object.release();
      m_CAEntries.emplace_back(ca);
    }
  }
  m_strTitle = ar.ReadString();
  m_strDescription = ar.ReadString();
  m_tStart = ar.ReadTime();
  m_tEnd = ar.ReadTime();
  m_nValue = ar.ReadInt32();
  m_nRating = ar.ReadInt32();
  m_nEventId = -1;
}

// --- CEpgList ---

void CEpgList::MergeLocked(const CEpgEntry& n) {
  for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it) {
    CEpgEntry& e = **it;
    bool startInside = n.m_tStart >= e.m_tStart && n.m_tStart < e.m_tEnd;
    bool endInside = n.m_tEnd > e.m_tStart && n.m_tEnd <= e.m_tEnd;
    bool covers = n.m_tStart <= e.m_tStart && n.m_tEnd >= e.m_tEnd;
    if (startInside || endInside || covers) {
      e = n;  // keeps its place and its owner
      return;
    }
    if (n.m_tEnd <= e.m_tStart) {
      auto copy = std::make_unique<CEpgEntry>(n);
      copy->m_pOwner = this;
      m_Entries.insert(it, std::move(copy));
      return;
    }
  }
  auto copy = std::make_unique<CEpgEntry>(n);
  copy->m_pOwner = this;
  m_Entries.push_back(std::move(copy));
}

void CEpgList::AddEntry(const CEpgEntry& entry) {
  std::lock_guard<std::mutex> lock(m_Lock);
  MergeLocked(entry);
}

std::unique_ptr<CEpgEntry> CEpgList::GetEntry(int index) const {
  std::lock_guard<std::mutex> lock(m_Lock);
  if (index < 0 || index >= static_cast<int>(m_Entries.size())) return nullptr;
  auto copy = std::make_unique<CEpgEntry>(*m_Entries[static_cast<size_t>(index)]);
  copy->m_pOwner = this;
  return copy;
}

int CEpgList::GetCount() const {
  std::lock_guard<std::mutex> lock(m_Lock);
  return static_cast<int>(m_Entries.size());
}

std::unique_ptr<CEpgList> CEpgList::CreateFilteredCopy(int month, int day) const {
  auto out = std::make_unique<CEpgList>();
  out->m_nServiceId = m_nServiceId;
  std::lock_guard<std::mutex> lock(m_Lock);
  for (const auto& e : m_Entries) {
    time_t start = static_cast<time_t>(e->m_tStart);
    struct tm local {};
    if (!localtime_r(&start, &local)) continue;
    if (local.tm_mon + 1 == month && local.tm_mday == day) out->MergeLocked(*e);
  }
  return out;
}

void CEpgList::DeleteAllEntries() {
  std::lock_guard<std::mutex> lock(m_Lock);
  m_Entries.clear();
}

void CEpgList::Serialize(ProgramArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteInt32(m_nServiceId);
    ar.WriteInt32(m_nFrequency);
    ar.WriteInt32(static_cast<int32_t>(m_Entries.size()));
    for (auto& e : m_Entries) ar.WriteObject(*e);
    return;
  }
  m_nServiceId = ar.ReadInt32();
  m_nFrequency = ar.ReadInt32();
  uint32_t count = static_cast<uint32_t>(ar.ReadInt32());
  if (count > ar.Remaining() / 2) throw ArchiveError("event count beyond the archive");
  for (uint32_t i = 0; i < count; ++i) {
    auto object = ar.ReadObject(ZANTITV::PROGRAM::MakeEpgObject);
    auto* entry = dynamic_cast<CEpgEntry*>(object.get());
    if (!entry || entry->m_tEnd < ar.LoadTime()) continue;  // ended events and other objects go
    object.release();
    entry->m_pOwner = this;
    m_Entries.emplace_back(entry);
  }
}

namespace ZANTITV::PROGRAM {

std::unique_ptr<ArchiveObject> MakeEpgObject(const std::string& name, uint16_t schema) {
  if (name == "CEpgList" && schema == 2) return std::make_unique<CEpgList>();
  if (name == "CEpgEntry" && schema == 1) return std::make_unique<CEpgEntry>();
  if (name == "CEpgAtscCAEntry" && schema == 1) return std::make_unique<CEpgAtscCAEntry>();
  return nullptr;
}

}  // namespace ZANTITV::PROGRAM
