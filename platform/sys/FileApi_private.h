// FileApi_private.h: the open-file kernel object and the share check other file calls need.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/sys/KernelObject_private.h"

namespace zplatform::sys::detail {

class FileObject : public KernelObject {
 public:
  FileObject(int fd, std::string path, bool deleteOnClose) : fd_(fd), path_(std::move(path)), deleteOnClose_(deleteOnClose) {}
  ~FileObject() override;
  int fd() const { return fd_; }
  // Records this opening in the share table; false (nothing recorded) on a share conflict.
  bool Register(DWORD desiredAccess, DWORD share);
  void SetDeleteOnClose() { deleteOnClose_ = true; }

 private:
  int fd_;
  std::string path_;
  bool deleteOnClose_;
  dev_t dev_ = 0;
  ino_t ino_ = 0;
};

// False when one of our handles to the file was opened without FILE_SHARE_DELETE.
bool AllOpenersShareDelete(const struct stat& st);

}  // namespace zplatform::sys::detail
