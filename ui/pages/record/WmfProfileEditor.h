// WmfProfileEditor.h: CWmfProfileEditor, what the Windows Media profile editor offers the page
// that opens it.
#pragma once

#include "platform/base/Guid.h"

// The profile editor: the opener activates it by id (174 video, 175 audio only) and, when that
// succeeds, hands it the profile to edit.
class CWmfProfileEditor {
 public:
  virtual ~CWmfProfileEditor() = default;
  // existing: edit the custom profile id; else make a new one under id from the defaults.
  // sourceKind goes back to the opener when the editor returns. UI thread.
  virtual void EditProfile(const GUID& id, BOOL existing, int sourceKind) = 0;
};
