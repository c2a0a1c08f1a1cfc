// CodePage_private.h: UTF-8 <-> wide helpers for this folder's own use (paths, names).
#pragma once

#include <string>
#include <string_view>

namespace zplatform::sys::detail {
std::string ToUtf8(std::wstring_view s);
std::wstring FromUtf8(std::string_view s);
}  // namespace zplatform::sys::detail
