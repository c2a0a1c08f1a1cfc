// FormatDetails.h: CFormatDetailsPage, what a page that edits one recording format offers the
// format choice pages that open it.
#pragma once

#include "platform/base/CString.h"

// A details page: the opener activates it by id and, when that succeeds, hands it the format.
class CFormatDetailsPage {
 public:
  struct Request {
    int code = 0;        // the format bit (1 MPEG-1 ... 512 H.264)
    CString name;        // the chosen format name ("MPEG2", "WMA", "H.264_ATV", ...)
    int sourceKind = 1;  // the source whose format it is
    BOOL radio = FALSE;
  };
  virtual ~CFormatDetailsPage() = default;
  // Loads the stored details of the format and shows them. UI thread.
  virtual void OpenFormat(const Request& request) = 0;
};
