// BoundedRead.cpp: open without blocking, check the kind and size, then read to the end.
#include "outside/common/BoundedRead.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zoutside::common {

ReadStatus ReadBoundedFile(const std::string& path, size_t maxBytes, std::string* bytes) {
  // O_NONBLOCK: a fifo planted under the name must not hang the reader.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ReadStatus::kMissing : ReadStatus::kFailed;
  struct stat st {};
  ReadStatus status = ReadStatus::kRead;
  std::string data;
  if (::fstat(fd, &st) != 0) status = ReadStatus::kFailed;
  else if (!S_ISREG(st.st_mode)) status = ReadStatus::kNotRegular;
  else if (static_cast<unsigned long long>(st.st_size) > maxBytes) status = ReadStatus::kTooLarge;
  else {
    data.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        status = ReadStatus::kFailed;
        break;
      }
      if (n == 0) break;
      // The file may grow while it is read; the cap holds for what is taken.
      if (data.size() + static_cast<size_t>(n) > maxBytes) {
        status = ReadStatus::kTooLarge;
        break;
      }
      data.append(buf, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  if (status == ReadStatus::kRead) *bytes = std::move(data);
  return status;
}

}  // namespace zoutside::common
