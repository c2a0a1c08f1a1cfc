// RuntimeFolder_test.cpp: the folder is made private, and one that others can reach is refused.
#include "outside/common/RuntimeFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "outside/testing/TempFolder.h"

// Points XDG_RUNTIME_DIR at a temporary folder and asks for the runtime folder three times: when
// absent, when opened to the group, and when replaced by a link.
TEST(RuntimeFolder, MadePrivateAndRefusedWhenOthersCanReachIt) {
  zoutside::testing::TempFolder dir;
  const char* old = ::getenv("XDG_RUNTIME_DIR");
  const std::string saved = old ? old : "";
  ::setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
  const std::string folder = zoutside::common::RuntimeFolder();
  EXPECT_EQ(folder, dir.File("zanti"));
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::chmod(folder.c_str(), 0770), 0);
  EXPECT_EQ(zoutside::common::RuntimeFolder(), "");
  ::rmdir(folder.c_str());
  // /tmp exists and is a folder, so a check that followed the link would not see it as missing.
  ASSERT_EQ(::symlink("/tmp", folder.c_str()), 0);
  EXPECT_EQ(zoutside::common::RuntimeFolder(), "");
  if (old) ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
  else ::unsetenv("XDG_RUNTIME_DIR");
}
