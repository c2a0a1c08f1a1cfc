// TimeShiftState.h: pausing and resuming live television: the engine records the input into
// a time-shift file and plays it back behind the live point.
// TimeShiftState: made by the device for state code 4; borrows the capture graph. Control-layer
// order: SetCommParams, SetTimeShiftParams, CreateStateMode, ChangeAction 2. Whether the file
// stays after the mode is the engine's, from the keep-file flag of the time-shift block.
#pragma once

#include "engine/core/device/CaptureState.h"
#include "engine/core/device/RecordBlocks.h"

namespace ZANTITV::DEVICE {

class TimeShiftState : public CaptureState {
 public:
  explicit TimeShiftState(IDigitalGraph* digital);
  explicit TimeShiftState(IAnalogGraph* analog);
  ~TimeShiftState() override;

  LPCWSTR GetClassName() const override { return L"TVDeviceTimeShiftState"; }
  BOOL CreateStateMode(AudioCtrlContext* context, BOOL mainMute, int reserved) override;
  // 0 stops; 1 pauses the playback (the digital graph only while running or paused); 2 runs
  // or resumes (0 when already running) and sets the colour values whatever the outcome.
  BOOL ChangeAction(int action) override;
  // The sound comes from the engine's playback, so the mute is always the renderer's.
  BOOL GetMute(BOOL* mute) override { return RendererGetMute(mute); }
  BOOL SetMute(BOOL mute) override { return RendererSetMute(mute); }
  BOOL CheckSpace(int limitMb) override { return CheckFreeSpace(limitMb); }
  void Enable2dTo3d(BOOL) override {}
  BOOL Is2dTo3dEnabled() override { return 0; }

  virtual BOOL SetTimeShiftParams(const RecordParamsBytes& params, const TimeShiftBlockBytes& block);
  virtual BOOL GetTimeShiftParams(RecordParamsBytes* params, TimeShiftBlockBytes* block) const;
  // Slots without a time-shift meaning; the control layer hands slot 25's 0 on as a result.
  virtual BOOL UnusedSlot24() { return 0; }
  virtual BOOL UnusedSlot25() { return 0; }
  virtual CString GetTimeShiftFileName() const { return RecordParamsFileName(m_RecordParams); }

 private:
  BOOL BuildAnalog(AudioCtrlContext* context);
  BOOL BuildDigital();
  BOOL Act(int action);

  TimeShiftBlockBytes m_TimeShiftBlock;
  RecordParamsBytes m_RecordParams;
};

}  // namespace ZANTITV::DEVICE
