// BoundedRead.cpp: open without blocking, check the kind and size, then read to the end.
#include "outside/common/BoundedRead.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/FdIo.h"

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
    for (size_t got = sizeof buf; got == sizeof buf;) {
      if (!zplatform::base::ReadAll(fd, buf, sizeof buf, &got)) {
        status = ReadStatus::kFailed;
        break;
      }
      // The file may grow while it is read; the cap holds for what is taken.
      if (data.size() + got > maxBytes) {
        status = ReadStatus::kTooLarge;
        break;
      }
      data.append(buf, got);
    }
  }
  ::close(fd);
  if (status == ReadStatus::kRead) *bytes = std::move(data);
  return status;
}

}  // namespace zoutside::common
