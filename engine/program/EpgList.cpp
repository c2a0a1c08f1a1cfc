// EpgList.cpp: merging, filtering and the cache layout of the guide model.
#include "engine/program/EpgList.h"

#include <algorithm>

#include "platform/base/Exception.h"
#include "platform/sys/CTime.h"

using ZANTITV::PROGRAM::EngineRatingRecord;
using ZANTITV::PROGRAM::ProgramRatingEntry;

// Keeps the events of one service in a list that accepts new ones by overlap, hands out copies,
// picks out a single day, and stores and loads itself through an archive. AddEntry and
// CreateFilteredCopy both go through MergeLocked, which expects the list's mutex to be held and
// chooses between a binary search and a full walk by m_bOrdered. On loading, a list reads its
// events and each event its advisory entries through ReadNewObject, so damaged data ends in an
// archive exception. The storing and loading halves of each Serialize must keep the same field
// order.
IMPLEMENT_SERIAL(CEpgAtscCAEntry, CObject, 1)
IMPLEMENT_SERIAL(CEpgEntry, CObject, 1)
IMPLEMENT_SERIAL(CEpgList, CObject, 2)

namespace {

// A new object of exactly class T. The archive numbers it as a null object: no reference can
// reach an object this list may delete later.
template <typename T>
std::unique_ptr<T> ReadNewObject(CArchive& ar) {
  UINT schema = 0;
  DWORD obTag = 0;
  CRuntimeClass* cls = ar.ReadClass(RUNTIME_CLASS(T), &schema, &obTag);
  // The class comes back null both for a null object and for a reference to an object read
  // earlier; neither yields a new T, so both count as damage.
  if (!cls) AfxThrowArchiveException(CArchiveException::badIndex);
  // An exact match is required: the object built below is a plain T, so a derived class in the
  // data would be read with the wrong layout.
  if (cls != RUNTIME_CLASS(T)) AfxThrowArchiveException(CArchiveException::badClass);
  auto object = std::make_unique<T>();
  // Takes the object's number before Serialize runs, since nested objects and classes take the
  // numbers after it. Without this step later class references in the archive would point at the
  // wrong slot.
  ar.MapObject(nullptr);
  ar.SetObjectSchema(schema);
  object->Serialize(ar);
  return object;
}

}  // namespace

// --- CEpgAtscCAEntry ---

CEpgAtscCAEntry::CEpgAtscCAEntry(const CEpgAtscCAEntry& o) : CObject() { *this = o; }

// The copy constructor runs through this assignment too, so a field added to the class has to be
// added here or both kinds of copy lose it.
CEpgAtscCAEntry& CEpgAtscCAEntry::operator=(const CEpgAtscCAEntry& o) {
  m_nRegion = o.m_nRegion;
  m_strRegionName = o.m_strRegionName;
  m_strAbbrevRating = o.m_strAbbrevRating;
  m_strRating = o.m_strRating;
  m_strRatingDesc = o.m_strRatingDesc;
  m_nPairCount = o.m_nPairCount;
  m_Pairs = o.m_Pairs;
  return *this;
}

CEpgAtscCAEntry::CEpgAtscCAEntry(const ProgramRatingEntry& r)
    : m_nRegion(r.region),
      m_strRegionName(ProgramRatingEntry::GetText(r.RegionName, 35)),
      m_strAbbrevRating(ProgramRatingEntry::GetText(r.AbbrevRating, 11)),
      m_strRating(ProgramRatingEntry::GetText(r.Rating, 153)),
      m_strRatingDesc(ProgramRatingEntry::GetText(r.RatingDesc, 19)) {}

// Fills only the region, the pairs and the description; the region name and both rating texts stay
// empty. Pairs beyond kMaxPairs are dropped, and m_nPairCount starts out equal to the number kept.
CEpgAtscCAEntry::CEpgAtscCAEntry(const EngineRatingRecord& r) : m_nRegion(r.region) {
  const int count = static_cast<int>(std::min<size_t>(r.pairs.size(), EngineRatingRecord::kMaxPairs));
  m_nPairCount = count;
  for (int i = 0; i < count; ++i) m_Pairs.emplace_back(r.pairs[i][0], r.pairs[i][1]);
  m_strRatingDesc = ProgramRatingEntry::GetText(r.description.c_str(), std::min<size_t>(r.description.size(), 20));
}

