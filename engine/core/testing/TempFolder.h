// TempFolder.h: a fresh folder per test, removed afterwards, so file tests never meet each other.
#pragma once

#include <filesystem>
#include <string>

#include "platform/base/CString.h"

namespace zanti::core::testing {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The folder joined with a relative name, as the engine's wide text.
  CString Wide(const std::string& relative = "") const;
  std::string Narrow(const std::string& relative = "") const;

 private:
  std::filesystem::path path_;
};

// The whole content of a file as bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& file);
void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes);

}  // namespace zanti::core::testing
