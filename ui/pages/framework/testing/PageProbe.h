// PageProbe.h: small probes for page tests: focus by control id (with the video window as 0),
// and a pump that offers chosen messages to a page that is not the linker's active one.
#pragma once

#include "platform/win/Wnd.h"
#include "ui/pages/framework/MorlPage.h"

namespace zanti::pages::testing {

// Stands for the video window where tests name windows by control id.
constexpr UINT kVideoId = 0;

// The focused window's control id, kVideoId for video, 9999 when nothing has the focus.
UINT FocusedId(const CWnd* video);
// The page's control of the id, or video for kVideoId.
CWnd* WindowById(const CMorlPage& page, CWnd* video, UINT id);
// Takes every waiting message: those from first to last go to the page's hook as the frame
// offers them to its active page, the rest are dispatched.
void PumpToPage(CMorlPage& page, UINT first, UINT last);

}  // namespace zanti::pages::testing
