// ScheduleFrameLink.h: the main frame as a timer recording sees it.
#pragma once

#include "engine/control/ScheduledRecording.h"

// Declares the adapter that lets a timer recording work on the main frame through the
// ScheduledRecordingOwner interface. The recording calls the overrides, which reach the frame
// through the one stored pointer. Naming CMainFrame is enough here because only a pointer to it is
// kept; the source file includes its full definition.
class CMainFrame;

// CScheduleFrameLink: the frame's views, operations, boxes, timers and remote-control input for
// zanti::control::ScheduledRecording. Owned by the frame beside the recording object; interface
// thread only.
class CScheduleFrameLink : public zanti::control::ScheduledRecordingOwner {
 public:
  // The frame must not be null and must outlive this object: the methods use the pointer without
  // testing it.
  explicit CScheduleFrameLink(CMainFrame* frame) : m_pFrame(frame) {}

  int ViewCount() override;
  int CurrentView() override;
  void SetCurrentView(int view) override;
  // Gives a snapshot of the view at the time of the call; ask again after an operation that may
  // change it.
  zanti::control::ScheduleViewFacts View(int view) override;
  void SetParentalSkip(int view, bool skip) override;
  void KeepProgrammeAudio(int view, int mode) override;
  void SetCurrentProgramme(int uid) override;
  int LookupMode() override;
  bool MultiProgrammeView() override;
  BOOL MainMute() override;
  void SetMainMute(BOOL mute) override;

  void LeaveStereo() override;
  void SetParentalTimer(bool on) override;
  void StopRecord() override;
  void StopDevice() override;
  void ClosePip(int view) override;
  // A negative view starts the preview without a rectangle.
  void StartPreview(int view) override;
  // Returns false when the frame did not start the recording; MarkRecordingStarted is a separate
  // call.
  bool StartRecord(int view, const CString& format, const CString& folder, int splitMb) override;
  void ChangeSource(int view, int kind, int index, bool radio) override;
  void SetInputSource(int kind, int index, bool radio) override;
  void RestartCica() override;
  // Read path only after a true result.
  bool TvChannelListPath(int kind, CString* path) override;
  void MarkRecordingStarted() override;
  void PostViewRefresh() override;
  void UpdateSeveralRunning() override;
  void RunAfterAction(int action) override;
  bool Suspended() override;

  CString Text(UINT id, const wchar_t* fallback) override;
  CString LowSpaceText(const CString& file) override;
  void ShowNotice(const CString& text, const CString& title) override;

  UINT_PTR ArmTimer(UINT id, UINT ms) override;
  void KillTimer(UINT_PTR timer) override;

  bool HasRemote() override;
  int StbInputSource(const CString& device) override;
  void StbPower(const CString& device) override;
  void StbSendKey(const CString& device, const CString& text, const CString& second) override;

 private:
  // Not owned: nothing here deletes it.
  CMainFrame* m_pFrame;  // the owner
};
