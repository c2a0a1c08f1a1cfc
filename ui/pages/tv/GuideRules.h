// GuideRules.h: the programme-guide pages' rules without a page: date texts, the grid's channel
// rows, the search match, the result orders and the row texts of an event.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// The engine's headers come before the window layer's, whose names are macros.
#include "engine/control/ControllayerGuide.h"
#include "engine/program/EpgList.h"
#include "engine/program/ProgramInfos.h"
#include "platform/base/CString.h"
#include "platform/sys/CTime.h"
#include "ui/controls/TvEpgListCtl.h"

namespace zanti::tv {

// --- dates ---
// The full weekday name of the user's locale for t's local day.
CString WeekdayName(const CTime& t);
// "<weekday> <day of month>, <month number>", as the date boxes show a day.
CString GuideDateText(const CTime& t);
// The date boxes' eight entries: now's day and the seven after it.
std::vector<CString> GuideDateEntries(const CTime& now);
// "<weekday> <day>, <month> HH:MM - HH:MM" of an event, local time.
CString EventTimeText(int64_t start, int64_t end);
// 00:00:00 of t's local day.
int64_t LocalMidnight(int64_t t);

// --- grid rows ---
// The name a channel row shows: the trimmed display name, or the channel number when that is
// empty or only repeats the provider.
CString GuideRowName(const ZANTITV::PROGRAM::BaseProgramInfo& program);
// The guide list of the programme's keys (the last of equal ones); null when none. Reads the
// list of lists under its lock.
CEpgList* FindGuideList(ZANTITV::CONTROL::GuideLists* lists, int frequency, int serviceId);
// One row per enabled programme of list in list order (name, number text, guide list, uid in
// m_nValue). A null list gives no rows.
CEpgCtrlDataList BuildGuideRows(const ZANTITV::PROGRAM::ProgramInfos* list, ZANTITV::CONTROL::GuideLists* lists);

// --- search ---
struct GuideCriteria {
  int64_t base = 0;  // day and hour indexes count from this time's local midnight
  int fromDay = 0, toDay = 1, fromHour = 0, toHour = 0;
  int genre = 0;          // 0 any
  unsigned ageLimit = 0;  // 0 any age, else the highest rating accepted
  CString keyword;        // empty: any title
};
// Genre, start inside the window (both ends included), rating, keyword in the title (either
// case), in that order.
bool MatchesCriteria(const GuideCriteria& criteria, const CEpgEntry& event);

// One event the search found: a copy (its programme attached) and the keys of its guide list.
struct GuideResult {
  std::unique_ptr<CEpgEntry> event;
  int frequency = 0;
  int serviceId = 0;
};
using GuideResults = std::vector<GuideResult>;
// Every cached event that matches and belongs to a programme of list, in cache order; the last
// programme of equal keys is attached.
GuideResults SearchGuide(const GuideCriteria& criteria, const ZANTITV::PROGRAM::ProgramInfos* list,
                         ZANTITV::CONTROL::GuideLists* lists);

// Result orders by their key only (equal keys keep no defined order): the attached programme's
// display name, the title, the start. Nonzero when a goes before b.
int ResultChannelBefore(const GuideResult& a, const GuideResult& b);
int ResultTitleBefore(const GuideResult& a, const GuideResult& b);
int ResultTimeBefore(const GuideResult& a, const GuideResult& b);

// --- event rows ---
// The skin text of a rating under country code 61's classification; 0 for none.
int ClassificationTextId(int rating);

}  // namespace zanti::tv
