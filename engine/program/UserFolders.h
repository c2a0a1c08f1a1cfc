// UserFolders.h: the file steps the programme data need from the system: a file written whole
// or not at all, a file read whole, and deleting a file.
// A private detail of the programme data until the system layer's folder calls land.
#pragma once

#include <string>

#include "platform/base/CString.h"

namespace ZANTITV::PROGRAM {

// Reads a whole file; false when it cannot be opened or read, or exceeds limit bytes.
bool ReadWholeFile(const CString& path, std::string* bytes, size_t limit = size_t{1} << 30);

// Writes bytes to a private temporary file in the target's folder and renames it over the
// target, so the target is either the old file or the new one, never a torn one.
bool ReplaceFileAtomically(const CString& path, const std::string& bytes);

// Deletes a file; false when it existed and could not be deleted.
bool DeleteFileIfPresent(const CString& path);

}  // namespace ZANTITV::PROGRAM
