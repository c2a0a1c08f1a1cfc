// RequestFolder_test.cpp: request numbers are claimed by exclusive creation, past taken names
// and planted links, in a folder that must be the user's own.
#include "iepg/RequestFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "iepg/testing/IepgFixture.h"

namespace zanti::iepg {
namespace {

using RequestFolder = testing::IepgTest;

TEST_F(RequestFolder, TakenNamesAndPlantedLinksAreSkipped) {
  const std::string prefix = scratch_ + "/";
  std::ofstream(prefix + "7.iepg") << "another handler's request";
  const std::string victim = scratch_ + "/victim";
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
      {scratch_ + "/a/b/", true},
      {scratch_ + "/a/b/req-", true},  // a prefix that is no folder name: its folder counts
      {"relative/", false},
      {"%ZANTI_RUNTIME_DIR%/iepg/", false},  // an unexpanded placeholder
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(PrepareRequestFolder(c.prefix, &why), c.ok) << c.prefix << ": " << why;
    EXPECT_EQ(why.empty(), c.ok) << c.prefix;
  }
  struct stat st {};
  ASSERT_EQ(stat((scratch_ + "/a/b").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  chmod((scratch_ + "/a/b").c_str(), 0755);
  std::string why;
  EXPECT_FALSE(PrepareRequestFolder(scratch_ + "/a/b/", &why));
}

}  // namespace
}  // namespace zanti::iepg
