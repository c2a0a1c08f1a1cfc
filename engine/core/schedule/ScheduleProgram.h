// ScheduleProgram.h: one timer recording: device and input, channel list and programme, when
// (once, daily or weekly), for how long, in which format and folder, and the after-action.
// ScheduleProgram: made by the timer pages, the iEPG hand-off, the service client from service
// records and the record state (its copy); whoever receives one owns it. Not shared between
// threads. The checks give locally the decisions the schedule service makes when it stores one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/schedule/ScheduleRecord.h"
#include "engine/core/schedule/ScheduleTime.h"
#include "platform/base/CString.h"
#include "platform/sys/ThreadSafety.h"

namespace ZANTITV::SCHEDULE {

// Where new record ids take their time stamps (seconds). Any thread.
class RecordIdIssuer {
 public:
  virtual ~RecordIdIssuer() = default;
  // The stamp of an id issued at now.
  virtual int64_t Issue(int64_t now) = 0;
};

// The process's own: a stamp is now, or one past the last issued, so two ids issued within a
// second stay apart.
class SequentialRecordIdIssuer : public RecordIdIssuer {
 public:
  int64_t Issue(int64_t now) override;

 private:
  zplatform::sys::Mutex mutex_;
  int64_t last_ GUARDED_BY(mutex_) = INT64_MIN;
};

// Installs issuer for every new id (null: the process's own again); it must outlive its use.
void SetRecordIdIssuer(RecordIdIssuer* issuer);

// Results of Validate and CheckConflict, kept in the status.
enum ScheduleStatus {
  kScheduleNotChecked = 1,
  kScheduleEmptyId = 3,
  kScheduleNoDuration = 4,
  kScheduleOverADay = 5,
  kScheduleNoProgram = 6,
  kScheduleStartPassed = 7,
  kScheduleOverlap = 8,
  kScheduleWeeklyWithoutDay = 9,
};

// The kind whose duration is forced to 1 minute and format to "MPEG2".
constexpr int kScheduleKindWatch = 2;
constexpr int kRepeatOnce = 0;
constexpr int kRepeatDaily = 1;
constexpr int kRepeatWeekly = 2;

class ScheduleProgram {
 public:
  // An empty recordId gets a fresh "SI_" + "%H%M%d%Y%m%S" id of the current local time, written
  // back into recordId. Ids made in this process never repeat: within one second the stamp
  // moves on by a second.
  explicit ScheduleProgram(CString& recordId);
  // From the service's records. The end fields are ignored; the status starts at 1; the basic
  // record carries no channel texts. Time fields that are all 0 mean unset (time value 0);
  // other fields the time value does not accept throw CInvalidArgException*.
  explicit ScheduleProgram(const ScheduleServiceRecord& record);
  explicit ScheduleProgram(const ScheduleServiceRecordEx& record);
  virtual ~ScheduleProgram() = default;

  virtual CString GetClassName() const { return L"ScheduleProgram"; }

  // A new entry with a fresh id ("SI_WAKEUP_ONLY" is kept) and the settable fields copied; the
  // second save text, status, occurrence start, trailing value and channel texts are defaults.
  std::unique_ptr<ScheduleProgram> Clone() const;

  // --- setters ---
  void SetRecordName(const CString& name);
  void SetDevice(const CString& deviceName, int deviceNum, int sourceKind, int inputNumber, int value4,
                 int value5, int value6);
  // Kind 2 stores a duration of 1: set the kind first.
  void SetStartTime(int repeatMode, const ScheduleTime& start, int duration);
  void SetChannelList(const CString& path, int programUid, int programFlag, int value4, int value5, int value6);
  void SetChannelList(const CString& path, const CString& channelText, const CString& subChannelText, int value4,
                      int value5, int value6);
  // Kind 2 stores "MPEG2" whatever format is passed: set the kind first.
  void SetSaveOptions(const CString& saveFolder, const CString& secondSaveText, int saveValue,
                      const CString& recordFormat);
  void SetScheduleKind(int kind) { m_ScheduleKind = kind; }
  void SetAfterAction(int action) { m_AfterAction = action; }
  void SetAudioMode(int mode) { m_AudioMode = mode; }
  void SetApplication(const CString& path, const CString& name);
  // Rebuilt from the given time's local calendar fields; unset when they can't be read.
  void SetOccurrenceStart(const ScheduleTime& time);
  void SetDayFlag(int index, int flag);  // index outside 0-6 ignored
  // Kept in memory only: the records have no field for it.
  void SetParentalConfirmed(int confirmed) { m_ParentalConfirmed = confirmed; }

