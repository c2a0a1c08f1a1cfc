// FamilyLook.h: what the timer and recorded-programme pages of a family share on screen.
#pragma once

#include "platform/gdi/Geometry.h"
#include "platform/base/WinTypes.h"

class CBitmap;
class CDC;
class CFadeList;
class CFont;
class CMorlPage;

namespace zanti::record {

// The drawn background with the family's logo, the title band, title and subtitle and the clock:
// radio, TV on capture devices only, or TV.
void DressFamilyPage(CMorlPage& page, BOOL on, bool radio);
// The settings pages' dressing: the drawn background with logo 2015, title band, title 106, the
// subtitle and the clock.
void DressSettingsPage(CMorlPage& page, BOOL on, int subtitle);
// The subtitle of the analog capture settings: 641 when every device only captures, else 115.
int AnalogSettingsSubtitle(const CMorlPage& page);
// The lists' look: font, design size, colours, no header, mirrored for a right-to-left language.
void StyleFamilyList(CFadeList& list, CFont* font, CSize size, bool rightToLeft);
// The list's design rectangle and its image's place by the screen's aspect class and reading
// direction.
void PlaceFamilyList(CMorlPage& page, CRect& listRect, CPoint& imagePos);
// image at pos with the magenta key, when pos lies left of and above the clip's far edges.
void DrawKeyedImage(CDC* dc, CBitmap* image, CPoint pos, const CRect& clip);
// Left or right on the family's list: from the list (onList) to the page's button of buttonId
// with no row selected, else into the list on its first row.
void SwitchFamilyListFocus(CMorlPage& page, CFadeList& list, bool onList, UINT buttonId);

}  // namespace zanti::record
