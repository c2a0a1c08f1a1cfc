// PageMenuItems.h: the texts of the page menus' generated items: the input-source entries of a
// device and the names of audio languages.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/device/InSourceEntry.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

namespace zanti::pages {

struct SourceMenuItem {
  UINT id;       // 6020 + the entry's index
  CString text;
};

// The items of the input-source submenu: each listed kind by its skin text (skinText(id)),
// numbered " n" within its kind when the device has more than one; digital entries as the text
// alone when there is one, else "%s %d(%s)" with their running number and own name. Kind 9 is
// never listed; DMB-TH is left out (and not counted) with hideDmbth; components and HDMI not on
// page 45. At most ten entries fit the command block.
std::vector<SourceMenuItem> InputSourceMenuItems(const std::vector<ZANTITV::DEVICE::InSourceEntry>& sources,
                                                 bool audioOnly, int pageId, bool hideDmbth,
                                                 const std::function<CString(int)>& skinText);

// The language of a stream's language code: the name of the known locale whose three-letter
// abbreviation is the upper-cased code (cut before any "(", trailing blanks gone), else the line
// of the language map file (INI section "ISO 639-3", key the code as delivered), else the code.
CString LanguageNameOfCode(const CString& code, const CString& mapFile);

}  // namespace zanti::pages
