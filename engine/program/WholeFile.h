// WholeFile.h: files read and written whole: a file read in one go, a file replaced through a
// temporary file beside it and a rename (so it is either the old file or the new one, never a
// torn one), and deleting a file that may be missing.
#pragma once

#include <string>

#include "platform/base/CString.h"

namespace ZANTITV::PROGRAM {

// False when the file cannot be opened or read, or holds more than limit bytes.
bool ReadWholeFile(const CString& path, std::string* bytes, size_t limit = size_t{1} << 30);

// The platform's whole-file replacement (FileReplace.h): a unique temporary beside the target
// with its mode, synced, renamed over it, the folder synced. On failure the target is untouched
// and the temporary file is gone.
bool ReplaceFileAtomically(const CString& path, const std::string& bytes);

// False when the file existed and could not be deleted.
bool DeleteFileIfPresent(const CString& path);

}  // namespace ZANTITV::PROGRAM
