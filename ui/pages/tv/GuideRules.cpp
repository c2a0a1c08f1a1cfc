// GuideRules.cpp: the programme-guide pages' rules.
#include "ui/pages/tv/GuideRules.h"

#include "engine/control/ControllayerGuide.h"
#include "engine/program/ProgramInfos.h"
#include "platform/sys/Locale.h"

using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ProgramInfos;

namespace zanti::tv {

namespace {

// Turns programmes and cached guides into date texts, grid rows and search results. BuildGuideRows
// goes from each enabled programme to its guide list, while SearchGuide goes from the guide lists
// to a programme, both by frequency and service id. Rows point into the cache, but results own
// copies of their events, and the order functions compare those copies.
constexpr int64_t kDay = 86400, kHour = 3600;

// The programmes of list whose keys are the guide list's, in list order.
template <typename Fn>
void ForEachProgramOf(const ProgramInfos* list, int frequency, int serviceId, Fn fn) {
  // The null test is part of the loop condition, so it comes before GetCount. The loop does not
  // stop at a match: a callback that assigns ends up with the last one.
  for (int i = 0; list != nullptr && i < list->GetCount(); ++i) {
    BaseProgramInfo* program = list->GetAt(i);
    if (program->GetChannelNumber(0) == frequency && program->GetServiceId() == serviceId) fn(program);
  }
}

// Gives an empty name when no programme is attached, so such a result sorts first by channel.
CString DisplayNameOf(const CEpgEntry& event) {
  const BaseProgramInfo* program = event.GetProgramInfo();
  return program != nullptr ? program->GetDisplayName() : CString();
}

}  // namespace

// --- dates ---

CString WeekdayName(const CTime& t) {
  // The locale numbers the days from Monday (1) to Sunday (7); CTime from Sunday (1).
  const int weekday = t.GetDayOfWeek();
  // Monday is 2 in CTime and gets LOCALE_SDAYNAME1 + 0, Saturday is 7 and gets + 5. Sunday is 1,
  // where the subtraction would give -1, so it has its own branch.
  const LCTYPE type = weekday == 1 ? LOCALE_SDAYNAME7 : LOCALE_SDAYNAME1 + static_cast<LCTYPE>(weekday - 2);
  WCHAR name[80] = {};
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, type, name, 80) <= 0) return CString();
  return CString(name);
}

CString GuideDateText(const CTime& t) {
  CString text;
  text.Format(L"%s %d, %d", WeekdayName(t).GetString(), t.GetDay(), t.GetMonth());
  return text;
}

std::vector<CString> GuideDateEntries(const CTime& now) {
  std::vector<CString> entries;
  for (int day = 0; day < 8; ++day) entries.push_back(GuideDateText(now + CTimeSpan(day, 0, 0, 0)));
  return entries;
}

CString EventTimeText(int64_t start, int64_t end) {
  const CTime from(start), to(end);
  CString text;
  // The date is that of the start alone: an event from 23:30 to 00:15 stands under the day it
  // begins.
  text.Format(L"%s %d, %d %02d:%02d - %02d:%02d", WeekdayName(from).GetString(), from.GetDay(), from.GetMonth(),
              from.GetHour(), from.GetMinute(), to.GetHour(), to.GetMinute());
  return text;
}

int64_t LocalMidnight(int64_t t) {
  const CTime at(t);
  return CTime(at.GetYear(), at.GetMonth(), at.GetDay(), 0, 0, 0).GetTime();
}

// --- grid rows ---

CString GuideRowName(const BaseProgramInfo& program) {
  CString name = program.GetDisplayName();
  name.Trim();
  if (name.IsEmpty() || name == program.GetProvider()) name = program.GetChNo();
  return name;
}

CEpgList* FindGuideList(ZANTITV::CONTROL::GuideLists* lists, int frequency, int serviceId) {
  CEpgList* found = nullptr;
  for (int i = 0; lists != nullptr && i < lists->GetCount(); ++i) {
    CEpgList* list = lists->GetAt(i);
    if (list != nullptr && list->m_nFrequency == frequency && list->m_nServiceId == serviceId) found = list;
  }
  return found;
}

