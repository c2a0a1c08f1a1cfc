// FileReplace_test.cpp: whole-file replacement keeps the mode, leaves no temporary and fails cleanly.
#include "platform/sys/FileReplace.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/base/WinError.h"
#include "platform/base/testing/TempDir.h"

namespace {

namespace fs = std::filesystem;

class FileReplaceTest : public ::testing::Test {
 protected:
  std::string Read(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  size_t Entries() { return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator())); }
  const zplatform::base::testing::TempDir tmp_{"replace"};
  const fs::path dir_ = tmp_.path();
};

TEST_F(FileReplaceTest, ReplacesContentAndKeepsThePrivateMode) {
  const fs::path target = dir_ / "hive.reg";
  std::ofstream(target) << "old content that is longer";
  ::chmod(target.c_str(), 0600);
  ASSERT_TRUE(zplatform::sys::ReplaceFileContentsA(target.c_str(), "new"));
  EXPECT_EQ(Read(target), "new");
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(FileReplaceTest, CreatesANewFileThroughABackslashPath) {
  const std::wstring path = dir_.wstring() + L"\\fresh.xml";
  ASSERT_TRUE(zplatform::sys::ReplaceFileContents(path.c_str(), std::string_view("\0a", 2)));
  EXPECT_EQ(Read(dir_ / "fresh.xml"), std::string("\0a", 2));
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(FileReplaceTest, FailuresLeaveTheTargetAndNoTemporary) {
  SetLastError(0);
  const fs::path missing = dir_ / "no-such-folder" / "x";
  EXPECT_FALSE(zplatform::sys::ReplaceFileContentsA(missing.c_str(), "x"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

  fs::create_directory(dir_ / "folder");
  EXPECT_FALSE(zplatform::sys::ReplaceFileContentsA((dir_ / "folder").c_str(), "x"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
  EXPECT_EQ(Entries(), 1u);

  EXPECT_FALSE(zplatform::sys::ReplaceFileContents(nullptr, "x"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(FileReplaceTest, PiecesArriveInOrderAndAWriterThatGivesUpChangesNothing) {
  const fs::path target = dir_ / "list.dat";
  std::ofstream(target) << "old";
  using zplatform::sys::ReplaceSink;
  const std::wstring wide = target.wstring();
  ASSERT_TRUE(zplatform::sys::ReplaceFileContentsBy(
      wide.c_str(), [](const ReplaceSink& sink) { return sink("first ") && sink("") && sink("second"); }));
  EXPECT_EQ(Read(target), "first second");
  SetLastError(0);
  EXPECT_FALSE(zplatform::sys::ReplaceFileContentsBy(wide.c_str(), [](const ReplaceSink& sink) {
    sink("half");
    return false;
  }));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_WRITE_FAULT));
  EXPECT_EQ(Read(target), "first second");
  EXPECT_EQ(Entries(), 1u);
}

}  // namespace
