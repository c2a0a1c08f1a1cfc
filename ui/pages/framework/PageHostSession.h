// PageHostSession.h: IPageSession, the program-wide state of the frame that pages consult.
#pragma once

#include <vector>

#include "platform/base/WinTypes.h"

class CPageLinker;

// IPageSession: whether the frame is suspended or runs the set-up wizard, the message it defers
// meanwhile, the page linker, and the sleep time entry. Implemented by the frame; UI thread only.
class IPageSession {
 public:
  virtual ~IPageSession() = default;

  // --- frame state ---
  // Between the system's suspend notice and the resume.
  virtual BOOL IsSuspended() const = 0;
  virtual BOOL IsWizardRunning() const = 0;
  // Stores both; a non-zero message is posted again 1 s later (wParam 0, lParam 0).
  virtual void SetWizardRunning(BOOL running, UINT deferredMessage) = 0;
  virtual UINT GetDeferredMessage() const = 0;
  virtual void SetDeferredMessage(UINT message) = 0;
  // 2 when the program found another copy of itself running at its start.
  virtual int GetInstanceState() const = 0;
  // The frame's page linker, for the frame's own windows (views) that follow the active page;
  // null before start-up made it. Pages use their own linker instead.
  virtual CPageLinker* GetPageLinker() const = 0;
  // The live TV page is current (set by its activation, cleared by its deactivation).
  virtual void SetLivePageShown(BOOL shown) = 0;
  virtual BOOL IsLivePageShown() const = 0;

  // --- device start-up ---
  // The device-initialisation thread has ended.
  virtual BOOL IsDeviceInitDone() const = 0;
  // A device runs for the first time and the set-up wizard is still to be offered.
  virtual BOOL IsFirstRunPending() const = 0;
  // The loading window, counted: each show wants its hide.
  virtual void ShowLoading(bool show) = 0;
  virtual BOOL IsLoadingShown() const = 0;
  // The set-up wizard for the current device (ask: offer it first); with several devices
  // PromptSetupWizard starts at the device choice instead.
  virtual void StartFirstRunWizard(BOOL ask) = 0;
  virtual void PromptSetupWizard(BOOL ask) = 0;
  // The wizard's next device to set up, made current and taken off the pending list: its view
  // index, -1 when none is left.
  virtual int TakeNextSetupDevice() = 0;
  // The view indexes still waiting for the wizard, in the order it takes them.
  virtual std::vector<int> GetPendingSetupViews() const = 0;

  // --- sleep time ---
  // The sleep key while the sleep display shows: steps 0, 30, 60, 90, 120, off; the minutes
  // set, 0 when cancelled or unreadable.
  virtual int CycleSleepTime() = 0;
  // A typed sleep digit; the third one applies them and its result is returned, before that
  // the number typed so far.
  virtual int AppendSleepDigit(wchar_t digit) = 0;
  // Applies the typed minutes (0 cancels the sleep time); 0 when nothing was typed.
  virtual int ApplySleepTime() = 0;
  // The minutes set (0: cancelled; a negative time sets nothing and gives 0).
  virtual int SetSleepMinutes(int minutes) = 0;

  // --- program end ---
  // Nonzero: the program starts itself again when it ends.
  virtual void SetRestartFlag(BOOL restart) = 0;
};
