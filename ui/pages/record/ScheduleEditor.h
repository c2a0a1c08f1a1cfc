// ScheduleEditor.h: IScheduleEditor, what the timer list and the guide ask of the new/edit timer page it opens.
#pragma once

#include <memory>

#include "engine/core/schedule/ScheduleProgram.h"
#include "engine/core/schedule/ScheduleTime.h"
#include "platform/base/CString.h"

// A guide event handed to the editor: the programme it is on, when and how long, its title.
struct GuideEventRequest {
  int programUid = 0;
  ZANTITV::SCHEDULE::ScheduleTime start;
  int durationMinutes = 0;
  CString title;      // empty: the editor's default name stays
  bool watch = false;  // watch the programme (kind 2) instead of recording it
};

// IScheduleEditor: implemented by the new/edit timer pages beside their page base; the list
// finds it on the active page after opening that page. UI thread only.
class IScheduleEditor {
 public:
  virtual ~IScheduleEditor() = default;
  // A new entry: the editor's defaults, shown.
  virtual void EditNewSchedule() = 0;
  // The given entry (owned by the editor from now; its record id names the entry saving
  // updates), loaded into the rows and shown.
  virtual void EditSchedule(std::unique_ptr<ZANTITV::SCHEDULE::ScheduleProgram> entry) = 0;
  // A new entry for a guide event: the defaults, then the event's programme, times and title.
  // Cancelling the parental password of such an entry leaves the editor without saving.
  virtual void EditGuideEvent(const GuideEventRequest& event) = 0;
};
