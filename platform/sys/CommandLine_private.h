// CommandLine_private.h: splitting a Windows command line into an argument vector.
#pragma once

#include <string>
#include <vector>

namespace zplatform::sys::detail {
// Spaces and tabs separate, double quotes group, \" is a quote; the result is UTF-8.
std::vector<std::string> SplitArguments(const std::wstring& params);
}  // namespace zplatform::sys::detail
