// RuntimeFolder_test.cpp: where the per-user runtime folder goes, that a folder others may
// enter, or one that is not ours, is never used, and that another user's folder in the shared
// temporary folder does not matter.
#include "platform/sys/RuntimeFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>

#include "platform/base/WinError.h"

namespace {

using zplatform::sys::RuntimeFolder;

// The cases expect the state folder's run folder to be short enough for socket paths (80
// bytes); a deep TMPDIR (a test runner's own, nested) would send them down the deep-home path.
std::string TempBase() {
  const char* t = std::getenv("TMPDIR");
  const std::string base = t && *t ? t : "/tmp";
  return base.size() + sizeof("/zrtfXXXXXX/state/zantiquorvane/run") - 1 <= 80 ? base : "/tmp";
}

// A scratch folder with XDG_RUNTIME_DIR, XDG_STATE_HOME and TMPDIR set as a case needs; all
// come back after.
class RuntimeFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (size_t i = 0; i < std::size(kVars); ++i) Save(kVars[i], &saved_[i]);
    std::string tmpl = TempBase() + "/zrtfXXXXXX";
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
  }
  void TearDown() override {
    for (size_t i = 0; i < std::size(kVars); ++i) Restore(kVars[i], saved_[i]);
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
  static constexpr const char* kVars[] = {"XDG_RUNTIME_DIR", "XDG_STATE_HOME", "TMPDIR"};
  std::string root_;
  std::optional<std::string> saved_[std::size(kVars)];
};

TEST_F(RuntimeFolderTest, ChoosesTheUsersPrivatePlace) {
  struct Case {
    const char* name;
    const char* xdg;  // "private", "open", "relative" or nullptr (unset)
    std::string want;  // relative to the scratch folder
  } cases[] = {
      {"private runtime dir", "private", "xdg/zanti"},
      {"runtime dir open to others", "open", "state/zantiquorvane/run"},
      {"relative runtime dir", "relative", "state/zantiquorvane/run"},
      {"no runtime dir", nullptr, "state/zantiquorvane/run"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setenv("TMPDIR", Dir("tmp", 0700).c_str(), 1);
    setenv("XDG_STATE_HOME", (root_ + "/state").c_str(), 1);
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
    std::system(("rm -rf '" + root_ + "/tmp' '" + root_ + "/xdg' '" + root_ + "/state'").c_str());
  }
}

// The shared temporary folder's zanti-<uid> taken by someone else (a folder open to all, or a
// link) changes nothing: the folder lies in the user's own state folder.
TEST_F(RuntimeFolderTest, APreCreatedFolderInTheTemporaryFolderIsNotUsed) {
  unsetenv("XDG_RUNTIME_DIR");
  setenv("TMPDIR", root_.c_str(), 1);
  setenv("XDG_STATE_HOME", (root_ + "/state").c_str(), 1);
  const std::string taken = root_ + "/zanti-" + std::to_string(geteuid());
  for (bool link : {false, true}) {
    SCOPED_TRACE(link ? "a link" : "a folder open to all");
    if (link) ASSERT_EQ(symlink(Dir("elsewhere", 0777).c_str(), taken.c_str()), 0);
    else Dir("zanti-" + std::to_string(geteuid()), 0777);
    DWORD error = 0;
    EXPECT_EQ(RuntimeFolder(&error), root_ + "/state/zantiquorvane/run");
    if (link) unlink(taken.c_str());
    else rmdir(taken.c_str());
  }
}

// A home so deep that socket paths would not fit: one mkdtemp folder, found again by the next
// call (as by another process), and a new one once it is gone.
TEST_F(RuntimeFolderTest, ADeepHomeGetsOneRecordedTemporaryFolder) {
  unsetenv("XDG_RUNTIME_DIR");
  setenv("TMPDIR", Dir("tmp", 0700).c_str(), 1);
  setenv("XDG_STATE_HOME", (root_ + "/" + std::string(90, 's')).c_str(), 1);
  DWORD error = 0;
  const std::string first = RuntimeFolder(&error);
  ASSERT_EQ(first.rfind(root_ + "/tmp/zanti-", 0), 0u) << first;
  EXPECT_EQ(RuntimeFolder(&error), first);
  struct stat st {};
  ASSERT_EQ(lstat(first.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(rmdir(first.c_str()), 0);  // the temporary folder was cleared
  const std::string second = RuntimeFolder(&error);
  EXPECT_EQ(second.rfind(root_ + "/tmp/zanti-", 0), 0u) << second;
  EXPECT_EQ(lstat(second.c_str(), &st), 0);
}

// The state folder's own runtime folder made open, or a link, by mistake is never used.
TEST_F(RuntimeFolderTest, RefusesAFolderOthersMayEnterOrThatIsALink) {
  unsetenv("XDG_RUNTIME_DIR");
  setenv("XDG_STATE_HOME", root_.c_str(), 1);
  Dir("zantiquorvane", 0700);
  const std::string target = root_ + "/zantiquorvane/run";
  struct Case {
    const char* name;
    bool link;
    mode_t mode;
  } cases[] = {{"open to the group", false, 0770}, {"open to all", false, 0777}, {"a link to a private folder", true, 0700}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.link) ASSERT_EQ(symlink(Dir("elsewhere", 0700).c_str(), target.c_str()), 0);
    else Dir("zantiquorvane/run", c.mode);
    DWORD error = 0;
    EXPECT_EQ(RuntimeFolder(&error), "");
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
    if (c.link) unlink(target.c_str());
    else rmdir(target.c_str());
  }
}

}  // namespace
