// MusicList.h: the music play list's rules as plain functions: a row's text, whether the frame
// plays this list, and the edits of the list.
#pragma once

#include <vector>

#include "platform/base/CString.h"

namespace zanti::pages {

// The file name of path without its extension; a name without extension, or whose only dot
// lies in a folder name, stays whole.
CString MusicRowText(const CString& path);
// The frame's list is the play list, non-empty and equal entry by entry, and its view plays.
bool PlaysThisList(const std::vector<CString>& frameList, const std::vector<CString>& playList, int deviceState);
// Swaps entries at and at + 1; false when at + 1 is past the end (or at is negative).
bool MoveEntryDown(std::vector<CString>& list, int at);
// Swaps entries at and at - 1; false for the first entry or an index past the end.
bool MoveEntryUp(std::vector<CString>& list, int at);
// Path is at or below folder: equal, or folder followed by "/" starts it (never "A" for "AB").
bool IsAtOrBelow(const CString& path, const CString& folder);

}  // namespace zanti::pages
