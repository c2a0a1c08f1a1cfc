// PageHostOsd.h: IPageOsd, what the frame decides about the pages' on-screen displays.
#pragma once

#include "platform/base/WinTypes.h"

// IPageOsd: how a view's displays are shown and the frame's audio-mode display timer (timer
// 264 shows the audio mode again while the device settles). Implemented by the frame; UI
// thread only.
class IPageOsd {
 public:
  virtual ~IPageOsd() = default;

  // The view's displays must be layered popups above the video (its renderer mixes none).
  virtual BOOL IsOsdUnavailable(int index) = 0;
  virtual void StartAudioModeTimer() = 0;
  virtual void StopAudioModeTimer() = 0;
};
