// ScheduleEditor.h: IScheduleEditor, what the timer list asks of the new/edit timer page it opens.
#pragma once

#include <memory>

#include "engine/core/schedule/ScheduleProgram.h"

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
};
