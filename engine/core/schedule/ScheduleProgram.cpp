// ScheduleProgram.cpp: the timer-recording entry, its checks and its two service records.
#include "engine/core/schedule/ScheduleProgram.h"

#include <atomic>
#include <cstring>
#include <mutex>

#include "engine/core/TimeUtil.h"
#include "outside/services/schedule/ServiceRecord.h"
#include "platform/sys/ThreadSafety.h"

namespace ZANTITV::SCHEDULE {

namespace rs = zoutside::schedule;
namespace ext = zoutside::schedule::ext;

namespace {

// Builds timer entries, checks them, and moves them in and out of the service's fixed-layout
// records. Setters fill the fields; WriteRecord lays them out as an extended record and ReadRecord
// takes them back, while basic records pass through a conversion to or from that layout. Validate
// should run before CheckConflict, because it derives the day flags of non-weekly entries that the
// conflict test reads. Both leave the reason for a failure in m_Status. The one thing entries
// share is the id issuer, reached through an atomic pointer.
constexpr int kMaxDuration = 1440;
// Clone compares against this id and carries it over; any other id is replaced by a new one.
const wchar_t kWakeUpOnlyId[] = L"SI_WAKEUP_ONLY";

// Ids are time stamps to the second, from the issuer installed or the process's own.
std::atomic<RecordIdIssuer*> g_issuer{nullptr};

RecordIdIssuer& Issuer() {
  // The acquire load pairs with the release store in SetRecordIdIssuer, so a thread that sees the
  // pointer also sees the issuer fully constructed.
  if (RecordIdIssuer* issuer = g_issuer.load(std::memory_order_acquire)) return *issuer;
  static auto* own = new SequentialRecordIdIssuer;  // never destroyed: ids may be made at exit
  return *own;
}

CString NewRecordId() {
  // The issued stamp can run ahead of the clock, so the calendar fields below come from the stamp
  // and not from the current time.
  const int64_t t = Issuer().Issue(ScheduleTime::Now().GetTime());
  std::tm local{};
  if (!ScheduleTime(t).GetLocalFields(local)) return L"SI_";
  return MakeTimeStampedName(L"SI_", L"%H%M%d%Y%m%S", L"", local);
}

// Texts go in as UTF-16; a text longer than 255 units is cut, never inside a surrogate pair.
void PutText(std::string* rec, size_t offset, const CString& text) {
  // The record holds 16-bit units whatever the width of wchar_t, hence the conversion before
  // writing.
  rs::WriteText(rec, offset, zplatform::base::WideToUtf16(static_cast<LPCWSTR>(text)));
}
CString GetText(std::string_view rec, size_t offset) {
  return CString(zplatform::base::Utf16ToWide(rs::ReadText(rec, offset)).c_str());
}

// Six 32-bit local calendar fields; all 0 when the time can't be broken down.
void PutTime(std::string* rec, size_t offset, const ScheduleTime& time) {
  std::tm tm{};
  const bool ok = time.GetLocalFields(tm);
  // tm counts years from 1900 and months from 0: April 2026 is held as 126 and 3 and written as
  // 2026 and 4.
  const int fields[6] = {ok ? tm.tm_year + 1900 : 0, ok ? tm.tm_mon + 1 : 0, ok ? tm.tm_mday : 0,
                         ok ? tm.tm_hour : 0,        ok ? tm.tm_min : 0,     ok ? tm.tm_sec : 0};
  for (size_t i = 0; i < 6; ++i) rs::WriteI32(rec, offset + 4 * i, fields[i]);
}

// All-zero fields are the unset time, which a zone west of Greenwich writes for time value 0.
ScheduleTime GetTime(std::string_view rec, size_t offset) {
  int fields[6];
  bool allZero = true;
  for (size_t i = 0; i < 6; ++i) {
    // Keeps the low 16 bits of each field, so the value is 0 to 65535 and never negative: 65537
    // reads as 1 and -1 as 65535.
    fields[i] = static_cast<int>(static_cast<uint32_t>(rs::ReadI32(rec, offset + 4 * i)) % 65536);
    allZero = allZero && fields[i] == 0;
  }
  // Must come before the six-field constructor, which would otherwise be handed year 0, month 0
  // and day 0.
  if (allZero) return ScheduleTime();
  return ScheduleTime(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
}

// That day's date at the start's hour and minute, second 0; the start when either can't be read.
ScheduleTime AtStartClock(const ScheduleTime& day, const ScheduleTime& start) {
  std::tm d{};
  std::tm s{};
  // Works on calendar fields instead of adding seconds, so the local hour and minute hold even
  // across a day that isn't 24 hours long. A start of 08:00:17 gives 08:00:00 on the given day.
  if (!day.GetLocalFields(d) || !start.GetLocalFields(s)) return start;
  return ScheduleTime(d.tm_year + 1900, d.tm_mon + 1, d.tm_mday, s.tm_hour, s.tm_min, 0);
}

}  // namespace

// A non-empty id is taken as it stands, with no check of its form or of whether another entry has
// it.
ScheduleProgram::ScheduleProgram(CString& recordId) {
  if (recordId.IsEmpty()) recordId = NewRecordId();
  m_RecordId = recordId;
}

ScheduleProgram::ScheduleProgram(const ScheduleServiceRecord& record) {
  // The view has to stay valid only during this call: ReadRecord keeps no reference to the bytes.
  ReadRecord(*rs::ToExtended(std::string_view(reinterpret_cast<const char*>(record.bytes), sizeof record.bytes)));
}

ScheduleProgram::ScheduleProgram(const ScheduleServiceRecordEx& record) {
  ReadRecord(std::string_view(reinterpret_cast<const char*>(record.bytes), sizeof record.bytes));
}

// Assigns the fields directly instead of through the setters, so kind 2 does not force duration or
// format here and values are stored without range checks. The status and the parental flag have no
// place in a record and keep their defaults.
void ScheduleProgram::ReadRecord(std::string_view r) {
  m_RecordId = GetText(r, ext::kRecordId);
  m_RecordName = GetText(r, ext::kRecordName);
  m_ServiceValue = rs::ReadI32(r, ext::kServiceValue);
  m_ScheduleKind = rs::ReadI32(r, ext::kKind);
  m_AfterAction = rs::ReadI32(r, ext::kAfterAction);
  m_DeviceName = GetText(r, ext::kDeviceName);
  m_DeviceNum = rs::ReadI32(r, ext::kDeviceNumber);
  m_SourceKind = rs::ReadI32(r, ext::kSourceKind);
  m_InputNumber = rs::ReadI32(r, ext::kInputNumber);
  m_DeviceValue4 = rs::ReadI32(r, ext::kDeviceValue4);
  m_DeviceValue5 = rs::ReadI32(r, ext::kDeviceValue5);
  m_DeviceValue6 = rs::ReadI32(r, ext::kDeviceValue6);
  m_ProgramValue[0] = rs::ReadI32(r, ext::kProgrammeValue1);
  m_ProgramValue[1] = rs::ReadI32(r, ext::kProgrammeValue2);
  m_ChannelText = GetText(r, ext::kChannelText);
  m_SubChannelText = GetText(r, ext::kSubChannelText);
  // Programme values 3 to 6 lie apart from the first two, behind the channel texts, so index 2
  // reads at offset 0 of this group and index 5 at offset 12.
  for (size_t i = 2; i < 6; ++i) m_ProgramValue[i] = rs::ReadI32(r, ext::kProgrammeValue3 + 4 * (i - 2));
  m_ChannelListPath = GetText(r, ext::kChannelListPath);
  m_AudioMode = rs::ReadI32(r, ext::kAudioMode);
  m_RepeatMode = rs::ReadI32(r, ext::kRepeatMode);
  for (size_t i = 0; i < 7; ++i) m_DayFlags[i] = rs::ReadI32(r, ext::kDayFlags + 4 * i);
  m_Start = GetTime(r, ext::kStart);
  m_OccurrenceStart = GetTime(r, ext::kOccurrenceStart);
  m_Duration = rs::ReadI32(r, ext::kDuration);
  m_SaveFolder = GetText(r, ext::kSaveFolder);
  m_SecondSaveText = GetText(r, ext::kSecondSaveText);
  m_SaveFlag = rs::ReadI32(r, ext::kSaveFlag);
  m_SaveValue = rs::ReadI32(r, ext::kSaveValue);
  m_RecordFormat = GetText(r, ext::kRecordFormat);
  m_ApplicationPath = GetText(r, ext::kApplicationPath);
  m_ApplicationName = GetText(r, ext::kApplicationName);
  m_TrailingValue = rs::ReadI32(r, ext::kTrailingValue);
}

void ScheduleProgram::WriteRecord(std::string* r) const {
  // Sizes and zeroes the buffer before any write: the fixed offsets below need the full length,
  // and bytes no field covers stay 0.
  r->assign(rs::kExtendedRecordSize, '\0');
  PutText(r, ext::kRecordId, m_RecordId);
  PutText(r, ext::kRecordName, m_RecordName);
  rs::WriteI32(r, ext::kServiceValue, m_ServiceValue);
  rs::WriteI32(r, ext::kKind, m_ScheduleKind);
  rs::WriteI32(r, ext::kAfterAction, m_AfterAction);
  PutText(r, ext::kDeviceName, m_DeviceName);
  rs::WriteI32(r, ext::kDeviceNumber, m_DeviceNum);
  rs::WriteI32(r, ext::kSourceKind, m_SourceKind);
  rs::WriteI32(r, ext::kInputNumber, m_InputNumber);
  rs::WriteI32(r, ext::kDeviceValue4, m_DeviceValue4);
  rs::WriteI32(r, ext::kDeviceValue5, m_DeviceValue5);
  rs::WriteI32(r, ext::kDeviceValue6, m_DeviceValue6);
  rs::WriteI32(r, ext::kProgrammeValue1, m_ProgramValue[0]);
  rs::WriteI32(r, ext::kProgrammeValue2, m_ProgramValue[1]);
  PutText(r, ext::kChannelText, m_ChannelText);
  PutText(r, ext::kSubChannelText, m_SubChannelText);
  for (size_t i = 2; i < 6; ++i) rs::WriteI32(r, ext::kProgrammeValue3 + 4 * (i - 2), m_ProgramValue[i]);
  PutText(r, ext::kChannelListPath, m_ChannelListPath);
  rs::WriteI32(r, ext::kAudioMode, m_AudioMode);
  rs::WriteI32(r, ext::kRepeatMode, m_RepeatMode);
  for (size_t i = 0; i < 7; ++i) rs::WriteI32(r, ext::kDayFlags + 4 * i, m_DayFlags[i]);
  PutTime(r, ext::kStart, m_Start);
  PutTime(r, ext::kOccurrenceStart, m_OccurrenceStart);
  // The end is derived from the occurrence start, not from m_Start: 20:31:02 plus 90 minutes gives
  // 22:01:02 even if the entry's start is 20:30.
  PutTime(r, ext::kEnd, GetEndTime());
  rs::WriteI32(r, ext::kDuration, m_Duration);
  PutText(r, ext::kSaveFolder, m_SaveFolder);
  PutText(r, ext::kSecondSaveText, m_SecondSaveText);
  rs::WriteI32(r, ext::kSaveFlag, m_SaveFlag);
  rs::WriteI32(r, ext::kSaveValue, m_SaveValue);
  PutText(r, ext::kRecordFormat, m_RecordFormat);
  PutText(r, ext::kApplicationPath, m_ApplicationPath);
  PutText(r, ext::kApplicationName, m_ApplicationName);
  rs::WriteI32(r, ext::kTrailingValue, m_TrailingValue);
}

void ScheduleProgram::ToRecord(ScheduleServiceRecord& record) const {
  std::string extended;
  WriteRecord(&extended);
  const std::string basic = rs::ToBasic(extended);
  // Copies exactly the size of the caller's array, so ToBasic must return at least that many
  // bytes.
  std::memcpy(record.bytes, basic.data(), sizeof record.bytes);
}

void ScheduleProgram::ToRecord(ScheduleServiceRecordEx& record) const {
  std::string extended;
  WriteRecord(&extended);
  std::memcpy(record.bytes, extended.data(), sizeof record.bytes);
}

// The kind is copied before the start time and save options, because those two setters read it.
// The parental flag is not carried over.
std::unique_ptr<ScheduleProgram> ScheduleProgram::Clone() const {
  // An empty id makes the constructor below issue a fresh one.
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
  // Neither SetChannelList overload takes this value, so it is copied by hand.
  copy->m_ProgramValue[2] = m_ProgramValue[2];
  // Goes through the kind rule again: a kind 2 source still holding 90 minutes yields a copy with
  // 1.
  copy->SetStartTime(m_RepeatMode, m_Start, m_Duration);
  // The save flag is not passed on; the setter works it out again from the save value.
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

// Leaves the occurrence start alone, so GetEndTime doesn't follow a new start until
// SetOccurrenceStart is called.
void ScheduleProgram::SetStartTime(int repeatMode, const ScheduleTime& start, int duration) {
  m_RepeatMode = repeatMode;
  m_Start = start;
  m_Duration = m_ScheduleKind == kScheduleKindWatch ? 1 : duration;
}

// Leaves programme value 3 and both channel texts as they were.
void ScheduleProgram::SetChannelList(const CString& path, int programUid, int programFlag, int value4, int value5,
                                     int value6) {
  m_ChannelListPath = path;
  m_ProgramValue[0] = programUid;
  m_ProgramValue[1] = programFlag;
  m_ProgramValue[3] = value4;
  m_ProgramValue[4] = value5;
  m_ProgramValue[5] = value6;
}

// Leaves the uid and programme flag as they were; an entry that needs those and the texts has to
// call both overloads.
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
  // The flag follows the value: 700 gives 1, while 0 or a negative value gives 0.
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

// Success does not touch m_Status, so a reason from an earlier failure can still be there; read
// the status only after a false result.
bool ScheduleProgram::Validate() {
  int status = 0;
  // The first failing test decides the status: 1441 minutes without a programme reports 5, not 6.
  // Source kinds 2 and 3 need no programme, and the passed-start test applies to one-time entries
  // only.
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
    // Replaces flags left from an earlier weekly setting. A start on Sunday 5 April 2026 leaves
    // flag 6 alone set; a weekday that isn't positive leaves all seven at 0.
    m_DayFlags.fill(0);
    const int weekday = DayOfWeek(m_Start);
    if (weekday > 0) m_DayFlags[DayFlagIndex(weekday)] = 1;
  }
  if (status == 0) return true;
  m_Status = status;
  return false;
}

// True means no conflict. The tests run from cheap to detailed, and only this entry's status can
// change.
bool ScheduleProgram::CheckConflict(const ScheduleProgram& other) {
  if (m_DeviceName != other.m_DeviceName || m_DeviceNum != other.m_DeviceNum) return true;
  if (m_RepeatMode == kRepeatOnce && IsStartPassed(m_Start)) return true;
  const TimeWindow mine{m_Start, m_Duration};
  const TimeWindow theirs{other.m_Start, other.m_Duration};
  // Compares the times of day regardless of date, so an overlap here is necessary but not yet a
  // conflict.
  if (!TimeWindowsOverlap(mine, theirs)) return true;
  // A daily entry runs on every weekday, so overlapping clock times settle it without looking at
  // the flags.
  bool conflict = m_RepeatMode == kRepeatDaily || other.m_RepeatMode == kRepeatDaily;
  if (!conflict) {
    conflict = WeeklyWindowsConflict(mine, m_DayFlags, theirs, other.m_DayFlags);
    // Two one-time entries on the same weekday can be weeks apart: Saturday 4 April and Saturday
    // 11 April 2026 match by flags, and only their real dates tell them apart.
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
  // Compared in whole minutes: a start at 08:00 (480) with slack 5 is not late at 08:04, since 480
  // is not below 479, but with slack 0 it is late at 08:01.
  const bool late = MinuteOfDay(m_Start) < MinuteOfDay(now) - slackMinutes;
  if (m_RepeatMode == kRepeatDaily) return AtStartClock(late ? ScheduleTime(now.GetTime() + 86400) : now, m_Start);
  const int w = DayOfWeek(now);
  // n counts weekdays like w, with Sunday 1, and may run past 7; index is the same day in flag
  // order, with Monday 0. A late entry starts looking from tomorrow.
  int n = late ? w + 1 : w;
  int index = late ? (w + 6) % 7 : (w + 5) % 7;
  // Seven steps at most, so the loop also ends when no flag is set, back at the day it began with.
  for (int looked = 0; looked < 7 && !m_DayFlags[index]; ++looked) {
    ++n;
    index = (index + 1) % 7;
  }
  if (n > 7) n -= 7;
  // Late on Monday with only Monday flagged, n runs from 3 to 9, wraps to 2 and equals w, so the
  // offset is 7. From Saturday (7) to Monday (2) it is 2 - 7 + 7 = 2.
  int offset = 0;
  if (n < w)
    offset = n - w + 7;
  else if (n > w)
    offset = n - w;
  else
    offset = late ? 7 : 0;
  return AtStartClock(ScheduleTime(now.GetTime() + static_cast<int64_t>(offset) * 86400), m_Start);
}

int64_t SequentialRecordIdIssuer::Issue(int64_t now) {
  zplatform::sys::MutexLock lock(mutex_);
  // Stamps strictly increase even if the clock is set back: with 100 issued last, a call at 100 or
  // at 90 returns 101. The lock spans the comparison and the update, so two threads can't get the
  // same stamp.
  if (now <= last_) now = last_ + 1;
  last_ = now;
  return now;
}

// Ownership stays with the caller: an issuer that is replaced here is not deleted.
void SetRecordIdIssuer(RecordIdIssuer* issuer) { g_issuer.store(issuer, std::memory_order_release); }

}  // namespace ZANTITV::SCHEDULE
