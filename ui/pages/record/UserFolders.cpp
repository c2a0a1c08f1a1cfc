// UserFolders.cpp: default folders under the home folder.
#include "ui/pages/record/UserFolders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace zanti::record {

// Tries the names in the order given and returns the first that is, or can be made, a directory
// under HOME; a later name counts only when the earlier ones fail.
CString DefaultUserFolder(std::initializer_list<const char*> names) {
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return CString();
  std::error_code ec;
  for (const char* name : names) {
    const std::filesystem::path folder = std::filesystem::path(home) / name;
    // create_directories answers false for a folder that already exists, so is_directory must be
    // asked first. With ec, failures come back as false instead of an exception.
    if (std::filesystem::is_directory(folder, ec) || std::filesystem::create_directories(folder, ec))
      return CString(folder.wstring().c_str());
  }
  return CString();
}

}  // namespace zanti::record
