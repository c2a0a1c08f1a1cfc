// ScheduleProgram.cpp: the timer-recording entry, its checks and its two service records.
#include "engine/core/schedule/ScheduleProgram.h"

#include <mutex>

#include "engine/core/TimeUtil.h"
#include "outside/engine/boundary/Records.h"

namespace ZANTITV::SCHEDULE {

namespace le = zoutside::engine::le;

namespace {

constexpr size_t kTextUnits = 256;
constexpr size_t kTextBytes = kTextUnits * 2;
constexpr int kMaxDuration = 1440;
const wchar_t kWakeUpOnlyId[] = L"SI_WAKEUP_ONLY";

// Ids are time stamps to the second; the last one issued keeps two within a second apart.
std::mutex g_idMutex;
int64_t g_lastIdTime = INT64_MIN;  // guarded by g_idMutex

CString NewRecordId() {
  int64_t t = ScheduleTime::Now().GetTime();
  {
    std::lock_guard<std::mutex> lock(g_idMutex);
    if (t <= g_lastIdTime) t = g_lastIdTime + 1;
    g_lastIdTime = t;
  }
  std::tm local{};
  if (!ScheduleTime(t).GetLocalFields(local)) return L"SI_";
  return MakeTimeStampedName(L"SI_", L"%H%M%d%Y%m%S", L"", local);
}

// A text longer than 255 UTF-16 units is cut, never inside a surrogate pair.
void PutText(BYTE* at, const CString& text) {
  std::u16string units = zplatform::base::detail::WideToUtf16(static_cast<LPCWSTR>(text));
  if (units.size() >= kTextUnits) {
    units.resize(kTextUnits - 1);
    if (units.back() >= 0xD800 && units.back() < 0xDC00) units.pop_back();
  }
  le::PutText16(at, kTextUnits, units);
}
CString GetText(const BYTE* at) {
  return CString(zplatform::base::detail::Utf16ToWide(le::GetText16(at, kTextUnits)).c_str());
}

// Six 32-bit local calendar fields; all 0 when the time can't be broken down.
void PutTime(BYTE* at, const ScheduleTime& time) {
  std::tm tm{};
  const bool ok = time.GetLocalFields(tm);
  const int fields[6] = {ok ? tm.tm_year + 1900 : 0, ok ? tm.tm_mon + 1 : 0, ok ? tm.tm_mday : 0,
                         ok ? tm.tm_hour : 0,        ok ? tm.tm_min : 0,     ok ? tm.tm_sec : 0};
  for (int i = 0; i < 6; ++i) le::PutI32(at + 4 * i, fields[i]);
}

// All-zero fields are the unset time, which a zone west of Greenwich writes for time value 0.
ScheduleTime GetTime(const BYTE* at) {
  int fields[6];
  bool allZero = true;
  for (int i = 0; i < 6; ++i) {
    fields[i] = static_cast<int>(le::Get32(at + 4 * i) % 65536);
    allZero = allZero && fields[i] == 0;
  }
  if (allZero) return ScheduleTime();
  return ScheduleTime(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
}

// That day's date at the start's hour and minute, second 0; the start when either can't be read.
ScheduleTime AtStartClock(const ScheduleTime& day, const ScheduleTime& start) {
  std::tm d{};
  std::tm s{};
  if (!day.GetLocalFields(d) || !start.GetLocalFields(s)) return start;
  return ScheduleTime(d.tm_year + 1900, d.tm_mon + 1, d.tm_mday, s.tm_hour, s.tm_min, 0);
}

}  // namespace

// Offsets of the basic record; from programme value 3 on, the extended record has them
// `shift` bytes further and the two channel texts in between.
struct ScheduleProgram::Layout {
  size_t shift;
  bool channelTexts;
};
namespace {
constexpr size_t kExtendedChannelText = 2092;
constexpr size_t kExtendedSubChannelText = 2604;
}  // namespace

ScheduleProgram::ScheduleProgram(CString& recordId) {
  if (recordId.IsEmpty()) recordId = NewRecordId();
  m_RecordId = recordId;
}

ScheduleProgram::ScheduleProgram(const ScheduleServiceRecord& record) { ReadRecord(record.bytes, Layout{0, false}); }

ScheduleProgram::ScheduleProgram(const ScheduleServiceRecordEx& record) {
  ReadRecord(record.bytes, Layout{1024, true});
}

void ScheduleProgram::ReadRecord(const BYTE* at, const Layout& layout) {
  m_RecordId = GetText(at + 0);
  m_RecordName = GetText(at + 512);
  m_ServiceValue = le::GetI32(at + 1024);
  m_ScheduleKind = le::GetI32(at + 1028);
  m_AfterAction = le::GetI32(at + 1032);
  m_DeviceName = GetText(at + 1548);
  m_DeviceNum = le::GetI32(at + 2060);
  m_SourceKind = le::GetI32(at + 2064);
  m_InputNumber = le::GetI32(at + 2068);
  m_DeviceValue4 = le::GetI32(at + 2072);
  m_DeviceValue5 = le::GetI32(at + 2076);
  m_DeviceValue6 = le::GetI32(at + 2080);
  m_ProgramValue[0] = le::GetI32(at + 2084);
  m_ProgramValue[1] = le::GetI32(at + 2088);
  if (layout.channelTexts) {
    m_ChannelText = GetText(at + kExtendedChannelText);
    m_SubChannelText = GetText(at + kExtendedSubChannelText);
  }
  const BYTE* tail = at + layout.shift;
  for (int i = 2; i < 6; ++i) m_ProgramValue[i] = le::GetI32(tail + 2092 + 4 * (i - 2));
  m_ChannelListPath = GetText(tail + 2108);
  m_AudioMode = le::GetI32(tail + 2620);
  m_RepeatMode = le::GetI32(tail + 2624);
  for (int i = 0; i < 7; ++i) m_DayFlags[i] = le::GetI32(tail + 2628 + 4 * i);
  m_Start = GetTime(tail + 2656);
  m_OccurrenceStart = GetTime(tail + 2680);
  m_Duration = le::GetI32(tail + 2728);
  m_SaveFolder = GetText(tail + 2732);
  m_SecondSaveText = GetText(tail + 3244);
  m_SaveFlag = le::GetI32(tail + 3756);
  m_SaveValue = le::GetI32(tail + 3760);
  m_RecordFormat = GetText(tail + 3764);
  m_ApplicationPath = GetText(tail + 4276);
  m_ApplicationName = GetText(tail + 4788);
  m_TrailingValue = le::GetI32(tail + 5300);
}

void ScheduleProgram::WriteRecord(BYTE* at, const Layout& layout) const {
  PutText(at + 0, m_RecordId);
  PutText(at + 512, m_RecordName);
  le::PutI32(at + 1024, m_ServiceValue);
  le::PutI32(at + 1028, m_ScheduleKind);
  le::PutI32(at + 1032, m_AfterAction);
  PutText(at + 1036, CString());  // reserved
  PutText(at + 1548, m_DeviceName);
  le::PutI32(at + 2060, m_DeviceNum);
  le::PutI32(at + 2064, m_SourceKind);
  le::PutI32(at + 2068, m_InputNumber);
  le::PutI32(at + 2072, m_DeviceValue4);
  le::PutI32(at + 2076, m_DeviceValue5);
  le::PutI32(at + 2080, m_DeviceValue6);
  le::PutI32(at + 2084, m_ProgramValue[0]);
  le::PutI32(at + 2088, m_ProgramValue[1]);
  if (layout.channelTexts) {
    PutText(at + kExtendedChannelText, m_ChannelText);
    PutText(at + kExtendedSubChannelText, m_SubChannelText);
  }
  BYTE* tail = at + layout.shift;
  for (int i = 2; i < 6; ++i) le::PutI32(tail + 2092 + 4 * (i - 2), m_ProgramValue[i]);
  PutText(tail + 2108, m_ChannelListPath);
  le::PutI32(tail + 2620, m_AudioMode);
  le::PutI32(tail + 2624, m_RepeatMode);
  for (int i = 0; i < 7; ++i) le::PutI32(tail + 2628 + 4 * i, m_DayFlags[i]);
  PutTime(tail + 2656, m_Start);
  PutTime(tail + 2680, m_OccurrenceStart);
  PutTime(tail + 2704, GetEndTime());
  le::PutI32(tail + 2728, m_Duration);
  PutText(tail + 2732, m_SaveFolder);
  PutText(tail + 3244, m_SecondSaveText);
  le::PutI32(tail + 3756, m_SaveFlag);
  le::PutI32(tail + 3760, m_SaveValue);
  PutText(tail + 3764, m_RecordFormat);
  PutText(tail + 4276, m_ApplicationPath);
  PutText(tail + 4788, m_ApplicationName);
  le::PutI32(tail + 5300, m_TrailingValue);
}

void ScheduleProgram::ToRecord(ScheduleServiceRecord& record) const { WriteRecord(record.bytes, Layout{0, false}); }

void ScheduleProgram::ToRecord(ScheduleServiceRecordEx& record) const {
  WriteRecord(record.bytes, Layout{1024, true});
}

std::unique_ptr<ScheduleProgram> ScheduleProgram::Clone() const {
  CString id = m_RecordId == kWakeUpOnlyId ? CString(kWakeUpOnlyId) : CString();
  auto copy = std::make_unique<ScheduleProgram>(id);
  copy->m_ServiceValue = m_ServiceValue;
  copy->SetScheduleKind(m_ScheduleKind);
  copy->SetAfterAction(m_AfterAction);
  copy->SetAudioMode(m_AudioMode);
  copy->SetRecordName(m_RecordName);
  copy->SetDevice(m_DeviceName, m_DeviceNum, m_SourceKind, m_InputNumber, m_DeviceValue4, m_DeviceValue5,
                  m_DeviceValue6);
  copy->SetChannelList(m_ChannelListPath, m_ProgramValue[0], m_ProgramValue[1], m_ProgramValue[3],
                       m_ProgramValue[4], m_ProgramValue[5]);
  copy->m_ProgramValue[2] = m_ProgramValue[2];
  copy->SetStartTime(m_RepeatMode, m_Start, m_Duration);
  copy->SetSaveOptions(m_SaveFolder, CString(), m_SaveValue, m_RecordFormat);
  copy->SetApplication(m_ApplicationPath, m_ApplicationName);
  copy->m_DayFlags = m_DayFlags;
  return copy;
}

void ScheduleProgram::SetRecordName(const CString& name) { m_RecordName = name; }

void ScheduleProgram::SetDevice(const CString& deviceName, int deviceNum, int sourceKind, int inputNumber,
                                int value4, int value5, int value6) {
  m_DeviceName = deviceName;
  m_DeviceNum = deviceNum;
  m_SourceKind = sourceKind;
  m_InputNumber = inputNumber;
  m_DeviceValue4 = value4;
  m_DeviceValue5 = value5;
  m_DeviceValue6 = value6;
}

void ScheduleProgram::SetStartTime(int repeatMode, const ScheduleTime& start, int duration) {
  m_RepeatMode = repeatMode;
  m_Start = start;
  m_Duration = m_ScheduleKind == kScheduleKindWatch ? 1 : duration;
}

void ScheduleProgram::SetChannelList(const CString& path, int programUid, int programFlag, int value4, int value5,
                                     int value6) {
  m_ChannelListPath = path;
  m_ProgramValue[0] = programUid;
  m_ProgramValue[1] = programFlag;
  m_ProgramValue[3] = value4;
  m_ProgramValue[4] = value5;
  m_ProgramValue[5] = value6;
}

void ScheduleProgram::SetChannelList(const CString& path, const CString& channelText, const CString& subChannelText,
                                     int value4, int value5, int value6) {
  m_ChannelListPath = path;
  m_ChannelText = channelText;
  m_SubChannelText = subChannelText;
  m_ProgramValue[3] = value4;
  m_ProgramValue[4] = value5;
  m_ProgramValue[5] = value6;
}

void ScheduleProgram::SetSaveOptions(const CString& saveFolder, const CString& secondSaveText, int saveValue,
                                     const CString& recordFormat) {
  m_SaveFolder = saveFolder;
  m_SecondSaveText = secondSaveText;
  m_SaveValue = saveValue;
  m_SaveFlag = saveValue >= 1 ? 1 : 0;
  m_RecordFormat = m_ScheduleKind == kScheduleKindWatch ? CString(L"MPEG2") : recordFormat;
}

void ScheduleProgram::SetApplication(const CString& path, const CString& name) {
  m_ApplicationPath = path;
  m_ApplicationName = name;
}

void ScheduleProgram::SetOccurrenceStart(const ScheduleTime& time) {
  std::tm tm{};
  m_OccurrenceStart = time.GetLocalFields(tm) ? ScheduleTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                                                             tm.tm_hour, tm.tm_min, tm.tm_sec)
                                              : ScheduleTime();
}

void ScheduleProgram::SetDayFlag(int index, int flag) {
  if (index >= 0 && index < 7) m_DayFlags[index] = flag;
}

int ScheduleProgram::GetDayFlag(int index) const { return index >= 0 && index < 7 ? m_DayFlags[index] : 0; }

bool ScheduleProgram::Validate() {
  int status = 0;
  if (m_RecordId.IsEmpty())
    status = kScheduleEmptyId;
  else if (m_ScheduleKind != kScheduleKindWatch && m_Duration <= 0)
    status = kScheduleNoDuration;
  else if (m_Duration > kMaxDuration)
    status = kScheduleOverADay;
  else if (m_ProgramValue[1] <= 0 && m_SourceKind != 2 && m_SourceKind != 3)
    status = kScheduleNoProgram;
  else if (m_RepeatMode == kRepeatOnce && IsStartPassed(m_Start))
    status = kScheduleStartPassed;
  else if (m_RepeatMode == kRepeatWeekly) {
    bool any = false;
    for (int flag : m_DayFlags) any = any || flag != 0;
    if (!any) status = kScheduleWeeklyWithoutDay;
  } else {
    m_DayFlags.fill(0);
    const int weekday = DayOfWeek(m_Start);
    if (weekday > 0) m_DayFlags[DayFlagIndex(weekday)] = 1;
  }
  if (status == 0) return true;
  m_Status = status;
  return false;
}

bool ScheduleProgram::CheckConflict(const ScheduleProgram& other) {
  if (m_DeviceName != other.m_DeviceName || m_DeviceNum != other.m_DeviceNum) return true;
  if (m_RepeatMode == kRepeatOnce && IsStartPassed(m_Start)) return true;
  const TimeWindow mine{m_Start, m_Duration};
  const TimeWindow theirs{other.m_Start, other.m_Duration};
  if (!TimeWindowsOverlap(mine, theirs)) return true;
  bool conflict = m_RepeatMode == kRepeatDaily || other.m_RepeatMode == kRepeatDaily;
  if (!conflict) {
    conflict = WeeklyWindowsConflict(mine, m_DayFlags, theirs, other.m_DayFlags);
    if (conflict && m_RepeatMode == kRepeatOnce && other.m_RepeatMode == kRepeatOnce)
      conflict = AbsoluteWindowsOverlap(mine, theirs);
  }
  if (!conflict) return true;
  m_Status = kScheduleOverlap;
  return false;
}

ScheduleTime ScheduleProgram::GetNextStart(int slackMinutes) const {
  if (m_RepeatMode != kRepeatDaily && m_RepeatMode != kRepeatWeekly) return m_Start;
  const ScheduleTime now = ScheduleTime::Now();
  const bool late = MinuteOfDay(m_Start) < MinuteOfDay(now) - slackMinutes;
  if (m_RepeatMode == kRepeatDaily) return AtStartClock(late ? ScheduleTime(now.GetTime() + 86400) : now, m_Start);
  const int w = DayOfWeek(now);
  int n = late ? w + 1 : w;
  int index = late ? (w + 6) % 7 : (w + 5) % 7;
  for (int looked = 0; looked < 7 && !m_DayFlags[index]; ++looked) {
    ++n;
    index = (index + 1) % 7;
  }
  if (n > 7) n -= 7;
  int offset = 0;
  if (n < w)
    offset = n - w + 7;
  else if (n > w)
    offset = n - w;
  else
    offset = late ? 7 : 0;
  return AtStartClock(ScheduleTime(now.GetTime() + static_cast<int64_t>(offset) * 86400), m_Start);
}

void ScheduleProgram::ForgetIssuedRecordIdsForTesting() {
  std::lock_guard<std::mutex> lock(g_idMutex);
  g_lastIdTime = INT64_MIN;
}

}  // namespace ZANTITV::SCHEDULE
