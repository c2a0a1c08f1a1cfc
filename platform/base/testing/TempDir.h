// TempDir.h: the tests' one temporary folder: a fresh private folder below $TMPDIR (else /tmp),
// removed with everything in it when the object goes. Part of ztesting, linked by every test
// program; never linked into the product.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/base/CString.h"

namespace zplatform::base::testing {

// $TMPDIR when it names an absolute folder, else /tmp (as GetTempPath reads it).
std::filesystem::path TempRoot();

// The whole content of a file as bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& file);
// Replaces the file with the bytes; false when it cannot be written.
bool WriteFileBytes(const std::filesystem::path& file, std::string_view bytes);

class TempDir {
 public:
  // kData lives below TempRoot(). kExecutable is for programs and libraries a test runs or loads:
  // it lives beside the test program, because the temporary root may be mounted noexec.
  enum class Kind { kData, kExecutable };

  // A new folder (mode 0700) named after the tag; throws std::filesystem::filesystem_error when
  // none can be made, so the test fails instead of writing elsewhere.
  explicit TempDir(std::string_view tag = "test", Kind kind = Kind::kData);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The folder, or a relative name joined to it, as narrow and as wide text.
  std::string Narrow(std::string_view relative = {}) const;
  CString Wide(std::string_view relative = {}) const;

  // Files inside the folder by relative name.
  bool Write(std::string_view relative, std::string_view bytes) const;
  std::string Read(std::string_view relative) const;
  bool Exists(std::string_view relative) const;

 private:
  std::filesystem::path path_;
};

}  // namespace zplatform::base::testing
