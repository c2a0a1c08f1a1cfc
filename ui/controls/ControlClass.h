// ControlClass.h: the window class each family of skinned controls registers on first use and
// unregisters when the last window of the family is gone.
// Lives on the user-interface thread(s) of the controls; the counts are guarded inside.
#pragma once

#include "platform/win/WinUser.h"

namespace zanti::controls {

// One per family ("ButtonEx", "LabelEx", ...), a static of the family's base class. Its window
// procedure is DefWindowProc; no cursor, brush or icon.
class ControlClass {
 public:
  // keepRegistered: the class stays registered once made (the slider window class).
  constexpr ControlClass(LPCWSTR name, UINT style, bool keepRegistered = false)
      : name_(name), style_(style), keepRegistered_(keepRegistered) {}

  // For PreCreateWindow: registers the class when no window of it exists, counts one more window
  // and names the class in cs. FALSE when registration failed (the creation then fails).
  BOOL Prepare(CREATESTRUCT& cs);
  // For WM_DESTROY of a window created through Prepare: counts one window less; the last one
  // marks the class for unregistering.
  void Released();
  // For the destructor: unregisters the class when marked (and clears the mark).
  void UnregisterIfUnused(HINSTANCE instance);

  LPCWSTR Name() const { return name_; }
  // Windows of the family alive now.
  int WindowCount() const;

 private:
  LPCWSTR name_;
  UINT style_;
  bool keepRegistered_;
  int count_ = 0;
  bool mayUnregister_ = false;
};

}  // namespace zanti::controls