void CEpgAtscCAEntry::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The count written is the number of pairs that follow, whatever m_nPairCount says:
    // a disagreeing count would shift every object after this one.
    ar << m_nRegion << m_strRegionName << m_strAbbrevRating << m_strRating << m_strRatingDesc
       << static_cast<int>(m_Pairs.size());
    for (const auto& [dim, value] : m_Pairs) ar << dim << value;
    return;
  }
  ar >> m_nRegion >> m_strRegionName >> m_strAbbrevRating >> m_strRating >> m_strRatingDesc >> m_nPairCount;
  // A pair takes 8 bytes, two ints of 4, so the count is checked against what the archive can
  // still hold before the loop runs. With 20 bytes left, 2 pairs pass and 3 are refused. The
  // negative test comes first because the cast would turn -1 into a huge value.
  if (m_nPairCount < 0 || static_cast<ULONGLONG>(m_nPairCount) > ar.GetRemainingBytes() / 8)
    AfxThrowArchiveException(CArchiveException::badIndex);
  for (int i = 0; i < m_nPairCount; ++i) {
    int dim = 0, value = 0;
    ar >> dim >> value;
    m_Pairs.emplace_back(dim, value);
  }
}

// --- CEpgEntry ---

CEpgEntry::CEpgEntry(const CEpgEntry& o)
    : CObject(),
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
  // Without this test, assigning an event to itself would clear the very advisory entries it is
  // about to copy.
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
  // Each entry has an allocation of its own, so a pointer from FindCAEntry survives later
  // additions. It does not survive DeleteAllCAEntries or an assignment to the event.
  m_CAEntries.push_back(std::make_unique<CEpgAtscCAEntry>(entry));
  return 1;
}
int CEpgEntry::AddCAFromRatingEntry(const ProgramRatingEntry& r) { return AddCAEntry(CEpgAtscCAEntry(r)); }
int CEpgEntry::AddCAFromEngineRecord(const EngineRatingRecord& r) { return AddCAEntry(CEpgAtscCAEntry(r)); }

// Several entries may carry the same region, as adding does not check; the one added first is
// returned.
const CEpgAtscCAEntry* CEpgEntry::FindCAEntry(int region) const {
  for (const auto& e : m_CAEntries)
    if (e->m_nRegion == region) return e.get();
  return nullptr;
}

const CEpgAtscCAEntry* CEpgEntry::GetFirstCAEntry() const { return m_CAEntries.empty() ? nullptr : m_CAEntries[0].get(); }

void CEpgEntry::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(m_CAEntries.size());
    for (const auto& e : m_CAEntries) ar << static_cast<const CObject*>(e.get());
    ar << m_strTitle << m_strDescription;
    zplatform::base::StoreTime(ar, m_tStart);
    zplatform::base::StoreTime(ar, m_tEnd);
    ar << m_nValue << m_nRating;
    return;
  }
  DWORD_PTR count = zplatform::base::ReadBoundedCount(ar, 2);
  for (DWORD_PTR i = 0; i < count; ++i) m_CAEntries.push_back(ReadNewObject<CEpgAtscCAEntry>(ar));
  ar >> m_strTitle >> m_strDescription;
  m_tStart = zplatform::base::LoadTime(ar);
  m_tEnd = zplatform::base::LoadTime(ar);
  ar >> m_nValue >> m_nRating;
  // The event id is not part of the stored layout, so a loaded event has the "no id" default.
  m_nEventId = -1;
}

// --- CEpgList ---

