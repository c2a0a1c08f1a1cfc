// TempFolder.h: a private scratch folder per test, removed afterwards (tests write list files).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/base/CString.h"

namespace zanti::program::testing {

class TempFolder {
 public:
  explicit TempFolder(const char* tag) {
    path_ = std::filesystem::temp_directory_path() / ("zprogram_" + std::string(tag) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }
  // The folder with a trailing separator, as the collectors take it.
  CString Slash() const { return CString((path_.string() + "/").c_str()); }
  CString File(const char* name) const { return CString((path_ / name).c_str()); }
  void Write(const char* name, const std::string& bytes) const { std::ofstream(path_ / name, std::ios::binary) << bytes; }
  std::string Read(const char* name) const {
    std::ifstream f(path_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  bool Exists(const char* name) const { return std::filesystem::exists(path_ / name); }

 private:
  std::filesystem::path path_;
};

}  // namespace zanti::program::testing
