// PageBackdrop.h: the common backdrop of the settings-like page bases (background with logo,
// title band, title and subtitle, date and time), switched on and off as one.
#pragma once

class CMorlPage;

namespace zanti::pages {

// subtitleId 0: no subtitle.
void ShowBackdrop(CMorlPage& page, int logoId, int titleId, int subtitleId);
void HideBackdrop(CMorlPage& page);

}  // namespace zanti::pages
