// FdIo.cpp: the read and write loops behind ReadAll and WriteAll.
#include "platform/base/FdIo.h"

#include <errno.h>
#include <unistd.h>

namespace zplatform::base {

// Repeats the system call from the current offset until the count is reached, so callers never
// have to handle a short transfer themselves. WriteAll is built the same way, and neither touches
// errno after the failing call.
bool ReadAll(int fd, void* data, size_t count, size_t* got) {
  size_t done = 0;
  bool ok = true;
  while (done < count) {
    const ssize_t n = ::read(fd, static_cast<char*>(data) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    // Zero means end of file: a success with a short count.
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (got) *got = done;
  return ok;
}

bool WriteAll(int fd, const void* data, size_t count, size_t* written) {
  size_t done = 0;
  bool ok = true;
  while (done < count) {
    const ssize_t n = ::write(fd, static_cast<const char*>(data) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (written) *written = done;
  return ok;
}

}  // namespace zplatform::base
