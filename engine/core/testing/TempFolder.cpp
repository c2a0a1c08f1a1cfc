// TempFolder.cpp: per-test folders and small file helpers.
#include "engine/core/testing/TempFolder.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

namespace zanti::core::testing {

// Gives each test a folder of its own, named by process id and a running number, emptied before
// use and deleted with the object, plus helpers that read and write whole files as bytes.
TempFolder::TempFolder() {
  static std::atomic<int> serial{0};
  const char* base = std::getenv("TMPDIR");
  path_ = std::filesystem::path(base && *base ? base : "/tmp") /
          ("zcore_test_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The error_code form doesn't throw on a failed delete, which a destructor must not do.
  std::filesystem::remove_all(path_, ec);
}

std::string TempFolder::Narrow(const std::string& relative) const {
  // Joining an empty path would add a trailing separator.
  return relative.empty() ? path_.string() : (path_ / relative).string();
}

CString TempFolder::Wide(const std::string& relative) const { return CString(Narrow(relative).c_str()); }

std::string ReadFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace zanti::core::testing
