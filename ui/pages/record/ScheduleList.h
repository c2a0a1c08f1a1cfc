// ScheduleList.h: the rules of the timer list: which family an entry belongs to, the two sorts,
// the counter and the copy handed to the timer editor.
#pragma once

#include <memory>

#include "engine/core/schedule/ScheduleProgram.h"
#include "platform/base/CString.h"

namespace zanti::record {

// An entry is a TV entry for analog TV and external inputs, a radio entry for FM; a digital
// entry is TV when its channel list is the device's TV list for that kind (exact comparison).
bool IsTvEntry(int sourceKind, const CString& deviceTvListPath, const CString& entryListPath);

// What decides whether an entry is listed besides its family.
struct ListingFacts {
  bool keyOpened = false;
  bool pipDevice = false;    // the device key's "IsPipDevice"; missing counts as false
  bool deviceLoaded = false;  // a loaded device has exactly the entry's device name
};
bool IsListed(bool tvEntry, bool radioPage, const ListingFacts& facts);

// Sort predicates: nonzero when a goes before b (a and b are ScheduleProgram pointers).
int RunTimeLess(DWORD_PTR a, DWORD_PTR b);
int RunTimeGreater(DWORD_PTR a, DWORD_PTR b);
int NameLess(DWORD_PTR a, DWORD_PTR b);  // ordinal, case-sensitive
int NameGreater(DWORD_PTR a, DWORD_PTR b);

// "n / count"; n is the selected row + 1, 0 when none is selected.
CString CounterText(int selected, int count);
// The start as the list shows it ("%m/%d %H:%M", local time); empty when unset.
CString StartText(const ZANTITV::SCHEDULE::ScheduleProgram& entry);

// A copy with the same record id (saving updates the service's entry) and every field, shown or
// not, so an edit changes only what the user changed.
std::unique_ptr<ZANTITV::SCHEDULE::ScheduleProgram> CopyForEdit(const ZANTITV::SCHEDULE::ScheduleProgram& entry);

}  // namespace zanti::record
