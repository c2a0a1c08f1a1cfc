// SystemFolders_test.cpp: where the user's folders and Windows default paths land.
#include "engine/core/SystemFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/testing/CStringPrinter.h"

namespace {

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value) setenv(name, value, 1); else unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_) setenv(name_, old_.c_str(), 1); else unsetenv(name_);
  }
 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(SystemFolders, LocalDataFollowsXdgElseTheHome) {
  ScopedEnv home("HOME", "/home/viewer");
  {
    ScopedEnv data("XDG_DATA_HOME", "/srv/data");
    EXPECT_EQ(CString(L"/srv/data"), GetLocalAppDataFolder());
    EXPECT_EQ(CString(L"/srv/data/zantiquorvane/MORLLog"), MapWindowsDefaultPath(L"C:\\MORLLog"));
  }
  ScopedEnv none("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(CString(L"/home/viewer/.local/share"), GetLocalAppDataFolder());
  EXPECT_EQ(CString(L"/home/viewer/.local/share/zantiquorvane/REC_TEST.MPG"),
            MapWindowsDefaultPath(L"C:\\REC_TEST.MPG"));
  EXPECT_EQ(CString(L"/home/viewer/.local/share/zantiquorvane/Logs"), MapWindowsDefaultPath(L"D:\\a\\Logs\\"));
}

TEST(SystemFolders, ModuleFolderEndsWithASlashAndUserHasAName) {
  const CString folder = GetModuleFolder();
  ASSERT_FALSE(folder.IsEmpty());
  EXPECT_EQ(L'/', folder[folder.GetLength() - 1]);
  EXPECT_FALSE(GetCurrentUserName().IsEmpty());
}

}  // namespace
