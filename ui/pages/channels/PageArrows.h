// PageArrows.h: a channel page's arrow-key focus as the rules of SignalKeys.h see it, and the
// moves those rules give carried out on the page.
#pragma once

#include "ui/pages/channels/SignalKeys.h"

class CMorlPage;
class CWnd;

namespace zanti::channels {

// The focus on the page; *video gets the current video window (null without a window).
ArrowFocus ArrowFocusOf(const CMorlPage& page, CWnd** video);
// Blank or radio device, wizard step and first step of the page; fieldEnabled: the control's
// window is enabled.
ArrowPage ArrowPageOf(const CMorlPage& page, UINT field);
// Focuses the control or the video of a move; false for a move the page base handles.
bool FollowArrowMove(const CMorlPage& page, const ArrowMove& move, CWnd* video);

}  // namespace zanti::channels
