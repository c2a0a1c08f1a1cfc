// SignalKeys.h: where the arrow keys move the focus on the digital signal page, the ATSC signal
// source page and the digital service properties page, as plain rules over where the focus is
// and what the page shows; the pages carry the moves out.
#pragma once

#include "platform/win/WinUser.h"

namespace zanti::channels {

// Where the focus is when an arrow key comes.
struct ArrowFocus {
  bool none = false;     // no focused window
  bool onVideo = false;  // the current video window
  UINT id = 0;           // the focused control otherwise
};

// What the moves depend on besides the focus.
struct ArrowPage {
  bool idle = false;          // the current device is blank or in radio mode: no picture to move to
  bool wizard = false;        // the page is a set-up wizard step
  bool first = false;         // ... the wizard's first step
  bool fieldEnabled = false;  // the overscan size field takes the focus
};

// One move. kRowBefore and kRowAfter: the nearest tab stop of the scrolling rows before or after
// the focused control, scrolled into the band first; kFirstRow: the rows back at the top and the
// focus on the channel number.
struct ArrowMove {
  enum Kind { kBase, kStay, kControl, kVideo, kRowBefore, kRowAfter, kFirstRow };
  Kind kind = kBase;
  UINT id = 0;  // the control of kControl

  static ArrowMove To(UINT ctrl) { return {kControl, ctrl}; }
  bool operator==(const ArrowMove&) const = default;
};

// The digital signal page (47): overscan rows, OK/Cancel above, wizard buttons below.
ArrowMove DtvSignalArrowMove(UINT key, const ArrowFocus& at, const ArrowPage& page);
// The ATSC signal source page (84): the source list above the overscan rows.
ArrowMove AtscSignalArrowMove(UINT key, const ArrowFocus& at, const ArrowPage& page);

// The digital service properties page (61). rowControl: the focus is on a control of the
// scrolling rows; beforeVideo: it is the tab stop just before the video in tab order.
struct ServiceArrowFocus {
  ArrowFocus at;
  bool rowControl = false;
  bool beforeVideo = false;
};
ArrowMove DtvServiceArrowMove(UINT key, const ServiceArrowFocus& focus);

}  // namespace zanti::channels
