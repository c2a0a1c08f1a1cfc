// UserFolders.h: the default folders of the settings pages, under the user's home.
#pragma once

#include <initializer_list>

#include "platform/base/CString.h"

namespace zanti::record {

// The first of the home folder's subfolders named (the first made when missing); empty without
// a home folder or when none can be had.
CString DefaultUserFolder(std::initializer_list<const char*> names);

}  // namespace zanti::record
