// ChooserRows.h: what the folder and file choosers share: their list images and title.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/sys/CTime.h"

class CDC;
class CFsBase;
class CFsPath;

namespace zanti::pages {

constexpr int kChooserLogo = 2015, kChooserTitle = 106, kChooserSubtitle = 310;

// The up row, folder and drive images (slots 0 to 13), with the file pair (14, 15) when asked;
// TRUE when every one loaded.
BOOL LoadChooserImages(CFsPath& page, CDC* dc, bool files);
// The row's caption in column 1 as the watch adds it: the creation time ("%x %H:%M").
void SetRowTime(CFsPath& page, int row, __time64_t created);
// A folder row renamed by the watch: its name in both columns, its new entry.
void ReplaceFolderRow(CFsPath& page, int row, CFsBase* entry);

}  // namespace zanti::pages
