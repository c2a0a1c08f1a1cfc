// PageHostSession.h: IPageSession, the program-wide state of the frame that pages consult.
#pragma once

#include "platform/base/WinTypes.h"

// IPageSession: whether the frame is suspended or runs the set-up wizard, the message it defers
// meanwhile, and the sleep time entry. Implemented by the frame; UI thread only.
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
};
