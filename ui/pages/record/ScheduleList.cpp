// ScheduleList.cpp: the timer list's rules.
#include "ui/pages/record/ScheduleList.h"

#include <ctime>

#include "engine/core/SourceKind.h"

namespace zanti::record {

using ZANTITV::SCHEDULE::ScheduleProgram;

bool IsTvEntry(int sourceKind, const CString& deviceTvListPath, const CString& entryListPath) {
  if (IsAnalogTvSource(sourceKind) || IsExternalVideoSource(sourceKind)) return true;
  if (IsFmRadioSource(sourceKind)) return false;
  return deviceTvListPath == entryListPath;
}

bool IsListed(bool tvEntry, bool radioPage, const ListingFacts& facts) {
  return tvEntry != radioPage && facts.keyOpened && facts.pipDevice && facts.deviceLoaded;
}

namespace {

const ScheduleProgram& At(DWORD_PTR p) { return *reinterpret_cast<const ScheduleProgram*>(p); }

// Ordinal by UTF-16 code units, as the names are stored.
int CompareNames(const CString& a, const CString& b) {
  const std::u16string x = zplatform::base::WideToUtf16(a.GetString()), y = zplatform::base::WideToUtf16(b.GetString());
  return x < y ? -1 : (x == y ? 0 : 1);
}

}  // namespace

int RunTimeLess(DWORD_PTR a, DWORD_PTR b) { return At(a).GetRunStartTime().GetTime() < At(b).GetRunStartTime().GetTime(); }
int RunTimeGreater(DWORD_PTR a, DWORD_PTR b) { return RunTimeLess(b, a); }
int NameLess(DWORD_PTR a, DWORD_PTR b) { return CompareNames(At(a).GetRecordName(), At(b).GetRecordName()) < 0; }
int NameGreater(DWORD_PTR a, DWORD_PTR b) { return NameLess(b, a); }

CString CounterText(int selected, int count) {
  CString text;
  text.Format(L"%d / %d", selected < 0 ? 0 : selected + 1, count);
  return text;
}

CString StartText(const ScheduleProgram& entry) {
  std::tm local{};
  if (entry.GetStartTime().GetTime() == 0 || !entry.GetStartTime().GetLocalFields(local)) return CString();
  wchar_t text[32] = {};
  wcsftime(text, 32, L"%m/%d %H:%M", &local);
  return CString(text);
}

std::unique_ptr<ScheduleProgram> CopyForEdit(const ScheduleProgram& entry) {
  // A whole copy: the id names the entry a save updates, and every field the editor does not
  // show (device and channel values, the second save text, the owner) stays as it was.
  return std::make_unique<ScheduleProgram>(entry);
}

}  // namespace zanti::record
