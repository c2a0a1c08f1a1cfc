// FdIo.h: whole reads and writes on a POSIX file descriptor. Our own calls, not Windows ones:
// the one place that retries a call a signal interrupted (EINTR) and goes on after a short
// count, for the file calls, the whole-file saves and the readers of small files.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace zplatform::base {

// Reads until count bytes are in or the end of the file comes; *got (may be null) says how many
// arrived. False on an error, with errno saying which (the bytes before it are in *got).
bool ReadAll(int fd, void* data, size_t count, size_t* got = nullptr);

// Writes all count bytes; *written (may be null) says how many went out. False on an error,
// with errno saying which.
bool WriteAll(int fd, const void* data, size_t count, size_t* written = nullptr);

}  // namespace zplatform::base
