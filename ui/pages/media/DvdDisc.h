// DvdDisc.h: what the DVD pages read of a disc or folder: video CD and super video CD by their
// track folders, their track files, a DVD folder by its "ifo" file; and the numbering of the
// device buttons in the multi-device view.
#pragma once

#include <utility>
#include <vector>

#include "platform/base/CString.h"

namespace zanti::pages {

// Names are matched ignoring case (optical discs mount with upper or lower case names); hidden
// entries (dot-files) never count. Listings are in name order, so tracks play in their order.
bool IsVideoCd(const CString& drive);       // a "MPEGAV" folder at its root
bool IsSuperVideoCd(const CString& drive);  // a "MPEG2" folder at its root
// The files of root/folder with the extension (no folders), as full paths.
std::vector<CString> CollectDiscFiles(const CString& root, LPCWSTR folder, LPCWSTR extension);
// The folder's first file with the extension "ifo"; empty when it has none.
CString FindIfoFile(const CString& folder);
inline bool HasIfoFile(const CString& folder) { return !FindIfoFile(folder).IsEmpty(); }

// The device buttons for count views with current one: (view index, number) in button order,
// the current view first as 1, then the others in view order.
std::vector<std::pair<int, int>> DeviceButtonOrder(int count, int current);

}  // namespace zanti::pages
