// WizardKeys.h: the arrow keys and radio buttons the DVB-S wizard pages share. Each page names its first pair of
// controls A and B and where Left and Right from the picture go; Up and Down move between the
// pair, the wizard's buttons and the picture. ArrowFocus serves the other DVB-S pages' arrow keys.
#pragma once

#include <functional>
#include <initializer_list>

#include "platform/base/WinTypes.h"

class CMorlPage;
class CWnd;

namespace zanti::satellite {

// ArrowFocus: where the focus stands when an arrow key comes to a DVB-S page, and the moves the
// key makes: to a control, or to the picture while it is shown. Lives for one key.
class ArrowFocus {
 public:
  // videoShown is asked only when a move may go to the picture.
  ArrowFocus(CMorlPage& page, std::function<bool()> videoShown);
  // False when no window has the focus: the key then does nothing.
  bool HasFocus() const { return focus_ != nullptr; }
  bool OnVideo() const;
  bool Is(UINT id) const;  // whether control id has the focus
  void FocusOn(UINT id) const;
  // The picture when it is shown, else control id.
  void VideoOr(UINT id) const;

 private:
  CMorlPage& page_;
  std::function<bool()> videoShown_;
  CWnd* focus_ = nullptr;
  CWnd* video_ = nullptr;
};

struct WizardKeyRow {
  UINT a, b;
  UINT videoTarget;  // a control the layout lacks takes no focus
};

// True for Left, Up, Right and Down.
bool IsArrowKey(UINT key);
// Handles an arrow key on page by row; false when the base page's handling applies (Up from a
// control outside the table). Any other key is not handled.
bool WizardArrowKey(CMorlPage& page, UINT key, const WizardKeyRow& row);
// The picture takes the focus from the buttons only while the device shows one and the frame is
// not in radio mode.
bool IsWizardVideoShown(const CMorlPage& page);

// --- the wizard pages' radio buttons ---
bool IsRadioChecked(const CMorlPage& page, UINT id);
// Checks chosen and clears the others of the group.
void CheckRadio(CMorlPage& page, std::initializer_list<UINT> group, UINT chosen);

}  // namespace zanti::satellite
