// ProductKey.h: the program's key below the user and machine roots, for tests and tools that
// write its settings from outside.
#pragma once

namespace zanti::config::testing {

inline constexpr const wchar_t* kProductKey = L"Software\\Zantivo TECHNOLOGIES, Inc.\\ZantiQuorvane";

}  // namespace zanti::config::testing