void CEpgList::MergeLocked(const CEpgEntry& n) {
  // An event of no or negative length goes to the full walk, because the search relies on each
  // event having a span of its own.
  if (m_bOrdered && n.m_tStart < n.m_tEnd) {
    // In time order without overlaps, the walk below stops at the first event that ends after
    // the new one starts: found by halving instead.
    auto it = std::partition_point(m_Entries.begin(), m_Entries.end(),
                                   [&](const std::unique_ptr<CEpgEntry>& e) { return e->m_tEnd <= n.m_tStart; });
    // The event found is the first to end after the new one starts, so it overlaps exactly when it
    // also starts before the new one ends. With 9-10 and 10-11 stored, 9:30-10:30 finds the first
    // and overwrites it.
    if (it != m_Entries.end() && (*it)->m_tStart < n.m_tEnd) {
      **it = n;  // keeps its place and its owner
      const auto next = std::next(it);
      // The new values may reach into the following event, as 9:30-10:30 does into 10-11. That
      // event is left in place, so the order no longer holds and later merges must walk.
      if (next != m_Entries.end() && (*next)->m_tStart < n.m_tEnd) m_bOrdered = false;
      return;
    }
    auto copy = std::make_unique<CEpgEntry>(n);
    copy->m_pOwner = this;
    m_Entries.insert(it, std::move(copy));
    return;
  }
  // Once cleared, the flag stays so through later merges; only DeleteAllEntries or a load that
  // passes IsOrderedLocked sets it again.
  m_bOrdered = false;
  for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it) {
    CEpgEntry& e = **it;
    bool startInside = n.m_tStart >= e.m_tStart && n.m_tStart < e.m_tEnd;
    bool endInside = n.m_tEnd > e.m_tStart && n.m_tEnd <= e.m_tEnd;
    // Needed for an event that encloses a stored one: 8-12 over 9-10 has neither its start nor its
    // end inside.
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

// Touching events pass, as 9-10 followed by 10-11, and so does an empty list. An event of no
// length fails.
bool CEpgList::IsOrderedLocked() const {
  for (size_t i = 0; i < m_Entries.size(); ++i) {
    const CEpgEntry& e = *m_Entries[i];
    if (e.m_tStart >= e.m_tEnd) return false;
    if (i + 1 < m_Entries.size() && e.m_tEnd > m_Entries[i + 1]->m_tStart) return false;
  }
  return true;
}

void CEpgList::AddEntry(const CEpgEntry& entry) {
  zplatform::sys::MutexLock lock(m_Lock);
  MergeLocked(entry);
}

std::unique_ptr<CEpgEntry> CEpgList::GetEntry(int index) const {
  zplatform::sys::MutexLock lock(m_Lock);
  if (index < 0 || index >= static_cast<int>(m_Entries.size())) return nullptr;
  auto copy = std::make_unique<CEpgEntry>(*m_Entries[static_cast<size_t>(index)]);
  // The copy constructor leaves the owner unset, so it is filled in here. It is a plain pointer
  // and does not keep the list alive.
  copy->m_pOwner = this;
  return copy;
}

int CEpgList::GetCount() const {
  zplatform::sys::MutexLock lock(m_Lock);
  return static_cast<int>(m_Entries.size());
}

std::unique_ptr<CEpgList> CEpgList::CreateFilteredCopy(int month, int day) const {
  auto out = std::make_unique<CEpgList>();
  out->m_nServiceId = m_nServiceId;
  zplatform::sys::MutexLock lock(m_Lock);
  zplatform::sys::MutexLock outLock(out->m_Lock);  // nobody else has it yet; the analysis asks
  for (const auto& e : m_Entries) {
    time_t start = static_cast<time_t>(e->m_tStart);
    struct tm local {};
    if (!localtime_r(&start, &local)) continue;
    // The year is not compared, so the same day of another year would match too. tm_mon counts
    // from 0, hence the 1 added. Matches are merged rather than appended, so overlapping events
    // can replace one another in the copy.
    if (local.tm_mon + 1 == month && local.tm_mday == day) out->MergeLocked(*e);
  }
  return out;
}

void CEpgList::DeleteAllEntries() {
  zplatform::sys::MutexLock lock(m_Lock);
  m_Entries.clear();
  m_bOrdered = true;
}

void CEpgList::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_nServiceId << m_nFrequency << static_cast<DWORD>(m_Entries.size());
    for (const auto& e : m_Entries) ar << static_cast<const CObject*>(e.get());
    return;
  }
  const int64_t now = static_cast<int64_t>(CTime::GetCurrentTime().GetTime());
  DWORD count = 0;
  ar >> m_nServiceId >> m_nFrequency >> count;
  // An object takes at least a 2-byte tag in the archive, which bounds how many events can follow.
  if (count > ar.GetRemainingBytes() / 2) AfxThrowArchiveException(CArchiveException::badIndex);
  m_bOrdered = false;  // until the whole read is looked over: damage stops it midway
  for (DWORD i = 0; i < count; ++i) {
    std::unique_ptr<CEpgEntry> entry = ReadNewObject<CEpgEntry>(ar);
    // The test comes after the whole event has been read, because its bytes must be consumed to
    // reach the next one. An event ending exactly now is kept.
    if (entry->m_tEnd < now) continue;  // ended events go
    entry->m_pOwner = this;
    m_Entries.push_back(std::move(entry));
  }
  m_bOrdered = IsOrderedLocked();
}
