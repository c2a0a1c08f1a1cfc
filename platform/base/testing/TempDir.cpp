// TempDir.cpp: the tests' temporary folders.
#include "platform/base/testing/TempDir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace zplatform::base::testing {

namespace {

std::filesystem::path ProgramFolder() {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : self.parent_path();
}

std::filesystem::path MakeUnique(const std::filesystem::path& root, std::string_view tag) {
  std::string pattern = (root / ("zanti-" + std::string(tag) + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data()))
    throw std::filesystem::filesystem_error("cannot make a test folder", root,
                                            std::error_code(errno, std::generic_category()));
  return pattern;
}

}  // namespace

std::filesystem::path TempRoot() {
  const char* env = std::getenv("TMPDIR");
  return env && *env == '/' ? env : "/tmp";
}

std::string ReadFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool WriteFileBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

TempDir::TempDir(std::string_view tag, Kind kind) {
  std::filesystem::path root = TempRoot();
  if (kind == Kind::kExecutable) {
    root = ProgramFolder() / "test-exec";
    ::mkdir(root.c_str(), 0700);  // shared by the test programs of this build; each takes its own below
  }
  path_ = MakeUnique(root, tag);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Narrow(std::string_view relative) const {
  return relative.empty() ? path_.string() : (path_ / relative).string();
}

CString TempDir::Wide(std::string_view relative) const { return CString(Narrow(relative).c_str()); }

bool TempDir::Write(std::string_view relative, std::string_view bytes) const {
  return WriteFileBytes(path_ / relative, bytes);
}

std::string TempDir::Read(std::string_view relative) const { return ReadFileBytes(path_ / relative); }

bool TempDir::Exists(std::string_view relative) const { return std::filesystem::exists(path_ / relative); }

}  // namespace zplatform::base::testing
