// ScheduledRecording.h: a due timer recording carried out on a device view, and its end.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CMorlControl;
class CRecProgInfo;
namespace ZANTITV::LOG {
class Logger;
}
namespace ZANTITV::PROGRAM {
class ProgramInfos;
}
namespace ZANTITV::SCHEDULE {
class ScheduleProgram;
}

namespace zanti::control {

// What a view is, as a timer recording sees it.
struct ScheduleViewFacts {
  int device = -1;
  int state = 0;
  int sourceKind = 0;
  int inputIndex = 0;
  bool radio = false;      // the view shows a radio list
  bool hasWindow = false;
  bool hasPip = false;     // a picture-in-picture view is attached
  ZANTITV::PROGRAM::ProgramInfos* programList = nullptr;  // the view's, borrowed
};

// ScheduledRecordingOwner: what a timer recording needs of the frame that shows it: its device
// views and its operations on them, its boxes and texts, its timers and the set-top box's remote
// control. Implemented over the main frame by an adapter in app/shell; interface thread only.
// View indexes are positions in the frame's view list.
class ScheduledRecordingOwner {
 public:
  virtual ~ScheduledRecordingOwner() = default;

  // --- views ---
  virtual int ViewCount() = 0;
  virtual int CurrentView() = 0;
  // Only the index: nothing is started or redrawn.
  virtual void SetCurrentView(int view) = 0;
  virtual ScheduleViewFacts View(int view) = 0;
  virtual void SetParentalSkip(int view, bool skip) = 0;
  // The view restores the programme's own audio mode after the recording.
  virtual void KeepProgrammeAudio(int view, int mode) = 0;
  // The current view's programme uid.
  virtual void SetCurrentProgramme(int uid) = 0;
  virtual int LookupMode() = 0;
  // The one-tuner multi-programme view is on.
  virtual bool MultiProgrammeView() = 0;
  // The frame's copy of the main mute; reading it does not touch the output.
  virtual BOOL MainMute() = 0;
  virtual void SetMainMute(BOOL mute) = 0;

  // --- the frame's operations, on the current view unless a view is named ---
  virtual void LeaveStereo() = 0;
  virtual void SetParentalTimer(bool on) = 0;
  virtual void StopRecord() = 0;
  virtual void StopDevice() = 0;
  virtual void ClosePip(int view) = 0;
  // In the view's rectangle (frame coordinates); view -1 or a view without a window: the
  // frame's default rectangle.
  virtual void StartPreview(int view) = 0;
  virtual bool StartRecord(int view, const CString& format, const CString& folder, int splitMb) = 0;
  // The source change of component and HDMI inputs, in the view's rectangle.
  virtual void ChangeSource(int view, int kind, int index, bool radio) = 0;
  virtual void SetInputSource(int kind, int index, bool radio) = 0;
  // After a source change: the conditional-access check and start.
  virtual void RestartCica() = 0;
  // The TV channel-list path of kind for the current device; false without its device key.
  virtual bool TvChannelListPath(int kind, CString* path) = 0;
  virtual void MarkRecordingStarted() = 0;
  virtual void PostViewRefresh() = 0;
  // Counts the views with a window for the several-devices flag.
  virtual void UpdateSeveralRunning() = 0;
  // 1 close, 2 standby, 3 log off, 4 hibernate, 5 power off.
  virtual void RunAfterAction(int action) = 0;
  // The system is suspended: recordings end at the first check after the resume.
  virtual bool Suspended() = 0;

  // --- boxes and texts ---
  virtual CString Text(UINT id, const wchar_t* fallback) = 0;
  // The notice of a recording ended short of disk space, naming where its file lies.
  virtual CString LowSpaceText(const CString& file) = 0;
  virtual void ShowNotice(const CString& text, const CString& title) = 0;

  // --- timers of the frame's window ---
  // The handle, 0 when it could not be set.
  virtual UINT_PTR ArmTimer(UINT id, UINT ms) = 0;
  virtual void KillTimer(UINT_PTR timer) = 0;

