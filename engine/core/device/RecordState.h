// RecordState.h: recording the device's current input to a file on its capture graph, with
// the record parameter block, the split size and, for a timer recording, its own copy of the
// timer entry whose end decides when the recording is over.
// RecordState: made by the device for state code 3; borrows the capture graph; owns the timer
// copy. Control-layer order: SetCommParams, SetRecordParams, SetSplitFileSize, SetScheduleEvent
// (timer recordings), CreateStateMode, ChangeAction 2. Destruction stops and tears down.
#pragma once

#include <memory>

#include "engine/core/device/CaptureState.h"
#include "engine/core/device/RecordBlocks.h"
#include "engine/core/schedule/ScheduleProgram.h"

namespace ZANTITV::DEVICE {

class RecordState : public CaptureState {
 public:
  explicit RecordState(IDigitalGraph* digital);
  explicit RecordState(IAnalogGraph* analog);
  ~RecordState() override;

  LPCWSTR GetClassName() const override { return L"TVDeviceRecordState"; }
  BOOL CreateStateMode(AudioCtrlContext* context, BOOL mainMute, int reserved) override;
  // 0 stops; 1 pauses only when the record file allows it now; 2 runs or resumes (0 when
  // already running).
  BOOL ChangeAction(int action) override;
  // 1 while the recording may go on: no timer copy, a copy without duration, or now not past
  // its end (to the second).
  BOOL CheckRecordTime() override;
  // The free space of the recording's file system in whole megabytes against the limit: a
  // SpaceCheck value, SPACE_UNREAD when the engine cannot tell.
  BOOL CheckSpace(int limitMb) override { return CheckFreeSpace(limitMb); }
  void Enable2dTo3d(BOOL enable) override { EnableGraphConverter(enable); }
  BOOL Is2dTo3dEnabled() override { return IsGraphConverterEnabled(); }

  virtual int GetScheduleKind() const;        // 2 without a timer copy
  virtual int GetAfterAction() const;         // 6 without a timer copy
  // Binds a copy of entry (a null entry keeps the copy there is); the split size becomes the
  // entry's save value and its occurrence starts now. 0 without a copy.
  virtual BOOL SetScheduleEvent(const ZANTITV::SCHEDULE::ScheduleProgram* entry);
  virtual BOOL SetRecordParams(const RecordParamsBytes& params);
  virtual BOOL GetRecordParams(RecordParamsBytes* params) const;
  virtual BOOL GetFileStatus(LONG* status);
  virtual int GetScheduledDuration() const;   // minutes; 0 without a timer copy

  void SetSplitFileSize(int megabytes) { m_SplitFileSize = megabytes; }
  int GetSplitFileSize() const { return m_SplitFileSize; }

 private:
  BOOL BuildAnalog(AudioCtrlContext* context, BOOL mainMute);
  BOOL BuildDigital();
  BOOL Act(int action);

  RecordParamsBytes m_RecordParams;
  int m_SplitFileSize = 0;
  std::unique_ptr<ZANTITV::SCHEDULE::ScheduleProgram> m_pSchedule;
};

}  // namespace ZANTITV::DEVICE
