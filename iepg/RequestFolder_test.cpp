// RequestFolder_test.cpp: request numbers are claimed by exclusive creation, past taken names
// and planted links, in a folder that must be the user's own.
#include "iepg/RequestFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zanti::iepg {
namespace {

class RequestFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zanti-requests-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
};

TEST_F(RequestFolder, TakenNamesAndPlantedLinksAreSkipped) {
  const std::string prefix = dir_ + "/";
  std::ofstream(prefix + "7.iepg") << "another handler's request";
  const std::string victim = dir_ + "/victim";
  std::ofstream(victim) << "keep";
  ASSERT_EQ(symlink(victim.c_str(), (prefix + "8.iepg").c_str()), 0);
  int n = 7;
  std::string path, why;
  ASSERT_TRUE(ClaimRequestFile(prefix, &n, &path, &why)) << why;
  EXPECT_EQ(n, 9);
  EXPECT_EQ(path, prefix + "9.iepg");
  struct stat st {};
  ASSERT_EQ(lstat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::ifstream in(victim);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "keep");
  // The next handler gets the next number.
  int next = 7;
  ASSERT_TRUE(ClaimRequestFile(prefix, &next, &path, &why));
  EXPECT_EQ(next, 10);
}

TEST_F(RequestFolder, FolderIsMadePrivateOrRefused) {
  struct Case {
    std::string prefix;
    bool ok;
  } cases[] = {
      {dir_ + "/a/b/", true},
      {dir_ + "/a/b/req-", true},  // a prefix that is no folder name: its folder counts
      {"relative/", false},
      {"%ZANTI_RUNTIME_DIR%/iepg/", false},  // an unexpanded placeholder
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(PrepareRequestFolder(c.prefix, &why), c.ok) << c.prefix << ": " << why;
    EXPECT_EQ(why.empty(), c.ok) << c.prefix;
  }
  struct stat st {};
  ASSERT_EQ(stat((dir_ + "/a/b").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  chmod((dir_ + "/a/b").c_str(), 0755);
  std::string why;
  EXPECT_FALSE(PrepareRequestFolder(dir_ + "/a/b/", &why));
}

}  // namespace
}  // namespace zanti::iepg