  // --- the set-top box, through the remote-control input ---
  virtual bool HasRemote() = 0;
  // The box's input-source kind for the device, 0 without one.
  virtual int StbInputSource(const CString& device) = 0;
  virtual void StbPower(const CString& device) = 0;
  virtual void StbSendKey(const CString& device, const CString& text, const CString& second) = 0;
};

// ScheduledRecording: one per main frame, interface thread only. When a timer recording is due
// it chooses the view, leaves 3D, switches the input, tunes the programme (through the control
// object) and records: at once, after the two-second wait of component, HDMI and D-Sub inputs,
// or once a set-top box shows a picture. It arms the stop at the recording's end time, ends a
// recording whose disk runs low on every record tick, and runs the entry's after-action. It
// keeps every entry received until Clear.
class ScheduledRecording {
 public:
  // Timer ids it arms on the owner's window.
  static constexpr UINT kStbTimer = 277;
  static constexpr UINT kEndTimer = 278;

  // Both borrowed; they outlive this object.
  ScheduledRecording(ScheduledRecordingOwner* owner, CMorlControl* control);
  ~ScheduledRecording();
  ScheduledRecording(const ScheduledRecording&) = delete;
  ScheduledRecording& operator=(const ScheduledRecording&) = delete;

  // A due entry (taken over; null traces and answers false). *replacement: the target view,
  // -1 when none was found. True when the target view had to be reopened.
  BOOL OnDue(std::unique_ptr<ZANTITV::SCHEDULE::ScheduleProgram> entry, LPARAM* replacement);
  // One record tick: ends recordings short of disk space or past their end.
  void OnRecordTick();
  // What the frame's timer handler does after OnTimer.
  enum class TimerAnswer { kNotOurs, kGoOn, kStop };
  // A timer of the owner's window: the set-top-box waits and the end of a recording.
  TimerAnswer OnTimer(UINT_PTR timer);
  // The component, HDMI or D-Sub recording after its wait; 0.
  int StartScheduledRecord();
  // The set-top-box recording once the box shows a picture.
  void StartPendingRecord();
  // The entry that owns the device's recording, null when none.
  ZANTITV::SCHEDULE::ScheduleProgram* Owner(int device) const;
  // Drops every entry received (the frame releasing its modules); timers are killed.
  void Clear();

  // The set-top-box record wait's timer, 0 when none waits.
  UINT_PTR StbRecordTimer() const { return stbRecordTimer_; }
  UINT_PTR EndTimer() const { return endTimer_; }

 private:
  bool FindView(ZANTITV::SCHEDULE::ScheduleProgram* entry, int* index);
  bool TuneProgramme(int view, ZANTITV::SCHEDULE::ScheduleProgram* entry);
  void StartStb(int view, ZANTITV::SCHEDULE::ScheduleProgram* entry, BOOL restoreMute, bool record);
  bool OnStbTimer(bool recordChain);
  void Complete(int view, ZANTITV::SCHEDULE::ScheduleProgram* entry);
  void StopRecordingView(int view, int firstView);
  // Arms the end timer at the earliest end still ahead among the recording views.
  void ArmEnd();
  CRecProgInfo* RecordOf(int view);

  ScheduledRecordingOwner* owner_;
  CMorlControl* control_;
  ZANTITV::LOG::Logger* logger_;  // counted; released by the destructor
  std::vector<std::unique_ptr<ZANTITV::SCHEDULE::ScheduleProgram>> received_;
  std::vector<std::pair<int, ZANTITV::SCHEDULE::ScheduleProgram*>> owners_;  // device, entry in received_
  ZANTITV::SCHEDULE::ScheduleProgram* pending_ = nullptr;     // in received_
  int pendingView_ = -1;
  ZANTITV::SCHEDULE::ScheduleProgram* stbEntry_ = nullptr;    // in received_
  int stbView_ = -1;
  CString stbDevice_;
  BOOL stbSavedMute_ = 0;
  int stbTries_ = 0;
  int stbWatchTries_ = 0;
  UINT_PTR stbRecordTimer_ = 0;
  UINT_PTR stbWatchTimer_ = 0;
  UINT_PTR endTimer_ = 0;
};

}  // namespace zanti::control
