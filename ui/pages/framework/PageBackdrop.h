// PageBackdrop.h: what the page bases share around the page base: the common backdrop
// (background with logo, title band, title and subtitle, date and time), switched on and off
// as one, and the two facts their layout tables are chosen by.
#pragma once

#include "platform/base/WinTypes.h"

class CMorlPage;

namespace zanti::pages {

// subtitleId 0: no subtitle.
void ShowBackdrop(CMorlPage& page, int logoId, int titleId, int subtitleId);
void HideBackdrop(CMorlPage& page);

// The configuration's interface language (0 without one).
DWORD PageLanguage(const CMorlPage& page);
// The frame's aspect class as a layout-table index 0 to 3 (others count as 0).
int PageAspectIndex(const CMorlPage& page);

}  // namespace zanti::pages
