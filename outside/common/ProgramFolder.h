// ProgramFolder.h: the folder of the running program, where the install lays the outside
// components' data (key maps, IR profiles).
#pragma once

#include <string>

namespace zoutside::common {

// Without a trailing "/"; "." when the program's path cannot be read.
std::string ProgramFolder();

}  // namespace zoutside::common
