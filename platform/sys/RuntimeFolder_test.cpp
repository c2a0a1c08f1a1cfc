// RuntimeFolder_test.cpp: where the per-user runtime folder goes, and that a folder others may
// enter, or one that is not ours, is never used.
#include "platform/sys/RuntimeFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/base/WinError.h"

namespace {

using zplatform::sys::detail::RuntimeFolder;

std::string TempBase() {
  const char* t = std::getenv("TMPDIR");
  return t && *t ? t : "/tmp";
}

// A scratch folder with XDG_RUNTIME_DIR and TMPDIR set as a case needs; both come back after.
class RuntimeFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Save("XDG_RUNTIME_DIR", &xdg_);
    Save("TMPDIR", &tmp_);
    std::string tmpl = TempBase() + "/zrtfXXXXXX";
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
  }
  void TearDown() override {
    Restore("XDG_RUNTIME_DIR", xdg_);
    Restore("TMPDIR", tmp_);
    std::system(("rm -rf '" + root_ + "'").c_str());
  }
  static void Save(const char* name, std::optional<std::string>* out) {
    if (const char* v = std::getenv(name)) *out = v;
  }
  static void Restore(const char* name, const std::optional<std::string>& v) {
    if (v) setenv(name, v->c_str(), 1);
    else unsetenv(name);
  }
  std::string Dir(const std::string& name, mode_t mode) {
    std::string p = root_ + "/" + name;
    mkdir(p.c_str(), mode);
    chmod(p.c_str(), mode);
    return p;
  }
  std::string root_;
  std::optional<std::string> xdg_;
  std::optional<std::string> tmp_;
};

TEST_F(RuntimeFolderTest, ChoosesTheUsersPrivatePlace) {
  const std::string uid = std::to_string(geteuid());
  struct Case {
    const char* name;
    const char* xdg;  // "private", "open", "relative" or nullptr (unset)
    std::string want;  // relative to the scratch folder
  } cases[] = {
      {"private runtime dir", "private", "xdg/zanti"},
      {"runtime dir open to others", "open", "tmp/zanti-" + uid},
      {"relative runtime dir", "relative", "tmp/zanti-" + uid},
      {"no runtime dir", nullptr, "tmp/zanti-" + uid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setenv("TMPDIR", Dir("tmp", 0700).c_str(), 1);
    const std::string xdg = Dir("xdg", std::string(c.xdg ? c.xdg : "") == "open" ? 0755 : 0700);
    if (!c.xdg) unsetenv("XDG_RUNTIME_DIR");
    else if (std::string(c.xdg) == "relative") setenv("XDG_RUNTIME_DIR", "xdg", 1);
    else setenv("XDG_RUNTIME_DIR", xdg.c_str(), 1);
    DWORD error = 0xDEAD;
    EXPECT_EQ(RuntimeFolder(&error), root_ + "/" + c.want);
    EXPECT_EQ(error, 0xDEADu);  // untouched on success
    struct stat st {};
    ASSERT_EQ(lstat((root_ + "/" + c.want).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    std::system(("rm -rf '" + root_ + "/tmp' '" + root_ + "/xdg'").c_str());
  }
}

// Another user could have made the folder first in a shared temporary folder.
TEST_F(RuntimeFolderTest, RefusesAFolderOthersMayEnterOrThatIsALink) {
  unsetenv("XDG_RUNTIME_DIR");
  setenv("TMPDIR", root_.c_str(), 1);
  const std::string target = root_ + "/zanti-" + std::to_string(geteuid());
  struct Case {
    const char* name;
    bool link;
    mode_t mode;
  } cases[] = {{"open to the group", false, 0770}, {"open to all", false, 0777}, {"a link to a private folder", true, 0700}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.link) ASSERT_EQ(symlink(Dir("elsewhere", 0700).c_str(), target.c_str()), 0);
    else Dir("zanti-" + std::to_string(geteuid()), c.mode);
    DWORD error = 0;
    EXPECT_EQ(RuntimeFolder(&error), "");
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
    if (c.link) unlink(target.c_str());
    else rmdir(target.c_str());
  }
}

}  // namespace
