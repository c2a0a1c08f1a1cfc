// FileReplace.h: replacing a file's whole content so that a reader, a crash or a full disk only
// ever leaves the old file or the new one, never a torn one.
// Our own call, not a Windows one: the registry export, the XML save, the key-file write-back
// and the programme data all save through it.
// A unique temporary file beside the target takes the target's permission bits (a new file gets
// 0666 less the umask), is written, synced, renamed over the target, and the folder is synced so
// the rename itself survives a crash.
#pragma once

#include <functional>
#include <string_view>

#include "platform/base/WinTypes.h"

namespace zplatform::sys {

// path is a Windows-shaped path ("\" counts as "/"). On failure the target is untouched, no
// temporary file is left, FALSE is returned and the last error says why (ERROR_PATH_NOT_FOUND
// when the folder is missing, ERROR_ACCESS_DENIED, ERROR_DISK_FULL, ...).
BOOL ReplaceFileContents(LPCWSTR path, std::string_view bytes);
// The same for a native UTF-8 path.
BOOL ReplaceFileContentsA(const char* path, std::string_view bytes);

// The same for content too large to hold at once: write is called once the temporary file is
// open and hands it the content piece by piece through its sink (which answers false when a
// piece cannot be written). When write answers false, or a piece failed, nothing replaces the
// target and FALSE is returned (the last error is ERROR_WRITE_FAULT when write gave up).
using ReplaceSink = std::function<bool(std::string_view piece)>;
BOOL ReplaceFileContentsBy(LPCWSTR path, const std::function<bool(const ReplaceSink& sink)>& write);

}  // namespace zplatform::sys
