// BoundedRead.h: reading a whole file that came from outside, with a size cap, for the outside
// libraries that parse downloaded files (Orbitab, dmcrypto). Safe on any thread.
#pragma once

#include <cstddef>
#include <string>

namespace zoutside::common {

enum class ReadStatus { kRead, kMissing, kNotRegular, kTooLarge, kFailed };

// Reads the regular file at path (UTF-8) into *bytes when it holds at most maxBytes; *bytes is
// set only on kRead. Devices, fifos and folders are refused before anything is read from them.
ReadStatus ReadBoundedFile(const std::string& path, size_t maxBytes, std::string* bytes);

}  // namespace zoutside::common
