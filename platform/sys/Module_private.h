// Module_private.h: the program's own folder, for the folder and library lookups.
#pragma once

#include <string>

namespace zplatform::sys::detail {
std::string ProgramPath();    // /proc/self/exe resolved
std::string ProgramFolder();  // without a trailing "/"
}  // namespace zplatform::sys::detail
