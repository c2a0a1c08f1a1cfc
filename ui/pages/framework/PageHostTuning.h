// PageHostTuning.h: IPageTuning, what pages ask of the frame's programmes, tuning and device actions.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Geometry.h"

class CMutex;
class CRecProgInfo;
class CVideoWnd;
struct Stereo3DSettings;
namespace ZANTITV::PROGRAM {
class BaseProgramInfo;
class ProgramCollector;
class ProgramInfos;
}  // namespace ZANTITV::PROGRAM
namespace ZANTITV::CONTROL {
class DiSEqCCommandTable;
}  // namespace ZANTITV::CONTROL

// IPageTuning: the frame's programme lists and its device actions on the current view (tune,
// step, preview, record, play, audio, 3D playback). Implemented by the frame; UI thread only,
// but for ChannelUp, ChannelDown and GetChannelChangeMutex, which a page's channel step calls on
// the frame's tune worker with the mutex held (lock it for at most the step; the frame takes no
// other lock in them). Results are the frame's: 1 or 0, unless a member says otherwise.
class IPageTuning {
 public:
  virtual ~IPageTuning() = default;

  // --- programme lists ---
  // Null before the frame loaded the country data.
  virtual ZANTITV::PROGRAM::ProgramCollector* GetProgramCollector() const = 0;
  // The current view's list; null without a view or list.
  virtual ZANTITV::PROGRAM::ProgramInfos* GetCurrentProgramList() const = 0;
  virtual int GetCurrentProgramId() const = 0;
  // The previous uid becomes the current one's, then the current uid becomes uid.
  virtual void SetCurrentProgramId(int uid) = 0;
  // The current programme's number and name; false without one.
  virtual bool GetCurrentProgramName(CString* channel, CString* name) = 0;
  // The lookup mode every ProgramInfos::Find of the frame's lists takes.
  virtual int GetProgramLookupMode() const = 0;
  // The country kept for the device has cable standard, HRC and IRC plans.
  virtual bool HasCableChannelPlans(int device) const = 0;
  // The device's list of that source kind becomes the current view's; bOfferScan asks to scan
  // an empty one.
  virtual int SwitchProgramList(const CString& device, int kind, BOOL offerScan) = 0;
  // The programme's DiSEqC command to the current device.
  virtual int SendProgramDiseqc(ZANTITV::PROGRAM::BaseProgramInfo* program) = 0;
  // Back to the previous programme.
  virtual int RecallProgram() = 0;
  // The DiSEqC command table pointed at the device; null when the device has no DiSEqC. Owned by
  // the frame; valid until the next call.
  virtual ZANTITV::CONTROL::DiSEqCCommandTable* GetDiseqcSender(int device) = 0;

  // --- tuning ---
  // The current view to source kind at input index in rect (null: the view's own); may ask
  // before a recording ends and offer a scan of an empty list.
  virtual int ChangeSource(const RECT* rect, int kind, int index, BOOL radio, BOOL offerScan) = 0;
  // Next and previous programme; 0 when refused (a recording the user keeps). Worker threads
  // call them holding GetChannelChangeMutex.
  virtual int ChannelUp() = 0;
  virtual int ChannelDown() = 0;
  // The mutex every channel step holds while it retunes; lives as long as the frame.
  virtual CMutex* GetChannelChangeMutex() = 0;
  // A channel step in preview: the frame looks up the current view's programme now (its uid
  // already moved by the page) and runs step on its tune worker, where step's ChannelUp or
  // ChannelDown tunes it. The worker is joined before the frame goes; a queued step is dropped.
  virtual void PostChannelStep(bool up, std::function<int()> step) = 0;
  // Typed channel numbers: "0"-"9", or "." in ATSC views.
  virtual void AddChannelDigit(wchar_t digit) = 0;
  // 1 when a pending entry was applied or dropped; 0 without one or when refused.
  virtual int ApplyChannelNumber() = 0;