  // --- getters ---
  CString GetRecordId() const { return m_RecordId; }
  CString GetRecordName() const { return m_RecordName; }
  CString GetDeviceName() const { return m_DeviceName; }
  int GetDeviceNum() const { return m_DeviceNum; }
  int GetSourceKind() const { return m_SourceKind; }
  int GetInputNumber() const { return m_InputNumber; }
  int GetProgramUid() const { return m_ProgramValue[0]; }
  CString GetChannelListPath() const { return m_ChannelListPath; }
  CString GetChannelText() const { return m_ChannelText; }
  CString GetSubChannelText() const { return m_SubChannelText; }
  CString GetSavePath() const { return m_SaveFolder; }
  int GetSaveValue() const { return m_SaveValue; }
  CString GetRecordFormat() const { return m_RecordFormat; }
  int GetScheduleKind() const { return m_ScheduleKind; }
  int GetAfterAction() const { return m_AfterAction; }
  int GetAudioMode() const { return m_AudioMode; }
  int GetStatus() const { return m_Status; }
  int GetRepeatMode() const { return m_RepeatMode; }
  int GetDuration() const { return m_Duration; }
  ScheduleTime GetStartTime() const { return m_Start; }
  ScheduleTime GetOccurrenceStart() const { return m_OccurrenceStart; }
  ScheduleTime GetRunStartTime() const { return m_OccurrenceStart; }
  ScheduleTime GetEndTime() const { return AddMinutes(m_OccurrenceStart, m_Duration); }
  int GetDayFlag(int index) const;  // 0 outside 0-6
  CString GetApplicationPath() const { return m_ApplicationPath; }
  CString GetApplicationName() const { return m_ApplicationName; }
  int IsParentalConfirmed() const { return m_ParentalConfirmed; }

  // --- records ---
  // Every byte written; texts are cut to 255 characters; the end fields are GetEndTime.
  void ToRecord(ScheduleServiceRecord& record) const;
  void ToRecord(ScheduleServiceRecordEx& record) const;

  // --- checks ---
  // True when valid; on false the status holds the reason (3-7, 9). Rewrites the day flags of
  // entries that are not weekly to the start's weekday alone.
  bool Validate();
  // False (status 8) when this entry and other, on the same device, overlap.
  bool CheckConflict(const ScheduleProgram& other);
  // The start of the next occurrence, counting one up to slack minutes late as not missed.
  ScheduleTime GetNextStart(int slackMinutes) const;

 private:
  // The fields from and into the extended record's bytes.
  void ReadRecord(std::string_view extended);
  void WriteRecord(std::string* extended) const;

  CString m_RecordId;
  CString m_RecordName;
  int m_ServiceValue = 0;
  int m_ScheduleKind = 0;
  int m_AfterAction = 6;  // handled like 0
  int m_Status = kScheduleNotChecked;
  CString m_DeviceName;
  int m_DeviceNum = 0;
  int m_SourceKind = 0;
  int m_InputNumber = 0;
  int m_DeviceValue4 = 0;
  int m_DeviceValue5 = 1;
  int m_DeviceValue6 = 0;
  int m_ProgramValue[6] = {};  // programme values 1-6; 1 the uid, 2 nonzero when chosen
  CString m_ChannelListPath;
  int m_RepeatMode = kRepeatOnce;
  DayFlags m_DayFlags{};
  ScheduleTime m_Start;
  ScheduleTime m_OccurrenceStart;
  int m_Duration = 0;
  CString m_SaveFolder;
  CString m_SecondSaveText;
  int m_SaveFlag = 0;
  int m_SaveValue = 0;
  CString m_RecordFormat = L"MPEG2";
  int m_AudioMode = 0;
  CString m_ApplicationPath;
  CString m_ApplicationName;
  int m_TrailingValue = 0;
  CString m_ChannelText;
  CString m_SubChannelText;
  int m_ParentalConfirmed = 0;
};

}  // namespace ZANTITV::SCHEDULE
