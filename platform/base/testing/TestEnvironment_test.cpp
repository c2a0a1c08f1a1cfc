// TestEnvironment_test.cpp: a test program starts with its own runtime folder, the headless
// screen and the simulated audio endpoints, however it was started.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/base/testing/TempDir.h"

namespace {

TEST(TestEnvironment, ARuntimeFolderOfItsOwnBelowTheTemporaryRoot) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  ASSERT_NE(runtime, nullptr);
  const std::filesystem::path folder(runtime);
  EXPECT_EQ(folder.parent_path(), zplatform::base::testing::TempRoot());
  EXPECT_EQ(folder.filename().string().rfind("zanti-runtime-", 0), 0u) << runtime;
  struct stat st {};
  ASSERT_EQ(::stat(runtime, &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, ::geteuid());
}

TEST(TestEnvironment, TheStateFolderLiesInTheRuntimeFolder) {
  const char* state = std::getenv("XDG_STATE_HOME");
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(std::filesystem::path(state).parent_path(), std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")));
}

TEST(TestEnvironment, NoDesktopWindowAndNoRealSoundServer) {
  const char* screen = std::getenv("ZANTI_SCREEN");
  ASSERT_NE(screen, nullptr);
  EXPECT_STREQ(screen, "headless");
  EXPECT_NE(std::getenv("ZANTI_TESTING"), nullptr);
}

}  // namespace
