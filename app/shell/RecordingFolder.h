// RecordingFolder.h: what the frame's recording and time-shift starts check and tidy in the
// folder they write to.
#pragma once

#include <functional>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

namespace zanti::shell {

// The file names the engine's time-shift leaves behind: "ZantiTS*.tmp" (letter case ignored).
bool IsTimeShiftLeftoverName(const CString& name);
// Deletes the time-shift leftovers lying directly in folder: regular files only, never a link,
// a folder or anything below it, and no other ".tmp" file. The names deleted, in order.
std::vector<CString> DeleteTimeShiftLeftovers(const CString& folder);
// Bytes free to the caller on the file system that holds path (a path not made yet counts on
// its nearest existing folder); false when the query fails.
bool QueryFreeBytes(const CString& path, ULONGLONG* freeBytes);
// The mount point of the file system that holds path (a path not made yet counts on its
// nearest existing folder, a relative one from the working folder); "/" when it cannot be told.
CString MountPointOf(const CString& path);
// Replaces the file-system query of QueryFreeBytes; an empty function restores it.
void SetFreeSpaceProbe(std::function<bool(const CString&, ULONGLONG*)> probe);

}  // namespace zanti::shell