  // --- device actions on the current view (rect: the video rectangle, client coordinates) ---
  virtual int StartPreview(const RECT* rect) = 0;
  // format, folder: the record settings; null takes the configured ones.
  virtual int StartRecord(const RECT* rect, LPCWSTR format, LPCWSTR folder, int splitMb) = 0;
  virtual int StartTimeShift(const RECT* rect) = 0;
  virtual int StartSnapshot() = 0;
  virtual int StopDevice() = 0;
  virtual int FastForward() = 0;
  virtual int FastRewind() = 0;
  virtual void PlayNext() = 0;
  virtual void PlayPrevious() = 0;
  // Enters or leaves the multi-device view; the rectangles are the calling page's (a missing
  // list or entry counts as empty).
  virtual void ToggleMultiView(const std::vector<CRect>* devices, const std::vector<CRect>* pips) = 0;
  // Enters or leaves the multi-programme view with the frame's own rectangles, or with count
  // sub-views in rects (a missing one counts as empty).
  virtual void ToggleZonview() = 0;
  virtual void ToggleZonview(int count, const std::vector<CRect>* rects) = 0;
  // Waits without limit for the device-initialisation thread (returns at once when none runs).
  virtual void WaitForDeviceInit() = 0;
  // The frame's time-shift engine: 1 the default, 2 the one chosen by the machine setting; with 1
  // a seek starts paused playback again.
  virtual int GetTimeshiftEngineKind() const = 0;
  // Closes the picture-in-picture view of view index; 1 when one was closed.
  virtual int ClosePip(int index) = 0;
  // The picture-in-picture view's device becomes the main one again; 1 on success.
  virtual int ReturnFromPip() = 0;

  // --- audio ---
  virtual int VolumeUp() = 0;
  virtual int VolumeDown() = 0;
  // The output's mute through the control object; its result.
  virtual int GetMainMute(BOOL* mute) = 0;
  // The frame's own record of that mute; always answers.
  virtual BOOL GetMute(BOOL* mute) const = 0;
  virtual void SetMainMute(int device, BOOL mute) = 0;
  // DVD: the next audio stream; a multi-programme sub-view: its next audio; else the next mode.
  virtual void NextAudioTrack() = 0;
  // A view in playback answers -2 (no channel choice) with success.
  virtual int GetAudioChannel(LONG* channel) = 0;

  // --- playback ---
  // files: what starts now; playList (null: files) with playIndex the list stepped through;
  // record and recordPath: the recorded programme played, else null and empty. *result (may be
  // null) gets the engine's answer.
  virtual int StartPlayback(const RECT* rect, const std::vector<CString>& files, const std::vector<CString>* playList,
                            int playIndex, const CRecProgInfo* record, const CString& recordPath, BOOL shuffle,
                            BOOL repeat, int* result) = 0;
  // The current view's play list and position; empty without one.
  virtual std::vector<CString> GetPlaybackList() const = 0;
  virtual int GetPlaybackIndex() const = 0;
  virtual BOOL GetShuffle() const = 0;
  virtual BOOL GetRepeat() const = 0;
  // The recorded programmes the play list steps through, in order.
  virtual const std::vector<std::unique_ptr<CRecProgInfo>>& GetRecProgList() const = 0;
  // The entry after (before) the first one equal to record; null at the end (start) or when
  // none is equal.
  virtual const CRecProgInfo* GetNextRecProg(const CRecProgInfo& record) const = 0;
  virtual const CRecProgInfo* GetPrevRecProg(const CRecProgInfo& record) const = 0;
  // The recorded programmes the next play list steps through (the frame keeps copies; null
  // empties it).
  virtual void SetRecProgList(const std::vector<std::unique_ptr<CRecProgInfo>>* records) = 0;
  // The current view's play list becomes a copy of list; null empties it and resets the index.
  virtual void SetPlaybackList(const std::vector<CString>* list) = 0;
  // Drops entry index of the current view's play list; an index past the list does nothing.
  virtual void RemovePlaybackItem(int index) = 0;
  // The switches the next file of a play list follows.
  virtual void SetShuffle(BOOL on) = 0;
  virtual void SetRepeat(BOOL on) = 0;
  // A DVD from disc (its root or VIDEO_TS folder) on the current view in rect; 1 when it plays.
  virtual int StartDvdPlayback(const RECT* rect, const CString& disc) = 0;

  // --- 3D playback ---
  // The stored 3D settings of the current device; null when the device has none.
  virtual Stereo3DSettings* Get3DSettings() = 0;
  // At the start of a 3D playback: what the way back to 2D restarts (filePosition: the index of
  // the started file in its recorded programme's list).
  virtual void Remember3DPlayback(int filePosition) = 0;
  // Preview again, or the view's playback from what the 3D start remembered, in rect.
  virtual void RestartAfter3D(CVideoWnd* view, const CRect& rect, BOOL shuffle, BOOL repeat) = 0;
  // The plain file a 3D playback restarts with; empty for a recorded programme.
  virtual CString Get3DSingleFile() const = 0;
  // The engine fell back to 2D: the windowed view, its bars and its picture again; only while
  // 3D full screen runs and no restart waits for the resume.
  virtual void FallBackTo2D() = 0;
};
