// TempDir_test.cpp: the tests' temporary folders follow TMPDIR, stay private and leave nothing.
#include "platform/base/testing/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/base/testing/ScopedEnv.h"

namespace zplatform::base::testing {
namespace {

namespace fs = std::filesystem;

TEST(TempRoot, IsAnAbsoluteTmpdirElseTmp) {
  const TempDir outer("root");
  struct Row { const char* tmpdir; std::string expected; };
  const Row rows[] = {{outer.path().c_str(), outer.Narrow()}, {nullptr, "/tmp"}, {"", "/tmp"}, {"relative/dir", "/tmp"}};
  for (const Row& row : rows) {
    const ScopedEnv tmpdir("TMPDIR", row.tmpdir);
    EXPECT_EQ(TempRoot(), fs::path(row.expected)) << (row.tmpdir ? row.tmpdir : "(unset)");
  }
}

TEST(TempDir, LivesBelowTmpdirPrivatelyAndGoesWithItsContent) {
  const TempDir outer("outer");
  const ScopedEnv tmpdir("TMPDIR", outer.path().c_str());
  fs::path inner;
  {
    const TempDir a("tag"), b("tag");
    EXPECT_NE(a.path(), b.path());
    EXPECT_EQ(a.path().parent_path(), outer.path());
    EXPECT_EQ(a.path().filename().string().rfind("zanti-tag-", 0), 0u) << a.path();
    struct stat st {};
    ASSERT_EQ(::stat(a.path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    fs::create_directories(a.path() / "sub");
    EXPECT_TRUE(a.Write("sub/file.bin", std::string("\0x", 2)));
    EXPECT_EQ(a.Read("sub/file.bin"), std::string("\0x", 2));
    EXPECT_TRUE(a.Exists("sub/file.bin"));
    EXPECT_EQ(a.Wide("sub"), CString((a.Narrow() + "/sub").c_str()));
    inner = a.path();
  }
  EXPECT_FALSE(fs::exists(inner));
  EXPECT_TRUE(fs::is_empty(outer.path()));
}

TEST(TempDir, ExecutableFoldersLieBesideTheProgram) {
  const TempDir programs("exec", TempDir::Kind::kExecutable);
  EXPECT_EQ(programs.path().parent_path().parent_path(), fs::read_symlink("/proc/self/exe").parent_path());
}

TEST(TempDir, AFolderThatCannotBeMadeFailsTheTest) {
  const ScopedEnv tmpdir("TMPDIR", "/nonexistent/zanti");
  EXPECT_THROW(TempDir("none"), fs::filesystem_error);
}

TEST(ScopedEnv, RestoresTheValueOrItsAbsence) {
  const ScopedEnv clean("ZANTI_SCOPED_ENV_TEST", nullptr);
  {
    const ScopedEnv set("ZANTI_SCOPED_ENV_TEST", "inner");
    EXPECT_STREQ(std::getenv("ZANTI_SCOPED_ENV_TEST"), "inner");
  }
  EXPECT_EQ(std::getenv("ZANTI_SCOPED_ENV_TEST"), nullptr);
  ::setenv("ZANTI_SCOPED_ENV_TEST", "outer", 1);
  { const ScopedEnv unset("ZANTI_SCOPED_ENV_TEST", nullptr); }
  EXPECT_STREQ(std::getenv("ZANTI_SCOPED_ENV_TEST"), "outer");
}

}  // namespace
}  // namespace zplatform::base::testing