CEpgCtrlDataList BuildGuideRows(const ProgramInfos* list, ZANTITV::CONTROL::GuideLists* lists) {
  CEpgCtrlDataList rows;
  for (int i = 0; list != nullptr && i < list->GetCount(); ++i) {
    const BaseProgramInfo* program = list->GetAt(i);
    if (!program->GetEnable()) continue;
    auto row = std::make_unique<CEpgCtrlData>();
    row->m_strName = GuideRowName(*program);
    row->m_strText = program->GetChNo();
    // Points into the cache without owning the list, and is null for a programme without a guide.
    row->m_pEpgList = FindGuideList(lists, program->GetChannelNumber(0), program->GetServiceId());
    // Disabled programmes are skipped, so a row's index is not its list index; the uid leads back
    // to the programme.
    row->m_nValue = program->GetUid();
    rows.push_back(std::move(row));
  }
  return rows;
}

// --- search ---

bool MatchesCriteria(const GuideCriteria& c, const CEpgEntry& event) {
  if (c.genre != 0 && event.m_nValue != c.genre) return false;
  const int64_t midnight = LocalMidnight(c.base);
  // With the default window, day 0 hour 0 to day 1 hour 0, the range is midnight to midnight +
  // 86400. An event at exactly the next 00:00 still matches.
  const int64_t from = midnight + c.fromDay * kDay + c.fromHour * kHour;
  const int64_t to = midnight + c.toDay * kDay + c.toHour * kHour;
  if (event.m_tStart < from || event.m_tStart > to) return false;
  // Limit 0 is the "any" entry: every event, rated or not.
  if (c.ageLimit != 0 && event.m_nRating != 0 && static_cast<unsigned>(event.m_nRating) > c.ageLimit) return false;
  if (!c.keyword.IsEmpty()) {
    CString title = event.m_strTitle, keyword = c.keyword;
    // MakeLower changes the string in place, hence the two copies. Find gives 0 for a match at the
    // start, so only a negative result is a miss.
    if (title.MakeLower().Find(keyword.MakeLower().GetString()) < 0) return false;
  }
  return true;
}

GuideResults SearchGuide(const GuideCriteria& criteria, const ProgramInfos* list, ZANTITV::CONTROL::GuideLists* lists) {
  GuideResults results;
  for (int l = 0; lists != nullptr && l < lists->GetCount(); ++l) {
    const CEpgList* guide = lists->GetAt(l);
    if (guide == nullptr) continue;
    // Copies, each taken under the list's lock: a merge may rewrite the cached event meanwhile.
    for (int e = 0; e < guide->GetCount(); ++e) {
      std::unique_ptr<CEpgEntry> event = guide->GetEntry(e);
      if (!event || !MatchesCriteria(criteria, *event)) continue;
      const BaseProgramInfo* attached = nullptr;
      ForEachProgramOf(list, guide->m_nFrequency, guide->m_nServiceId, [&](BaseProgramInfo* p) { attached = p; });
      // A guide whose keys fit no programme of this list gives no results, even for events that
      // match.
      if (attached == nullptr) continue;
      event->SetProgramInfo(attached);
      results.push_back({std::move(event), guide->m_nFrequency, guide->m_nServiceId});
    }
  }
  return results;
}

// The comparison is strict, so equal names give 0 both ways, as a sort needs.
int ResultChannelBefore(const GuideResult& a, const GuideResult& b) {
  return DisplayNameOf(*a.event).Compare(DisplayNameOf(*b.event).GetString()) < 0;
}

int ResultTitleBefore(const GuideResult& a, const GuideResult& b) {
  return a.event->m_strTitle.Compare(b.event->m_strTitle.GetString()) < 0;
}

int ResultTimeBefore(const GuideResult& a, const GuideResult& b) { return a.event->m_tStart < b.event->m_tStart; }

// --- event rows ---

int ClassificationTextId(int rating) {
  // The rating is the index, with entry 0 as filler: 2 and 3 both give 715, 15 gives 714.
  static constexpr int kIds[16] = {0, 702, 715, 715, 716, 716, 704, 704, 706, 706, 708, 708, 710, 710, 712, 714};
  return rating >= 1 && rating <= 15 ? kIds[rating] : 0;
}

}  // namespace zanti::tv
