// PageHostBoxes.h: IPageBoxes, the frame's modal boxes as pages open them.
#pragma once

#include "platform/base/WinTypes.h"

class CMessageBox;
class CCICABox;

// IPageBoxes: the frame runs one modal box at a time over the page (its own modal loop, the
// page dimmed beneath). Implemented by the frame; UI thread only. Every Show call returns 0 at
// once while another box is open.
class IPageBoxes {
 public:
  virtual ~IPageBoxes() = default;

  // The command id chosen (IDOK, IDCANCEL, IDYES ...); -1 when the box cannot be created.
  // check (may be null): in and out, the box's check box; input: the box has a text field.
  virtual int ShowMessageBox(LPCWSTR text, LPCWSTR caption, UINT type, int* check, BOOL input) = 0;
  // The current device's 3D settings box; the command id chosen.
  virtual int Show3DConfigBox(LPCWSTR caption, UINT type) = 0;
  // A message box or the CI box is open.
  virtual BOOL IsBoxShown() const = 0;
  // The open boxes; null when none. Owned by the frame, gone when the box closes.
  virtual CMessageBox* GetMessageBox() const = 0;
  virtual CCICABox* GetCicaBox() const = 0;
};
