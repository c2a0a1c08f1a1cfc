// GuideTimerRequest.h: what the guide entry page hands the timer editor it opens for an event.
#pragma once

#include <cstdint>

#include "platform/base/CString.h"

// One guide event as a timer: its start, whole minutes, the programme's uid and its name.
struct GuideTimerRequest {
  int64_t start = 0;  // seconds since 1970 (UTC)
  int minutes = 0;
  int programUid = 0;
  CString name;         // empty: the editor keeps its default name
  bool remind = false;  // a viewing reminder instead of a recording
};

// IGuideTimerTarget: implemented by the timer editor page beside its page base; the entry page
// finds it on the active page after opening that page by id. UI thread only.
class IGuideTimerTarget {
 public:
  virtual ~IGuideTimerTarget() = default;
  // A new entry from the guide: the editor's defaults, then the request's values, shown.
  virtual void ScheduleFromGuide(const GuideTimerRequest& request) = 0;
};
